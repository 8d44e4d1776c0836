// The page's side of the game (put before the compiled program): drawing on the canvas element and
// off-screen canvases, Web Audio, touch, mouse and keys, the frame clock, the save folder in IndexedDB,
// and the browser's share, clipboard and tabs. The C++ side calls VKWeb; VKWeb calls the exported
// vk_web_* functions.
var VKWeb = (function () {
  'use strict';
  const FRAME_MS = 1000 / 30;
  const SAVE_DIR = '/save';
  const FONT = 'VKDejaVu';
  const started = performance.now();

  // ---- the save folder ---------------------------------------------------------------------------
  let saveDirty = false, syncing = false, syncAgain = false;
  function syncSaves() {
    if (!saveDirty && !syncAgain) return;
    if (syncing) { syncAgain = true; return; }
    saveDirty = false; syncAgain = false; syncing = true;
    FS.syncfs(false, function () {
      syncing = false;
      if (syncAgain) syncSaves();
    });
  }
  function watchSaves() {
    const inSave = (p) => typeof p === 'string' && p.indexOf(SAVE_DIR + '/') === 0;
    const rename = FS.rename, write = FS.write, unlink = FS.unlink;
    FS.rename = function (a, b) { const r = rename.apply(this, arguments); if (inSave(b)) saveDirty = true; return r; };
    FS.unlink = function (p) { const r = unlink.apply(this, arguments); if (inSave(p)) saveDirty = true; return r; };
    FS.write = function (stream) {
      const r = write.apply(this, arguments);
      if (stream && inSave(stream.path)) saveDirty = true;
      return r;
    };
  }
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(SAVE_DIR);
    FS.mount(IDBFS, {}, SAVE_DIR);
    addRunDependency('vk-saves');
    FS.syncfs(true, function () {
      watchSaves();
      removeRunDependency('vk-saves');
    });
  });

  // ---- targets -----------------------------------------------------------------------------------
  // 0 the screen, -1 a camera's pass, -100 - n kept layer n, above 0 the game's surfaces.
  const LAYER_BASE = -100;
  const surfaces = new Map();
  const layers = new Map();
  const pass = document.createElement('canvas');
  const passCtx = pass.getContext('2d');
  let screen = null, screenCtx = null;
  function ctxOf(t) {
    if (t === 0) return screenCtx;
    if (t === -1) return passCtx;
    const s = t <= LAYER_BASE ? layers.get(LAYER_BASE - t) : surfaces.get(t);
    return s ? s.ctx : null;
  }
  function canvasOf(t) {
    if (t === 0) return screen;
    if (t === -1) return pass;
    const s = t <= LAYER_BASE ? layers.get(LAYER_BASE - t) : surfaces.get(t);
    return s ? s.canvas : null;
  }
  const rgba = (r, g, b, a) => 'rgba(' + r + ',' + g + ',' + b + ',' + a + ')';
  // Colours as the canvas takes them, made once each; the translucence goes in globalAlpha.
  const styles = new Map();
  function styleOf(r, g, b) {
    const key = (r << 16) | (g << 8) | b;
    let st = styles.get(key);
    if (st === undefined) {
      st = '#' + (0x1000000 | key).toString(16).slice(1);
      styles.set(key, st);
    }
    return st;
  }
  // A context's state is set only when it changes: each setting costs the browser a parse or a flush.
  function paint(c, alpha, composite) {
    if (c.vkAlpha !== alpha) { c.globalAlpha = alpha; c.vkAlpha = alpha; }
    if (c.vkComposite !== composite) { c.globalCompositeOperation = composite; c.vkComposite = composite; }
  }
  function fillWith(c, style) {
    if (c.vkFill !== style) { c.fillStyle = style; c.vkFill = style; }
  }
  // save() and restore() put back what the cache says: it is forgotten around them.
  function forget(c) { c.vkAlpha = c.vkComposite = c.vkFill = undefined; }

  // ---- pictures ----------------------------------------------------------------------------------
  const pictures = [];
  const loading = [];
  let picturesDone = 0;
  // Rasters by picture, size and tint; past the limit the ones least recently used go first.
  const rasters = new Map();
  const MAX_RASTERS = 800;
  let placeholder = null;
  function placeholderCanvas() {
    if (placeholder) return placeholder;
    placeholder = document.createElement('canvas');
    placeholder.width = placeholder.height = 2;
    const c = placeholder.getContext('2d');
    c.fillStyle = '#ff00ff'; c.fillRect(0, 0, 2, 2);
    c.fillStyle = '#000'; c.fillRect(1, 0, 1, 1); c.fillRect(0, 1, 1, 1);
    return placeholder;
  }
  let rasterUse = 0;
  function raster(pic, pw, ph, r, g, b) {
    // One number holds it all: picture below 2^20, sides below 2^13 and the colour's 24 bits.
    const key = ((pic * 8192 + pw) * 8192 + ph) * 16777216 + ((r << 16) | (g << 8) | b);
    let c = rasters.get(key);
    if (c) { c.vkUsed = ++rasterUse; return c; }
    const p = pictures[pic];
    if (!p || !p.ok) return null;
    if (rasters.size >= MAX_RASTERS) {
      // The oldest quarter goes.
      const used = Array.from(rasters.values(), (x) => x.vkUsed).sort((a, b) => a - b);
      const cut = used[Math.floor(used.length / 4)];
      rasters.forEach(function (x, k) { if (x.vkUsed <= cut) rasters.delete(k); });
    }
    c = document.createElement('canvas');
    c.width = pw; c.height = ph;
    const x = c.getContext('2d');
    if (r === 255 && g === 255 && b === 255) {
      x.drawImage(p.image, 0, 0, pw, ph);
    } else {
      // A tint multiplies the picture's colours and keeps its shape.
      const plain = raster(pic, pw, ph, 255, 255, 255);
      if (!plain) return null;
      x.drawImage(plain, 0, 0);
      x.globalCompositeOperation = 'multiply';
      x.fillStyle = rgba(r, g, b, 1);
      x.fillRect(0, 0, pw, ph);
      x.globalCompositeOperation = 'destination-in';
      x.drawImage(plain, 0, 0);
    }
    c.vkUsed = ++rasterUse;
    rasters.set(key, c);
    return c;
  }

  // ---- text --------------------------------------------------------------------------------------
  const measure = document.createElement('canvas').getContext('2d');
  const metricsCache = new Map();
  const fontOf = (px) => 'bold ' + px + 'px ' + FONT + ', "DejaVu Sans", sans-serif';
  function metrics(px) {
    let m = metricsCache.get(px);
    if (m) return m;
    measure.font = fontOf(px);
    const t = measure.measureText('Hg');
    const ascent = Math.ceil(t.fontBoundingBoxAscent || px * 0.928);
    const descent = Math.ceil(t.fontBoundingBoxDescent || px * 0.236);
    m = { ascent: ascent, height: ascent + descent, skip: ascent + descent };
    metricsCache.set(px, m);
    return m;
  }

  // ---- sound -------------------------------------------------------------------------------------
  let audio = null, master = null, volume = 1, allPaused = false, voicesStarted = 0;
  const sounds = new Map();   // name -> {data: Float32Array, rate, buffer}
  const voices = new Map();   // name -> {src, startedAt, offset, loop, paused, duration}
  function unlockAudio() {
    try {
      if (!audio) {
        const AC = window.AudioContext || window.webkitAudioContext;
        if (!AC) return;
        audio = new AC();
        master = audio.createGain();
        master.gain.value = volume;
        master.connect(audio.destination);
        sounds.forEach(function (s) {
          s.buffer = audio.createBuffer(1, s.data.length, s.rate);
          s.buffer.getChannelData(0).set(s.data);
        });
      }
      if (audio.state !== 'running' && !allPaused && !document.hidden) audio.resume();
    } catch (e) { /* no sound on this page */ }
  }
  function startVoice(name, offset, loop) {
    const s = sounds.get(name);
    if (!audio || !s || !s.buffer) return;
    const src = audio.createBufferSource();
    src.buffer = s.buffer;
    src.loop = loop;
    src.connect(master);
    src.start(0, Math.max(0, offset));
    if (audio.state === 'running') voicesStarted++;
    const v = { src: src, startedAt: audio.currentTime, offset: offset, loop: loop, paused: false,
                duration: s.buffer.duration };
    src.onended = function () { if (voices.get(name) === v && !v.paused) voices.delete(name); };
    voices.set(name, v);
  }
  function stopVoice(name) {
    const v = voices.get(name);
    if (!v) return;
    voices.delete(name);
    if (v.src && !v.paused) { v.src.onended = null; try { v.src.stop(); } catch (e) { } }
  }

  // ---- the game's clock and input -----------------------------------------------------------------
  // ?manual: frames run only when a test asks for them (window.vulknogg.step), so runs can be compared.
  const manual = new URLSearchParams(location.search).has('manual');
  let running = false, last = 0, acc = 0, firstFrameMs = -1, leaving = false, pointer = null, lastBack = -1e9;
  let lastBatchMs = 0;
  function frames(n) {
    const begun = performance.now();
    _vk_web_frames(n);
    lastBatchMs = performance.now() - begun;
    if (firstFrameMs < 0) firstFrameMs = performance.now() - started;
    syncSaves();
  }
  function tick(t) {
    requestAnimationFrame(tick);
    if (!running || manual) return;
    if (document.hidden) { last = t; return; }
    acc += Math.min(Math.max(t - last, 0), 250);
    last = t;
    let n = Math.floor(acc / FRAME_MS);
    if (n <= 0) return;
    acc -= n * FRAME_MS;
    if (n > 4) { n = 4; acc = 0; }  // far behind (a stall): don't race to catch up
    frames(n);
  }
  function resize() {
    if (!screen) return;
    const r = screen.getBoundingClientRect();
    const dpr = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(r.width * dpr)), h = Math.max(1, Math.round(r.height * dpr));
    if (screen.width !== w || screen.height !== h) {
      screen.width = w; screen.height = h;
      forget(screenCtx);
      if (running) _vk_web_resize(w, h);
    }
  }
  function devicePoint(e) {
    const r = screen.getBoundingClientRect();
    return [(e.clientX - r.left) * screen.width / Math.max(1, r.width),
            (e.clientY - r.top) * screen.height / Math.max(1, r.height)];
  }
  // Keys go to the game by their place on the keyboard (KeyboardEvent.code); the player's bindings say
  // what each does. The browser keeps what the game does not take, and its shortcuts.
  function sendKey(e, up) {
    if (e.ctrlKey || e.metaKey || e.altKey) return;
    if (e.key === 'BrowserBack' || e.key === 'GoBack') {
      e.preventDefault();
      if (!up) { lastBack = performance.now(); _vk_web_key(0); }
      return;
    }
    if (!up && e.repeat) { e.preventDefault(); return; }
    const taken = Module.ccall('vk_web_key_code', 'number', ['string', 'number'], [e.code, up ? 1 : 0]);
    if (taken) e.preventDefault();
    if (taken === 2) lastBack = performance.now();
  }
  // The page's own reduced-motion preference, followed live.
  function followReducedMotion() {
    const query = window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)');
    if (!query) return;
    const tell = () => _vk_web_reduce_motion(query.matches ? 1 : 0);
    tell();
    if (query.addEventListener) query.addEventListener('change', tell); else if (query.addListener) query.addListener(tell);
  }
  function listen() {
    const stop = (e) => { if (e.cancelable) e.preventDefault(); };
    screen.addEventListener('pointerdown', function (e) {
      stop(e);
      unlockAudio();
      if (pointer !== null || (e.pointerType === 'mouse' && e.button !== 0)) return;
      const p = devicePoint(e);
      if (_vk_web_pointer(0, p[0], p[1])) {
        pointer = e.pointerId;
        try { screen.setPointerCapture(e.pointerId); } catch (err) { }
      }
    });
    screen.addEventListener('pointermove', function (e) {
      stop(e);
      if (e.pointerId !== pointer) return;
      const p = devicePoint(e);
      _vk_web_pointer(1, p[0], p[1]);
    });
    const up = function (e) {
      stop(e);
      unlockAudio();
      if (e.pointerId !== pointer) return;
      pointer = null;
      const p = devicePoint(e);
      _vk_web_pointer(2, p[0], p[1]);
    };
    screen.addEventListener('pointerup', up);
    screen.addEventListener('pointercancel', up);
    // No scrolling, zooming, pull-to-refresh, selection or long-press menu on the game's page.
    for (const type of ['touchstart', 'touchmove', 'touchend', 'gesturestart', 'dblclick', 'contextmenu',
                        'selectstart', 'dragstart'])
      document.addEventListener(type, stop, { passive: false });
    document.addEventListener('wheel', stop, { passive: false });
    window.addEventListener('keydown', function (e) { unlockAudio(); sendKey(e, false); });
    window.addEventListener('keyup', function (e) { sendKey(e, true); });
    // The Back gesture or button comes as a step back in the page's history: it is the game's Back.
    history.pushState({ vulknogg: 1 }, '');
    window.addEventListener('popstate', function () {
      if (leaving) return;
      lastBack = performance.now();
      _vk_web_key(0);
      history.pushState({ vulknogg: 1 }, '');
    });
    document.addEventListener('visibilitychange', function () {
      if (!running) return;
      if (document.hidden) {
        // The game hears of it at once (a run pauses), then everything stands still.
        _vk_web_focus(0);
        _vk_web_frames(1);
        if (audio) audio.suspend();
        saveDirty = true;
        syncSaves();
      } else {
        _vk_web_focus(1);
        last = performance.now();
        if (audio && !allPaused) audio.resume();
      }
    });
    window.addEventListener('pagehide', function () { saveDirty = true; syncSaves(); });
    window.addEventListener('resize', resize);
    window.addEventListener('orientationchange', function () { setTimeout(resize, 100); });
    if (window.visualViewport) window.visualViewport.addEventListener('resize', resize);
    if (window.ResizeObserver) new ResizeObserver(resize).observe(screen);
  }

  function progress(fraction, text) {
    if (Module.vkProgress) Module.vkProgress(fraction, text);
  }

  return {
    // Called by the program's main once pictures and sounds are handed over.
    boot: function () {
      screen = Module.canvas || document.getElementById('screen');
      // The screen is always painted whole: no see-through to blend with the page.
      screenCtx = screen.getContext('2d', { alpha: false });
      const fontReady = document.fonts && document.fonts.load ? document.fonts.load(fontOf(40)) : Promise.resolve();
      Promise.all([fontReady.catch(function () { })].concat(loading)).then(function () {
        metricsCache.clear();
        resize();
        listen();
        followReducedMotion();
        _vk_web_start(screen.width, screen.height);
        running = true;
        progress(1, '');
        if (!manual) frames(1);
        last = performance.now();
        acc = FRAME_MS / 2;
        requestAnimationFrame(tick);
      });
    },
    picture: function (id, svg, w, h) {
      const image = new Image(w, h);
      const p = { image: image, ok: false };
      pictures[id] = p;
      loading.push(new Promise(function (resolve) {
        image.onload = function () { p.ok = true; done(); };
        image.onerror = function () { done(); };
        function done() {
          picturesDone++;
          progress(0.5 + 0.5 * picturesDone / Math.max(1, pictures.length), 'Drawing the pictures');
          resolve();
        }
      }));
      image.src = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(svg);
    },
    fill: function (t, x, y, w, h, r, g, b, a) {
      const c = ctxOf(t);
      if (!c || !(w > 0) || !(h > 0)) return;
      paint(c, a, 'source-over');
      fillWith(c, styleOf(r, g, b));
      c.fillRect(x, y, w, h);
    },
    line: function (t, ax, ay, bx, by, width, r, g, b, a) {
      const c = ctxOf(t);
      if (!c) return;
      paint(c, a, 'source-over');
      c.strokeStyle = styleOf(r, g, b);
      c.lineWidth = width;
      c.lineCap = 'butt';
      c.beginPath(); c.moveTo(ax, ay); c.lineTo(bx, by); c.stroke();
    },
    image: function (t, pic, pw, ph, r, g, b, dx, dy, dw, dh, cx, cy, angle, fx, fy, a, additive) {
      const c = ctxOf(t);
      if (!c || !(dw > 0) || !(dh > 0)) return;
      const src = pic < 0 ? placeholderCanvas() : (raster(pic, pw, ph, r, g, b) || placeholderCanvas());
      paint(c, a, additive ? 'lighter' : 'source-over');
      if (angle === 0 && !fx && !fy && src !== placeholder) {
        // Most pictures stand upright: no transform to save and restore.
        c.drawImage(src, dx, dy, dw, dh);
        return;
      }
      c.save();
      if (src === placeholder) c.imageSmoothingEnabled = false;
      if (angle !== 0) {
        c.translate(dx + cx, dy + cy);
        c.rotate(-angle * Math.PI / 180);
        c.translate(-cx, -cy);
      } else {
        c.translate(dx, dy);
      }
      if (fx || fy) {
        c.translate(dw / 2, dh / 2);
        c.scale(fx ? -1 : 1, fy ? -1 : 1);
        c.translate(-dw / 2, -dh / 2);
      }
      c.drawImage(src, 0, 0, dw, dh);
      c.restore();
    },
    // A camera's port on the screen: drawn straight onto it, clipped to the port turned by the camera's
    // angle about its centre, on the room's background (painted when `clear`; else it is there). Draws until portEnd are in the port's pixels.
    port: function (t, x, y, w, h, angle, r, g, b, clear) {
      const c = ctxOf(t);
      if (!c) return;
      c.save();
      forget(c);
      c.translate(x + w / 2, y + h / 2);
      if (angle !== 0) c.rotate(-angle * Math.PI / 180);
      c.translate(-w / 2, -h / 2);
      c.beginPath();
      c.rect(0, 0, w, h);
      c.clip();
      if (!clear) return;
      paint(c, 1, 'source-over');
      fillWith(c, styleOf(r, g, b));
      c.fillRect(0, 0, w, h);
    },
    portEnd: function (t) {
      const c = ctxOf(t);
      if (!c) return;
      c.restore();
      forget(c);
    },
    // A kept layer's picture, made anew (cleared) at w by h pixels.
    layer: function (n, w, h) {
      let l = layers.get(n);
      if (!l) {
        const canvas = document.createElement('canvas');
        l = { canvas: canvas, ctx: canvas.getContext('2d') };
        layers.set(n, l);
      }
      if (l.canvas.width !== w || l.canvas.height !== h) {
        l.canvas.width = w; l.canvas.height = h;
        forget(l.ctx);
      } else {
        l.ctx.clearRect(0, 0, w, h);
      }
    },
    layerDraw: function (t, n, x, y) {
      const c = ctxOf(t), l = layers.get(n);
      if (!c || !l) return;
      paint(c, 1, 'source-over');
      c.drawImage(l.canvas, x, y);
    },
    copy: function (t, s, dx, dy, dw, dh, cx, cy, angle, a) {
      const c = ctxOf(t), src = canvasOf(s);
      if (!c || !src || !(dw > 0) || !(dh > 0) || src.width === 0 || src.height === 0) return;
      paint(c, a, 'source-over');
      if (angle === 0) {
        c.drawImage(src, dx, dy, dw, dh);
        return;
      }
      c.save();
      c.translate(dx + cx, dy + cy);
      if (angle !== 0) c.rotate(-angle * Math.PI / 180);
      c.drawImage(src, -cx, -cy, dw, dh);
      c.restore();
      forget(c);
    },
    text: function (t, px, s, x, y, halign, valign, r, g, b, a, xs, ys, angle) {
      const c = ctxOf(t);
      if (!c) return;
      const m = metrics(px);
      const lines = s.split('\n');
      const blockH = (lines.length - 1) * m.skip + m.height;
      const top = valign === 0 ? 0 : valign === 1 ? -blockH / 2 : -blockH;
      c.save();
      c.globalAlpha = a;
      c.globalCompositeOperation = 'source-over';
      c.translate(x, y);
      if (angle !== 0) c.rotate(-angle * Math.PI / 180);
      c.scale(xs, ys);
      c.font = fontOf(px);
      c.textBaseline = 'alphabetic';
      c.textAlign = 'left';
      c.fillStyle = rgba(r, g, b, 1);
      for (let i = 0; i < lines.length; i++) {
        const line = lines[i].replace(/\r/g, '');
        if (!line) continue;
        const w = c.measureText(line).width;
        const left = halign === 0 ? 0 : halign === 1 ? -w / 2 : -w;
        c.fillText(line, left, top + i * m.skip + m.ascent);
      }
      c.restore();
    },
    // Text in a gradient over each line's box: across its top from one colour to another, then down to
    // the bottom colour, laid over the first as a second fill that grows opaque towards the foot.
    textGradient: function (t, px, s, x, y, halign, valign, topLeft, topRight, bottom, a, xs, ys) {
      const c = ctxOf(t);
      if (!c) return;
      const hex = (v, alpha) => rgba((v >> 16) & 255, (v >> 8) & 255, v & 255, alpha);
      const m = metrics(px);
      const lines = s.split('\n');
      const blockH = (lines.length - 1) * m.skip + m.height;
      const top = valign === 0 ? 0 : valign === 1 ? -blockH / 2 : -blockH;
      c.save();
      c.globalAlpha = a;
      c.globalCompositeOperation = 'source-over';
      c.translate(x, y);
      c.scale(xs, ys);
      c.font = fontOf(px);
      c.textBaseline = 'alphabetic';
      c.textAlign = 'left';
      for (let i = 0; i < lines.length; i++) {
        const line = lines[i].replace(/\r/g, '');
        if (!line) continue;
        const w = c.measureText(line).width;
        const left = halign === 0 ? 0 : halign === 1 ? -w / 2 : -w;
        const lineTop = top + i * m.skip, base = lineTop + m.ascent;
        const across = c.createLinearGradient(left, 0, left + w, 0);
        across.addColorStop(0, hex(topLeft, 1));
        across.addColorStop(1, hex(topRight, 1));
        c.fillStyle = across;
        c.fillText(line, left, base);
        const down = c.createLinearGradient(0, lineTop, 0, lineTop + m.height);
        down.addColorStop(0, hex(bottom, 0));
        down.addColorStop(1, hex(bottom, 1));
        c.fillStyle = down;
        c.fillText(line, left, base);
      }
      c.restore();
    },
    textWidth: function (px, s) {
      measure.font = fontOf(px);
      return measure.measureText(s).width;
    },
    textHeight: function (px, lines) {
      const m = metrics(px);
      return (lines - 1) * m.skip + m.height;
    },
    surface: function (id, w, h) {
      const canvas = document.createElement('canvas');
      canvas.width = w; canvas.height = h;
      surfaces.set(id, { canvas: canvas, ctx: canvas.getContext('2d') });
    },
    surfaceFree: function (id) { surfaces.delete(id); },
    pass: function (w, h, r, g, b) {
      if (pass.width !== w || pass.height !== h) { pass.width = w; pass.height = h; forget(passCtx); }
      paint(passCtx, 1, 'source-over');
      fillWith(passCtx, styleOf(r, g, b));
      passCtx.fillRect(0, 0, w, h);
    },
    savePng: function (t, x, y, w, h, path) {
      try {
        const src = canvasOf(t);
        if (!src) return 0;
        const c = document.createElement('canvas');
        c.width = w; c.height = h;
        c.getContext('2d').drawImage(src, x, y, w, h, 0, 0, w, h);
        const data = atob(c.toDataURL('image/png').split(',')[1]);
        const bytes = new Uint8Array(data.length);
        for (let i = 0; i < data.length; i++) bytes[i] = data.charCodeAt(i);
        FS.writeFile(path, bytes);
        if (path.indexOf(SAVE_DIR + '/') === 0) saveDirty = true;
        return 1;
      } catch (e) {
        return 0;
      }
    },
    flush: function () { rasters.clear(); },

    sound: function (name, samples, rate) {
      const data = new Float32Array(samples.length);
      for (let i = 0; i < samples.length; i++) data[i] = samples[i] / 32768;
      sounds.set(name, { data: data, rate: rate, buffer: null });
    },
    soundCall: function (what, name, flag) {
      if (what === 'play') { stopVoice(name); startVoice(name, 0, !!flag); return; }
      if (what === 'stop') { stopVoice(name); return; }
      if (what === 'pause') {
        const v = voices.get(name);
        if (!v || v.paused || !audio) return;
        let at = v.offset + (audio.currentTime - v.startedAt);
        if (v.loop && v.duration > 0) at %= v.duration;
        v.src.onended = null;
        try { v.src.stop(); } catch (e) { }
        v.paused = true; v.offset = at;
        return;
      }
      if (what === 'resume') {
        const v = voices.get(name);
        if (!v || !v.paused) return;
        voices.delete(name);
        if (v.loop || v.offset < v.duration) startVoice(name, v.offset, v.loop);
        return;
      }
      if (what === 'pause_all') { allPaused = true; if (audio) audio.suspend(); return; }
      if (what === 'resume_all') { allPaused = false; if (audio && !document.hidden) audio.resume(); }
    },
    volume: function (v) { volume = v; if (master) master.gain.value = v; },

    clipboard: function (text) {
      try { if (navigator.clipboard) navigator.clipboard.writeText(text).catch(function () { }); } catch (e) { }
    },
    openUrl: function (url) { window.open(url, '_blank', 'noopener'); },
    message: function (text) { window.alert(text); },
    share: function (text, picture) {
      let file = null;
      try {
        if (picture) {
          const bytes = FS.readFile(picture);
          file = new File([bytes], picture.split('/').pop(), { type: 'image/png' });
        }
      } catch (e) { file = null; }
      const withPicture = file ? { files: [file], text: text } : { text: text };
      if (navigator.share && (!navigator.canShare || navigator.canShare(withPicture))) {
        navigator.share(withPicture).catch(function () { });
        return;
      }
      // No share sheet: the picture is downloaded and the text is on the clipboard.
      if (file) {
        const a = document.createElement('a');
        a.href = URL.createObjectURL(file);
        a.download = file.name;
        document.body.appendChild(a);
        a.click();
        a.remove();
        setTimeout(function () { URL.revokeObjectURL(a.href); }, 10000);
      }
      VKWeb.clipboard(text);
    },
    leave: function () {
      // The page cannot close. Back on the menu goes back past our own history entry to the page
      // before, when there is one; any other quit (Escape) only starts the menu again.
      if (performance.now() - lastBack < 1000 && history.length > 2) { leaving = true; history.go(-2); }
    },
    isTouch: function () {
      return (navigator.maxTouchPoints || 0) > 0 && window.matchMedia('(pointer: coarse)').matches;
    },

    // For tests and for the player's curiosity.
    api: {
      // Before the game has started there is no frame: -1, and a dump of nothing.
      frame: function () { return running ? _vk_web_frame_number() : -1; },
      dump: function () {
        return running ? UTF8ToString(_vk_web_dump())
                       : '{"frame": -1, "room": "", "globals": {}, "instances": [], "events": []}';
      },
      audioState: function () { return audio ? audio.state : 'locked'; },
      firstFrameMs: function () { return firstFrameMs; },
      // How long the last batch of game frames took to run and draw, in ms.
      lastBatchMs: function () { return lastBatchMs; },
      running: function () { return running; },
      // The page point (CSS pixels) where a room point of the current view is shown.
      roomToPage: function (x, y) {
        const r = screen.getBoundingClientRect();
        return [r.left + _vk_web_room_to_device(0, x) * r.width / screen.width,
                r.top + _vk_web_room_to_device(1, y) * r.height / screen.height];
      },
      step: function (n) { frames(n); return _vk_web_frame_number(); },
      // A finger at a room point of the current view: type 0 press, 1 move, 2 release.
      pointer: function (type, x, y) {
        return _vk_web_pointer(type, _vk_web_room_to_device(0, x), _vk_web_room_to_device(1, y));
      },
      key: function (k) { _vk_web_key(k); },
      // Whether the game draws with reduced motion now (the page's preference or the player's switch).
      motionReduced: function () { return running && _vk_web_motion_reduced() === 1; },
      // Starts a testing scene ('chain', 'idle') in place of whatever is playing; false for an unknown name.
      scene: function (name) { return running && !!Module.ccall('vk_web_scene', 'number', ['string'], [String(name)]); },
      // The text of a file in the save folder, or null.
      readSave: function (name) {
        try { return FS.readFile(SAVE_DIR + '/' + name, { encoding: 'utf8' }); } catch (e) { return null; }
      },
      // Whether saves are still on their way to IndexedDB.
      saving: function () { return saveDirty || syncing || syncAgain; },
      voicesStarted: function () { return voicesStarted; },
    },
  };
})();
window.vulknogg = VKWeb.api;
