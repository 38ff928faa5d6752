#!/usr/bin/python3
"""Serves a folder on 127.0.0.1 only, as a plain static web server does (the web build needs
no special headers), with the types a wasm page needs and no caching by the browser, so that
a reload fetches what was just built. A test stops it to play from the service worker.
usage: web-serve.py PORT DIR
"""
import functools, http.server, sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript',
                      '.data': 'application/octet-stream',
                      '.webmanifest': 'application/manifest+json'}

    def end_headers(self):
        self.send_header('Cache-Control', 'no-store')
        super().end_headers()

    def log_message(self, fmt, *args):
        pass


if __name__ == '__main__':
    port, root = int(sys.argv[1]), sys.argv[2]
    server = http.server.ThreadingHTTPServer(('127.0.0.1', port),
                                             functools.partial(Handler, directory=root))
    print('serving %s on http://127.0.0.1:%d/' % (root, server.server_address[1]), flush=True)
    server.serve_forever()
