// The page's own half of the saver in a browser: it loads the module (with
// WebAssembly SIMD where the browser has it, else the plain one), gives it
// the canvas's size, the animation frames, the settings from the address
// (else those stored), input in full screen, the picture, sounds and the
// clock's text drawing, and exposes window.pokona for the settings panel.
// Every rule is the module's (web/page_scene.h); this script only carries
// what the browser says to it and what it asks of the browser.
(function () {
  'use strict';

  const STORAGE_KEY = 'pokona.settings';
  // The smallest module that uses a SIMD instruction: a browser that
  // validates it runs the SIMD build.
  const SIMD_PROBE = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 10, 1, 8, 0,
    65, 0, 253, 15, 253, 98, 11]);

  function simdSupported() {
    try {
      return WebAssembly.validate(SIMD_PROBE);
    } catch (e) {
      return false;
    }
  }

  function bytesOfBase64(text) {
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = src;
      script.onload = resolve;
      script.onerror = () => reject(new Error('cannot load ' + src));
      document.head.appendChild(script);
    });
  }

  // The module of the kind the browser runs: inline (its WebAssembly handed
  // over, nothing fetched) or a script beside the page.
  async function loadModule() {
    const kind = simdSupported() ? 'simd' : 'plain';
    const chosen = window.pokonaModules[kind];
    const options = {};
    if (chosen.wasm) options.wasmBinary = bytesOfBase64(chosen.wasm);
    if (!window[chosen.factory]) await loadScript(chosen.script);
    const module = await window[chosen.factory](options);
    return {module, kind};
  }

  // The scene's canvas and what the module asks of the page.
  class Page {
    constructor(module, canvas) {
      this.module = module;
      this.canvas = canvas;
      this.context = canvas.getContext('2d', {alpha: false});
      this.imageData = null;
      this.text = null;
      this.look = null;
      this.audio = null;
      this.sounds = new Map();
      this.playing = null;
      this.played = 0;
      this.bitmap = null;
      this.scene = 0;
    }

    heap() {
      return this.module.HEAPU8;
    }

    // The changed rectangles (x, y, width, height each) of the RGBA image at
    // ptr, whose top-left corner is at (left, top) of the canvas. One
    // ImageData over the module's memory, made again only when the image or
    // the memory changed.
    present(ptr, width, height, left, top, rects, count) {
      const heap = this.heap();
      const data = this.imageData;
      if (!data || data.width !== width || data.height !== height || this.imagePtr !== ptr ||
          data.data.buffer !== heap.buffer) {
        this.imageData = new ImageData(new Uint8ClampedArray(heap.buffer, ptr, width * height * 4), width, height);
        this.imagePtr = ptr;
      }
      const boxes = new Int32Array(heap.buffer, rects, count * 4);
      for (let i = 0; i < count; ++i) {
        const b = i * 4;
        this.context.putImageData(this.imageData, left, top, boxes[b], boxes[b + 1], boxes[b + 2], boxes[b + 3]);
      }
    }

    // The canvas the clock's lines are drawn on, apart from the scene.
    textContext(width, height) {
      if (!this.text) {
        const canvas = typeof OffscreenCanvas === 'function' ? new OffscreenCanvas(1, 1)
                                                              : document.createElement('canvas');
        this.text = canvas.getContext('2d', {willReadFrequently: true});
      }
      const canvas = this.text.canvas;
      if (width && (canvas.width !== width || canvas.height !== height)) {
        canvas.width = width;
        canvas.height = height;
      }
      // A canvas made larger forgets its font.
      if (this.look) this.text.font = this.look.font;
      return this.text;
    }

    // The clock's font and colour; its ascent and descent in pixels.
    clockLook(font, r, g, b) {
      this.look = {font, colour: 'rgb(' + r + ',' + g + ',' + b + ')'};
      const m = this.textContext().measureText('0');
      const ascent = m.fontBoundingBoxAscent !== undefined ? m.fontBoundingBoxAscent : m.actualBoundingBoxAscent;
      const descent = m.fontBoundingBoxDescent !== undefined ? m.fontBoundingBoxDescent : m.actualBoundingBoxDescent;
      return [Math.ceil(ascent), Math.ceil(descent)];
    }

    // The text's advance, and how far its ink reaches beyond the advance
    // box on either side (italic glyphs lean out).
    clockMeasure(text) {
      const m = this.textContext().measureText(text);
      const over = Math.max(0, Math.ceil(m.actualBoundingBoxRight - m.width), Math.ceil(m.actualBoundingBoxLeft));
      return [Math.round(m.width), over];
    }

    // The text over black in the upper half and over white in the lower
    // half of a width x 2 height canvas, each half clipped to itself, read
    // back into the module's memory at into.
    clockPrint(text, x, baseline, width, height, into) {
      const context = this.textContext(width, 2 * height);
      for (let half = 0; half < 2; ++half) {
        const top = half * height;
        context.save();
        context.beginPath();
        context.rect(0, top, width, height);
        context.clip();
        context.fillStyle = half === 0 ? '#000' : '#fff';
        context.fillRect(0, top, width, height);
        context.fillStyle = this.look.colour;
        context.textBaseline = 'alphabetic';
        context.fillText(text, x, top + baseline);
        context.restore();
      }
      const pixels = context.getImageData(0, 0, width, 2 * height).data;
      this.heap().set(pixels, into);
    }

    // Sound starts only once the user has touched the page: a browser lets
    // no page be heard before that.
    hearAfterGesture() {
      if (this.audio || typeof AudioContext !== 'function') return;
      this.audio = new AudioContext();
    }

    playWave(n, samples, count, rate) {
      if (!this.audio || document.hidden) return;
      if (this.audio.state === 'suspended') this.audio.resume();
      let buffer = this.sounds.get(n);
      if (!buffer) {
        const pcm = new Int16Array(this.heap().buffer, samples, count);
        buffer = this.audio.createBuffer(1, count, rate);
        const channel = buffer.getChannelData(0);
        for (let i = 0; i < count; ++i) channel[i] = pcm[i] / 32768;
        this.sounds.set(n, buffer);
      }
      // A new sound cuts off the one playing, as the saver's player does.
      if (this.playing) {
        try {
          this.playing.stop();
        } catch (e) {
          // already ended
        }
      }
      const source = this.audio.createBufferSource();
      source.buffer = buffer;
      source.connect(this.audio.destination);
      source.start();
      this.playing = source;
      ++this.played;
    }

    // Set-up asked for the picture, shown at no more than shownWidth x
    // shownHeight: its pixels are read and handed back later, never during
    // set-up itself.
    requestPicture(shownWidth, shownHeight) {
      setTimeout(() => this.answerPicture(shownWidth, shownHeight), 0);
    }

    answerPicture(shownWidth, shownHeight) {
      const m = this.module;
      const bitmap = this.bitmap;
      if (!bitmap || !bitmap.width || !bitmap.height) {
        m._pokona_picture(this.scene, 0, 0, 0, 0, 0);
        return;
      }
      // Larger than shown both ways: read at the smallest size that still
      // covers it, keeping its shape; the picture stands for its own size.
      let width = bitmap.width;
      let height = bitmap.height;
      if (shownWidth > 0 && shownHeight > 0 && width > shownWidth && height > shownHeight) {
        const factor = Math.max(shownWidth / width, shownHeight / height);
        width = Math.max(1, Math.ceil(width * factor));
        height = Math.max(1, Math.ceil(height * factor));
      }
      let pixels = null;
      try {
        const canvas = typeof OffscreenCanvas === 'function' ? new OffscreenCanvas(width, height)
                                                              : Object.assign(document.createElement('canvas'), {width, height});
        const context = canvas.getContext('2d');
        context.drawImage(bitmap, 0, 0, width, height);
        pixels = context.getImageData(0, 0, width, height).data;
      } catch (e) {
        console.warn('pokona: cannot read the picture:', e);
      }
      if (!pixels) {
        m._pokona_picture(this.scene, 0, 0, 0, 0, 0);
        return;
      }
      const ptr = m._malloc(pixels.length);
      if (!ptr) {
        m._pokona_picture(this.scene, 0, 0, 0, 0, 0);
        return;
      }
      this.heap().set(pixels, ptr);
      m._pokona_picture(this.scene, ptr, width, height, bitmap.width, bitmap.height);
      m._free(ptr);
    }
  }

  // Where the settings come from: the address's, else those stored.
  function startingQuery() {
    const query = location.search.replace(/^\?/, '');
    if (query) return query;
    try {
      return localStorage.getItem(STORAGE_KEY) || '';
    } catch (e) {
      return '';
    }
  }

  function isFormField(target) {
    return target instanceof Element && target.closest('input, select, textarea, button, [contenteditable], [data-pokona-panel]');
  }

  async function start() {
    const canvas = document.getElementById('pokona-scene');
    const {module, kind} = await loadModule();
    const page = new Page(module, canvas);
    module.pokonaPage = page;
    const scene = module._pokona_create();
    page.scene = scene;

    const text = (ptr) => module.UTF8ToString(ptr);
    const withText = (value, use) => {
      const ptr = module.allocateUTF8(value);
      try {
        return use(ptr);
      } finally {
        module._free(ptr);
      }
    };

    // The screen kept awake only when the settings ask (keep-awake).
    let wakeLock = null;
    const keepAwake = () => {
      const wanted = module._pokona_keep_awake(scene) !== 0 && document.visibilityState === 'visible';
      if (wanted && !wakeLock && navigator.wakeLock) {
        navigator.wakeLock.request('screen').then((lock) => {
          wakeLock = lock;
          lock.addEventListener('release', () => {
            if (wakeLock === lock) wakeLock = null;
          });
        }).catch(() => {});
      } else if (!wanted && wakeLock && module._pokona_keep_awake(scene) === 0) {
        wakeLock.release();
        wakeLock = null;
      }
    };

    // The canvas in device pixels, so that one pixel of the scene is one of
    // the display's.
    let ratio = window.devicePixelRatio || 1;
    let deviceSize = null;
    const resize = () => {
      ratio = window.devicePixelRatio || 1;
      const width = deviceSize ? deviceSize[0] : Math.round(canvas.clientWidth * ratio);
      const height = deviceSize ? deviceSize[1] : Math.round(canvas.clientHeight * ratio);
      if (width <= 0 || height <= 0) return;
      // A canvas given a new size is cleared to black (black stays around a
      // stage that the cap keeps smaller), and the scene, set up afresh,
      // presents all of itself on its first pass.
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
        page.imageData = null;
      }
      module._pokona_resize(scene, width, height, ratio);
    };
    if (typeof ResizeObserver === 'function') {
      new ResizeObserver((entries) => {
        const entry = entries[entries.length - 1];
        const box = entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
        deviceSize = box ? [box.inlineSize, box.blockSize] : null;
        resize();
      }).observe(canvas);
    }
    window.addEventListener('resize', resize);

    const applyQuery = (query) => text(withText(query, (ptr) => module._pokona_use_settings(scene, ptr)));

    // Nobody sees a hidden page: no passes, no sounds, and everything drawn
    // again when it shows.
    const visibility = () => {
      module._pokona_hidden(scene, document.visibilityState === 'hidden' ? 1 : 0);
      keepAwake();
    };
    document.addEventListener('visibilitychange', visibility);

    // Full screen on a click on the scene or a key; in full screen a key, a
    // button or a real movement of the pointer leaves it, by the saver's
    // rules.
    const fullScreen = () => document.fullscreenElement !== null && document.fullscreenElement !== undefined;
    const leave = () => {
      if (fullScreen()) document.exitFullscreen().catch(() => {});
    };
    const enter = () => {
      if (!fullScreen() && document.documentElement.requestFullscreen)
        document.documentElement.requestFullscreen().catch(() => {});
    };
    const keyCode = (event) => Math.max(8, event.keyCode || 0) & 255;
    document.addEventListener('fullscreenchange', () => {
      module._pokona_watch(scene, fullScreen() ? 1 : 0);
      // The scene starts afresh as the saver's does, its pointer rule with
      // it, whether or not the size changed.
      module._pokona_restart(scene);
    });
    document.addEventListener('keydown', (event) => {
      page.hearAfterGesture();
      if (module._pokona_down(scene, keyCode(event))) {
        event.preventDefault();
        leave();
      } else if (!fullScreen() && !event.repeat && !isFormField(event.target) && !event.ctrlKey && !event.metaKey &&
                 !event.altKey) {
        enter();
      }
    });
    document.addEventListener('keyup', (event) => module._pokona_up(scene, keyCode(event)));
    // The click of a button that left full screen does not ask for it again.
    let leavingClick = false;
    document.addEventListener('pointerdown', (event) => {
      page.hearAfterGesture();
      leavingClick = false;
      if (module._pokona_down(scene, 1 + Math.min(event.button >= 0 ? event.button : 0, 6))) {
        leavingClick = true;
        leave();
      }
    });
    document.addEventListener('pointerup', (event) =>
      module._pokona_up(scene, 1 + Math.min(event.button >= 0 ? event.button : 0, 6)));
    document.addEventListener('pointermove', (event) => {
      if (module._pokona_pointer(scene, event.clientX, event.clientY)) leave();
    });
    canvas.addEventListener('click', () => {
      if (!leavingClick) enter();
      leavingClick = false;
    });

    // The passes, one on each animation frame that has one.
    const frame = (time) => {
      module._pokona_frame(scene, time / 1000);
      requestAnimationFrame(frame);
    };

    window.pokona = {
      // The query the scene runs with (the Linux program's option names).
      settings: () => text(module._pokona_settings(scene)),
      // The scene set up afresh with these settings, which are stored and
      // shown in the address.
      applySettings(query) {
        const taken = applyQuery(String(query || ''));
        try {
          localStorage.setItem(STORAGE_KEY, taken);
        } catch (e) {
          // storage refused (a private window): the settings hold until the page closes
        }
        try {
          history.replaceState(history.state, '', location.pathname + (taken ? '?' + taken : '') + location.hash);
        } catch (e) {
          // an address that cannot change (some file:// pages)
        }
        keepAwake();
        return taken;
      },
      // The core's header-first judgement of a picture file from its first
      // bytes, and its cap.
      checkPictureHeader(bytes, fileSize) {
        const length = bytes.length;
        const ptr = module._malloc(Math.max(length, 1) + 12);
        const out = ptr + Math.max(length, 1);
        const aligned = (out + 3) & ~3;
        module.HEAPU8.set(bytes, ptr);
        const outcome = module._pokona_check_picture_header(ptr, length, fileSize, aligned);
        const fields = new Int32Array(module.HEAPU8.buffer, aligned, 3);
        const result = {
          ok: outcome === 0,
          reason: ['', 'too-large', 'not-a-picture', 'need-more-bytes'][outcome] ?? 'not-a-picture',
          bytesNeeded: fields[0],
          width: fields[1],
          height: fields[2],
        };
        module._free(ptr);
        return result;
      },
      // The picture the scene stretches (an ImageBitmap, or null for none).
      showPicture(bitmap) {
        page.bitmap = bitmap || null;
        if (module._pokona_picture_wanted(scene)) module._pokona_restart(scene);
      },
      pictureWanted: () => module._pokona_picture_wanted(scene) !== 0,
      // For the page's tests and benchmark: passes drawn so far, sounds
      // started, the module the page runs, milliseconds per frame of count
      // fish, and that scene's pixels after some frames as one number.
      passes: () => module._pokona_passes(scene),
      soundsPlayed: () => page.played,
      moduleKind: kind,
      frameBenchmark: (count, width, height, frames) => module._pokona_frame_benchmark(count, width, height, frames),
      frameChecksum: (count, width, height, frames) => module._pokona_frame_checksum(count, width, height, frames) >>> 0,
    };

    applyQuery(startingQuery());
    resize();
    visibility();
    requestAnimationFrame(frame);
    if (window.pokonaPanel && typeof window.pokonaPanel.attach === 'function') window.pokonaPanel.attach(window.pokona);
    document.dispatchEvent(new CustomEvent('pokona-ready'));
  }

  start().catch((error) => console.error('pokona: the page cannot start:', error));
})();
