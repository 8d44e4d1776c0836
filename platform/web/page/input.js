// The page's side of input and the clock: touch, mouse and keys, the browser's Back, a hidden page,
// the element's size, and the game's frames, 30 a second from requestAnimationFrame (none while the
// page is hidden). It starts the game once everything it needs is ready, and offers the game to tests
// and the curious as window.vulknogg.
var VKWeb = VKWeb || {};
VKWeb.input = (function () {
  'use strict';
  const FRAME_MS = 1000 / 30;
  const started = performance.now();
  // ?manual: frames run only when a test asks for them (window.vulknogg.step), so runs can be compared.
  const manual = new URLSearchParams(location.search).has('manual');
  let screen = null;
  let running = false, last = 0, acc = 0, firstFrameMs = -1, leaving = false, pointer = null, lastBack = -1e9;
  let lastBatchMs = 0;

  // ---- the clock ---------------------------------------------------------------------------------
  function frames(n) {
    const begun = performance.now();
    _vk_web_frames(n);
    lastBatchMs = performance.now() - begun;
    if (firstFrameMs < 0) firstFrameMs = performance.now() - started;
    VKWeb.saves.sync();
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

  // ---- the element and its events ----------------------------------------------------------------
  function resize() {
    if (!screen) return;
    const r = screen.getBoundingClientRect();
    const dpr = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(r.width * dpr)), h = Math.max(1, Math.round(r.height * dpr));
    if (VKWeb.drawing.setSize(w, h) && running) _vk_web_resize(w, h);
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
      VKWeb.audio.unlock();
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
      VKWeb.audio.unlock();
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
    window.addEventListener('keydown', function (e) { VKWeb.audio.unlock(); sendKey(e, false); });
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
        VKWeb.audio.hidden();
        VKWeb.saves.flush();
      } else {
        _vk_web_focus(1);
        last = performance.now();
        VKWeb.audio.shown();
      }
    });
    window.addEventListener('pagehide', function () { VKWeb.saves.flush(); });
    window.addEventListener('resize', resize);
    window.addEventListener('orientationchange', function () { setTimeout(resize, 100); });
    if (window.visualViewport) window.visualViewport.addEventListener('resize', resize);
    if (window.ResizeObserver) new ResizeObserver(resize).observe(screen);
  }

  const api = {
    // Before the game has started there is no frame: -1, and a dump of nothing.
    frame: function () { return running ? _vk_web_frame_number() : -1; },
    dump: function () {
      return running ? UTF8ToString(_vk_web_dump())
                     : '{"frame": -1, "room": "", "globals": {}, "instances": [], "events": []}';
    },
    audioState: function () { return VKWeb.audio.state(); },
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
    readSave: function (name) { return VKWeb.saves.read(name); },
    // Whether saves are still on their way to IndexedDB.
    saving: function () { return VKWeb.saves.busy(); },
    voicesStarted: function () { return VKWeb.audio.voicesStarted(); },
  };
  window.vulknogg = api;

  return {
    // Called by the program's main once pictures and sounds are handed over.
    boot: function () {
      screen = Module.canvas || document.getElementById('screen');
      VKWeb.drawing.attach(screen).then(function () {
        resize();
        listen();
        followReducedMotion();
        _vk_web_start(screen.width, screen.height);
        running = true;
        VKWeb.drawing.progress(1, '');
        if (!manual) frames(1);
        last = performance.now();
        acc = FRAME_MS / 2;
        requestAnimationFrame(tick);
      });
    },
    leave: function () {
      // The page cannot close. Back on the menu goes back past our own history entry to the page
      // before, when there is one; any other quit (Escape) only starts the menu again.
      if (performance.now() - lastBack < 1000 && history.length > 2) { leaving = true; history.go(-2); }
    },
    isTouch: function () {
      return (navigator.maxTouchPoints || 0) > 0 && window.matchMedia('(pointer: coarse)').matches;
    },
  };
})();
