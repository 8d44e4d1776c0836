// The page's side of drawing: the canvas element and off-screen canvases, the pictures' rasters (from
// page/pictures.js), text in the page's font, and the loading bar. What goes where is decided by the game (platform/drawing.h); here it is only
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
  // ---- what was drawn ----------------------------------------------------------------------------
  // Counts of the draws handed to the canvases and of the pixels they cover, for the browser test.
  const counts = { frames: 0, pictures: 0, scaled: 0, turned: 0, fills: 0, quads: 0, texts: 0, copies: 0, pixels: 0 };

  // PNG files on their way (path -> a promise of their write) and the writes that failed.
  const writes = new Map();
  const failedWrites = [];

  // ---- pictures ----------------------------------------------------------------------------------
  // Their rasters are page/pictures.js's; a broken one draws as a checked placeholder.
  const pictures = VKWeb.pictures;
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
  function progress(fraction, text) {
    if (Module.vkProgress) Module.vkProgress(fraction, text);
  }

  // ---- a picture turned by shearing ---------------------------------------------------------------
  // A camera's pass turned a little (a shaking board) as three shears, each a handful of whole-pixel
  // copies of rows or columns: a turn is x' = x + a y, then y' = y + b x, then x' = x + a y again, with
  // a = -tan(t / 2) and b = sin(t). Each pixel moves by whole pixels and none is lost or doubled (as a
  // turn sampled at the nearest pixel), at the cost of plain copies where a filtered turn would cost
  // many times more.
  const sheared = [document.createElement('canvas'), document.createElement('canvas')];
  const MAX_SHEAR_TURN = 10;  // degrees: past this, the runs of equal shift grow short
  // Copies the corner w by h of `src` in runs of rows (across; else of columns), row or column i moved
  // along by shift(i) whole pixels, the corner at (ox, oy).
  function shearCopy(c, src, across, w, h, shift, ox, oy) {
    const n = across ? h : w;
    for (let i = 0; i < n;) {
      const d = shift(i);
      let j = i + 1;
      while (j < n && shift(j) === d) j++;
      if (across) c.drawImage(src, 0, i, w, j - i, ox + d, oy + i, w, j - i);
      else c.drawImage(src, i, 0, j - i, h, ox + i, oy + d, j - i, h);
      i = j;
    }
  }
  // A scratch canvas at least w by h (grown, never shrunk: making one anew costs more than the copies),
  // its corner w by h cleared.
  function scratch(n, w, h) {
    const canvas = sheared[n];
    if (canvas.width < w || canvas.height < h) {
      canvas.width = Math.max(canvas.width, w);
      canvas.height = Math.max(canvas.height, h);
    } else {
      canvas.getContext('2d').clearRect(0, 0, w, h);
    }
    return canvas.getContext('2d');
  }
  function shearTurn(c, src, dx, dy, cx, cy, angle) {
    if (!(Math.abs(angle) <= MAX_SHEAR_TURN)) return false;
    const t = -angle * Math.PI / 180, a = -Math.tan(t / 2), b = Math.sin(t);
    const w = src.width, h = src.height;
    // First across: row j (its centre cy away from the turn's) moves by a times that.
    const s1 = (j) => Math.round(a * (j + 0.5 - cy));
    const m1 = Math.max(Math.abs(s1(0)), Math.abs(s1(h - 1)));
    const w1 = w + 2 * m1;
    shearCopy(scratch(0, w1, h), src, true, w, h, s1, m1, 0);
    // Then down: column i of the first moves by b times its distance from the centre.
    const s2 = (i) => Math.round(b * (i + 0.5 - m1 - cx));
    const m2 = Math.max(Math.abs(s2(0)), Math.abs(s2(w1 - 1)));
    const h2 = h + 2 * m2;
    shearCopy(scratch(1, w1, h2), sheared[0], false, w1, h, s2, 0, m2);
    // Then across again, onto the target, its corner on the whole pixel nearest the pass's.
    const s3 = (k) => Math.round(a * (k + 0.5 - m2 - cy));
    paint(c, 1, 'source-over');
    shearCopy(c, sheared[1], true, w1, h2, s3, Math.round(dx) - m1, Math.round(dy) - m2);
    return true;
  }

  // ---- text --------------------------------------------------------------------------------------
  const measure = document.createElement('canvas').getContext('2d');
  const metricsCache = new Map();
  // Widths by pixel size and text: the game measures each line it draws, every frame.
  const widths = new Map();
  const MAX_WIDTHS = 4000;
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
    // The screen is the canvas element; the promise holds once its font is ready.
    attach: function (element) {
      screen = element;
      // The screen is always painted whole: no see-through to blend with the page.
      screenCtx = screen.getContext('2d', { alpha: false });
      const font = document.fonts && document.fonts.load ? document.fonts.load(fontOf(40)) : Promise.resolve();
      return font.catch(function () { }).then(function () {
        metricsCache.clear();
        widths.clear();
      });
    },
    // The element's size in device pixels; false when it was that already.
    setSize: function (w, h) {
      if (screen.width === w && screen.height === h) return false;
      screen.width = w; screen.height = h;
      forget(screenCtx);
      return true;
    },
    fill: function (t, x, y, w, h, r, g, b, a) {
      const c = ctxOf(t);
      if (!c || !(w > 0) || !(h > 0)) return;
      counts.fills++; counts.pixels += w * h;
      paint(c, a, 'source-over');
      fillWith(c, styleOf(r, g, b));
      c.fillRect(x, y, w, h);
    },
    quad: function (t, ax, ay, bx, by, cx, cy, dx, dy, r, g, b, a) {
      const c = ctxOf(t);
      if (!c) return;
      counts.quads++;
      paint(c, a, 'source-over');
      fillWith(c, styleOf(r, g, b));
      c.beginPath(); c.moveTo(ax, ay); c.lineTo(bx, by); c.lineTo(cx, cy); c.lineTo(dx, dy); c.closePath(); c.fill();
    },
    image: function (t, pic, pw, ph, r, g, b, dx, dy, dw, dh, cx, cy, angle, fx, fy, a, additive) {
      const c = ctxOf(t);
      if (!c || !(dw > 0) || !(dh > 0)) return;
      let src = pic < 0 ? null : pictures.raster(pic, pw, ph, r, g, b);
      if (src === pictures.WAIT) return;
      if (!src) src = placeholderCanvas();
      counts.pictures++; counts.pixels += dw * dh;
      if (dw !== pw || dh !== ph) counts.scaled++;
      if (angle !== 0) counts.turned++;
      paint(c, a, additive ? 'lighter' : 'source-over');
      if (angle === 0 && !fx && !fy && src !== placeholder) {
        // Most pictures stand upright: no transform to set and put back.
        c.drawImage(src, dx, dy, dw, dh);
        return;
      }
      // The picture's box (0, 0, dw, dh) mirrored inside itself, turned about (cx, cy) of it and put at
      // (dx, dy): one transform, set and put back, in place of a saved and restored state.
      const th = -angle * Math.PI / 180, cs = Math.cos(th), sn = Math.sin(th);
      const mx = fx ? -1 : 1, my = fy ? -1 : 1, tx = (fx ? dw : 0) - cx, ty = (fy ? dh : 0) - cy;
      const ox = c.vkX || 0, oy = c.vkY || 0;
      c.setTransform(cs * mx, sn * mx, -sn * my, cs * my, cs * tx - sn * ty + cx + dx + ox,
                     sn * tx + cs * ty + cy + dy + oy);
      if (src === placeholder) c.imageSmoothingEnabled = false;
      c.drawImage(src, 0, 0, dw, dh);
      if (src === placeholder) c.imageSmoothingEnabled = true;
      c.setTransform(1, 0, 0, 1, ox, oy);
    },
    // A picture turned once per angle (its raster kept with the rest) and copied upright on whole pixels.
    imageTurned: function (t, pic, pw, ph, r, g, b, w, h, cx, cy, step, steps, fx, fy, side, x, y, a, additive) {
      const c = ctxOf(t);
      if (!c || !(w > 0) || !(h > 0)) return;
      const src = pic < 0 ? null : pictures.turned(pic, pw, ph, r, g, b, w, h, cx, cy, step, steps, fx, fy, side);
      if (src === pictures.WAIT) return;
      counts.pictures++; counts.turned++; counts.pixels += side * side;
      paint(c, a, additive ? 'lighter' : 'source-over');
      if (src) c.drawImage(src, x, y);
      else this.image(t, -1, 2, 2, 255, 255, 255, x + side / 2 - cx, y + side / 2 - cy, w, h, cx, cy, 360 * step / steps,
                      fx, fy, a, additive);
    },
    // A camera's port on the screen, upright: drawn straight onto it, clipped to the port, on the room's
    // background (painted when `clear`; else it is there). Draws until portEnd are in the port's pixels.
    port: function (t, x, y, w, h, r, g, b, clear) {
      const c = ctxOf(t);
      if (!c) return;
      c.save();
      forget(c);
      c.beginPath();
      c.rect(x, y, w, h);
      c.clip();
      c.vkX = x; c.vkY = y;
      c.setTransform(1, 0, 0, 1, x, y);
      if (!clear) return;
      paint(c, 1, 'source-over');
      fillWith(c, styleOf(r, g, b));
      c.fillRect(0, 0, w, h);
    },
    portEnd: function (t) {
      const c = ctxOf(t);
      if (!c) return;
      c.restore();
      c.vkX = c.vkY = 0;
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
      counts.copies++; counts.pixels += l.canvas.width * l.canvas.height;
      paint(c, 1, 'source-over');
      c.drawImage(l.canvas, x, y);
    },
    copy: function (t, s, dx, dy, dw, dh, cx, cy, angle, a) {
      const c = ctxOf(t), src = canvasOf(s);
      if (!c || !src || !(dw > 0) || !(dh > 0) || src.width === 0 || src.height === 0) return;
      counts.copies++; counts.pixels += dw * dh;
      if (angle !== 0) counts.turned++;
      paint(c, a, 'source-over');
      if (angle === 0) {
        c.drawImage(src, dx, dy, dw, dh);
        return;
      }
      if (a === 1 && dw === src.width && dh === src.height && shearTurn(c, src, dx, dy, cx, cy, angle)) return;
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
      counts.texts++;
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
      counts.texts++;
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
      const key = px + ' ' + s;
      let w = widths.get(key);
      if (w !== undefined) return w;
      if (widths.size >= MAX_WIDTHS) widths.clear();
      measure.font = fontOf(px);
      w = measure.measureText(s).width;
      widths.set(key, w);
      return w;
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
    // A region of a target written as a PNG file. The picture is taken now and encoded while the page
    // has time (the browser's own encoder, off the frames' way), then written: 0 when it cannot even be
    // taken; a write that fails later is told by takeFailedWrite.
    savePng: function (t, x, y, w, h, path) {
      const src = canvasOf(t);
      if (!src) return 0;
      const c = document.createElement('canvas');
      try {
        c.width = w; c.height = h;
        c.getContext('2d').drawImage(src, x, y, w, h, 0, 0, w, h);
      } catch (e) {
        return 0;
      }
      const fail = function (why) {
        failedWrites.push(path + '\n' + why);
        return false;
      };
      const done = new Promise(function (resolve) {
        c.toBlob(function (blob) {
          if (!blob) { resolve(fail('the picture could not be made a PNG')); return; }
          blob.arrayBuffer().then(function (bytes) {
            try {
              FS.writeFile(path, new Uint8Array(bytes));
              VKWeb.saves.wrote(path);
              resolve(true);
            } catch (e) {
              resolve(fail(String((e && e.message) || e)));
            }
          }, function () { resolve(fail('the picture could not be read back')); });
        }, 'image/png');
      });
      writes.set(path, done);
      done.then(function () { if (writes.get(path) === done) writes.delete(path); });
      return 1;
    },
    // Calls `f` once the file at `path` is written (at once when no write of it is on its way).
    whenWritten: function (path, f) {
      const w = writes.get(path);
      if (w) w.then(function () { f(); }); else f();
    },
    // A write of savePng that failed, as "path\nreason"; '' when none is left.
    takeFailedWrite: function () { return failedWrites.length ? failedWrites.shift() : ''; },
    // The room ends: the pass's pixels go (the next room makes its own). The rasters stay, within their
    // bound: the next room draws most of them again.
    flush: function () {
      pass.width = pass.height = 0;
      forget(passCtx);
    },
    // A frame on the screen is finished.
    frameEnd: function () { counts.frames++; },
    // What was drawn since the page started: frames and draws by kind, and the pixels they cover.
    stats: function () { return Object.assign({}, counts); },
  };
})();
