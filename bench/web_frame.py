#!/usr/bin/python3
"""The page's frame in WebAssembly beside the native frame, in one run, and
the page's share of a core while it shows the default scene.

    bench/web_frame.py [seconds]

1. The native frame: build/native/bench/pokona_frame_bench, 1920 x 1080 with
   1000 colourful fish of width 30 (wall time, as the page's is measured, and
   processor time; medians of five).
2. The same frame in the page's modules (SIMD and plain), in headless
   chromium, through the page's benchmark entry (pokona.frameBenchmark: the
   same settings, DrawFrame after DrawFrame into an image of the module's
   own; wall time, median of five runs of 100 frames), and each as a multiple
   of the native frame (goal: at most 2).
3. The page (index.html from a local web server) at 1920 x 1080 with the
   default scene for a number of seconds (default 10): the processor time of
   chromium's renderer and GPU processes, read from /proc, as a share of one
   core; and the same for the floor, a canvas of the same size that puts one
   pixel on every animation frame.

Needs the web build (scripts/build-web.sh) and the native tree's benchmark
(cmake --build build/native --target pokona_frame_bench)."""

import base64
import os
import re
import statistics
import subprocess
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.dirname(here)
sys.path.insert(0, os.path.join(root, 'tests', 'web'))
import page_test  # noqa: E402  (the page tests' browser and web server)

PAGE_DIR = os.path.join(root, 'build', 'dist', 'pokona-web')
NATIVE = os.path.join(root, 'build', 'native', 'bench', 'pokona_frame_bench')


def native_frame_ms():
    """The native frame's median wall time and processor time, in ms."""
    out = subprocess.run([NATIVE, '--benchmark_filter=^Frames/1000_fish$', '--benchmark_repetitions=5',
                          '--benchmark_report_aggregates_only=true', '--benchmark_color=false'], check=True,
                         capture_output=True, text=True).stdout
    # Its reporter colours the lines whatever the flag says.
    out = re.sub(r'\x1b\[[0-9;]*m', '', out)
    match = re.search(r'^Frames/1000_fish_median\s+(\S+) us\s+(\S+) us', out, re.M)
    if not match:
        sys.exit('cannot read the native benchmark:\n' + out)
    return float(match.group(1)) / 1000, float(match.group(2)) / 1000


def descendants(pid):
    children = {}
    for entry in os.listdir('/proc'):
        if entry.isdigit():
            try:
                with open(f'/proc/{entry}/stat') as stat:
                    fields = stat.read().rsplit(')', 1)[1].split()
                children.setdefault(int(fields[1]), []).append(int(entry))
            except OSError:
                pass
    found, todo = [], [pid]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


def process_type(pid):
    try:
        with open(f'/proc/{pid}/cmdline', 'rb') as cmdline:
            # Chromium's children rewrite their command line as one text.
            for argument in cmdline.read().replace(b'\0', b' ').split(b' '):
                if argument.startswith(b'--type='):
                    return argument[7:].decode()
        return 'browser'
    except OSError:
        return None


def ticks(pid):
    with open(f'/proc/{pid}/stat') as stat:
        fields = stat.read().rsplit(')', 1)[1].split()
    return int(fields[11]) + int(fields[12])


