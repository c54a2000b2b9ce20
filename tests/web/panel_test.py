#!/usr/bin/python3
"""The page's settings panel and pictures end to end in Debian's chromium,
headless, driven by selenium, with the page test's own helpers
(tests/web/page_test.py): the panel opened by its button after a pointer
move and by its key, a change applied at once, shown in the address and kept
over a reload, a picture chosen in the panel shown stretched and again on the
next visit, files whose header lies refused at once without decoding, and
the panel built from the description the native build writes.

    tests/web/panel_test.py PAGE_DIR DESCRIPTION [SHOT_DIR] [unittest names...]

DESCRIPTION is the native tree's settings_panel_description.js. Exits 77
(skipped) when chromium, its driver or selenium is missing."""

import json
import os
import struct
import sys
import tempfile
import time
import unittest
import zlib

import page_test
from page_test import RED, WHITE, GREEN, BLUE, browser, canvas_pixels, count, open_page, shoot, wait_for

try:
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
    from selenium.webdriver.support.ui import Select
except ImportError:
    pass

DESCRIPTION = None


def png(width, height, rows=None):
    """A PNG file: rows of (r, g, b) pixels, or only a header claiming that
    size when rows is None."""
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    header = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0))
    if rows is None:
        return header + chunk(b'IDAT', zlib.compress(b'\x00' * 64))
    raw = b''.join(b'\x00' + bytes(c for pixel in row for c in pixel) for row in rows)
    return header + chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b'')


def description_of(path):
    with open(path, encoding='utf-8') as file:
        text = file.read()
    return json.loads(text[text.index('{'):text.rindex('}') + 1])


