#!/usr/bin/python3
"""The web version played by touch in headless Chromium, on an emulated phone (390 x 844 CSS
pixels, pixel ratio 3, touch, mobile). The test page (?test=1) takes a seed, a fixed frame time
and a clock, and takes the scenario runner's words through DevTools: `run` steps the game's
fixed frames at once, so no test waits out a ride or a video. Screenshots of the main moments
go to SHOTS.

usage: browser_tests.py DIST [SHOTS] [TEST...]
"""
import base64, os, shutil, subprocess, sys, tempfile, time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SERVE = os.path.join(HERE, '..', '..', 'scripts', 'web-serve.py')
NOW = '2026-12-23%2010:00:00'


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


class Server:
    def __init__(self, dist):
        self.proc = subprocess.Popen(['/usr/bin/python3', SERVE, '0', dist], stdout=subprocess.PIPE,
                                     text=True)
        line = self.proc.stdout.readline()
        self.url = line.strip().split(' on ')[-1]

    def stop(self):
        self.proc.terminate()  # our own child, by its handle
        self.proc.wait(timeout=10)


class Phone:
    """One browser profile with the game's test page in it."""

    def __init__(self, server, shots, profile=None, flags=()):
        self.server = server
        self.shots = shots
        self.browser = cdp.Browser(profile=profile, extra_flags=flags)
        self.browser.phone()

    def open(self, seed=1, extra='', sw=False):
        query = 'test=1&seed=%d&now=%s&dt=0.016666666666666666&maxScale=2%s%s' % (
            seed, NOW, '' if sw else '&sw=0', extra)
        self.browser.navigate(self.server.url + 'index.html?' + query)
        self.wait_started()

    def wait_started(self, timeout=60):
        self.browser.wait_for("typeof Module !== 'undefined' && Module.bullrideReady === true && "
                              "Module._bullride_started() === 1", timeout)
        self.frames(3)

    def frames(self, n=2):
        """Lets the page draw n frames of its own (events are taken in at the next frame)."""
        self.browser.eval('new Promise(function (done) { var left = %d; (function next() { '
                          'if (--left < 0) done(true); else requestAnimationFrame(next); })(); })'
                          % n, await_promise=True)

    def cmd(self, line):
        reply = self.browser.eval("Module.ccall('bullride_command', 'string', ['string'], [%r])"
                                  % line)
        if reply.startswith('error'):
            raise Failure('%s: %s' % (line, reply))
        return reply

    def load(self, scene):
        """Loads a scene and lets its screens slide in."""
        self.cmd('load %d' % scene)
        self.cmd('run 1')
        self.frames()

    def where(self, name):
        x, y = self.cmd('where ' + name).split()
        return float(x), float(y)

    def tap(self, name, settle=0.5):
        """Taps the middle of what is called `name`, then lets `settle` seconds of game time
        pass (screens slide in)."""
        x, y = self.where(name)
        self.browser.tap(x, y)
        self.frames()
        if settle:
            self.cmd('run %g' % settle)
            self.frames()

    def wait_for_promise(self, expression, timeout=30.0):
        end = time.time() + timeout
        while time.time() < end:
            if self.browser.eval(expression, await_promise=True):
                return
            self.browser.pump(0.2)
        raise Failure('never true: ' + expression)

    def screenshot(self, name):
        if self.shots:
            self.frames(2)
            # At half the phone's pixels: enough to read, small enough to keep in docs/.
            data = self.browser.send('Page.captureScreenshot', format='png', clip={
                'x': 0, 'y': 0, 'width': 390, 'height': 844, 'scale': 0.5})['data']
            with open(os.path.join(self.shots, name + '.png'), 'wb') as f:
                f.write(base64.b64decode(data))

    def close(self):
        self.browser.close()
        shutil.rmtree(self.browser.profile, ignore_errors=True)


def go_through_tutorial(phone):
    check(phone.cmd('print scene') == '10', 'the first start goes to the tutorial')
    phone.screenshot('web-tutorial')
    x, y = phone.where('HolderButton')
    phone.browser.touch('touchStart', [(x, y)])
    phone.frames()
    phone.cmd('run 6')
    phone.browser.touch('touchEnd', [])
    phone.frames()
    phone.tap('StaminaButton', settle=0)
    phone.tap('StaminaButton', settle=0)
    phone.tap('TutorialDoneButton')
    phone.frames(3)
    check(phone.cmd('print scene') == '0', 'the tutorial ends in the menu')