def main():
    seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 10
    page_test.PAGE_DIR = PAGE_DIR
    if not os.path.exists(NATIVE):
        sys.exit(f'no {NATIVE}: cmake --build build/native --target pokona_frame_bench')
    native, native_cpu = native_frame_ms()
    print(f'native frame, 1000 fish at 1920 x 1080: {native:.3f} ms ({native_cpu:.3f} ms of processor time)')

    with page_test.web_server() as served:
        driver = page_test.browser(1920, 1080)
        try:
            page_test.open_page(driver, 'count=0&no-clock', served)
            driver.set_script_timeout(300)
            figures = driver.execute_async_script('''const done = arguments[arguments.length - 1];
                const median = (f) => { const runs = []; for (let i = 0; i < 5; ++i) runs.push(f());
                                        runs.sort((a, b) => a - b); return runs[2]; };
                const simd = median(() => pokona.frameBenchmark(1000, 1920, 1080, 100));
                const script = document.createElement('script');
                script.src = 'pokona-plain.js';
                script.onload = () => PokonaPlainModule().then((m) => {
                    done([pokona.moduleKind, simd, median(() => m._pokona_frame_benchmark(1000, 1920, 1080, 100))]);
                });
                document.head.appendChild(script);''')
        finally:
            driver.quit()
        kind, simd, plain = figures
        print(f'page frame ({kind} module): {simd:.3f} ms, {simd / native:.2f} x native')
        print(f'page frame (plain module): {plain:.3f} ms, {plain / native:.2f} x native')
        print(f'(against the native processor time: {simd / native_cpu:.2f} and {plain / native_cpu:.2f})')

        # The default scene, paced by the page's animation frames, and beside
        # it the floor: a canvas of the same size that puts one pixel on
        # every animation frame.
        share('default scene', seconds, f'{served}/index.html')
    share('floor (one pixel put a frame)', seconds,
          'data:text/html;base64,' + base64.b64encode(FLOOR_PAGE.encode()).decode())


FLOOR_PAGE = '''<!DOCTYPE html><html><body style="margin:0;overflow:hidden">
<canvas id="c" style="position:fixed;left:0;top:0;width:100vw;height:100vh"></canvas><script>
const c = document.getElementById('c');
const size = () => { c.width = Math.round(innerWidth * devicePixelRatio); c.height = Math.round(innerHeight * devicePixelRatio); };
size(); addEventListener('resize', size);
const g = c.getContext('2d', {alpha: false}), pixel = new ImageData(1, 1);
let n = 0;
window.pokona = {passes: () => n};
const frame = () => { pixel.data[0] = n & 255; pixel.data[3] = 255; g.putImageData(pixel, n % 100, 0); ++n;
                      requestAnimationFrame(frame); };
requestAnimationFrame(frame);
</script></body></html>'''


def share(what, seconds, url):
    """The renderer's and GPU process's share of a core while the page runs."""
    driver = page_test.browser(1920, 1080)
    try:
        driver.get(url)
        page_test.wait_for(lambda: driver.execute_script('return window.pokona ? pokona.passes() : 0') > 10)
        # A window whose page is 1920 x 1080 (the window's own bars take some
        # of it); the canvas follows.
        inner = driver.execute_script('return [innerWidth, innerHeight]')
        driver.set_window_size(1920 + 1920 - inner[0], 1080 + 1080 - inner[1])
        size = driver.execute_script('const c = document.querySelector("canvas"); return [c.width, c.height];')
        time.sleep(3)
        processes = {p: process_type(p) for p in descendants(driver.service.process.pid)}
        processes = {p: kind for p, kind in processes.items() if kind in ('renderer', 'gpu-process')}
        before = {p: ticks(p) for p in processes}
        passes = driver.execute_script('return pokona.passes()')
        start = time.monotonic()
        time.sleep(seconds)
        after = {p: ticks(p) for p in processes}
        wall = time.monotonic() - start
        passes = driver.execute_script('return pokona.passes()') - passes
    finally:
        driver.quit()
    hz = os.sysconf('SC_CLK_TCK')
    print(f'{what}, canvas {size[0]} x {size[1]}, {wall:.1f} s, {passes / wall:.1f} frames a second:')
    total = 0
    for p, kind in processes.items():
        part = 100 * (after[p] - before[p]) / hz / wall
        total += part
        if part > 0:
            print(f'  {kind} {p}: {part:.2f} % of one core')
    print(f'  renderer and GPU processes together: {total:.2f} % of one core')


if __name__ == '__main__':
    main()
