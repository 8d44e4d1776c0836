// The page's side of the game's pictures: each is asked of the game as SVG text the first time it is
// drawn and decoded by the browser as an image (the pictures of the first frame before it is shown, the
// rest one by one while the game plays); its rasters, per size and tint and, for small ones, per angle,
// are kept from room to room within a bound of bytes.
var VKWeb = VKWeb || {};
VKWeb.pictures = (function () {
  'use strict';
  // What a draw of a picture still on its way gets: nothing is drawn for it yet.
  const WAIT = {};
  const LOADING = 1, READY = 2, FAILED = 3;

  // ---- the pictures ------------------------------------------------------------------------------
  const pictures = [];  // id -> { image, state }
  let loading = 0, missing = 0, asked = 0, arrived = 0, waiters = [], sizeAt = 0, next = 0, resting = false;
  // Work done while the page has time to spare: between frames, with room left for it before the next
  // (a browser without idle callbacks gets a pause of its own).
  const SPARE_MS = 10;
  const idle = window.requestIdleCallback ? (f) => window.requestIdleCallback(f)
                                          : (f) => setTimeout(function () { f(null); }, 50);
  function progress() {
    if (!resting && Module.vkProgress) Module.vkProgress(0.5 + 0.5 * arrived / Math.max(1, asked), 'Drawing the pictures');
  }
  function arrive(p, state, url, image, background) {
    p.state = state;
    p.image = state === READY ? image : null;
    URL.revokeObjectURL(url);
    loading--;
    arrived++;
    progress();
    if (loading === 0) {
      const w = waiters;
      waiters = [];
      for (let i = 0; i < w.length; i++) w[i]();
    }
    if (background) idle(loadNext);
  }
  function load(id, background) {
    if (!sizeAt) sizeAt = _malloc(8);
    const svg = UTF8ToString(_vk_web_picture(id, sizeAt));
    const w = HEAP32[sizeAt >> 2], h = HEAP32[(sizeAt >> 2) + 1];
    const p = { image: null, state: LOADING };
    pictures[id] = p;
    if (!svg) {
      p.state = FAILED;
      return p;
    }
    const image = new Image(w, h);
    const url = URL.createObjectURL(new Blob([svg], { type: 'image/svg+xml' }));
    loading++;
    asked++;
    image.onload = function () { arrive(p, READY, url, image, background); };
    image.onerror = function () { arrive(p, FAILED, url, image, background); };
    image.src = url;
    return p;
  }
  // The rest, one at a time while the page has time to spare.
  function loadNext(deadline) {
    if (deadline && deadline.timeRemaining() < SPARE_MS) {
      idle(loadNext);
      return;
    }
    const count = _vk_web_picture_count();
    while (next < count && pictures[next]) next++;
    if (next < count && load(next, true).state !== LOADING) idle(loadNext);
  }

  // ---- rasters -----------------------------------------------------------------------------------
  // Each is an ImageBitmap where the browser makes them at once (drawn from, it needs no snapshot of a
  // canvas), else a canvas. Past the bound the ones least recently used go first.
  const rasters = new Map();
  const MAX_RASTER_BYTES = 64 << 20;
  let rasterBytes = 0, rasterUse = 0;
  const bitmaps = typeof OffscreenCanvas === 'function' &&
                  typeof OffscreenCanvas.prototype.transferToImageBitmap === 'function';
  // One off-screen canvas paints them all: sized afresh for each (which clears it and its state), its
  // picture handed over whole, where a canvas and a context made for each cost more than the painting.
  let work = null, workCtx = null;
  function painted(w, h, draw) {
    if (bitmaps) {
      if (!work) {
        work = new OffscreenCanvas(w, h);
        workCtx = work.getContext('2d');
      } else {
        work.width = w;
        work.height = h;
      }
      draw(workCtx);
      return work.transferToImageBitmap();
    }
    const c = document.createElement('canvas');
    c.width = w; c.height = h;
    draw(c.getContext('2d'));
    return c;
  }
  function release(image) { if (image.close) image.close(); }
  function drop(key) {
    const e = rasters.get(key);
    rasters.delete(key);
    rasterBytes -= e.bytes;
    release(e.image);
    if (e.turned) e.turned.forEach(release);
  }
  // Room for `bytes` more: the least recently used rasters go until the rest and they fit.
  function makeRoom(bytes) {
    if (rasterBytes + bytes <= MAX_RASTER_BYTES) return;
    // (No destructuring here: the build's minifier does not know it.)
    const old = Array.from(rasters.keys()).sort(function (p, q) { return rasters.get(p).used - rasters.get(q).used; });
    for (let i = 0; i < old.length && rasterBytes + bytes > MAX_RASTER_BYTES * 0.75; i++) drop(old[i]);
  }
  function keep(key, image, bytes) {
    makeRoom(bytes);
    const e = { image: image, used: ++rasterUse, bytes: bytes, turned: null };
    rasters.set(key, e);
    rasterBytes += bytes;
    return e;
  }
  // Tints by a small number each, so that a tinted raster's key stays a number a double holds exactly.
  const tints = new Map();
  function rasterKey(pic, pw, ph, r, g, b) {
    // The picture and its sides below 2^20, 2^13 and 2^13, and a tint's number below 2^8.
    const plain = (pic * 8192 + pw) * 8192 + ph;
    const rgb = (r << 16) | (g << 8) | b;
    if (rgb === 0xffffff) return plain * 256;
    let n = tints.get(rgb);
    if (n === undefined) {
      if (tints.size >= 255) return plain + ' ' + rgb;  // a game of many tints: a text will do
      n = tints.size + 1;
      tints.set(rgb, n);
    }
    return plain * 256 + n;
  }
  // The raster of a picture at pw by ph, tinted; WAIT while the picture is on its way, null when it has
  // none (a broken picture: the caller draws the placeholder).
  function entry(pic, pw, ph, r, g, b) {
    const key = rasterKey(pic, pw, ph, r, g, b);
    let e = rasters.get(key);
    if (e) {
      e.used = ++rasterUse;
      return e;
    }
    const p = pictures[pic] || load(pic);
    if (p.state !== READY) {
      if (p.state === LOADING) missing++;
      return p.state === LOADING ? WAIT : null;
    }
    let image;
    if ((r & g & b) === 255) {
      image = painted(pw, ph, function (x) { x.drawImage(p.image, 0, 0, pw, ph); });
    } else {
      // A tint multiplies the picture's colours and keeps its shape.
      const plain = entry(pic, pw, ph, 255, 255, 255).image;
      image = painted(pw, ph, function (x) {
        x.drawImage(plain, 0, 0);
        x.globalCompositeOperation = 'multiply';
        x.fillStyle = 'rgb(' + r + ',' + g + ',' + b + ')';
        x.fillRect(0, 0, pw, ph);
        x.globalCompositeOperation = 'destination-in';
        x.drawImage(plain, 0, 0);
      });
    }
    return keep(key, image, pw * ph * 4);
  }

  return {
    WAIT: WAIT,
    raster: function (pic, pw, ph, r, g, b) {
      const e = entry(pic, pw, ph, r, g, b);
      return e === WAIT || e === null ? e : e.image;
    },
    // The raster stretched over a box w by h, mirrored, turned step / steps of a turn about (cx, cy) of
    // the box, in a square `side` pixels wide with (cx, cy) at its middle.
    turned: function (pic, pw, ph, r, g, b, w, h, cx, cy, step, steps, fx, fy, side) {
      const e = entry(pic, pw, ph, r, g, b);
      if (e === WAIT || e === null) return e;
      // Box and centre come in half pixels below 128 pixels, the step below 2^11.
      const key = ((((step * 4 + fx * 2 + fy) * 256 + w * 2) * 256 + h * 2) * 256 + cx * 2) * 256 + cy * 2;
      if (!e.turned) e.turned = new Map();
      let image = e.turned.get(key);
      if (image) return image;
      const plain = e.image;
      image = painted(side, side, function (x) {
        x.translate(side / 2, side / 2);
        x.rotate(-2 * Math.PI * step / steps);
        x.translate(-cx, -cy);
        if (fx || fy) {
          x.translate(w / 2, h / 2);
          x.scale(fx ? -1 : 1, fy ? -1 : 1);
          x.translate(-w / 2, -h / 2);
        }
        x.drawImage(plain, 0, 0, w, h);
      });
      makeRoom(side * side * 4);
      e.turned.set(key, image);
      e.bytes += side * side * 4;
      rasterBytes += side * side * 4;
      return image;
    },
    // How many draws found their picture still on its way since the last call.
    takeMissing: function () {
      const n = missing;
      missing = 0;
      return n;
    },
    // Calls `f` once no picture is on its way.
    whenArrived: function (f) {
      if (loading === 0) f(); else waiters.push(f);
    },
    // The first frame is shown: the rest of the pictures come one at a time while the page has time.
    loadRest: function () {
      if (resting) return;
      resting = true;
      idle(loadNext);
    },
    // Whether every picture has arrived.
    allArrived: function () { return resting && loading === 0 && next >= _vk_web_picture_count(); },
    stats: function () { return { rasters: rasters.size, bytes: rasterBytes }; },
  };
})();
