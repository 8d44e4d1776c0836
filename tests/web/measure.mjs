// The page on a slow phone, measured: headless Chromium with its software canvas on a phone of 390 by 844
// CSS pixels at a pixel ratio of 3, the processor slowed four times through CDP (the usual stand-in for a
// mid-range phone). Speed is reported, never judged: the machine is shared, so each figure is the median
// of a few runs, with their range.
import zlib from 'node:zlib';
import fs from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';

export const SLOW_PHONE = { width: 390, height: 844, scale: 3, slowdown: 4 };
const RUNS = 3;
const SCENE_FRAMES = 40;

// What a phone downloads: every file of the page, gzip-compressed as a server would send it.
export const PAGE_FILES = ['vulknogg.html', 'vulknogg.js', 'vulknogg.wasm', 'vulknogg.data', 'DejaVuSans-Bold.ttf',
                           'icon.svg', 'manifest.webmanifest', 'sw.js'];
export function downloadSize(buildDir) {
  let raw = 0, packed = 0;
  for (const f of PAGE_FILES) {
    const file = path.join(buildDir, f);
    if (!fs.existsSync(file)) continue;
    const bytes = fs.readFileSync(file);
    raw += bytes.length;
    packed += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  return { raw, packed };
}

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
// A figure over the runs: its median and range.
function spread(xs) { return { median: median(xs), min: Math.min(...xs), max: Math.max(...xs), runs: xs }; }

async function phonePage(browser) {
  const context = await browser.newContext({ viewport: { width: SLOW_PHONE.width, height: SLOW_PHONE.height },
                                             deviceScaleFactor: SLOW_PHONE.scale, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  return { context, page, cdp };
}
const slowDown = (cdp, rate) => cdp.send('Emulation.setCPUThrottlingRate', { rate });
const running = (page) => page.waitForFunction(() => window.vulknogg && window.vulknogg.running(), null,
                                               { timeout: 120000 });

// The game's first frame, in ms after the page started loading, for a first visit (nothing cached).
async function firstFrame(browser, url) {
  const { context, page, cdp } = await phonePage(browser);
  try {
    await slowDown(cdp, SLOW_PHONE.slowdown);
    await page.goto(url);
    await page.waitForFunction(() => window.vulknogg && window.vulknogg.firstFrameMs() >= 0, null, { timeout: 120000 });
    return await page.evaluate(() => window.vulknogg.firstFrameMs());
  } finally {
    await context.close();
  }
}

// A testing scene from its start (or, for 'menu', the menu from its first frame): game frames a second over
// its first SCENE_FRAMES frames and the longest wait between animation frames that ran any, with what
// the page drew meanwhile (VKWeb.drawing's counts, per frame drawn).
async function playScene(page, scene) {
  return page.evaluate(([scene, frames]) => new Promise((resolve) => {
    const v = window.vulknogg;
    if (scene !== 'menu' && !v.scene(scene)) { resolve(null); return; }
    let f0 = -1, t0 = 0, last = 0, gap = 0, stats0 = null;
    const sample = (t) => {
      const f = v.frame();
      if (f0 < 0) {
        f0 = f; t0 = last = t; stats0 = VKWeb.drawing.stats();
      } else if (f > f0 && f !== sample.f) {
        gap = Math.max(gap, t - last);
        last = t;
      }
      sample.f = f;
      if (f - f0 >= frames || t - t0 > 60000) {
        const s = VKWeb.drawing.stats(), per = {};
        const drawn = Math.max(1, s.frames - stats0.frames);
        for (const k of Object.keys(s)) if (k !== 'frames') per[k] = (s[k] - stats0[k]) / drawn;
        resolve({ fps: (f - f0) / ((t - t0) / 1000), gap, drawn, per });
      } else {
        requestAnimationFrame(sample);
      }
    };
    sample.f = -1;
    requestAnimationFrame(sample);
  }), [scene, SCENE_FRAMES]);
}

// The main thread's time over a trace of the page: all of it, the canvas's raster at the frame's commit
// (where a software canvas paints what it recorded), and the script's animation frames.
function traceSummary(events) {
  const threads = new Map();
  for (const e of events)
    if (e.ph === 'M' && e.name === 'thread_name') threads.set(e.pid + ':' + e.tid, e.args.name);
  const sums = { main: 0, raster: 0, script: 0, commits: 0 };
  for (const e of events) {
    if (e.ph !== 'X' || !e.dur || threads.get(e.pid + ':' + e.tid) !== 'CrRendererMain') continue;
    const ms = e.dur / 1000;
    if (e.name === 'ThreadControllerImpl::RunTask') sums.main += ms;
    else if (e.name === 'LayerTreeHost::DoUpdateLayers') { sums.raster += ms; sums.commits++; }
    else if (e.name === 'FireAnimationFrame') sums.script += ms;
  }
  return sums;
}

async function tracedChain(page, cdp) {
  const events = [];
  const onData = (e) => events.push(...e.value);
  cdp.on('Tracing.dataCollected', onData);
  const complete = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve));
  await cdp.send('Tracing.start', { categories: 'devtools.timeline,toplevel,cc', transferMode: 'ReportEvents' });
  const run = await playScene(page, 'chain');
  await cdp.send('Tracing.end');
  await complete;
  cdp.off('Tracing.dataCollected', onData);
  return { run, trace: traceSummary(events) };
}

// Every figure of the table: the whole-board chain slowed and not (and slowed on a canvas of fewer
// pixels), the other scenes and the menu slowed, the first frame slowed, the download; and a trace of
// one chain, slowed.
export async function measureSlowPhone(exe, args, base, buildDir) {
  const browser = await chromium.launch({ executablePath: exe, headless: true, args });
  const result = { scenes: {}, download: downloadSize(buildDir) };
  try {
    const first = [];
    for (let i = 0; i < RUNS; i++) first.push(await firstFrame(browser, `${base}?seed=7`));
    result.firstFrame = spread(first);

    const { context, page, cdp } = await phonePage(browser);
    try {
      // The scenes are played once every picture has arrived, as a player meets them.
      await page.goto(`${base}?seed=7`);
      await running(page);
      await page.waitForFunction(() => window.vulknogg.picturesArrived(), null, { timeout: 120000 });
      result.backingStore = await page.evaluate(() => {
        const c = document.getElementById('screen');
        return `${c.width}x${c.height}`;
      });
      const scenes = [['chain', SLOW_PHONE.slowdown], ['chain', 1], ['idle', SLOW_PHONE.slowdown],
                      ['death', SLOW_PHONE.slowdown]];
      for (const [scene, rate] of scenes) {
        const runs = [];
        for (let i = 0; i < RUNS; i++) {
          await slowDown(cdp, rate);
          runs.push(await playScene(page, scene));
          await slowDown(cdp, 1);
        }
        result.scenes[`${scene}@${rate}`] = runs.every((r) => r) ? {
          fps: spread(runs.map((r) => r.fps)), gap: spread(runs.map((r) => r.gap)), per: runs[runs.length - 1].per,
        } : null;
      }
      await slowDown(cdp, SLOW_PHONE.slowdown);
      result.traced = await tracedChain(page, cdp);
      await slowDown(cdp, 1);
    } finally {
      await context.close();
    }

    // The chain again, slowed, with the canvas bounded at 2 pixels a CSS pixel (?ratio=2): what a third
    // of the pixels would save.
    {
      const { context, page, cdp } = await phonePage(browser);
      try {
        await page.goto(`${base}?seed=7&ratio=2`);
        await running(page);
        await page.waitForFunction(() => window.vulknogg.picturesArrived(), null, { timeout: 120000 });
        const runs = [];
        for (let i = 0; i < RUNS; i++) {
          await slowDown(cdp, SLOW_PHONE.slowdown);
          runs.push(await playScene(page, 'chain'));
          await slowDown(cdp, 1);
        }
        result.scenes[`chain@${SLOW_PHONE.slowdown}/2`] = runs.every((r) => r) ? {
          fps: spread(runs.map((r) => r.fps)), gap: spread(runs.map((r) => r.gap)), per: runs[runs.length - 1].per,
        } : null;
      } finally {
        await context.close();
      }
    }

    // The menu as it first plays, slowed, on a first visit (the pictures still arriving meanwhile).
    const menu = [];
    for (let i = 0; i < RUNS; i++) {
      const { context, page, cdp } = await phonePage(browser);
      try {
        await slowDown(cdp, SLOW_PHONE.slowdown);
        await page.goto(`${base}?seed=7`);
        await running(page);
        menu.push(await playScene(page, 'menu'));
      } finally {
        await context.close();
      }
    }
    result.scenes[`menu@${SLOW_PHONE.slowdown}`] = { fps: spread(menu.map((r) => r.fps)), gap: spread(menu.map((r) => r.gap)),
                                                      per: menu[menu.length - 1].per };
  } finally {
    await browser.close();
  }
  return result;
}

// The table as the test prints it.
export function formatSlowPhone(m) {
  const f = (s, digits = 1) => `${s.median.toFixed(digits)} (${s.min.toFixed(digits)}-${s.max.toFixed(digits)})`;
  const lines = [`web: the page on a slow phone: ${SLOW_PHONE.width}x${SLOW_PHONE.height} at pixel ratio ` +
                 `${SLOW_PHONE.scale}, backing store ${m.backingStore}; median (range) of ${RUNS} runs; ` +
                 `goals in brackets`];
  const scene = (key, what) => {
    const s = m.scenes[key];
    lines.push(s ? `${what}: ${f(s.fps)} game frames/s [30], longest gap ${f(s.gap, 0)} ms [100]`
                 : `${what}: did not run`);
  };
  scene(`chain@${SLOW_PHONE.slowdown}`, `chain, ${SLOW_PHONE.slowdown}x slower`);
  scene('chain@1', 'chain, no slow-down');
  scene(`chain@${SLOW_PHONE.slowdown}/2`, `chain, ${SLOW_PHONE.slowdown}x slower, canvas bounded at 2 pixels a CSS pixel`);
  scene(`idle@${SLOW_PHONE.slowdown}`, `idle, ${SLOW_PHONE.slowdown}x slower`);
  scene(`death@${SLOW_PHONE.slowdown}`, `death, ${SLOW_PHONE.slowdown}x slower`);
  scene(`menu@${SLOW_PHONE.slowdown}`, `menu from its first frame, ${SLOW_PHONE.slowdown}x slower`);
  lines.push(`first frame, ${SLOW_PHONE.slowdown}x slower: ${f(m.firstFrame, 0)} ms after the page started [2500]`);
  lines.push(`download: ${(m.download.packed / 1024).toFixed(0)} KiB compressed [319] ` +
             `(${(m.download.raw / 1024).toFixed(0)} KiB raw)`);
  if (m.traced && m.traced.run) {
    const t = m.traced.trace, r = m.traced.run, p = r.per;
    lines.push(`chain traced, ${SLOW_PHONE.slowdown}x slower: ${r.fps.toFixed(1)} game frames/s, ${r.drawn} frames ` +
               `drawn; main thread ${t.main.toFixed(0)} ms: raster at commit ${t.raster.toFixed(0)} ms ` +
               `(${(t.raster / Math.max(1, t.commits)).toFixed(1)} ms a commit), script ${t.script.toFixed(0)} ms`);
    lines.push(`chain's draws a frame: ${p.pictures.toFixed(0)} pictures (${p.scaled.toFixed(0)} scaled, ` +
               `${p.turned.toFixed(0)} turned), ${p.fills.toFixed(0)} fills, ${p.quads.toFixed(0)} lines, ` +
               `${p.texts.toFixed(0)} texts, ${p.copies.toFixed(0)} copies; ${(p.pixels / 1e6).toFixed(1)} M pixels`);
  }
  return lines.join('\n     ');
}
