#!/usr/bin/python3
"""The page end to end in Debian's chromium, headless, driven by selenium:
opened from disk and from a local web server, its canvas read back, its
settings from the address, a new size, a hidden page, full screen and the
picture handed to it.

    tests/web/page_test.py PAGE_DIR [SHOT_DIR] [unittest names...]

PAGE_DIR holds pokona.html, index.html and the modules (build/dist/pokona-web);
screenshots go to SHOT_DIR when it is given. Exits 77 (skipped) when chromium,
its driver or selenium is missing."""

import contextlib
import functools
import http.server
import os
import socketserver
import sys
import threading
import time
import unittest

try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
except ImportError:
    webdriver = None

PAGE_DIR = None
SHOT_DIR = None
CHROMIUM = '/usr/bin/chromium'
DRIVER = '/usr/bin/chromedriver'

# Palette colours (settings/palette.cpp) the cases look for.
BLUE = (0, 0, 255)        # 9, the default background
RED = (255, 0, 0)         # 12
GREEN = (0, 128, 0)       # 2
WHITE = (255, 255, 255)   # 15, the default clock colour
BLACK = (0, 0, 0)
# The grey fish's two tones (single colouring).
FISH_GREYS = {(128, 128, 128), (192, 192, 192)}


# Hides the page (True) or shows it again (False), as another tab or a
# minimised window would: headless chromium never hides a page by itself.
SET_HIDDEN = '''const hidden = arguments[0];
    Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => hidden ? 'hidden' : 'visible'});
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => hidden});
    document.dispatchEvent(new Event('visibilitychange'));'''


def browser(width=1024, height=768, scale=None):
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for argument in ('--headless=new', '--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage',
                     f'--window-size={width},{height}', '--autoplay-policy=no-user-gesture-required'):
        options.add_argument(argument)
    if scale:
        options.add_argument(f'--force-device-scale-factor={scale}')
    options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
    return webdriver.Chrome(service=Service(DRIVER), options=options)


def wait_for(condition, timeout=20, what='the condition'):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError(f'waited {timeout} s for {what}')


def page_url(query='', served=None):
    name = 'index.html' if served else 'pokona.html'
    base = f'{served}/{name}' if served else 'file://' + os.path.join(PAGE_DIR, name)
    return base + ('?' + query if query else '')


def open_page(driver, query='', served=None):
    driver.get(page_url(query, served))
    # Ready once the module runs and a few passes have been presented.
    wait_for(lambda: driver.execute_script('return window.pokona ? window.pokona.passes() : 0') >= 3,
             what='the page to draw')


def canvas_pixels(driver, x=0, y=0, width=None, height=None):
    """The scene canvas's pixels as (r, g, b) tuples, row by row, and its size."""
    data = driver.execute_script(
        '''const c = document.getElementById('pokona-scene');
           const w = arguments[2] || c.width, h = arguments[3] || c.height;
           const d = c.getContext('2d').getImageData(arguments[0], arguments[1], w, h).data;
           const rgb = new Array(w * h);
           for (let i = 0; i < w * h; ++i) rgb[i] = (d[4 * i] << 16) | (d[4 * i + 1] << 8) | d[4 * i + 2];
           return [w, h, rgb];''', x, y, width or 0, height or 0)
    w, h, rgb = data
    return w, h, [((p >> 16) & 255, (p >> 8) & 255, p & 255) for p in rgb]


def count(pixels, colours):
    return sum(1 for p in pixels if p in colours)


def shoot(driver, name):
    if SHOT_DIR:
        os.makedirs(SHOT_DIR, exist_ok=True)
        driver.save_screenshot(os.path.join(SHOT_DIR, name + '.png'))


@contextlib.contextmanager
def web_server():
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass
    handler = functools.partial(Quiet, directory=PAGE_DIR)
    with socketserver.TCPServer(('127.0.0.1', 0), handler) as server:
        thread = threading.Thread(target=server.serve_forever, daemon=True)
        thread.start()
        try:
            yield f'http://127.0.0.1:{server.server_address[1]}'
        finally:
            server.shutdown()