def test_first_start_tutorial_to_menu(phone):
    phone.open(seed=6)
    go_through_tutorial(phone)
    check(phone.cmd('print store int TutorialShown') == '1', 'the tutorial is saved as seen')
    phone.screenshot('web-menu')


def swipe_a_page_and_back(phone, pager, first):
    """A swipe left turns the pages on (the first page's button `first` leaves the screen), a
    swipe right brings the first page back."""
    x, y = phone.where(pager)
    before = phone.where(first)[0]
    phone.browser.swipe(x + 120, y, x - 120, y, steps=8, seconds=0.2)
    phone.frames(2)
    phone.cmd('run 0.6')
    phone.frames(2)
    try:
        after = phone.where(first)[0]
    except Failure:
        after = None
    check(after is None or after < before - 100,
          'a swipe turns the %s (%.0f -> %s)' % (pager, before, after))
    phone.browser.swipe(x - 120, y, x + 120, y, steps=8, seconds=0.2)
    phone.frames(2)
    phone.cmd('run 0.6')
    phone.frames(2)
    back = phone.where(first)[0]
    check(abs(back - before) < 5, 'a swipe back shows the first %s page again (%.0f)'
          % (pager, back))


def choose_a_bull_by_swipes(phone):
    phone.tap('PlayButton')
    swipe_a_page_and_back(phone, 'RiderPager', 'RiderPage0Select')
    phone.screenshot('web-riders')
    phone.tap('RiderPage0Select')
    swipe_a_page_and_back(phone, 'ArenaPager', 'ArenaPage0Select')
    phone.tap('ArenaPage0Select')
    swipe_a_page_and_back(phone, 'Bull1Pager', 'Bull1Page0Select')
    phone.screenshot('web-bulls')
    phone.tap('Bull1Page0Select')


def test_swipes_then_loading_then_ride_with_two_thumbs(phone):
    phone.open(seed=6)
    phone.cmd('store set TutorialShown int 1')
    phone.load(0)
    choose_a_bull_by_swipes(phone)
    phone.cmd('run 1')
    phone.screenshot('web-loading')
    phone.cmd('run 2.2')
    phone.frames(2)
    check(phone.cmd('print scene') == '1', 'the loading screen leads to level 1')
    hold = phone.where('HolderButton')
    stamina = phone.where('StaminaButton')
    # From here only `run` moves the ride on, so what each touch did is read exactly.
    phone.cmd('stepping off')
    phone.browser.touch('touchStart', [hold])
    phone.frames()
    phone.cmd('run 2')
    gripping = float(phone.cmd('print bar'))
    # The second thumb taps STAMINA while the first still holds HOLD: refused.
    phone.browser.touch('touchStart', [hold, stamina])
    phone.frames()
    phone.cmd('run 0.05')
    phone.screenshot('web-ride-two-thumbs')
    phone.browser.touch('touchMove', [hold])
    phone.frames()
    phone.cmd('run 0.05')
    held = float(phone.cmd('print bar'))
    check(held <= gripping, 'STAMINA does nothing while HOLD is down (%.3f -> %.3f)'
          % (gripping, held))
    phone.browser.touch('touchEnd', [])
    phone.frames()
    phone.cmd('run 0.05')
    lifted = float(phone.cmd('print bar'))
    phone.tap('StaminaButton', settle=0.05)
    refilled = float(phone.cmd('print bar'))
    check(refilled > lifted, 'with HOLD lifted a tap refills (%.3f -> %.3f)' % (lifted, refilled))
    phone.cmd('stepping on')


def test_hidden_tab_pauses_a_ride(phone):
    phone.open(seed=4)
    phone.cmd('store set TutorialShown int 1')
    phone.load(1)
    check('PausedScreen' not in phone.cmd('print screens'), 'the ride is on')
    # The page's own wiring: the document says it is hidden, as a locked phone's does.
    phone.browser.eval("Object.defineProperty(document, 'visibilityState', "
                       "{value: 'hidden', configurable: true}); "
                       "document.dispatchEvent(new Event('visibilitychange'))")
    phone.frames(2)
    check('PausedScreen' in phone.cmd('print screens'), 'a hidden page pauses the ride')


def test_back_gesture_pauses_a_ride(phone):
    phone.open(seed=4)
    phone.cmd('store set TutorialShown int 1')
    phone.load(1)
    phone.tap('HolderButton', settle=0)  # a gesture first: the page keeps its back step then
    # The browser's back, as a phone's back gesture gives it.
    phone.browser.eval('history.back()')
    phone.browser.pump(0.3)
    phone.frames(2)
    check('PausedScreen' in phone.cmd('print screens'), 'back pauses the ride as Escape does')
    check(phone.browser.eval("location.pathname.endsWith('index.html')"), 'the page stays')


