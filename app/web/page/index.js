// Starts the game: says what is missing on a browser that cannot run it, offers a retry when a
// file fails to download, tells the game which phone it runs on, and passes on the page's
// moments (back, hidden, closed). A test page (?test=1) takes a seed, a frame time and a clock.
'use strict';
(function () {
  var params = new URLSearchParams(location.search);
  var canvas = document.getElementById('canvas');
  var notice = document.getElementById('notice');

  function show(title, text, buttonText, onButton) {
    document.getElementById('notice-title').textContent = title;
    document.getElementById('notice-text').textContent = text;
    var button = document.getElementById('notice-button');
    button.classList.toggle('hidden', !buttonText);
    button.textContent = buttonText || '';
    button.onclick = onButton || null;
    notice.classList.remove('hidden');
  }

  // A context is not made here for the asking (the game makes the one it uses): a browser
  // that has WebGL2 but gives no context is told by the game.
  function cannotRun(missing) {
    show('Bull Ride cannot run here', 'This browser has no ' + missing.join(' and no ') +
         ', which the game needs. Try a current browser, or turn on hardware acceleration.');
  }
  var missing = [];
  if (typeof WebAssembly !== 'object') missing.push('WebAssembly');
  if (typeof WebGL2RenderingContext !== 'function') missing.push('WebGL2');
  if (missing.length) {
    cannotRun(missing);
    return;
  }

  function ios() {
    return /iPhone|iPad|iPod/.test(navigator.userAgent) ||
           (navigator.platform === 'MacIntel' && navigator.maxTouchPoints > 1);
  }
  var options = { platform: ios() ? 'ios' : 'android' };
  if (params.get('test') === '1') {
    ['test', 'seed', 'dt', 'now', 'storage', 'maxScale'].forEach(function (k) {
      if (params.has(k)) options[k] = params.get(k);
    });
  } else if (params.has('maxScale')) {
    options.maxScale = params.get('maxScale');
  }

  var failed = false;
  function downloadFailed(what) {
    if (failed) return;
    failed = true;
    show('Bull Ride did not load', 'A file of the game did not download (' + what +
         '). Check the connection and try again.', 'Retry', function () { location.reload(); });
  }

  window.Module = {
    bullride: options,
    canvas: canvas,
    print: function (t) { console.log(t); },
    printErr: function (t) { console.warn(t); },
    onAbort: function (what) { downloadFailed(String(what)); },
    bullrideOver: function () {
      Module.bullrideEnded = true;
      show('Bull Ride', 'Thanks for riding.', 'Play again', function () { location.reload(); });
    },
    onRuntimeInitialized: function () { Module.bullrideReady = true; },
    bullrideMissing: function (what) { cannotRun([what]); }
  };
  window.addEventListener('error', function (e) {
    if (e.target && e.target !== window) downloadFailed(e.target.src || 'a file');
  }, true);

  // Sound may only start from a gesture, and a touch's start is none: the first touch that
  // ends (or a click, or a key) resumes the audio context.
  function resumeAudio() {
    try {
      var contexts = (typeof Module.audioContexts === 'function') ? Module.audioContexts() : [];
      contexts.forEach(function (c) { if (c.state !== 'running') c.resume(); });
    } catch (e) { /* no sound is no reason to stop */ }
  }
  ['touchend', 'mouseup', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resumeAudio, true);
  });

  // The browser's back (gesture or button) is the phone's back button: the page keeps a step
  // of history to go back from. It is added on the first gesture, as a browser skips a step
  // added without one when going back.
  var backArmed = false;
  function armBack() {
    if (backArmed) return;
    backArmed = true;
    history.pushState({ bullride: true }, '');
  }
  ['touchend', 'mouseup', 'keydown'].forEach(function (type) {
    window.addEventListener(type, armBack, true);
  });
  window.addEventListener('popstate', function () {
    history.pushState({ bullride: true }, '');
    if (Module._bullride_back) Module._bullride_back();
  });
  function hidden() { if (Module._bullride_page_hidden) Module._bullride_page_hidden(); }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') hidden();
  });
  window.addEventListener('pagehide', hidden);
  document.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  document.addEventListener('gesturestart', function (e) { e.preventDefault(); });

  if ('serviceWorker' in navigator && params.get('sw') !== '0') {
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.warn('bullride: no offline copy: ' + e);
    });
  }

  var script = document.createElement('script');
  script.src = 'bullride.js';
  script.onerror = function () { downloadFailed('bullride.js'); };
  document.body.appendChild(script);
})();
