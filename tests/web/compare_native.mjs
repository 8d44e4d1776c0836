// Plays one scripted run (the menu's Classic button, the tutorial's moves and a free move) in the web
// build, frame by frame in headless Chromium, and in the native program with --headless, and compares
// their dump lines of the last frame. Then compares the idle board's picture (`--scene idle`) on two
// phones of pixel ratio 3, 390 by 844 and 360 by 840 CSS pixels, in the page's canvas and in the native
// program's window of the same size (under Xvfb, where xvfb-run is installed), pixel by pixel: at the
// phones' whole 1170 by 2532 and 1080 by 2520 and with the canvas bounded at 2 pixels a CSS pixel
// (?ratio=2: 780 by 1688 and 720 by 1680).
//   node tests/web/compare_native.mjs BUILD_WEB_DIR NATIVE_BINARY
// Prints one line per check and "N passed, M failed" last.
//
// The two pictures differ where their rasterisers do, and only there: the pictures' SVG (Chromium's Skia
// and SDL_image's nanosvg shade anti-aliased edges a few levels apart), the text (the browser's and
// SDL_ttf's glyphs and their hinting), and pictures drawn scaled or between pixels (the browser filters
// them, the native painter samples its nearest pixel), which moves an edge of a sliding banner by a
// pixel or two. So a pixel counts as different when a channel is more than DIFFERENT levels off; at
// most MOST_DIFFERENT of the screen may be, and no row or column of the board may differ over half of
// its length: that is a line one picture has and the other lacks (a seam between fills, a tile a pixel
// off), not a sampling difference.
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { serve } from './serve.mjs';
import { crop, decodePng, encodePng } from './png.mjs';

const buildDir = path.resolve(process.argv[2] || 'build/web');
const native = path.resolve(process.argv[3] || 'build/release/vulknogg');
const FRAMES = 800;
const DISPLAY = { w: 1081, h: 2340 };
// The run, as the native program's scripted input takes it.
const TAP = { frame: 40, x: 360, y: 800 };
const SWIPES = [[150, 1, 0], [270, 1, 0], [390, 0, -1], [510, 1, 0], [630, 1, 0], [750, 0, 1]];

function nativeLine(dir) {
  const names = { '1,0': 'right', '-1,0': 'left', '0,-1': 'up', '0,1': 'down' };
  const script = [`${TAP.frame} tap ${TAP.x} ${TAP.y}`]
    .concat(SWIPES.map(([f, dx, dy]) => `${f} swipe ${names[dx + ',' + dy]}`)).join('\n') + '\n';
  fs.writeFileSync(path.join(dir, 'input.txt'), script);
  execFileSync(native, ['--headless', '--frames', String(FRAMES), '--seed', '7', '--platform', 'android', '--display',
                        `${DISPLAY.w}x${DISPLAY.h}`, '--save-dir', path.join(dir, 'save'), '--input',
                        path.join(dir, 'input.txt'), '--dump', path.join(dir, 'native.jsonl')]);
  const lines = fs.readFileSync(path.join(dir, 'native.jsonl'), 'utf8').trim().split('\n');
  return lines[lines.length - 1];
}