def test_quit_yes_ends_the_game(phone):
    phone.open(seed=6)
    phone.cmd('store set TutorialShown int 1')
    phone.load(0)
    phone.tap('ExitButton')
    phone.tap('ExitYesButton', settle=0)
    phone.browser.pump(0.3)
    text = phone.browser.wait_for(NOTICE, 10)
    check('Play again' in text, 'a plain screen offers to play again: ' + text)
    check(phone.browser.eval('Module.bullrideEnded === true'), 'the game stopped')


def test_fall_then_retry(phone):
    phone.open(seed=11)
    phone.cmd('store set TutorialShown int 1')
    phone.cmd('load 1')
    phone.cmd('run 13')
    phone.frames(2)
    check('GameOverMenu' in phone.cmd('print screens'), 'nobody holding on falls')
    phone.screenshot('web-fall')
    phone.tap('RetryButton')
    phone.cmd('run 0.1')
    check(phone.cmd('print scene') == '1', 'Retry rides the level again')


def test_purchase_in_a_shop(phone):
    phone.open(seed=1)
    phone.cmd('store set TutorialShown int 1')
    phone.cmd('store set TotlePoints int 50')
    phone.load(0)
    phone.tap('ShopButton')
    phone.tap('RiderShopTab')
    for _ in range(2):
        x, y = phone.where('RiderShopPager')
        phone.browser.swipe(x + 85, y, x - 85, y, steps=8, seconds=0.2)
        phone.frames()
        phone.cmd('run 1')
    phone.frames()
    phone.tap('RiderShopItem2Buy')
    phone.screenshot('web-shop')
    check(phone.cmd('print store int Player2_Unlock') == '1', 'the outfit is bought')


def test_free_energy_bar_paid_by_a_video(phone):
    phone.open(seed=9)
    phone.cmd('store set TutorialShown int 1')
    phone.cmd('store set EnergyBars int 0')
    phone.cmd('store set LastEnergyFillTime text "12/23/2026 9:59:50 AM"')
    phone.load(0)
    phone.tap('PlayButton')
    phone.tap('RiderPage0Select')
    phone.tap('ArenaPage0Select')
    phone.tap('Bull1Page0Select')
    phone.cmd('run 3')
    phone.frames()
    phone.tap('FreeEnergyButton')
    phone.cmd('run 2')
    phone.frames()
    phone.screenshot('web-video')
    phone.cmd('run 3.2')
    phone.frames(2)
    check(phone.cmd('print store int EnergyBars') == '1', 'the video paid a bar')


def test_reload_keeps_progress(phone):
    phone.open(seed=6)
    go_through_tutorial(phone)
    phone.cmd('store set Cash int 777')
    phone.frames(30)  # a write-back is due within a quarter second
    phone.browser.reload()
    phone.wait_started()
    check(phone.cmd('print scene') == '0', 'the reloaded page skips the tutorial it saw')
    check(phone.cmd('print store int Cash') == '777', 'what was written before is kept')


def test_second_visit_offline(phone, server):
    phone.open(seed=6, sw=True)
    phone.wait_for_promise('navigator.serviceWorker.ready.then(function () { return true; })')
    phone.wait_for_promise('caches.keys().then(function (k) { return k.length == 1 && '
                           'caches.open(k[0]).then(function (c) { return c.keys(); })'
                           '.then(function (r) { return r.length >= 9; }); })')
    server.stop()
    phone.browser.reload()
    phone.wait_started()
    check(phone.cmd('print scene') in ('0', '10'), 'the game starts with the server gone')
    phone.screenshot('web-offline')


def test_refused_storage_shows_the_banner(phone):
    phone.open(seed=6, extra='&storage=refuse')
    phone.cmd('store set TutorialShown int 1')
    phone.load(0)
    check(phone.cmd('print saves') == '0', 'a refused storage cannot save progress')
    check(phone.cmd('print active UnsavedProgressBanner') == '1', 'the banner says so')
    phone.screenshot('web-refused-storage')


