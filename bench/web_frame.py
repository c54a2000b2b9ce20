#!/usr/bin/python3
"""The page's frame in WebAssembly beside the native frame, in one run, and
the page's share of a core while it shows the default scene.

    bench/web_frame.py [seconds]

1. The native frame: build/native/bench/pokona_frame_bench, 1920 x 1080 with
   1000 colourful fish of width 30 (processor time, median of five).
2. The same frame in the page's modules (SIMD and plain), in headless
   chromium, through the page's benchmark entry (pokona.frameBenchmark: the
   same settings, DrawFrame after DrawFrame into an image of the module's
   own; wall time, median of five runs of 100 frames), and each as a multiple
   of the native frame (goal: at most 2).
3. The page (index.html from a local web server) at 1920 x 1080 with the
   default scene for a number of seconds (default 10): the processor time of
   chromium's renderer and GPU processes, read from /proc, as a share of one
   core.

Needs the web build (scripts/build-web.sh) and the native tree's benchmark
(cmake --build build/native --target pokona_frame_bench)."""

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
    out = subprocess.run([NATIVE, '--benchmark_filter=^Frames/1000_fish$', '--benchmark_repetitions=5',
                          '--benchmark_report_aggregates_only=true'], check=True, capture_output=True,
                         text=True).stdout
    match = re.search(r'^Frames/1000_fish_median\s+\S+ us\s+(\S+) us', out, re.M)
    if not match:
        sys.exit('cannot read the native benchmark:\n' + out)
    return float(match.group(1)) / 1000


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
            for argument in cmdline.read().split(b'\0'):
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
    native = native_frame_ms()
    print(f'native frame, 1000 fish at 1920 x 1080: {native:.3f} ms')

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

        # The default scene, paced by the page's animation frames.
        driver = page_test.browser(1920, 1080)
        try:
            page_test.open_page(driver, '', served)
            size = driver.execute_script('const c = document.getElementById("pokona-scene");'
                                         'return [c.width, c.height, pokona.settings()];')
            time.sleep(3)
            processes = [p for p in descendants(driver.service.process.pid)
                         if process_type(p) in ('renderer', 'gpu-process')]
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
        print(f'default scene, canvas {size[0]} x {size[1]}, {wall:.1f} s, {passes / wall:.1f} passes a second:')
        total = 0
        for p in processes:
            share = 100 * (after[p] - before[p]) / hz / wall
            total += share
            print(f'  {process_type(p)} {p}: {share:.2f} % of one core')
        print(f'  renderer and GPU processes together: {total:.2f} % of one core')


if __name__ == '__main__':
    main()
