// The page's side of drawing: the canvas element and off-screen canvases, the pictures handed over as
// SVG images and rasterised per size and tint, text in the page's font, and the loading bar while the
// pictures are decoded. What goes where is decided by the game (platform/drawing.h); here it is only
// painted. Coordinates are pixels of the target.
var VKWeb = VKWeb || {};
VKWeb.drawing = (function () {
  'use strict';
  const FONT = 'VKDejaVu';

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
  // Turns a context about (x + cx, y + cy) by `angle`, leaving (x, y) where (0, 0) was.
  function turn(c, x, y, cx, cy, angle) {
    if (angle === 0) { c.translate(x, y); return; }
    c.translate(x + cx, y + cy);
    c.rotate(-angle * Math.PI / 180);
    c.translate(-cx, -cy);
  }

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
  function progress(fraction, text) {
    if (Module.vkProgress) Module.vkProgress(fraction, text);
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

  return {
    progress: progress,
    // The screen is the canvas element; the promise holds once its font and every picture are ready.
    attach: function (element) {
      screen = element;
      // The screen is always painted whole: no see-through to blend with the page.
      screenCtx = screen.getContext('2d', { alpha: false });
      const font = document.fonts && document.fonts.load ? document.fonts.load(fontOf(40)) : Promise.resolve();
      return Promise.all([font.catch(function () { })].concat(loading)).then(function () { metricsCache.clear(); });
    },
    // The element's size in device pixels; false when it was that already.
    setSize: function (w, h) {
      if (screen.width === w && screen.height === h) return false;
      screen.width = w; screen.height = h;
      forget(screenCtx);
      return true;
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
    quad: function (t, ax, ay, bx, by, cx, cy, dx, dy, r, g, b, a) {
      const c = ctxOf(t);
      if (!c) return;
      paint(c, a, 'source-over');
      fillWith(c, styleOf(r, g, b));
      c.beginPath(); c.moveTo(ax, ay); c.lineTo(bx, by); c.lineTo(cx, cy); c.lineTo(dx, dy); c.closePath(); c.fill();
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
      turn(c, dx, dy, cx, cy, angle);
      if (fx || fy) {
        c.translate(dw / 2, dh / 2);
        c.scale(fx ? -1 : 1, fy ? -1 : 1);
        c.translate(-dw / 2, -dh / 2);
      }
      c.drawImage(src, 0, 0, dw, dh);
      c.restore();
    },
    // A camera's port on the screen: drawn straight onto it, clipped to the port turned about (cx, cy),
    // on the room's background (painted when `clear`; else it is there). Draws until portEnd are in
    // the port's pixels.
    port: function (t, x, y, w, h, cx, cy, angle, r, g, b, clear) {
      const c = ctxOf(t);
      if (!c) return;
      c.save();
      forget(c);
      turn(c, x, y, cx, cy, angle);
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
      c.rotate(-angle * Math.PI / 180);
      c.drawImage(src, -cx, -cy, dw, dh);
      c.restore();
      forget(c);
    },
    // One line of text with its left edge and baseline at (left, baseline) about the text's point (x, y),
    // about which it is turned and scaled.
    text: function (t, px, s, x, y, left, baseline, r, g, b, a, xs, ys, angle) {
      const c = ctxOf(t);
      if (!c) return;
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
      c.fillText(s, left, baseline);
      c.restore();
    },
    // The same line in a gradient over its box: across its top from one colour to another, then down to
    // the bottom colour, laid over the first as a second fill that grows opaque towards the foot.
    textGradient: function (t, px, s, x, y, left, top, ascent, height, topLeft, topRight, bottom, a, xs, ys) {
      const c = ctxOf(t);
      if (!c) return;
      const hex = (v, alpha) => rgba((v >> 16) & 255, (v >> 8) & 255, v & 255, alpha);
      c.save();
      c.globalAlpha = a;
      c.globalCompositeOperation = 'source-over';
      c.translate(x, y);
      c.scale(xs, ys);
      c.font = fontOf(px);
      c.textBaseline = 'alphabetic';
      c.textAlign = 'left';
      const w = c.measureText(s).width;
      const across = c.createLinearGradient(left, 0, left + w, 0);
      across.addColorStop(0, hex(topLeft, 1));
      across.addColorStop(1, hex(topRight, 1));
      c.fillStyle = across;
      c.fillText(s, left, top + ascent);
      const down = c.createLinearGradient(0, top, 0, top + height);
      down.addColorStop(0, hex(bottom, 0));
      down.addColorStop(1, hex(bottom, 1));
      c.fillStyle = down;
      c.fillText(s, left, top + ascent);
      c.restore();
    },
    textWidth: function (px, s) {
      measure.font = fontOf(px);
      return measure.measureText(s).width;
    },
    textMetrics: metrics,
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
        VKWeb.saves.wrote(path);
        return 1;
      } catch (e) {
        return 0;
      }
    },
    flush: function () { rasters.clear(); },
  };
})();