def test_second_tab_is_kept_from_writing(phone):
    phone.open(seed=6)
    first = phone.browser
    second = cdp.Browser.__new__(cdp.Browser)
    # A second tab of the same profile, on the same origin.
    target = first.send('Target.createTarget', url=phone.server.url + 'index.html?test=1&sw=0')
    check(bool(target.get('targetId')), 'a second tab opens')
    import json, urllib.request
    pages = json.load(urllib.request.urlopen('http://127.0.0.1:%d/json/list' % first.port))
    ws_url = [p for p in pages if p['id'] == target['targetId']][0]['webSocketDebuggerUrl']
    import websocket
    second.ws = websocket.create_connection(ws_url, timeout=60, suppress_origin=True)
    second.next_id, second.events, second.console = 0, [], []
    second.send('Runtime.enable')
    second.wait_for("typeof Module !== 'undefined' && Module.bullrideReady === true && "
                    "Module._bullride_started() === 1", 60)
    saves = second.eval("Module.ccall('bullride_command', 'string', ['string'], ['print saves'])")
    second.ws.close()
    check(saves == '0', 'the second tab plays from memory')
    check(phone.cmd('print saves') == '1', 'the first tab keeps saving')


# The page's notice when it is shown, else nothing.
NOTICE = ("(function () { var n = document.getElementById('notice'); "
          "return n && !n.classList.contains('hidden') ? n.textContent : ''; })()")


def test_no_webgl2_says_what_is_missing(dist, shots):
    server = Server(dist)
    phone = Phone(server, shots, tempfile.mkdtemp(prefix='bullride-web-'), ['--disable-3d-apis'])
    try:
        phone.browser.navigate(server.url + 'index.html')
        text = phone.browser.wait_for(NOTICE, 30)
        check('WebGL2' in text and 'cannot run' in text, 'the page says WebGL2 is missing: ' + text)
    finally:
        phone.close()
        server.stop()


def test_failed_download_offers_a_retry(dist, shots):
    broken = tempfile.mkdtemp(prefix='bullride-web-dist-')
    for name in os.listdir(dist):
        if name != 'bullride.wasm':
            shutil.copy(os.path.join(dist, name), broken)
    server = Server(broken)
    phone = Phone(server, shots, tempfile.mkdtemp(prefix='bullride-web-'))
    try:
        phone.browser.navigate(server.url + 'index.html?sw=0')
        text = phone.browser.wait_for(NOTICE, 30)
        check('did not load' in text and 'Retry' in text, 'a retry is offered: ' + text)
        # The file is back: the retry starts the game.
        shutil.copy(os.path.join(dist, 'bullride.wasm'), broken)
        phone.browser.eval("document.getElementById('notice-button').click()")
        phone.wait_started()
    finally:
        phone.close()
        server.stop()
        shutil.rmtree(broken, ignore_errors=True)


PAGE_TESTS = [test_no_webgl2_says_what_is_missing, test_failed_download_offers_a_retry]

TESTS = [
    test_first_start_tutorial_to_menu,
    test_swipes_then_loading_then_ride_with_two_thumbs,
    test_fall_then_retry,
    test_hidden_tab_pauses_a_ride,
    test_back_gesture_pauses_a_ride,
    test_quit_yes_ends_the_game,
    test_purchase_in_a_shop,
    test_free_energy_bar_paid_by_a_video,
    test_reload_keeps_progress,
    test_refused_storage_shows_the_banner,
    test_second_tab_is_kept_from_writing,
    test_second_visit_offline,
]


def main():
    dist = sys.argv[1]
    shots = sys.argv[2] if len(sys.argv) > 2 else ''
    wanted = sys.argv[3:]
    if shots:
        os.makedirs(shots, exist_ok=True)
    failed = 0
    for test in PAGE_TESTS:
        if wanted and test.__name__ not in wanted:
            continue
        started = time.time()
        try:
            test(dist, shots)
            print('PASS %s (%.1f s)' % (test.__name__, time.time() - started), flush=True)
        except Exception as e:
            failed += 1
            print('FAIL %s: %s' % (test.__name__, e), flush=True)
    for test in TESTS:
        if wanted and test.__name__ not in wanted:
            continue
        server = Server(dist)
        profile = tempfile.mkdtemp(prefix='bullride-web-')
        phone = Phone(server, shots, profile)
        started = time.time()
        try:
            if test is test_second_visit_offline:
                test(phone, server)
            else:
                test(phone)
            print('PASS %s (%.1f s)' % (test.__name__, time.time() - started), flush=True)
        except Exception as e:  # a test's failure, or the page's
            failed += 1
            print('FAIL %s: %s' % (test.__name__, e), flush=True)
            print('\n'.join('  | ' + line for line in phone.browser.console[-15:]), flush=True)
        finally:
            phone.close()
            if server.proc.poll() is None:
                server.stop()
            shutil.rmtree(profile, ignore_errors=True)
    print('%s: %d failed' % ('browser tests', failed))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
