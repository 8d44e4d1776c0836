// The page served by vulknogg-server (one address for the page and its API) talks to it: the leaderboards
// panel reads the server's boards, a post that cannot go waits in the page's IndexedDB save folder,
// through a reload, and goes at the next chance, and the server's board then lists it.
//   node tests/web/score_server_page.mjs BUILD_DIR SERVER_BINARY
// Prints one line per check and "N passed, M failed" last; exits non-zero on any failure.
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { spawn, execFileSync } from 'node:child_process';

const buildDir = path.resolve(process.argv[2] || 'build/web');
const serverBinary = process.argv[3];

let passed = 0, failed = 0;
function check(ok, what, detail = '') {
  if (ok) passed++; else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const dump = async (page) => JSON.parse(await page.evaluate(() => window.vulknogg.dump()));
const inst = (d, name) => d.instances.find((i) => i.object === name);

async function waitFor(what, test, timeoutMs = 20000) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const v = await test();
    if (v) return v;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
    await sleep(50);
  }
}

function findChromium() {
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch (e) { /* next */ }
  }
  return '';
}

// vulknogg-server on 127.0.0.1, a free port, with a database of its own and the page.
function startServer(dir) {
  return new Promise((resolve, reject) => {
    const p = spawn(serverBinary, ['--db', `sqlite:${dir}/scores.db`, '--listen', '127.0.0.1:0', '--web', buildDir],
                    { stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '', err = '';
    const timer = setTimeout(() => reject(new Error('the server did not say where it listens: ' + err)), 20000);
    p.stdout.on('data', (b) => {
      out += b.toString();
      const m = out.match(/listening on (http:\/\/127\.0\.0\.1:\d+)\//);
      if (m) { clearTimeout(timer); resolve({ process: p, url: m[1] }); }
    });
    p.stderr.on('data', (b) => { err += b.toString(); });
    p.on('exit', (code) => reject(new Error(`the server stopped (${code}): ${err}`)));
  });
}

async function running(page) {
  await page.waitForFunction(() => window.vulknogg && window.vulknogg.running(), null, { timeout: 60000 });
  return waitFor('the menu', async () => {
    const d = await dump(page);
    return d.room === 'Main_Room' && inst(d, 'leaders_button') && d.frame >= 45 ? d : null;
  }, 60000);
}

async function tapInstance(page, d, name) {
  const b = inst(d, name);
  const at = await page.evaluate(([x, y]) => window.vulknogg.roomToPage(x, y), [b.x, b.y]);
  await page.mouse.click(at[0], at[1]);
}

async function main() {
  const exe = findChromium();
  if (!exe || !serverBinary) {
    console.log('SKIPPED: the page and server test needs Chromium and vulknogg-server');
    return 0;
  }
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vulknogg-page-server-'));
  const server = await startServer(dir);
  const profile = path.join(dir, 'profile');
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: exe, headless: true, args, viewport: { width: 393, height: 720 },
  });
  const errors = [];
  try {
    const page = context.pages()[0] || (await context.newPage());
    page.on('pageerror', (e) => errors.push('page error: ' + e.message));
    const base = `${server.url}/vulknogg.html?seed=7&platform=desktop`;
    await page.goto(base);
    await running(page);
    // A player who has played before: 40 bombs defused in all.
    await page.evaluate(() => {
      FS.writeFile('/save/savedata.ini', '[score_section]\ntutorial_completion=1\nshop_tutorial_complete=1\n' +
                                         'new_message=0\nlemonka_check=1\nlt_bombs=40\n');
      VKWeb.saves.flush();
    });
    await page.waitForFunction(() => !window.vulknogg.saving(), null, { timeout: 10000 });
    await page.reload();
    let d = await running(page);

    // The posts cannot go (the network gives way under them): the menu's button posts, the game goes on,
    // and the post waits in the save folder.
    await page.route('**/api/runs', (route) => route.abort('internetdisconnected'));
    await tapInstance(page, d, 'leaders_button');
    const outbox = () => page.evaluate(() => window.vulknogg.readSave('outbox.jsonl') || '');
    const kept = await waitFor('the post in the outbox', async () => /lifetime_bombs/.test(await outbox()), 20000)
      .then(() => true, () => false);
    const before = (await dump(page)).frame;
    await sleep(400);
    check(kept && (await dump(page)).frame > before + 5, 'a post that cannot go waits in the outbox while the game plays on');
    check(!(await outbox()).includes('"secret"'), 'the outbox holds no secret');
    d = await waitFor('the panel', async () => {
      const v = await dump(page);
      return inst(v, 'leaderboards_panel') ? v : null;
    });
    check(inst(d, 'leaderboards_panel').fields.status === 'ONLINE', 'the panel reads the server\'s board',
          inst(d, 'leaderboards_panel').fields.status);

    // Through a reload (the page closed and opened again), then the network back: it goes.
    await page.waitForFunction(() => !window.vulknogg.saving(), null, { timeout: 10000 });
    await page.reload();
    await running(page);
    check(/lifetime_bombs/.test(await outbox()), 'the waiting post is still there after a reload');
    await page.unroute('**/api/runs');
    await tapInstance(page, await dump(page), 'leaders_button');
    const sent = await waitFor('the outbox to empty', async () => (await outbox()).trim() === '', 30000)
      .then(() => true, () => false);
    const board = await (await fetch(`${server.url}/api/boards/lifetime_bombs?limit=10`)).json();
    const entry = board.entries.find((e) => e.score === 40);
    check(sent && !!entry && board.entries.length === 1, 'at the next chance the post goes and the server lists it',
          JSON.stringify(board.entries));

    // Offline, the page's worker answers the page's own files from what it kept, but never the server's:
    // a kept health or board answer would pass for a server that is not there.
    await context.setOffline(true);
    const offline = await page.evaluate(async () => {
      const reached = async (url) => fetch(url).then((r) => `answered ${r.status}`, () => 'unreached');
      return { controlled: !!navigator.serviceWorker.controller, page: await reached('vulknogg.html'),
               health: await reached('/healthz'), board: await reached('/api/boards/lifetime_bombs?limit=10') };
    });
    await context.setOffline(false);
    check(offline.controlled && offline.page === 'answered 200' && offline.health === 'unreached' &&
          offline.board === 'unreached', 'offline, the worker keeps the page but no answer of the server',
          JSON.stringify(offline));
    check(errors.length === 0, 'no errors on the page', errors.join(' | '));
  } finally {
    await context.close();
    server.process.kill();
    fs.rmSync(dir, { recursive: true, force: true });
  }
  console.log(`${passed} passed, ${failed} failed`);
  return failed === 0 ? 0 : 1;
}

main().then((code) => process.exit(code), (e) => {
  console.log('FAIL ' + e.message);
  console.log(`${passed} passed, ${failed + 1} failed`);
  process.exit(1);
});
