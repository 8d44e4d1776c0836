// The page's ends of the calls the game makes (platform/web/bridge.h), linked into the program as a
// JavaScript library: each makes its arguments JavaScript values and hands them to its concern.
mergeInto(LibraryManager.library, {
  // ---- drawing -----------------------------------------------------------------------------------
  vkw_fill: function (t, x, y, w, h, r, g, b, a) { VKWeb.drawing.fill(t, x, y, w, h, r, g, b, a); },
  vkw_quad: function (t, ax, ay, bx, by, cx, cy, dx, dy, r, g, b, a) {
    VKWeb.drawing.quad(t, ax, ay, bx, by, cx, cy, dx, dy, r, g, b, a);
  },
  vkw_image: function (t, pic, pw, ph, r, g, b, dx, dy, dw, dh, cx, cy, angle, fx, fy, a, additive) {
    VKWeb.drawing.image(t, pic, pw, ph, r, g, b, dx, dy, dw, dh, cx, cy, angle, fx, fy, a, additive);
  },
  vkw_image_turned: function (t, pic, pw, ph, r, g, b, w, h, cx, cy, step, steps, fx, fy, side, x, y, a, additive) {
    VKWeb.drawing.imageTurned(t, pic, pw, ph, r, g, b, w, h, cx, cy, step, steps, fx, fy, side, x, y, a, additive);
  },
  vkw_copy: function (t, src, dx, dy, dw, dh, cx, cy, angle, a) {
    VKWeb.drawing.copy(t, src, dx, dy, dw, dh, cx, cy, angle, a);
  },
  vkw_text: function (t, px, s, x, y, left, baseline, r, g, b, a, xs, ys, angle) {
    VKWeb.drawing.text(t, px, UTF8ToString(s), x, y, left, baseline, r, g, b, a, xs, ys, angle);
  },
  vkw_text_gradient: function (t, px, s, x, y, left, top, ascent, height, topLeft, topRight, bottom, a, xs, ys) {
    VKWeb.drawing.textGradient(t, px, UTF8ToString(s), x, y, left, top, ascent, height, topLeft, topRight, bottom, a,
                               xs, ys);
  },
  vkw_text_width: function (px, s) { return VKWeb.drawing.textWidth(px, UTF8ToString(s)); },
  vkw_text_metrics: function (px, out) {
    const m = VKWeb.drawing.textMetrics(px);
    HEAP32[out >> 2] = m.ascent;
    HEAP32[(out >> 2) + 1] = m.height;
    HEAP32[(out >> 2) + 2] = m.skip;
  },
  vkw_surface: function (id, w, h) { VKWeb.drawing.surface(id, w, h); },
  vkw_surface_free: function (id) { VKWeb.drawing.surfaceFree(id); },
  vkw_pass: function (w, h, r, g, b) { VKWeb.drawing.pass(w, h, r, g, b); },
  vkw_port: function (t, x, y, w, h, r, g, b, clear) { VKWeb.drawing.port(t, x, y, w, h, r, g, b, clear); },
  vkw_port_end: function (t) { VKWeb.drawing.portEnd(t); },
  vkw_layer: function (n, w, h) { VKWeb.drawing.layer(n, w, h); },
  vkw_layer_draw: function (t, n, x, y) { VKWeb.drawing.layerDraw(t, n, x, y); },
  vkw_save_png: function (t, x, y, w, h, path) { return VKWeb.drawing.savePng(t, x, y, w, h, UTF8ToString(path)); },
  vkw_failed_write__deps: ['malloc'],
  vkw_failed_write: function () {
    const v = VKWeb.drawing.takeFailedWrite();
    if (!v) return 0;
    const n = lengthBytesUTF8(v) + 1;
    const p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
  },
  vkw_flush: function () { VKWeb.drawing.flush(); },
  vkw_frame_end: function () { VKWeb.drawing.frameEnd(); },

  // ---- audio -------------------------------------------------------------------------------------
  vkw_sound: function (name, samples, count, rate) {
    VKWeb.audio.sound(UTF8ToString(name), HEAP16.subarray(samples >> 1, (samples >> 1) + count), rate);
  },
  vkw_sound_play: function (name, loop) { VKWeb.audio.play(UTF8ToString(name), loop); },
  vkw_sound_stop: function (name) { VKWeb.audio.stop(UTF8ToString(name)); },
  vkw_sound_pause: function (name) { VKWeb.audio.pause(UTF8ToString(name)); },
  vkw_sound_resume: function (name) { VKWeb.audio.resume(UTF8ToString(name)); },
  vkw_sound_pause_all: function () { VKWeb.audio.pauseAll(); },
  vkw_sound_resume_all: function () { VKWeb.audio.resumeAll(); },
  vkw_sound_volume: function (v) { VKWeb.audio.volume(v); },

  // ---- input and clock ---------------------------------------------------------------------------
  vkw_boot: function () { VKWeb.input.boot(); },
  vkw_leave: function () { VKWeb.input.leave(); },
  vkw_is_touch: function () { return VKWeb.input.isTouch() ? 1 : 0; },
  vkw_parameter__deps: ['malloc'],
  vkw_parameter: function (name) {
    const v = new URLSearchParams(location.search).get(UTF8ToString(name)) || '';
    const n = lengthBytesUTF8(v) + 1;
    const p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
  },

  // ---- share -------------------------------------------------------------------------------------
  vkw_clipboard: function (text) { VKWeb.share.clipboard(UTF8ToString(text)); },
  vkw_open_url: function (url) { VKWeb.share.openUrl(UTF8ToString(url)); },
  vkw_message: function (text) { VKWeb.share.message(UTF8ToString(text)); },
  vkw_online: function () { return VKWeb.share.online() ? 1 : 0; },
  vkw_share: function (text, picture) { VKWeb.share.share(UTF8ToString(text), UTF8ToString(picture)); },

  // ---- the score server --------------------------------------------------------------------------
  vkw_page_origin__deps: ['malloc'],
  vkw_page_origin: function () {
    const o = VKWeb.net.origin();
    const n = lengthBytesUTF8(o) + 1, p = _malloc(n);
    stringToUTF8(o, p, n);
    return p;
  },
  vkw_fetch: function (method, url, body, timeout) {
    return VKWeb.net.start(UTF8ToString(method), UTF8ToString(url), UTF8ToString(body), timeout);
  },
  vkw_fetch_status: function (id) { return VKWeb.net.status(id); },
  vkw_fetch_take__deps: ['malloc'],
  vkw_fetch_take: function (id) {
    const b = VKWeb.net.take(id);
    const n = lengthBytesUTF8(b) + 1, p = _malloc(n);
    stringToUTF8(b, p, n);
    return p;
  },
});