class PageTest(unittest.TestCase):
    def setUp(self):
        self.driver = browser()

    def tearDown(self):
        # The page's own errors, if any, say what went wrong.
        for entry in self.driver.get_log('browser'):
            if entry['level'] == 'SEVERE':
                print(entry['message'], file=sys.stderr)
        self.driver.quit()

    def assert_scene(self, name):
        """The default background, grey fish below the clock and the white
        clock in the top-left corner."""
        d = self.driver
        width, height, pixels = canvas_pixels(d)
        self.assertEqual(width, d.execute_script('return Math.round(innerWidth * devicePixelRatio)'))
        self.assertGreater(count(pixels, {BLUE}), len(pixels) // 2)
        self.assertGreater(count(pixels, FISH_GREYS), 20 * 300, 'twenty fish')
        _, _, corner = canvas_pixels(d, 0, 0, 400, 160)
        self.assertGreater(count(corner, {WHITE}), 1000, 'the clock')
        shoot(d, name)

    def test_from_disk(self):
        open_page(self.driver, 'count=20')
        self.assertEqual(self.driver.execute_script('return pokona.moduleKind'), 'simd')
        self.assert_scene('from-disk')

    def test_plain_module(self):
        # A browser without WebAssembly SIMD: the page takes the plain module.
        self.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': '''
            const validate = WebAssembly.validate;
            WebAssembly.validate = (bytes) => bytes.length > 40 && validate(bytes);'''})
        open_page(self.driver, 'count=20')
        self.assertEqual(self.driver.execute_script('return pokona.moduleKind'), 'plain')
        self.assert_scene('plain-module')

    def test_modules_draw_alike(self):
        # The SIMD module's frames are the plain module's, pixel for pixel.
        with web_server() as served:
            open_page(self.driver, 'count=0', served)
            self.driver.set_script_timeout(120)
            simd, plain = self.driver.execute_async_script('''const done = arguments[arguments.length - 1];
                const simd = pokona.frameChecksum(300, 640, 480, 40);
                const script = document.createElement('script');
                script.src = 'pokona-plain.js';
                script.onload = () => PokonaPlainModule().then((m) =>
                    done([simd, m._pokona_frame_checksum(300, 640, 480, 40) >>> 0]));
                document.head.appendChild(script);''')
        self.assertEqual(self.driver.execute_script('return pokona.moduleKind'), 'simd')
        self.assertEqual(simd, plain)

    def test_from_server(self):
        with web_server() as served:
            open_page(self.driver, 'count=20', served)
            self.assert_scene('from-server')

    def test_settings_from_the_address(self):
        d = self.driver
        # query, the background, whether the clock shows, what the page runs with
        cases = [
            ('background=colour&background-colour=12&no-clock&count=0', RED, False,
             'background=colour&background-colour=12&count=0&no-clock'),
            # a colour index outside 0 to 15: the key's default
            ('background-colour=99&no-clock&count=0', BLUE, False, 'background-colour=99&count=0&no-clock'),
            # the desktop as it was and a picture that is not there: the plain colour
            ('background=desktop&background-colour=2&count=0&no-clock', GREEN, False,
             'background=desktop&background-colour=2&count=0&no-clock'),
            ('background=picture&background-colour=12&count=0&no-clock', RED, False,
             'background=picture&background-colour=12&count=0&no-clock'),
            # no number of fish is none; the clock in red; unknown parameters left out
            ('count=abc&clock-colour=12&utm_source=x&size', BLUE, True, 'count=abc&clock-colour=12'),
        ]
        for query, background, clock, taken in cases:
            with self.subTest(query=query):
                open_page(d, query)
                self.assertEqual(d.execute_script('return pokona.settings()'), taken)
                width, height, pixels = canvas_pixels(d)
                others = len(pixels) - count(pixels, {background})
                if clock:
                    _, _, corner = canvas_pixels(d, 0, 0, 400, 160)
                    self.assertGreater(count(corner, {RED}), 500, 'a red clock')
                    self.assertEqual(count(pixels, FISH_GREYS), 0, 'no fish')
                else:
                    self.assertEqual(others, 0, 'the plain background alone')
        # A fish size beyond the range is held to 400 pixels wide.
        open_page(d, 'size=5000&no-clock&background=1')
        _, _, pixels = canvas_pixels(d)
        self.assertGreater(count(pixels, FISH_GREYS), 40000, 'one fish 400 pixels wide')
        shoot(d, 'large-fish')

    def test_resize_sets_the_scene_up_again(self):
        d = self.driver
        open_page(d, 'count=0&no-clock&background-colour=2')
        before = d.execute_script('return document.getElementById("pokona-scene").width')
        d.set_window_size(700, 500)
        wait_for(lambda: d.execute_script(
            'const c = document.getElementById("pokona-scene");'
            'return c.width === Math.round(innerWidth * devicePixelRatio) && c.width !== arguments[0];', before),
            what='the canvas to follow the window')
        passes = d.execute_script('return pokona.passes()')
        wait_for(lambda: d.execute_script('return pokona.passes()') > passes + 2, what='passes at the new size')
        width, height, pixels = canvas_pixels(d)
        self.assertLess(width, before)
        self.assertEqual(count(pixels, {GREEN}), width * height, 'the whole new canvas drawn')

    def test_device_pixel_ratio(self):
        self.driver.quit()
        self.driver = browser(scale=2)
        d = self.driver
        open_page(d, 'count=0&background-colour=12')
        width, height, _ = canvas_pixels(d, 0, 0, 1, 1)
        css = d.execute_script('return innerWidth')
        self.assertEqual(d.execute_script('return document.getElementById("pokona-scene").width'), 2 * css)
        # The clock at 96 x 2 dots per inch: its two lines twice as tall as at 1.
        _, _, corner = canvas_pixels(d, 0, 0, 900, 400)
        rows = [y for y in range(400) if any(p == WHITE for p in corner[y * 900:(y + 1) * 900])]
        self.assertGreater(rows[-1] - rows[0], 2 * 100)
        shoot(d, 'ratio-2')

    def still_while_hidden(self, counter, again):
        """The page's counter stands still while the page is hidden, and grows
        by more than again once it shows again."""
        d = self.driver
        d.execute_script(SET_HIDDEN, True)
        time.sleep(0.2)
        hidden = d.execute_script('return ' + counter)
        time.sleep(1.0)
        self.assertEqual(d.execute_script('return ' + counter), hidden)
        d.execute_script(SET_HIDDEN, False)
        wait_for(lambda: d.execute_script('return ' + counter) > hidden + again, what=counter + ' again')

    def test_no_passes_while_hidden(self):
        d = self.driver
        open_page(d, 'count=5')
        self.still_while_hidden('pokona.passes()', 3)

    def test_sounds_after_a_gesture_while_shown(self):
        d = self.driver
        # A sound on every pass: silent until the user touches the page, and while
        # the page is hidden.
        open_page(d, 'sound=100&count=3')
        passes = d.execute_script('return pokona.passes()')
        wait_for(lambda: d.execute_script('return pokona.passes()') > passes + 20, what='passes')
        self.assertEqual(d.execute_script('return pokona.soundsPlayed()'), 0)
        # A key with Control held: a gesture that does not ask for full screen.
        ActionChains(d).key_down(Keys.CONTROL).send_keys('q').key_up(Keys.CONTROL).perform()
        wait_for(lambda: d.execute_script('return pokona.soundsPlayed()') > 5, what='sounds')
        self.assertFalse(self.full_screen())
        # Hidden, the page is silent; shown again, it is heard again.
        self.still_while_hidden('pokona.soundsPlayed()', 5)

    def test_presents_only_what_changed(self):
        d = self.driver
        # Every rectangle put on the canvas, counted.
        d.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': '''
            window.presented = {calls: 0, area: 0};
            const put = CanvasRenderingContext2D.prototype.putImageData;
            CanvasRenderingContext2D.prototype.putImageData = function (data, x, y, dx, dy, w, h) {
              window.presented.calls += 1;
              window.presented.area += arguments.length > 3 ? w * h : data.width * data.height;
              return put.apply(this, arguments);
            };'''})
        open_page(d, 'count=1&no-clock')
        before = d.execute_script('return [pokona.passes(), presented.area]')
        wait_for(lambda: d.execute_script('return pokona.passes()') > before[0] + 30, what='passes')
        after = d.execute_script('return [pokona.passes(), presented.area]')
        canvas = d.execute_script('const c = document.getElementById("pokona-scene"); return c.width * c.height')
        # One fish of 30 x 37 pixels: a few thousand pixels a pass, not the canvas.
        per_pass = (after[1] - before[1]) / (after[0] - before[0])
        self.assertGreater(per_pass, 0)
        self.assertLess(per_pass, canvas / 50)

    def test_keep_awake_only_when_asked(self):
        d = self.driver
        # A wake lock that counts the requests made of it.
        d.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': '''
            window.wakeRequests = 0;
            Object.defineProperty(navigator, 'wakeLock', {configurable: true, value: {
              request: () => { window.wakeRequests += 1;
                               return Promise.resolve({release: () => Promise.resolve(), addEventListener: () => {}}); }
            }});'''})
        for query, requests in (('count=1', 0), ('count=1&keep-awake', 1)):
            with self.subTest(query=query):
                open_page(d, query)
                time.sleep(0.3)
                self.assertEqual(d.execute_script('return wakeRequests'), requests)

    def full_screen(self):
        return self.driver.execute_script('return document.fullscreenElement !== null')

    def test_full_screen_ends_on_a_key(self):
        d = self.driver
        open_page(d, 'count=5')
        # A key asks for full screen; the same key let go ends nothing.
        ActionChains(d).key_down('x').perform()
        wait_for(self.full_screen, what='full screen')
        ActionChains(d).key_up('x').perform()
        time.sleep(0.5)
        self.assertTrue(self.full_screen())
        ActionChains(d).send_keys('y').perform()
        wait_for(lambda: not self.full_screen(), what='full screen to end')

    def test_full_screen_ends_on_a_button(self):
        d = self.driver
        open_page(d, 'count=5')
        canvas = d.find_element(By.ID, 'pokona-scene')
        ActionChains(d).move_to_element_with_offset(canvas, 0, 0).click().perform()
        wait_for(self.full_screen, what='full screen')
        time.sleep(0.3)
        self.assertTrue(self.full_screen())
        ActionChains(d).click().perform()
        wait_for(lambda: not self.full_screen(), what='full screen to end')

    def test_full_screen_ends_on_a_real_move(self):
        d = self.driver
        open_page(d, 'count=5')
        canvas = d.find_element(By.ID, 'pokona-scene')
        ActionChains(d).move_to_element_with_offset(canvas, 0, 0).click().perform()
        wait_for(self.full_screen, what='full screen')
        time.sleep(0.3)
        # The first move only shows where the pointer is.
        ActionChains(d).move_by_offset(3, 3).perform()
        time.sleep(0.3)
        self.assertTrue(self.full_screen())
        ActionChains(d).move_by_offset(20, 10).perform()
        wait_for(lambda: not self.full_screen(), what='full screen to end')

    def test_stored_settings_without_an_address(self):
        d = self.driver
        open_page(d, 'count=3')
        taken = d.execute_script('return pokona.applySettings("background-colour=2&no-clock&count=0&bogus=1")')
        self.assertEqual(taken, 'background-colour=2&count=0&no-clock')
        self.assertTrue(d.current_url.endswith('?' + taken))
        self.assertEqual(d.execute_script('return localStorage.getItem("pokona.settings")'), taken)
        open_page(d)
        self.assertEqual(d.execute_script('return pokona.settings()'), taken)
        _, _, pixels = canvas_pixels(d)
        self.assertEqual(count(pixels, {GREEN}), len(pixels))
        # The address's settings win over those stored.
        open_page(d, 'count=0&no-clock&background-colour=12')
        _, _, pixels = canvas_pixels(d)
        self.assertEqual(count(pixels, {RED}), len(pixels))

    def test_picture_header(self):
        d = self.driver
        open_page(d, 'count=0')

        def png(width, height):
            return list(b'\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR' + width.to_bytes(4, 'big') +
                        height.to_bytes(4, 'big') + b'\x08\x02\x00\x00\x00' + b'\x00' * 4)
        cases = [
            (png(640, 480), 1000, True, ''),
            (png(100000, 100000), 1000, False, 'too-large'),
            (list(b'hello, not a picture at all......'), 33, False, 'not-a-picture'),
            (png(640, 480)[:10], 1000, False, 'need-more-bytes'),
            (png(640, 480)[:10], 10, False, 'not-a-picture'),
        ]
        for data, size, ok, reason in cases:
            with self.subTest(reason=reason, size=size):
                result = d.execute_script('return pokona.checkPictureHeader(new Uint8Array(arguments[0]), arguments[1])',
                                          data, size)
                self.assertEqual((result['ok'], result['reason']), (ok, reason))
                if ok:
                    self.assertEqual((result['width'], result['height']), (640, 480))

    def test_picture_shown(self):
        d = self.driver
        open_page(d, 'background=picture&background-colour=2&count=0&no-clock')
        self.assertTrue(d.execute_script('return pokona.pictureWanted()'))
        _, _, pixels = canvas_pixels(d)
        self.assertEqual(count(pixels, {GREEN}), len(pixels), 'the plain colour until a picture comes')
        # A picture red on the left and white on the right, stretched over the stage.
        d.execute_script('''const c = new OffscreenCanvas(64, 32), g = c.getContext('2d');
            g.fillStyle = '#f00'; g.fillRect(0, 0, 32, 32); g.fillStyle = '#fff'; g.fillRect(32, 0, 32, 32);
            createImageBitmap(c).then((b) => pokona.showPicture(b));''')
        wait_for(lambda: canvas_pixels(d, 10, 10, 1, 1)[2][0] == RED, what='the picture')
        width, height, _ = canvas_pixels(d, 0, 0, 1, 1)
        canvas_width = d.execute_script('return document.getElementById("pokona-scene").width')
        self.assertEqual(canvas_pixels(d, canvas_width * 3 // 4, 50, 1, 1)[2][0], WHITE)
        shoot(d, 'picture')
        d.execute_script('pokona.showPicture(null)')
        wait_for(lambda: canvas_pixels(d, 10, 10, 1, 1)[2][0] == GREEN, what='the plain colour again')


if __name__ == '__main__':
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    PAGE_DIR = os.path.abspath(sys.argv[1])
    rest = sys.argv[2:]
    if rest and not rest[0].startswith('PageTest'):
        SHOT_DIR = rest.pop(0)
    if webdriver is None or not os.path.exists(CHROMIUM) or not os.path.exists(DRIVER):
        print('skipped: chromium, chromium-driver or python3-selenium is not installed', file=sys.stderr)
        sys.exit(77)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
