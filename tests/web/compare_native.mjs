// Plays one scripted run (the menu's Classic button, the tutorial's moves and a free move) in the web
// build, frame by frame in headless Chromium, and in the native program with --headless, and compares
// their dump lines of the last frame.
//   node tests/web/compare_native.mjs BUILD_WEB_DIR NATIVE_BINARY
// Prints "1 passed, 0 failed" when the two lines are the same.
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { serve } from './serve.mjs';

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

const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vulknogg-compare-'));
const exe = execFileSync('sh', ['-c', 'command -v chromium || true']).toString().trim();
if (!exe || !fs.existsSync(native)) {
  console.log('SKIPPED: no Chromium or no native program to compare with');
  process.exit(0);
}
const a = nativeLine(dir);
const b = await webLine(exe);
fs.writeFileSync(path.join(dir, 'web.jsonl'), b + '\n');
// Both as parsed JSON, written the same way.
const same = JSON.stringify(JSON.parse(a)) === b;
console.log(`${same ? 'ok  ' : 'FAIL'} the web build's dump of frame ${FRAMES} matches the native program's` +
            (same ? '' : ` (see ${dir}/native.jsonl and ${dir}/web.jsonl)`));
console.log(`${same ? 1 : 0} passed, ${same ? 0 : 1} failed`);
process.exit(same ? 0 : 1);
