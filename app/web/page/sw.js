// Keeps the whole build for offline play, as one cache named for the build: a new build is
// fetched whole before it replaces the old one, so a page never mixes files of two builds.
'use strict';
var BUILD = '@BUILD@';
var FILES = @FILES@;
var CACHE = 'bullride-' + BUILD;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (f) { return new Request(f, { cache: 'reload' }); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) {
      return n.indexOf('bullride-') === 0 && n !== CACHE;
    }).map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  // The page itself is looked up without its query (a test page's options).
  var key = url.pathname.endsWith('/') ? new Request(url.origin + url.pathname + 'index.html')
                                       : new Request(url.origin + url.pathname);
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(key).then(function (hit) { return hit || fetch(event.request); });
  }));
});
