#!/usr/bin/python3
"""The web version's budgets, measured in headless Chromium on an emulated phone:
what a phone downloads (gzip -9 of every file of dist), start-up against an empty emscripten
WebGL2 page (fresh and warm profile), and the frames of a level-1 ride and of the main menu at
390 x 844 with a drawing scale of 2, with the wasm time per frame.

usage: web_bench.py DIST EMPTY_DIR [ROUNDS]
"""
import gzip, os, statistics, subprocess, sys, tempfile, shutil

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'tests', 'web'))
import cdp  # noqa: E402
from browser_tests import Server  # noqa: E402

DOWNLOAD_BUDGET = 2.5 * 1000 * 1000


def download_size(dist):
    total = 0
    for name in sorted(os.listdir(dist)):
        with open(os.path.join(dist, name), 'rb') as f:
            size = len(gzip.compress(f.read(), compresslevel=9))
        total += size
        print('download %-22s %9d bytes gzip -9' % (name, size))
    print('download total %d bytes (%.2f MB, budget 2.5 MB: %s)'
          % (total, total / 1e6, 'met' if total <= DOWNLOAD_BUDGET else 'OVER'))
    return total <= DOWNLOAD_BUDGET


def first_frame(browser, url):
    browser.navigate(url)
    return browser.wait_for("typeof Module !== 'undefined' && Module.firstFrameAt", 120)


def start_up(dist, empty, rounds):
    game, blank = Server(dist), Server(empty)
    pages = {'game': game.url + 'index.html?test=1&tutorialSeen=1&maxScale=2',
             'empty': blank.url + 'index.html'}
    results = {}
    try:
        for what, url in pages.items():
            fresh, warm = [], []
            for _ in range(rounds):
                profile = tempfile.mkdtemp(prefix='bullride-bench-')
                b = cdp.Browser(profile=profile)
                try:
                    b.phone()
                    fresh.append(first_frame(b, url))
                    b.pump(1.5)  # the service worker takes the files in
                    b.navigate('about:blank')
                    warm.append(first_frame(b, url))
                finally:
                    b.close()
                    shutil.rmtree(profile, ignore_errors=True)
            results[what] = (statistics.median(fresh), statistics.median(warm))
            print('start-up %-5s fresh %7.1f ms  warm %7.1f ms (median of %d)'
                  % (what, results[what][0], results[what][1], rounds))
    finally:
        game.stop()
        blank.stop()
    ok = True
    for i, kind in enumerate(('fresh', 'warm')):
        ratio = results['game'][i] / results['empty'][i]
        ok = ok and ratio <= 2.0
        print('start-up %s: %.2fx the empty page (budget 2x: %s)'
              % (kind, ratio, 'met' if ratio <= 2.0 else 'OVER'))
    return ok


RAF = ('new Promise(function (done) { var t = []; function f(ts) { t.push(ts); '
       'if (t.length < %d) requestAnimationFrame(f); else done(t); } requestAnimationFrame(f); })')


def frames(dist, count=300):
    server = Server(dist)
    profile = tempfile.mkdtemp(prefix='bullride-bench-')
    b = cdp.Browser(profile=profile)
    ok = True
    try:
        b.phone()
        b.navigate(server.url + 'index.html?test=1&tutorialSeen=1&maxScale=2&sw=0&seed=3')
        b.wait_for("typeof Module !== 'undefined' && Module.bullrideReady === true && "
                   "Module._bullride_started() === 1", 60)

        def cmd(line):
            return b.eval("Module.ccall('bullride_command', 'string', ['string'], [%r])" % line)

        for what, scene in (('menu', '0'), ('ride', '1')):
            cmd('load ' + scene)
            if scene == '1':  # a thumb on HOLD keeps the rider on through the count
                x, y = map(float, cmd('where HolderButton').split())
                b.touch('touchStart', [(x, y)])
            b.eval(RAF % 30, await_promise=True)  # settle
            first = int(cmd('print frames'))
            stamps = b.eval(RAF % (count + 1), await_promise=True)
            work = [float(v) for v in cmd('print work %d' % first).split()]
            if scene == '1':
                b.touch('touchEnd', [])
            gaps = sorted(b - a for a, b in zip(stamps, stamps[1:]))
            median = statistics.median(gaps)
            p99 = gaps[int(len(gaps) * 0.99) - 1]
            period = 1000.0 / 60.0
            met = abs(median - period) < 1.0 and p99 <= 2 * period + 0.5
            ok = ok and met
            print('frames %-4s median %.2f ms p99 %.2f ms (rAF cap %.2f ms: %s); wasm work a '
                  'frame median %.2f ms p99 %.2f ms'
                  % (what, median, p99, period, 'met' if met else 'OVER',
                     statistics.median(work), sorted(work)[int(len(work) * 0.99) - 1]))
    finally:
        b.close()
        server.stop()
        shutil.rmtree(profile, ignore_errors=True)
    return ok


def main():
    dist, empty = sys.argv[1], sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    ok = download_size(dist)
    ok = start_up(dist, empty, rounds) and ok
    ok = frames(dist) and ok
    print('budgets %s' % ('met' if ok else 'NOT met'))
    return 0 if ok else 1


if __name__ == '__main__':
    sys.exit(main())