class PanelTest(unittest.TestCase):
    def setUp(self):
        self.driver = browser()
        self.files = tempfile.TemporaryDirectory()

    def tearDown(self):
        for entry in self.driver.get_log('browser'):
            if entry['level'] == 'SEVERE':
                print(entry['message'], file=sys.stderr)
        self.driver.quit()
        self.files.cleanup()

    def file(self, name, data):
        path = os.path.join(self.files.name, name)
        with open(path, 'wb') as out:
            out.write(data)
        return path

    def shown(self, element_id):
        return self.driver.execute_script(
            'const e = document.getElementById(arguments[0]); return !!e && !e.hidden && e.offsetWidth > 0',
            element_id)

    def full_screen(self):
        return self.driver.execute_script('return !!document.fullscreenElement')

    def open_panel(self):
        ActionChains(self.driver).send_keys('s').perform()
        wait_for(lambda: self.shown('pokona-panel'), what='the panel')

    def row(self, option):
        return self.driver.find_element(By.CSS_SELECTOR, f'#pokona-panel [data-option="{option}"]')

    def test_opens_by_its_button_after_a_move_and_by_its_key(self):
        d = self.driver
        open_page(d, 'count=5')
        self.assertFalse(self.shown('pokona-panel-button'), 'no button before the pointer moves')
        canvas = d.find_element(By.ID, 'pokona-scene')
        ActionChains(d).move_to_element_with_offset(canvas, 10, 10).move_by_offset(30, 20).perform()
        wait_for(lambda: self.shown('pokona-panel-button'), what='the button')
        d.find_element(By.ID, 'pokona-panel-button').click()
        wait_for(lambda: self.shown('pokona-panel'), what='the panel')
        shoot(d, 'panel-open')
        # The same button closes it, and so does Escape; neither goes full screen.
        d.find_element(By.ID, 'pokona-panel-button').click()
        wait_for(lambda: not self.shown('pokona-panel'), what='the panel to close')
        self.open_panel()
        ActionChains(d).send_keys(Keys.ESCAPE).perform()
        wait_for(lambda: not self.shown('pokona-panel'), what='Escape to close it')
        # The key opens and closes it.
        self.open_panel()
        ActionChains(d).send_keys('s').perform()
        wait_for(lambda: not self.shown('pokona-panel'), what='the key to close it')
        self.assertFalse(self.full_screen())
        # The button goes again a few seconds after the pointer stops (off it).
        ActionChains(d).move_to_element_with_offset(canvas, 0, 0).perform()
        wait_for(lambda: not self.shown('pokona-panel-button'), timeout=10, what='the button to go')
        # A key typed into the panel is text, not the panel's key.
        self.open_panel()
        font = self.row('clock-font').find_element(By.TAG_NAME, 'input')
        font.clear()
        font.send_keys('IPAGothic' + Keys.ENTER)
        self.assertTrue(self.shown('pokona-panel'))
        self.assertIn('clock-font=IPAGothic', d.execute_script('return pokona.settings()'))

    def test_a_change_applies_at_once_and_survives_a_reload(self):
        d = self.driver
        open_page(d, 'count=0&no-clock')
        self.open_panel()
        Select(self.row('background-colour').find_element(By.TAG_NAME, 'select')).select_by_value('12')
        self.row('direction').find_element(By.CSS_SELECTOR, 'input[value=left]').click()
        spin = self.row('count').find_element(By.TAG_NAME, 'input')
        spin.clear()
        spin.send_keys('7' + Keys.TAB)
        # Bold waits for the clock, as the clock font dialog's button does;
        # the saver's own default needs no parameter: "する" takes no-clock away.
        bold = self.row('bold').find_element(By.TAG_NAME, 'input')
        self.assertFalse(bold.is_enabled())
        self.row('clock').find_element(By.CSS_SELECTOR, 'input[value=on]').click()
        bold.click()
        expected = 'background-colour=12&count=7&direction=left&no-bold'
        wait_for(lambda: d.execute_script('return pokona.settings()') == expected, what=expected)
        self.assertTrue(d.current_url.endswith('?' + expected), d.current_url)
        self.assertEqual(d.execute_script('return localStorage.getItem("pokona.settings")'), expected)
        self.assertGreater(count(canvas_pixels(d)[2], {RED}), 0, 'the red background at once')
        shoot(d, 'panel-changed')
        # A reload keeps them, and so does the page opened without an address.
        for url in (d.current_url, d.current_url.split('?')[0]):
            with self.subTest(url=url):
                d.get(url)
                wait_for(lambda: d.execute_script('return window.pokona ? pokona.passes() : 0') >= 3,
                         what='the page to draw')
                self.assertEqual(d.execute_script('return pokona.settings()'), expected)
                self.open_panel()
                self.assertEqual(self.row('background-colour').find_element(By.TAG_NAME, 'select')
                                 .get_attribute('value'), '12')
                self.assertTrue(self.row('direction').find_element(By.CSS_SELECTOR, 'input[value=left]')
                                .is_selected())
                self.assertEqual(self.row('count').find_element(By.TAG_NAME, 'input').get_attribute('value'), '7')
        # A colour is chosen with the plain colour, and in a page with the
        # desktop as it was too (which shows it); a picture only with "絵";
        # the clock's settings only with the clock shown.
        colour = self.row('background-colour').find_element(By.TAG_NAME, 'select')
        choose = self.row('picture').find_element(By.TAG_NAME, 'button')
        for word, colour_enabled in (('colour', True), ('desktop', True), ('picture', False)):
            self.row('background').find_element(By.CSS_SELECTOR, f'input[value={word}]').click()
            wait_for(lambda: colour.is_enabled() == colour_enabled and choose.is_enabled() == (word == 'picture'),
                     what=f'the background controls with {word}')
        self.row('clock').find_element(By.CSS_SELECTOR, 'input[value=off]').click()
        wait_for(lambda: not self.row('dial').find_element(By.TAG_NAME, 'input').is_enabled(),
                 what='the dial greyed without the clock')

    def test_a_picture_chosen_in_the_panel_is_shown_stretched_and_kept(self):
        d = self.driver
        open_page(d, 'count=0&no-clock&background-colour=2')
        self.open_panel()
        # The picture is chosen with "絵" selected, as in the settings dialog;
        # until one comes the plain colour shows.
        self.row('background').find_element(By.CSS_SELECTOR, 'input[value=picture]').click()
        wait_for(lambda: 'background=picture' in d.execute_script('return pokona.settings()'), what='絵')
        # Red on the left half, white on the right.
        picture = self.file('halves.png', png(64, 32, [[RED] * 32 + [WHITE] * 32] * 32))
        self.row('picture').find_element(By.CSS_SELECTOR, 'input[type=file]').send_keys(picture)
        width = d.execute_script('return document.getElementById("pokona-scene").width')
        height = d.execute_script('return document.getElementById("pokona-scene").height')

        def stretched():
            # Along the middle row: red over the left part, white over most
            # of the rest (the saver stretches the picture with its holder's
            # two-pixel black margin at the right and bottom).
            _, _, row = canvas_pixels(d, 0, height // 2, width, 1)
            red = next((x for x, p in enumerate(row) if p != RED), width)
            white = next((x for x, p in enumerate(row[red:]) if p != WHITE), width - red)
            return red > width * 0.45 and white > width * 0.45
        wait_for(stretched, what='the picture stretched over the canvas')
        self.assertIn('background=picture', d.execute_script('return pokona.settings()'))
        self.assertIn('halves.png', self.row('picture').text)
        shoot(d, 'panel-picture')
        # The next visit shows it again, from what the page kept.
        d.get(d.current_url)
        wait_for(lambda: d.execute_script('return window.pokona ? pokona.passes() : 0') >= 3, what='the page')
        wait_for(stretched, what='the kept picture')
        # A visit over the plain colour shows it as soon as "絵" is chosen.
        open_page(d, 'count=0&no-clock&background-colour=2')
        self.assertEqual(count(canvas_pixels(d)[2], {GREEN}), width * height)
        self.open_panel()
        self.row('background').find_element(By.CSS_SELECTOR, 'input[value=picture]').click()
        wait_for(stretched, what='the kept picture once "絵" is chosen')

    def test_a_dropped_photo_is_turned_upright(self):
        d = self.driver
        open_page(d, 'count=0&no-clock&background-colour=2')
        # A JPEG made by the browser, red on the left and white on the right,
        # with Exif data saying it was taken turned (orientation 6: turn it a
        # quarter clockwise to see it upright), dropped on the page.
        d.execute_async_script('''const done = arguments[arguments.length - 1];
            const c = new OffscreenCanvas(64, 32), g = c.getContext('2d');
            g.fillStyle = '#f00'; g.fillRect(0, 0, 32, 32); g.fillStyle = '#fff'; g.fillRect(32, 0, 32, 32);
            c.convertToBlob({type: 'image/jpeg', quality: 1}).then(async (blob) => {
              const jpeg = new Uint8Array(await blob.arrayBuffer());
              const exif = [0xFF, 0xE1, 0, 34, 0x45, 0x78, 0x69, 0x66, 0, 0, 0x49, 0x49, 42, 0, 8, 0, 0, 0,
                            1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0];
              const file = new File([jpeg.slice(0, 2), new Uint8Array(exif), jpeg.slice(2)], 'photo.jpg',
                                    {type: 'image/jpeg'});
              const dropped = new DataTransfer();
              dropped.items.add(file);
              document.getElementById('pokona-scene').dispatchEvent(
                  new DragEvent('drop', {dataTransfer: dropped, bubbles: true, cancelable: true}));
              done();
            });''')
        wait_for(lambda: 'background=picture' in d.execute_script('return pokona.settings()'),
                 what='the drop to ask for the picture')
        width = d.execute_script('return document.getElementById("pokona-scene").width')
        height = d.execute_script('return document.getElementById("pokona-scene").height')

        def reddish(p):
            return p[0] > 200 and p[1] < 70 and p[2] < 70

        def whitish(p):
            return min(p) > 200

        def upright():
            # Down a column: red above, white below.
            _, _, column = canvas_pixels(d, width // 3, 0, 1, height)
            top, bottom = column[:height * 2 // 5], column[height // 2 + 10:height * 9 // 10]
            return sum(map(reddish, top)) > len(top) * 0.9 and sum(map(whitish, bottom)) > len(bottom) * 0.9
        wait_for(upright, what='the photo upright')
        shoot(d, 'panel-photo-upright')

    def test_a_lying_header_is_refused_at_once_without_decoding(self):
        d = self.driver
        open_page(d, 'count=3&background-colour=2&background=picture')
        d.execute_script('''window.decodes = 0;
            const decode = window.createImageBitmap;
            window.createImageBitmap = (...args) => { ++window.decodes; return decode(...args); };''')
        self.open_panel()
        message = self.row('picture').find_element(By.CSS_SELECTOR, '.message')
        jpeg_segment_past_the_end = b'\xff\xd8\xff\xe1\xff\xff' + b'\x01' * 300
        cases = [
            ('huge.png', png(100000, 100000), '大きすぎ'),
            ('long.jpg', jpeg_segment_past_the_end, '読めません'),
            ('text.png', b'hello, not a picture at all' * 10, '読めません'),
        ]
        for name, data, said in cases:
            with self.subTest(name=name):
                before = d.execute_script('return pokona.passes()')
                self.row('picture').find_element(By.CSS_SELECTOR, 'input[type=file]').send_keys(self.file(name, data))
                wait_for(lambda: said in message.text, timeout=5, what='the refusal')
                self.assertEqual(d.execute_script('return window.decodes'), 0, 'nothing decoded')
                shoot(d, 'panel-refused-' + name.split('.')[0])
                wait_for(lambda: d.execute_script('return pokona.passes()') > before + 3, timeout=5,
                         what='the scene to go on')
                d.execute_script('arguments[0].textContent = ""', message)
        _, _, pixels = canvas_pixels(d)
        self.assertGreater(count(pixels, {GREEN}), len(pixels) // 2, 'the plain colour still')

    def test_every_control_of_the_description_is_in_the_panel(self):
        d = self.driver
        open_page(d, 'count=0')
        built = description_of(DESCRIPTION)
        self.assertEqual(d.execute_script('return globalThis.pokonaPanelDescription'), built,
                         'the page carries the description the build wrote')
        self.open_panel()
        options = [row.get_attribute('data-option') for row in
                   d.find_elements(By.CSS_SELECTOR, '#pokona-panel [data-option]')]
        self.assertEqual(sorted(options), sorted(c['option'] for c in built['controls']))
        for control in built['controls']:
            with self.subTest(option=control['option']):
                row = self.row(control['option'])
                self.assertTrue(row.find_elements(By.CSS_SELECTOR, 'input, select'), 'a control to change it')
                self.assertIn(control['caption'], row.text)
                for choice in control.get('choices', []):
                    self.assertIn(choice['caption'], row.text if control['kind'] == 'choices'
                                  else row.get_attribute('innerHTML'))
        # The desktop as it was is said to show the plain colour in a page.
        self.assertIn('単色になります', self.row('background').text)
        d.execute_script('const p = document.getElementById("pokona-panel"); p.scrollTop = p.scrollHeight')
        shoot(d, 'panel-bottom')
        # Every section fits the panel's width: nothing cut off on the right.
        overflow = d.execute_script('''const p = document.getElementById('pokona-panel');
            return [...p.querySelectorAll('*')].filter((e) => e.offsetWidth &&
                e.getBoundingClientRect().right > p.getBoundingClientRect().right + 1).length''')
        self.assertEqual(overflow, 0)


if __name__ == '__main__':
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    page_test.PAGE_DIR = os.path.abspath(sys.argv[1])
    DESCRIPTION = os.path.abspath(sys.argv[2])
    rest = sys.argv[3:]
    if rest and not rest[0].startswith('PanelTest'):
        page_test.SHOT_DIR = rest.pop(0)
    if page_test.webdriver is None or not os.path.exists(page_test.CHROMIUM) or not os.path.exists(page_test.DRIVER):
        print('skipped: chromium, chromium-driver or python3-selenium is not installed', file=sys.stderr)
        sys.exit(77)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
