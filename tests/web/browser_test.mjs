// The browser test of the web build: headless Chromium on a phone's viewport (touch, pixel ratio 2.75)
// plays the first launch as a player would, through window.vulknogg's dump to find where things are.
//   node tests/web/browser_test.mjs BUILD_DIR [SHOT_DIR]
// Prints one line per check and "N passed, M failed" last; exits non-zero on any failure.
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { execFileSync } from 'node:child_process';
import { serve } from './serve.mjs';

const buildDir = path.resolve(process.argv[2] || 'build/web');
const shotDir = path.resolve(process.argv[3] || buildDir);
const PHONE = { width: 393, height: 851, scale: 2.75 };

let passed = 0, failed = 0;
function check(ok, what, detail = '') {
  if (ok) passed++; else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
}

function findChromium() {
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch (e) { /* next */ }
  }
  return '';
}

// What a phone downloads: every file of the page, gzip-compressed as a server would send it.
function downloadSize() {
  let raw = 0, packed = 0;
  for (const f of ['vulknogg.html', 'vulknogg.js', 'vulknogg.wasm', 'vulknogg.data', 'DejaVuSans-Bold.ttf', 'icon.svg',
                   'manifest.webmanifest', 'sw.js']) {
    const bytes = fs.readFileSync(path.join(buildDir, f));
    raw += bytes.length;
    packed += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  return { raw, packed };
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const dump = async (page) => JSON.parse(await page.evaluate(() => window.vulknogg.dump()));
const inst = (d, name) => d.instances.find((i) => i.object === name);

async function waitFor(page, what, test, timeoutMs = 20000) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const d = await dump(page);
    if (test(d)) return d;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what} (room ${d.room}, frame ${d.frame})`);
    await sleep(50);
  }
}

// The hero takes a swipe: its entry or the step's words are over, no move or placement is pending and
// no blast is on the board.
function heroFree(d) {
  const h = inst(d, 'Hero_object');
  if (!h) return false;
  const f = h.fields;
  const placing = h.timers && h.timers['4'] !== undefined && h.timers['4'] >= 0;
  const blast = d.instances.some((i) => /^(wave|epicentre)\d$/.test(i.object));
  return f.blocked === 0 && f.active === 1 && f.zingsniu_kiekis === 0 && !placing && !blast;
}

async function pageScrolled(page) {
  return page.evaluate(() => window.scrollX !== 0 || window.scrollY !== 0 ||
                             document.scrollingElement.scrollTop !== 0 ||
                             (window.visualViewport && window.visualViewport.scale !== 1));
}

// A real touch swipe through the browser's input pipeline, from a point of the page, in CSS pixels.
async function swipe(cdp, x, y, dx, dy) {
  const touch = (px, py) => [{ x: px, y: py, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: touch(x, y) });
  for (let i = 1; i <= 4; i++) {
    await sleep(20);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: touch(x + dx * i / 4, y + dy * i / 4) });
  }
  await sleep(40);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// The page point (CSS pixels) of a room point of the current view.
async function roomToPage(page, x, y) {
  return page.evaluate(([x, y]) => window.vulknogg.roomToPage(x, y), [x, y]);
}

// How many colours a sample of the canvas holds: a blank screen has one or two.
async function canvasColours(page) {
  return page.evaluate(() => {
    const c = document.getElementById('screen');
    const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const seen = new Set();
    for (let i = 0; i < data.length; i += 4 * 97) seen.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
    return seen.size;
  });
}

// The share sheet of a phone's browser, stubbed before the page's own script runs: it keeps what it was
// given (the text, and each file's name, type, size and first bytes) in window.vkShares.
function stubShareSheet() {
  window.vkShares = [];
  const record = (data) => {
    const entry = { text: data && data.text, files: [] };
    for (const f of (data && data.files) || []) {
      const file = { isFile: f instanceof File, name: f.name, type: f.type, size: f.size, head: [] };
      f.arrayBuffer().then((b) => { file.head = Array.from(new Uint8Array(b).slice(0, 4)); });
      entry.files.push(file);
    }
    window.vkShares.push(entry);
  };
  Object.defineProperty(Navigator.prototype, 'canShare', { configurable: true, value: () => true });
  Object.defineProperty(Navigator.prototype, 'share', {
    configurable: true, value: (data) => { record(data); return Promise.resolve(); } });
}

// The game's frame counter at every animation frame after a testing scene starts, with the time each
// batch of game frames took to run, [[timestamp, frame, work ms], ...]: for `frames` game frames and at
// least `ms`, a minute at most.
async function recordScene(page, scene, frames, ms) {
  return page.evaluate(([scene, frames, ms]) => new Promise((resolve) => {
    const v = window.vulknogg;
    if (!v.scene(scene)) { resolve(null); return; }
    const samples = [];
    const f0 = v.frame();
    let t0 = -1;
    const sample = (t) => {
      if (t0 < 0) t0 = t;
      samples.push([t, v.frame(), v.lastBatchMs()]);
      const done = (v.frame() - f0 >= frames && t - t0 >= ms) || t - t0 > 60000;
      if (done) resolve(samples); else requestAnimationFrame(sample);
    };
    requestAnimationFrame(sample);
  }), [scene, frames, ms]);
}

// How steady the game's 30 frames a second were over the samples of recordScene.
function steadiness(samples) {
  const SLOT = 1000 / 30;
  const t0 = samples[0][0], t1 = samples[samples.length - 1][0];
  const frames = samples[samples.length - 1][1] - samples[0][1];
  const slots = new Array(Math.max(1, Math.floor((t1 - t0) / SLOT))).fill(0);
  let gap = 0, lastRun = t0, worstWork = 0, worstAnimation = 0;
  for (let i = 1; i < samples.length; i++) {
    const [t, f, work] = samples[i];
    worstAnimation = Math.max(worstAnimation, t - samples[i - 1][0]);
    const ran = f - samples[i - 1][1];
    if (ran <= 0) continue;
    worstWork = Math.max(worstWork, work);
    gap = Math.max(gap, t - lastRun);
    lastRun = t;
    const slot = Math.floor((t - t0) / SLOT);
    if (slot < slots.length) slots[slot] += ran;
  }
  return {
    seconds: (t1 - t0) / 1000, fps: frames / ((t1 - t0) / 1000), frames,
    oneShare: slots.filter((n) => n === 1).length / slots.length, gap, worstWork, worstAnimation,
  };
}

const bombsOf = (d) => d.instances.filter((i) => i.object === 'Bobomb' || i.object === 'Lemonka').length;

// The element's drawing buffer is the page's size in device pixels.
async function bufferFollows(page, w, h) {
  await page.setViewportSize({ width: w, height: h });
  return page.waitForFunction(([w, h]) => {
    const c = document.getElementById('screen'), dpr = window.devicePixelRatio;
    return c.width === Math.round(w * dpr) && c.height === Math.round(h * dpr);
  }, [w, h], { timeout: 5000 }).then(() => true, () => false);
}

// A real tap on the menu's Classic button, where the game says it is shown; true when the run starts.
async function tapClassic(page) {
  const d = await waitFor(page, 'the menu', (d) => d.room === 'Main_Room' && !!inst(d, 'mm_start') &&
                                                  inst(d, 'mm_start').fields.pop_phase === 3, 30000);
  const start = inst(d, 'mm_start');
  const at = await roomToPage(page, start.x, start.y);
  await page.touchscreen.tap(at[0], at[1]);
  return waitFor(page, 'the run', (d) => d.room === 'New_room', 10000).then(() => true, () => false);
}

// Whether any corner of the board's camera shows the black behind it, as a turned camera does. The corners
// are a room pixel inside the band (room y 315 to 1045 of the 700-wide view), where the grey frame is.
async function boardTurned(page) {
  return page.evaluate(() => {
    const c = document.getElementById('screen'), r = c.getBoundingClientRect(), ctx = c.getContext('2d');
    for (const [x, y] of [[1, 316], [698, 316], [1, 1043], [698, 1043]]) {
      const p = window.vulknogg.roomToPage(x, y);
      const px = Math.round((p[0] - r.left) * c.width / r.width), py = Math.round((p[1] - r.top) * c.height / r.height);
      const d = ctx.getImageData(px, py, 1, 1).data;
      if (d[0] + d[1] + d[2] < 60) return true;
    }
    return false;
  });
}

// A whole-board chain stepped frame by frame: its dump lines and, for each frame, whether the board was
// turned; a picture of its heaviest frame.
async function steppedChain(page, shot) {
  await page.evaluate(() => window.vulknogg.scene('chain'));
  const lines = [];
  let turned = 0;
  for (let f = 0; f < 50; f++) {
    await page.evaluate(() => window.vulknogg.step(1));
    lines.push(await page.evaluate(() => window.vulknogg.dump()));
    if (await boardTurned(page)) turned++;
    if (f === 11) await page.screenshot({ path: path.join(shotDir, shot) });
  }
  return { lines, turned };
}

// Reduced motion on the page: prefers-reduced-motion is followed live, and a whole-board chain plays
// the same, dump line for dump line, with the board standing still.
async function reducedMotion(context, base) {
  const page = await context.newPage();
  try {
    await page.goto(`${base}?seed=5&manual`);
    await page.waitForFunction(() => window.vulknogg && window.vulknogg.running(), null, { timeout: 60000 });
    // The page hears of a changed preference a moment later, as an event.
    const reduced = (want) => page.waitForFunction((want) => window.vulknogg.motionReduced() === want, want,
                                                   { timeout: 5000 }).then(() => want, () => !want);
    const before = await page.evaluate(() => window.vulknogg.motionReduced());
    const plain = await steppedChain(page, 'web_chain_motion.png');
    await page.emulateMedia({ reducedMotion: 'reduce' });
    const live = await reduced(true);
    await page.emulateMedia({ reducedMotion: 'no-preference' });
    const after = await reduced(false);
    // A fresh page that asks for reduced motion from its start plays the chain again.
    await page.emulateMedia({ reducedMotion: 'reduce' });
    await page.goto(`${base}?seed=5&manual`);
    await page.waitForFunction(() => window.vulknogg && window.vulknogg.running(), null, { timeout: 60000 });
    const fromStart = await page.evaluate(() => window.vulknogg.motionReduced());
    const calm = await steppedChain(page, 'web_chain_reduced.png');
    check(!before && live && !after && fromStart, 'the page follows prefers-reduced-motion, and as it changes',
          `${before}, ${live}, ${after}, ${fromStart}`);
    const differ = plain.lines.findIndex((l, i) => l !== calm.lines[i]);
    let where = '';
    if (differ >= 0) {
      const a = plain.lines[differ], b = calm.lines[differ] || '';
      let at = 0;
      while (at < a.length && a[at] === b[at]) at++;
      where = `line ${differ} differs at ${at}: ${a.slice(Math.max(0, at - 80), at + 80)} | ${b.slice(Math.max(0, at - 80), at + 80)}`;
    }
    check(differ < 0 && plain.lines.length === calm.lines.length,
          'with reduced motion a whole-board chain dumps the same, line for line', where || `${plain.lines.length} lines`);
    check(plain.turned > 0 && calm.turned === 0, 'the chain turns the board, but not with reduced motion',
          `turned in ${plain.turned} and ${calm.turned} of 50 frames`);
  } finally {
    await page.close();
  }
}

// The controls card on a desktop's page binds keyboard keys: K for "move up", kept in the save folder.
async function controlsCard(context, base) {
  const page = await context.newPage();
  try {
    await page.goto(`${base}?seed=7&platform=desktop`);
    await page.waitForFunction(() => window.vulknogg && window.vulknogg.running(), null, { timeout: 60000 });
    const tapOn = async (name) => {
      const d = await waitFor(page, name, (d) => !!inst(d, name), 20000);
      const b = inst(d, name);
      const at = await roomToPage(page, b.x, b.y);
      await page.mouse.click(at[0], at[1]);
    };
    await waitFor(page, 'the menu', (d) => !!inst(d, 'xtras_button') && d.frame >= 60, 30000);
    await tapOn('xtras_button');
    await tapOn('xtras_controls');
    const d = await waitFor(page, 'the card', (d) => !!inst(d, 'controls_card') && inst(d, 'controls_card').fields.p === 1,
                            20000);
    const slots = d.instances.filter((i) => i.object === 'controls_slot');
    const up = slots.find((i) => i.fields.action === 'move_up' && i.fields.slot === 0);
    const at = await roomToPage(page, up.x, up.y);
    await page.mouse.click(at[0], at[1]);
    await waitFor(page, 'the wait for a key', (d) => inst(d, 'controls_card').fields.waiting_action === 0, 5000);
    await page.keyboard.press('KeyK');
    const bound = await waitFor(page, 'the new key', (d) => d.instances.some(
      (i) => i.object === 'controls_slot' && i.fields.action === 'move_up' && i.fields.slot === 0 && i.fields.input === 'k'),
                                5000).then(() => true, () => false);
    await page.screenshot({ path: path.join(shotDir, 'web_controls.png') });
    const noPad = slots.every((i) => i.fields.slot < 2) && !slots.some((i) => i.fields.action === 'fullscreen');
    await page.waitForFunction(() => !window.vulknogg.saving(), null, { timeout: 10000 });
    const saved = await page.evaluate(() => window.vulknogg.readSave('settings.ini'));
    check(bound && noPad && !!saved && /^move_up=k w$/m.test(saved),
          'on a desktop page the controls card binds K to move up and keeps it', noPad ? '' : 'a controller column');
    await page.keyboard.press('Escape');
    const closed = await waitFor(page, 'the card closed', (d) => !inst(d, 'controls_card') && !!inst(d, 'xtras_menu'),
                                 5000).then(() => true, () => false);
    check(closed, 'Escape closes the card and leaves the extras panel');
  } finally {
    await page.close();
  }
}

async function main() {
  const exe = findChromium();
  if (!exe) {
    console.log('SKIPPED: no Chromium on this machine, the browser test did not run');
    return 0;
  }
  for (const f of ['vulknogg.html', 'vulknogg.js', 'vulknogg.wasm', 'vulknogg.data'])
    if (!fs.existsSync(path.join(buildDir, f))) throw new Error(`${f} is missing from ${buildDir}: build the web preset`);

  const server = await serve(buildDir);
  const base = `http://127.0.0.1:${server.address().port}/vulknogg.html`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vulknogg-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: exe, headless: true, args, viewport: { width: PHONE.width, height: PHONE.height },
    deviceScaleFactor: PHONE.scale, isMobile: true, hasTouch: true,
  });
  const errors = [];
  try {
    const page = context.pages()[0] || (await context.newPage());
    page.on('pageerror', (e) => errors.push('page error: ' + e.message));
    page.on('console', (m) => { if (m.type() === 'error') errors.push('console error: ' + m.text()); });
    const cdp = await context.newCDPSession(page);

    // The menu.
    await page.goto(`${base}?seed=7`);
    await page.waitForFunction(() => window.vulknogg && window.vulknogg.running(), null, { timeout: 60000 });
    let d = await waitFor(page, 'the menu', (d) => d.room === 'Main_Room' && !!inst(d, 'mm_start') && d.frame >= 40, 60000);
    const firstFrame = await page.evaluate(() => window.vulknogg.firstFrameMs());
    check(true, 'the menu appears', `first frame ${Math.round(firstFrame)} ms after the page started`);
    const size = downloadSize();
    console.log(`     download: ${(size.packed / 1024).toFixed(0)} KiB compressed (${(size.raw / 1024).toFixed(0)} KiB raw)`);
    fs.mkdirSync(shotDir, { recursive: true });
    await page.screenshot({ path: path.join(shotDir, 'web_menu.png') });
    check((await page.evaluate(() => window.vulknogg.audioState())) === 'locked', 'no sound before the first tap');

    // A tap on Classic starts the tutorial.
    const start = inst(d, 'mm_start');
    const at = await roomToPage(page, start.x, start.y);
    await page.touchscreen.tap(at[0], at[1]);
    d = await waitFor(page, 'the tutorial', (d) => d.room === 'New_room' && !!inst(d, 'Hero_object'), 20000);
    check(inst(d, 'Hero_object').fields.tutorialstep === 1, 'a tap on Classic starts the tutorial');
    await sleep(300);
    const state = await page.evaluate(() => window.vulknogg.audioState());
    check(state === 'running', 'sound starts after the first tap', state);

    // The five moves the tutorial asks for, each once the hero is free, then the first free move.
    const moves = [[1, 0], [1, 0], [0, -1], [1, 0], [1, 0], [0, 1]];
    const from = await roomToPage(page, d.instances.find((i) => i.object === 'Hero_object').fields.VIEW_WIDTH / 2, 1100);
    let scrolled = false;
    for (let i = 0; i < moves.length; i++) {
      d = await waitFor(page, `a free hero at step ${i + 1}`, heroFree, 20000);
      const step = inst(d, 'Hero_object').fields.tutorialstep;
      if (step !== i + 1) { check(false, `tutorial step ${i + 1}`, `the hero is at step ${step}`); break; }
      await swipe(cdp, from[0], from[1], moves[i][0] * 60, moves[i][1] * 60);
      await waitFor(page, `the move of step ${i + 1}`, (d) => inst(d, 'Hero_object').fields.tutorialstep > step ||
                                                          !heroFree(d), 10000);
      scrolled = scrolled || (await pageScrolled(page));
    }
    d = await waitFor(page, 'free play', (d) => inst(d, 'Hero_object').fields.tutorialstep >= 7, 20000);
    check(true, 'five swipes and a free move reach free play');
    check(!scrolled && !(await pageScrolled(page)), 'the page never scrolls under swipes');
    await sleep(500);
    await page.screenshot({ path: path.join(shotDir, 'web_run.png') });
    const colours = await canvasColours(page);
    check(colours > 8, 'the board is drawn', `${colours} colours in a sample of the canvas`);
    check((await page.evaluate(() => window.vulknogg.voicesStarted())) > 0, 'sounds played');

    // The browser's Back is the game's Back: the run's pause menu opens and the page stays.
    const url = page.url();
    await page.goBack({ waitUntil: 'commit', timeout: 5000 }).catch(() => null);
    const paused = await waitFor(page, 'the pause menu', (d) => !!inst(d, 'pause_menu'), 10000).then(() => true,
                                                                                                 () => false);
    check(paused && page.url() === url, 'Back opens the pause menu and the page stays');

    // A share with no share sheet (desktop Chromium on Linux has none): the picture, saved from the
    // canvas as a PNG into the save folder, is downloaded.
    if (await page.evaluate(() => typeof navigator.share === 'undefined')) {
      const [download, png] = await Promise.all([
        page.waitForEvent('download', { timeout: 10000 }).catch(() => null),
        page.evaluate(() => {
          VKWeb.drawing.savePng(0, 0, 0, 64, 64, '/save/share_test.png');
          const bytes = FS.readFile('/save/share_test.png');
          VKWeb.share.share('a text', '/save/share_test.png');
          return Array.from(bytes.slice(0, 4));
        }),
      ]);
      check(png.join(',') === '137,80,78,71' && !!download && download.suggestedFilename() === 'share_test.png',
            'a share without a share sheet downloads the picture saved as PNG');
    }

    // The save survives a reload (kept in IndexedDB).
    await page.waitForFunction(() => !window.vulknogg.saving(), null, { timeout: 10000 });
    await page.reload();
    await page.waitForFunction(() => window.vulknogg && window.vulknogg.running(), null, { timeout: 60000 });
    const save = await page.evaluate(() => window.vulknogg.readSave('savedata.ini'));
    check(!!save && /tutorial_completion=1\b/.test(save), 'a reload finds tutorial_completion saved');

    // A hidden page stands still: no frames, its sound suspended; shown again, frames run again.
    // Headless Chromium keeps every tab visible (a tab opened over it, a minimised window and a frozen
    // lifecycle all leave document.visibilityState alone), so where a second tab does not hide it the
    // page is told so as the browser would tell it: the document's visibility and its event.
    await page.touchscreen.tap(5, 5);  // a touch on nothing wakes the sound
    await page.waitForFunction(() => window.vulknogg.audioState() === 'running', null, { timeout: 5000 }).catch(() => null);
    const cover = await context.newPage();
    await cover.bringToFront();
    let how = 'a tab opened over it';
    if (await page.evaluate(() => document.visibilityState) !== 'hidden') {
      await cover.close();
      how = 'the document told it is hidden';
      await page.evaluate(() => {
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
        document.dispatchEvent(new Event('visibilitychange'));
      });
    }
    const hiddenState = await page.evaluate(() => document.visibilityState);
    await sleep(200);
    const hiddenAt = await page.evaluate(() => window.vulknogg.frame());
    await sleep(800);
    const hiddenAudio = await page.evaluate(() => window.vulknogg.audioState());
    const stood = (await page.evaluate(() => window.vulknogg.frame())) === hiddenAt;
    check(hiddenState === 'hidden' && stood && hiddenAudio === 'suspended', 'a hidden page runs no frames and its sound is suspended',
          `${how}; sound ${hiddenAudio}`);
    if (cover.isClosed()) {
      await page.evaluate(() => {
        delete document.visibilityState;
        delete document.hidden;
        document.dispatchEvent(new Event('visibilitychange'));
      });
    } else {
      await cover.close();
      await page.bringToFront();
    }
    await sleep(500);
    const shownAudio = await page.evaluate(() => window.vulknogg.audioState());
    check((await page.evaluate(() => document.visibilityState)) === 'visible' &&
          (await page.evaluate(() => window.vulknogg.frame())) > hiddenAt + 5 && shownAudio === 'running',
          'shown again, frames and sound run again', `sound ${shownAudio}`);

    // A rotation and the address bar growing and shrinking: the drawing buffer follows the page in
    // device pixels (the portrait screen letterboxed in landscape) and taps still land where things are.
    const sizes = [[390, 844, 'portrait'], [844, 390, 'landscape']];
    let follows = true;
    for (const [w, h] of sizes) follows = (await bufferFollows(page, w, h)) && follows;
    check(follows && (await tapClassic(page)), 'a tap on Classic after turning the phone on its side starts the run');
    await page.reload();
    await page.waitForFunction(() => window.vulknogg && window.vulknogg.running(), null, { timeout: 60000 });
    follows = (await bufferFollows(page, 390, 760)) && (await bufferFollows(page, PHONE.width, PHONE.height));
    check(follows && (await tapClassic(page)), 'the view follows the address bar and back, and a tap on Classic still hits it');

    // A whole-board chain with the processor four times slower, as a cheap phone's: measured, not judged.
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    const samples = await recordScene(page, 'chain', 60, 4000);  // the chain is over in 40 frames
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    const afterChain = await dump(page);
    check(!!samples && samples[samples.length - 1][1] - samples[0][1] > 30 && bombsOf(afterChain) === 0,
          'a whole-board chain runs and empties the board');
    let chain = null;
    if (samples) chain = steadiness(samples);
    // The chain's picture at the same slowness.
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await page.evaluate(() => new Promise((resolve) => {
      window.vulknogg.scene('chain');
      const until = window.vulknogg.frame() + 3;  // the corner's blast is on its way across the board
      const wait = () => (window.vulknogg.frame() >= until ? resolve() : requestAnimationFrame(wait));
      requestAnimationFrame(wait);
    }));
    await page.screenshot({ path: path.join(shotDir, 'web_chain.png') });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });

    // The address is read by the command line's parser: a seed it refuses (19 digits) is left out, and
    // the console says so.
    const warnings = [];
    const onConsole = (m) => { if (m.type() === 'warning') warnings.push(m.text()); };
    page.on('console', onConsole);
    await page.goto(`${base}?seed=1234567890123456789&manual`);
    await page.waitForFunction(() => window.vulknogg && window.vulknogg.running(), null, { timeout: 60000 });
    page.off('console', onConsole);
    check(warnings.some((w) => w.includes('left out of the address: --seed takes a whole number')),
          'a seed the command line refuses is left out of the address', warnings.join(' | '));

    await reducedMotion(context, base);
    await controlsCard(context, base);

    // A share where the browser has a share sheet: the results' picture goes with the text, as a PNG file.
    await page.addInitScript(stubShareSheet);
    await page.goto(`${base}?seed=7&scene=death`);
    await page.waitForFunction(() => window.vulknogg && window.vulknogg.running(), null, { timeout: 60000 });
    // The results' buttons slide in: the share button is tapped once it is live and stands still.
    let shareButton = null;
    await waitFor(page, 'the share button at rest', (d) => {
      const b = inst(d, 'button_share');
      const rest = !!b && b.fields.live === 1 && !!shareButton && b.x === shareButton.x && b.y === shareButton.y;
      shareButton = b;
      return rest;
    }, 30000);
    const shareAt = await roomToPage(page, shareButton.x, shareButton.y);
    await page.touchscreen.tap(shareAt[0], shareAt[1]);
    await page.waitForFunction(() => window.vkShares.length > 0 && window.vkShares[0].files.every((f) => f.head.length),
                               null, { timeout: 10000 }).catch(() => null);
    const shares = await page.evaluate(() => window.vkShares);
    const file = shares.length === 1 && shares[0].files.length === 1 ? shares[0].files[0] : null;
    check(!!file && file.isFile && file.type === 'image/png' && file.size > 0 && file.head.join(',') === '137,80,78,71' &&
          typeof shares[0].text === 'string' && shares[0].text.length > 0,
          'a share hands the share sheet the results picture as a PNG file and the text',
          file ? `${file.name}, ${file.type}, ${file.size} bytes` : JSON.stringify(shares));

    console.log(`web: chain at 4x slower CPU: ${chain ? [
      `${chain.fps.toFixed(1)} game frames/s over ${chain.seconds.toFixed(1)} s (${chain.frames} frames)`,
      `${(chain.oneShare * 100).toFixed(0)}% of 33.3 ms slots ran exactly one game frame`,
      `longest gap between game frames ${chain.gap.toFixed(0)} ms`,
      `worst frame ${chain.worstWork.toFixed(1)} ms of work (longest animation frame ${chain.worstAnimation.toFixed(0)} ms)`,
    ].join('\n     ') : 'did not run'}\n     download ${(size.packed / 1024).toFixed(0)} KiB compressed, ` +
      `menu ${Math.round(firstFrame)} ms after the page started`);

    check(errors.length === 0, 'no errors on the page', errors.join(' | '));

    // Once loaded it keeps working offline: the server goes away and the page still starts.
    const worker = await page.evaluate(() => Promise.race([
      navigator.serviceWorker ? navigator.serviceWorker.ready.then(() => true) : Promise.resolve(false),
      new Promise((r) => setTimeout(() => r(false), 10000))]));
    if (worker) {
      await sleep(500);
      server.closeAllConnections();
      await new Promise((r) => server.close(r));
      await page.reload();
      const offline = await page.waitForFunction(() => window.vulknogg && window.vulknogg.running() &&
                                                       window.vulknogg.frame() > 10, null, { timeout: 60000 })
        .then(() => true, () => false);
      check(offline, 'the page starts again with no server (offline)');
    } else {
      check(false, 'the page starts again with no server (offline)', 'no service worker was ready');
    }

  } finally {
    await context.close();
    if (server.listening) server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(`${passed} passed, ${failed} failed`);
  return failed === 0 ? 0 : 1;
}

main().then((code) => process.exit(code), (e) => {
  console.log('FAIL ' + e.message);
  console.log(`${passed} passed, ${failed + 1} failed`);
  process.exit(1);
});