async function webLine(exe) {
  const server = await serve(buildDir);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vulknogg-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const scale = 2.75;
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: exe, headless: true, args, deviceScaleFactor: scale, isMobile: true, hasTouch: true,
    viewport: { width: Math.round(DISPLAY.w / scale), height: Math.round(DISPLAY.h / scale) },
  });
  try {
    const page = context.pages()[0] || (await context.newPage());
    await page.goto(`http://127.0.0.1:${server.address().port}/vulknogg.html?seed=7&platform=android&manual`);
    await page.waitForFunction(() => window.vulknogg && window.vulknogg.running(), null, { timeout: 60000 });
    return await page.evaluate(([tap, swipes, frames]) => {
      const v = window.vulknogg;
      // What each frame's scripted input is, as the native program feeds it.
      const at = new Map();
      const add = (f, e) => { if (!at.has(f)) at.set(f, []); at.get(f).push(e); };
      add(tap.frame, [0, tap.x, tap.y]);
      add(tap.frame + 1, [2, tap.x, tap.y]);
      const swipeAt = new Map(swipes.map(([f, dx, dy]) => [f, [dx, dy]]));
      // A dump hands over the events since the last one: they are gathered into the last line, as the
      // native program's only line holds them all.
      const events = [];
      for (let f = 0; f < frames; f++) {
        if (swipeAt.has(f)) {
          // The swipe starts at the middle of the view's width, which the run knows.
          const d = JSON.parse(v.dump());
          events.push(...d.events);
          const hero = d.instances.find((i) => i.object === 'Hero_object');
          const x = (hero ? hero.fields.VIEW_WIDTH : 700) / 2, y = 1100;
          const [dx, dy] = swipeAt.get(f);
          add(f, [0, x, y]);
          add(f + 1, [1, x + dx * 40, y + dy * 40]);
          add(f + 2, [2, x + dx * 40, y + dy * 40]);
        }
        for (const [type, x, y] of at.get(f) || []) v.pointer(type, x, y);
        v.step(1);
      }
      const last = JSON.parse(v.dump());
      last.events = events.concat(last.events);
      return JSON.stringify(last);
    }, [TAP, SWIPES, FRAMES]);
  } finally {
    await context.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// ---- the idle board's picture -----------------------------------------------------------------------

const DIFFERENT = 32;
const MOST_DIFFERENT = 0.02;
const PICTURE_FRAME = 50;  // the scene's entry runs 30 frames unseen; its 21st drawn frame
const SCREENS = [{ css: [390, 844], scale: 3 }, { css: [360, 840], scale: 3 }];
// The canvas's pixels a CSS pixel: all of the phone's, and a bound of 2.
const RATIOS = [3, 2];

// The native program's window of exactly w by h pixels (a remembered place, on an X screen that holds
// it), the scene's frame saved as a PNG; null where there is no xvfb-run.
function nativePicture(dir, w, h) {
  const xvfb = execFileSync('sh', ['-c', 'command -v xvfb-run || true']).toString().trim();
  if (!xvfb) return null;
  const save = path.join(dir, `save-${w}x${h}`);
  fs.mkdirSync(save, { recursive: true });
  fs.writeFileSync(path.join(save, 'window.ini'), `[window]\nx=0\ny=0\nw=${w}\nh=${h}\ndisplay=0\nfullscreen=0\n`);
  const shot = path.join(dir, `native-${w}x${h}.png`);
  execFileSync(xvfb, ['-a', '-s', `-screen 0 ${w + 64}x${h + 64}x24`, native, '--scene', 'idle', '--seed', '7',
                      '--platform', 'android', '--display', `${w}x${h}`, '--save-dir', save, '--frames',
                      String(PICTURE_FRAME + 1), '--screenshot', `${PICTURE_FRAME}:${shot}`],
               { env: { ...process.env, SDL_VIDEODRIVER: 'x11', SDL_AUDIODRIVER: 'dummy', ASAN_OPTIONS: 'detect_leaks=0' },
                 stdio: ['ignore', 'ignore', 'inherit'] });
  return fs.readFileSync(shot);
}

// The page's picture of the same frame on a phone of css[0] by css[1] CSS pixels at `scale`, its canvas
// holding at most `ratio` pixels a CSS pixel: the phone's screenshot, the canvas's own pixels, and where
// the board lies in them.
async function webPicture(exe, { css, scale }, ratio) {
  const server = await serve(buildDir);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vulknogg-chromium-'));
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: exe, headless: true, args, deviceScaleFactor: scale, viewport: { width: css[0], height: css[1] },
  });
  try {
    const page = context.pages()[0] || (await context.newPage());
    await page.goto(`http://127.0.0.1:${server.address().port}/vulknogg.html?seed=7&platform=android&scene=idle&manual&ratio=${ratio}`);
    await page.waitForFunction(() => window.vulknogg && window.vulknogg.running() && window.vulknogg.picturesArrived(),
                               null, { timeout: 60000 });
    const board = await page.evaluate((frame) => {
      const v = window.vulknogg;
      while (v.frame() <= frame) v.step(1);
      const k = JSON.parse(v.dump()).instances.find((i) => i.object === 'kontroleris');
      const at = (axis, room) => _vk_web_room_to_device(axis, room);
      return [at(0, k.fields.pradziax), at(1, k.fields.pradziay), at(0, k.fields.pradziax + 700),
              at(1, k.fields.pradziay + 700)].map(Math.round);
    }, PICTURE_FRAME);
    const canvas = await page.evaluate(() => document.getElementById('screen').toDataURL('image/png'));
    return { png: await page.screenshot(), canvas: Buffer.from(canvas.split(',')[1], 'base64'), board };
  } finally {
    await context.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// How far the two pictures differ: the share of pixels with a channel more than DIFFERENT off, and the
// board's rows and columns that differ over half their length; a picture of the difference.
function comparePictures(web, nat, board) {
  if (web.width !== nat.width || web.height !== nat.height)
    return { size: `${web.width}x${web.height} against ${nat.width}x${nat.height}` };
  const w = web.width, h = web.height;
  const [bx0, by0, bx1, by1] = board;
  const rows = new Array(h).fill(0), cols = new Array(w).fill(0);
  const picture = new Uint8Array(w * h * 4);
  let differ = 0;
  for (let y = 0; y < h; y++)
    for (let x = 0; x < w; x++) {
      const i = (y * w + x) * 4;
      const d = Math.max(Math.abs(web.data[i] - nat.data[i]), Math.abs(web.data[i + 1] - nat.data[i + 1]),
                         Math.abs(web.data[i + 2] - nat.data[i + 2]));
      picture[i] = picture[i + 1] = picture[i + 2] = d > DIFFERENT ? 255 : d * 4;
      picture[i + 3] = 255;
      if (d <= DIFFERENT) continue;
      differ++;
      if (x >= bx0 && x < bx1 && y >= by0 && y < by1) { rows[y]++; cols[x]++; }
    }
  const lines = [];
  for (let y = by0; y < by1; y++) if (rows[y] > (bx1 - bx0) / 2) lines.push(`y=${y}`);
  for (let x = bx0; x < bx1; x++) if (cols[x] > (by1 - by0) / 2) lines.push(`x=${x}`);
  return { share: differ / (w * h), lines, picture: { width: w, height: h, data: picture } };
}

const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vulknogg-compare-'));
const exe = execFileSync('sh', ['-c', 'command -v chromium || true']).toString().trim();
if (!exe || !fs.existsSync(native)) {
  console.log('SKIPPED: no Chromium or no native program to compare with');
  process.exit(0);
}
let passed = 0, failed = 0;
function check(ok, what, detail = '') {
  if (ok) passed++; else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
}

const a = nativeLine(dir);
const b = await webLine(exe);
fs.writeFileSync(path.join(dir, 'web.jsonl'), b + '\n');
// Both as parsed JSON, written the same way.
const same = JSON.stringify(JSON.parse(a)) === b;
check(same, `the web build's dump of frame ${FRAMES} matches the native program's`,
      same ? '' : `see ${dir}/native.jsonl and ${dir}/web.jsonl`);

for (const screen of SCREENS)
  for (const ratio of RATIOS) {
    const r = Math.min(ratio, screen.scale), w = screen.css[0] * r, h = screen.css[1] * r;
    const nat = nativePicture(dir, w, h);
    if (!nat) {
      console.log(`     the idle board at ${w}x${h} is not compared: no xvfb-run for the native program's window`);
      continue;
    }
    const web = await webPicture(exe, screen, ratio);
    // What the phone shows, to look at.
    fs.writeFileSync(path.join(buildDir, `web_idle_${screen.css[0]}x${screen.css[1]}@${screen.scale}_ratio${r}.png`),
                     web.png);
    // The native screenshot holds the game's screen on its whole pixels, the canvas the element: where the
    // screen is a fraction of a pixel shorter than the element, the canvas's is cut to the screen.
    const natural = decodePng(nat);
    let page = decodePng(web.canvas);
    if (page.width - natural.width <= 2 && page.height - natural.height <= 2)
      page = crop(page, (page.width - natural.width) >> 1, (page.height - natural.height) >> 1, natural.width,
                  natural.height);
    const c = comparePictures(page, natural, web.board);
    if (c.picture) fs.writeFileSync(path.join(dir, `difference-${w}x${h}.png`), encodePng(c.picture));
    const ok = !c.size && c.share <= MOST_DIFFERENT && c.lines.length === 0;
    check(ok, `the page's idle board at ${w}x${h} is the native program's but for sampling`,
          c.size ? c.size : `${(c.share * 100).toFixed(2)}% of the pixels differ by more than ${DIFFERENT} levels` +
                            (c.lines.length ? `; lines the native picture lacks at ${c.lines.slice(0, 8).join(', ')}` : '') +
                            (ok ? '' : ` (see ${dir}; the page's picture is in ${buildDir})`));
  }
if (failed === 0) fs.rmSync(dir, { recursive: true, force: true });
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
