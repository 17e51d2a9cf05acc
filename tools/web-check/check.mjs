// The browser test of the web build. Serves build/web on 127.0.0.1 (serve.mjs) and plays the page in
// Debian's chromium, headless, as a phone (touch, 360x740 CSS pixels at device scale 3), with real touches
// sent through the DevTools protocol:
//   - the page loads and logs the mine scene, and asks for nothing but its own files;
//   - a touch held on the play area and dragged digs (the dug count rises);
//   - the shop opens and a purchase takes money; a tap on the pause button opens the pause panel;
//   - the city button shows the city, a finger on its stick walks the carrier, the mine button comes back;
//   - the privacy policy opens in a new tab;
//   - a reload one second after the game saved brings back the dug cells and the money;
//   - a second tab of the same save waits, and takes over once the first is closed;
//   - a save that cannot be opened is moved aside and a new game starts;
//   - screenshots of the mine, the shop and the world map at 360x740 and 412x915, and of the city at
//     360x740, into --out.
// It also measures what the page loads (gzip), the time from navigation to the first mine frame and the
// frame times while digging and while walking in the city, and with --native BINARY the native window's figures beside them (under
// xvfb-run). Prints one line per check and "N passed, N failed"; exits non-zero when any check failed.
//
//   node tools/web-check/check.mjs [--dir build/web] [--out build/web-check] [--native build/release/drillville]
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';
import { chromium } from 'playwright-core';
import { startServer } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const root = path.resolve(here, '../..');
const dir = path.resolve(option('--dir', path.join(root, 'build/web')));
const out = path.resolve(option('--out', path.join(root, 'build/web-check')));
const native = option('--native', '');
mkdirSync(out, { recursive: true });

let passed = 0;
let failed = 0;
const check = (ok, what, detail = '') => {
  if (ok) passed += 1;
  else failed += 1;
  console.log(`web-check: ${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
  return ok;
};

// The browser: chromium on PATH (or $CHROMIUM), never one downloaded for the test.
function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // next
    }
  }
  throw new Error('no chromium on PATH (install Debian\'s chromium package, or set CHROMIUM)');
}

// Set before the page's own scripts: every console line with its time since navigation, the time of the
// first frame after the mine level is placed, and the time each animation frame's work takes.
const pageHooks = () => {
  window.__log = [];
  for (const kind of ['log', 'warn', 'error']) {
    const original = console[kind].bind(console);
    console[kind] = (...parts) => {
      const text = parts.join(' ');
      window.__log.push({ t: performance.now(), text });
      if (window.__firstMineFrame === undefined && /^mine level \d+ placed/.test(text))
        requestAnimationFrame(() => requestAnimationFrame(() => { window.__firstMineFrame = performance.now(); }));
      original(...parts);
    };
  }
  // The page's sound: every AudioContext made, to see it start on the first touch. Headless chromium
  // lets sound start without one, so each context starts suspended here, as a phone's browser keeps it.
  window.__audio = [];
  if (window.AudioContext) {
    const Original = window.AudioContext;
    window.AudioContext = class extends Original {
      constructor(...parts) {
        super(...parts);
        window.__audio.push(this);
        this.suspend();
      }
    };
    window.webkitAudioContext = window.AudioContext;
  }
  window.__frames = [];
  window.__recordFrames = false;
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) =>
    raf((time) => {
      const start = performance.now();
      try {
        callback(time);
      } finally {
        if (window.__recordFrames) window.__frames.push(performance.now() - start);
      }
    });
};

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function waitFor(fn, what, timeout = 20000) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await fn();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(50);
  }
}

const logged = (page, pattern) =>
  page.evaluate((source) => (window.__log || []).some((l) => new RegExp(source).test(l.text)), pattern.source);
const status = (page) => page.evaluate(() => JSON.parse(Module.ccall('drillville_status', 'string', [], [])));
const where = (page, name) =>
  page.evaluate((n) => JSON.parse(Module.ccall('drillville_where', 'string', ['string'], [n])), name);

// A phone's finger, through the DevTools protocol's touch events, at fractions of the game's canvas.
class Finger {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
  }
  async point(fx, fy) {
    const r = await this.page.evaluate(() => {
      const b = document.getElementById('canvas').getBoundingClientRect();
      return { x: b.left, y: b.top, w: b.width, h: b.height };
    });
    return { x: r.x + fx * r.w, y: r.y + fy * r.h };
  }
  async touch(type, fx, fy) {
    const touchPoints = type === 'touchEnd' ? [] : [{ ...(await this.point(fx, fy)), id: 1, radiusX: 8, radiusY: 8 }];
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }
  async drag(from, to, holdMs, steps = 20) {
    await this.touch('touchStart', from[0], from[1]);
    for (let i = 1; i <= steps; i += 1) {
      await sleep(holdMs / (steps * 2));
      await this.touch('touchMove', from[0] + ((to[0] - from[0]) * i) / steps, from[1] + ((to[1] - from[1]) * i) / steps);
    }
    await sleep(holdMs / 2);
    await this.touch('touchEnd');
  }
  // Taps the named button where the game says it is; false when it is not on view.
  async tap(name) {
    const at = await where(this.page, name);
    if (at.x === undefined) return false;
    await this.touch('touchStart', at.x, at.y);
    await sleep(80);
    await this.touch('touchEnd');
    await sleep(120);
    return true;
  }
}

function percentile(values, q) {
  if (!values.length) return NaN;
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(q * (sorted.length - 1))];
}

const chromiumArgs = [
  '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync',

  // Chromium refuses to start as root without it; a player's browser never runs as root.
  ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
];

async function openPhone(browser, base, width, height) {
  const context = await browser.newContext({
    viewport: { width, height }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
  });
  await context.addInitScript(pageHooks);
  const foreign = [];
  const elsewhere = [];
  const gamePages = new Set();
  // The only addresses the game's pages may ask for are their own; anything else is refused and counted.
  // Other tabs (the privacy policy's) are refused too, there being no network here, and noted.
  await context.route((url) => !url.href.startsWith(base), (route) => {
    let page = null;
    try {
      page = route.request().frame().page();
    } catch {
      page = null;
    }
    (gamePages.has(page) ? foreign : elsewhere).push(route.request().url());
    route.abort('blockedbyclient');
  });
  return { context, foreign, elsewhere, gamePages };
}

async function newGamePage({ context, gamePages }, base) {
  const page = await context.newPage();
  gamePages.add(page);
  const cdp = await context.newCDPSession(page);
  page.on('pageerror', (e) => console.log(`web-check: page error: ${e.message}`));
  await page.goto(base);
  return { page, finger: new Finger(page, cdp) };
}

async function waitForMine(page) {
  await waitFor(() => logged(page, /^scene \d+ mine loaded/), 'the mine scene');
  await waitFor(() => page.evaluate(() => window.__firstMineFrame), 'the first mine frame');
}

// The full play at a phone's size: every check, and the figures.
async function playthrough(browser, base, figures) {
  const phone = await openPhone(browser, base, 360, 740);
  const { context, foreign, elsewhere } = phone;
  // How long the writes of each page waited for their copy to IndexedDB (web/save.js keeps it).
  const waits = [];
  const takeWaits = async (pg) =>
    waits.push(await pg.evaluate(() => ({ max: Module.saveCopyWaitMax, n: Module.saveCopyWaits.length })));
  const { page, finger } = await newGamePage(phone, base);
  await waitForMine(page);
  const firstFrame = await page.evaluate(() => window.__firstMineFrame);
  figures.firstMineFrameMs = Math.round(firstFrame);
  check(await logged(page, /^scene \d+ mine loaded/), 'the page loads and logs the mine scene',
    `first mine frame ${Math.round(firstFrame)} ms after navigation`);
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height, pw: c.width, ph: c.height };
  });
  check(canvas.x === 0 && canvas.y === 0 && canvas.w === 360 && canvas.h === 740 && canvas.pw === 1080 &&
    canvas.ph === 2220, 'the canvas fills the phone\'s screen at its pixel ratio',
    `${canvas.w}x${canvas.h} CSS pixels at (${canvas.x}, ${canvas.y}), drawing ${canvas.pw}x${canvas.ph}`);
  await sleep(500);
  await page.screenshot({ path: path.join(out, 'mine-360x740.png') });

  const audioStates = () => page.evaluate(() => window.__audio.map((c) => c.state));
  const soundBefore = await audioStates();

  // Digging: a finger held on the play area, dragged down.
  const before = await status(page);
  await page.evaluate(() => { window.__frames = []; window.__recordFrames = true; });
  await finger.drag([0.5, 0.62], [0.5, 0.82], 6000);
  await page.evaluate(() => { window.__recordFrames = false; });
  const frames = await page.evaluate(() => window.__frames);
  figures.digFrames = frames.length;
  figures.digFrameMedianMs = +percentile(frames, 0.5).toFixed(2);
  figures.digFrameP95Ms = +percentile(frames, 0.95).toFixed(2);
  const dug = await status(page);
  check(dug.mine && dug.dug > before.dug, 'a touch held on the play area and dragged digs',
    `dug ${before.dug} -> ${dug.dug}; frame median ${figures.digFrameMedianMs} ms, 95th ${figures.digFrameP95Ms} ms over ${frames.length} frames`);

  const soundAfter = await audioStates();
  check(soundBefore.length > 0 && !soundBefore.includes('running') && soundAfter.includes('running'),
    'the sound starts on the first touch', `${soundBefore.join(',')} -> ${soundAfter.join(',')}`);

  // The tab hidden (as when the phone shows another app) freezes the game, which saves at once; shown
  // again, it goes on.
  const copies = await page.evaluate(() => Module.saveCopies || 0);
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await sleep(400);
  const hidden = await status(page);
  const frozen = await logged(page, /^window inactive: the game is frozen/);
  const copied = (await page.evaluate(() => Module.saveCopies || 0)) > copies;
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'visible', configurable: true });
    Object.defineProperty(document, 'hidden', { value: false, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await sleep(300);
  check(frozen && hidden.dugSaved === hidden.dug && copied && (await logged(page, /^window active again/)),
    'a hidden tab freezes the game and saves it to the browser storage at once; shown, it goes on',
    `dug ${hidden.dug}, saved ${hidden.dugSaved}`);

  // The shop, and a purchase.
  await sleep(1500);
  check(await finger.tap('btnShop'), 'the shop button is on view');
  await sleep(700);
  await page.screenshot({ path: path.join(out, 'shop-360x740.png') });
  const beforeBuy = await status(page);
  await finger.tap('btnBuyEngine');
  await sleep(300);
  const afterBuy = await status(page);
  check(afterBuy.balance < beforeBuy.balance, 'a purchase in the shop takes money',
    `balance ${beforeBuy.balance} -> ${afterBuy.balance}`);
  check(await finger.tap('btnCloseShop'), 'the shop closes');
  await sleep(700);

  // The city: up to it with its button, a walk on its stick, and back down to the mine.
  check(await finger.tap('btnScrollUpIdle'), 'the city button is on view');
  const inCity = await waitFor(async () => (await status(page)).view === 'city', 'the city view', 5000).catch(() => false);
  check(inCity, 'the city button shows the city');
  // A walk to the left, from the carrier's place by the main path to the ore stock, whose table stops it.
  await sleep(700);
  const cityStart = await status(page);
  await page.evaluate(() => { window.__frames = []; window.__recordFrames = true; });
  await finger.drag([0.5, 0.62], [0.38, 0.62], 3000);
  await page.evaluate(() => { window.__recordFrames = false; });
  const cityEnd = await status(page);
  const cityFrames = await page.evaluate(() => window.__frames);
  figures.cityFrames = cityFrames.length;
  figures.cityFrameMedianMs = +percentile(cityFrames, 0.5).toFixed(2);
  figures.cityFrameP95Ms = +percentile(cityFrames, 0.95).toFixed(2);
  await sleep(500);
  await page.screenshot({ path: path.join(out, 'city-360x740.png') });
  const place = (s) => `(${(+s.carrierX).toFixed(1)}, ${(+s.carrierZ).toFixed(1)})`;
  check(cityStart.carrierX !== null && cityEnd.carrierX < cityStart.carrierX - 2 &&
    Math.abs(cityEnd.carrierZ - cityStart.carrierZ) < 1.5, 'a finger dragged left on the city walks the carrier left',
    `${place(cityStart)} -> ${place(cityEnd)}; frame median ${figures.cityFrameMedianMs} ms, ` +
    `95th ${figures.cityFrameP95Ms} ms over ${cityFrames.length} frames`);
  check(await finger.tap('btnScrollDownIdle'), 'the mine button is on view in the city');
  const backInMine = await waitFor(async () => (await status(page)).view === 'mine', 'the mine view', 5000).catch(() => false);
  check(backInMine, 'the mine button brings the mine back');
  await sleep(800);

  // The pause panel.
  check(await finger.tap('btnPause'), 'the pause button is on view');
  await sleep(500);
  check((await status(page)).pausePanel, 'a tap on the pause button opens the pause panel');
  await page.screenshot({ path: path.join(out, 'pause-360x740.png') });

  // The privacy policy: a new tab, the game's page untouched.
  await finger.tap('btnSettings');
  await sleep(500);
  const popup = context.waitForEvent('page', { timeout: 5000 }).catch(() => null);
  await finger.tap('btnPrivacyPolicy');
  const policy = await popup;
  if (policy) await policy.waitForLoadState().catch(() => null);
  const policyUrl = elsewhere.find((u) => /^https:\/\//.test(u)) || '';
  check(policy !== null && policyUrl !== '' && page.url() === base && (await status(page)).mine,
    'the privacy policy opens in a new tab', policyUrl || 'no tab opened');
  if (policy) await policy.close();
  await finger.tap('btnCloseSettings');
  await sleep(300);
  await finger.tap('btnContinue');

  // A reload one second after the game saved (its field saves the dug cells every ten seconds of play,
  // the money at once): the dug cells and the money are back.
  await waitFor(async () => { const s = await status(page); return s.dugSaved === s.dug; }, 'the timed save', 20000)
    .catch(() => null);
  const saved = await status(page);
  await sleep(1000);
  await takeWaits(page);
  await page.reload();
  await waitForMine(page);
  await sleep(300);
  const reloaded = await status(page);
  check(reloaded.dug === saved.dug && reloaded.balance === saved.balance && reloaded.dug > before.dug,
    'after a reload the dug cells and the money are back',
    `dug ${saved.dug} -> ${reloaded.dug}, balance ${saved.balance} -> ${reloaded.balance}`);

  // A second tab on the same save waits for the first, then plays on what the first one left.
  const second = await newGamePage(phone, base);
  await waitFor(() => logged(second.page, /another tab is playing this save/), 'the second tab\'s notice', 10000)
    .catch(() => null);
  await sleep(1500);
  const waited = (await logged(second.page, /another tab is playing this save/)) &&
    !(await logged(second.page, /^scene \d+/));
  await second.page.screenshot({ path: path.join(out, 'second-tab-360x740.png') });
  await takeWaits(page);
  await page.close({ runBeforeUnload: true });
  let tookOver = false;
  try {
    await waitForMine(second.page);
    await sleep(300);
    const taken = await status(second.page);
    tookOver = taken.dug === reloaded.dug && taken.balance === reloaded.balance;
  } catch {
    tookOver = false;
  }
  check(waited && tookOver, 'a second tab waits while the first plays, and takes over its save when it closes');

  // The world map, through the pause panel's menu button.
  const p = second.page;
  await second.finger.tap('btnPause');
  await sleep(500);
  await second.finger.tap('btnMenu');
  await waitFor(() => logged(p, /^scene \d+ menu loaded/), 'the menu scene', 15000).catch(() => null);
  await sleep(1500);
  check(await logged(p, /^scene \d+ menu loaded/), 'the pause panel\'s menu button opens the world map');
  await p.screenshot({ path: path.join(out, 'worldmap-360x740.png') });

  // Every write the game made in every page reached IndexedDB within a second of being made.
  await takeWaits(p);
  const longest = Math.max(...waits.map((w) => w.max));
  const copiesMade = waits.reduce((n, w) => n + w.n, 0);
  figures.saveCopyWaitMaxMs = Math.round(longest);
  check(copiesMade > 0 && longest < 1000, 'every write reaches the browser storage within a second',
    `the longest wait ${Math.round(longest)} ms over ${copiesMade} copies in ${waits.length} pages`);

  check(foreign.length === 0, 'the game asks for nothing but its own files',
    foreign.length ? foreign.slice(0, 3).join(', ') : '');
  await context.close();
}

// The screenshots at a second phone size: the mine, the shop, the world map.
async function screenshots(browser, base, width, height) {
  const phone = await openPhone(browser, base, width, height);
  const { context } = phone;
  const { page, finger } = await newGamePage(phone, base);
  await waitForMine(page);
  await sleep(800);
  const size = `${width}x${height}`;
  await page.screenshot({ path: path.join(out, `mine-${size}.png`) });
  await finger.tap('btnShop');
  await sleep(700);
  await page.screenshot({ path: path.join(out, `shop-${size}.png`) });
  await finger.tap('btnCloseShop');
  await sleep(400);
  await finger.tap('btnPause');
  await sleep(400);
  await finger.tap('btnMenu');
  await waitFor(() => logged(page, /^scene \d+ menu loaded/), 'the menu scene', 15000).catch(() => null);
  await sleep(1500);
  await page.screenshot({ path: path.join(out, `worldmap-${size}.png`) });
  check(await logged(page, /^scene \d+ menu loaded/), `screenshots at ${size}`);

  // A save that cannot be opened is moved aside, in the browser's storage too, and a new game starts.
  await page.evaluate(() => new Promise((resolve) => {
    Module.FS.writeFile('/save/save.db', 'this is no save at all, only bytes where the save should be\n'.repeat(80));
    Module.FS.syncfs(false, resolve);
  }));
  await page.reload();
  await waitForMine(page);
  const files = await page.evaluate(() => Module.FS.readdir('/save'));
  check(await logged(page, /moved it to \/save\/save\.db\.corrupt-\d+.* and started a fresh store/) &&
    files.some((f) => /^save\.db\.corrupt-\d+/.test(f)) && (await status(page)).mine,
    'a damaged save is moved aside and a new game starts', files.filter((f) => /corrupt/.test(f)).join(', '));
  await context.close();
}

// What the page loads, compressed as the server sends it.
function pageSize() {
  let raw = 0;
  let gz = 0;
  for (const name of readdirSync(dir)) {
    const bytes = readFileSync(path.join(dir, name));
    raw += bytes.length;
    gz += zlib.gzipSync(bytes, { level: 6 }).length;
  }
  return { rawBytes: raw, gzipBytes: gz };
}

// The native window's figures, the same way: time to the first mine frame and frame times while digging.
async function nativeFigures(binary) {
  const work = mkdtempSync(path.join(os.tmpdir(), 'drillville-native-'));
  try {
    // Held from 1.5 s, dragged down, for 6 s, as the browser's finger.
    const script = ['at 1.5 hold 540 730'];
    for (let i = 1; i <= 20; i += 1) script.push(`at ${(1.5 + i * 0.15).toFixed(2)} move 540 ${730 - i * 19}`);
    script.push('at 7.5 release', 'at 8.0 quit');
    writeFileSync(path.join(work, 'script.txt'), script.join('\n') + '\n');
    const start = Date.now();
    let firstMine = null;
    const child = spawn('xvfb-run', ['-a', '-s', '-screen 0 1280x1024x24', binary, '--window', '360x740',
      '--data-dir', path.join(work, 'data'), '--input', path.join(work, 'script.txt'), '--seconds', '20'],
    { env: { ...process.env, ALSOFT_DRIVERS: 'null' } });
    let text = '';
    const take = (chunk) => {
      text += chunk;
      if (firstMine === null && /mine level \d+ placed/.test(text)) firstMine = Date.now() - start;
    };
    child.stdout.on('data', take);
    child.stderr.on('data', take);
    await new Promise((resolve) => child.on('close', resolve));
    const times = /frame time: median ([\d.]+) ms, 95th percentile ([\d.]+) ms/.exec(text);
    return { firstMineFrameMs: firstMine, frameMedianMs: times ? +times[1] : null, frameP95Ms: times ? +times[2] : null };
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

async function main() {
  if (!existsSync(path.join(dir, 'index.html'))) {
    console.log(`web-check: no ${path.join(dir, 'index.html')}: run make web first`);
    process.exit(2);
  }
  const server = await startServer(dir, 0);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({ executablePath: findChromium(), args: chromiumArgs });
  const figures = { page: pageSize() };
  try {
    await playthrough(browser, base, figures);
    await screenshots(browser, base, 412, 915);
  } catch (e) {
    check(false, 'the browser test ran to its end', e.message);
  } finally {
    await browser.close();
    server.close();
  }
  if (native) figures.native = await nativeFigures(path.resolve(native));
  writeFileSync(path.join(out, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
  const mb = (n) => (n / 1048576).toFixed(2);
  console.log(`web-check: the page loads ${mb(figures.page.gzipBytes)} MB compressed (${mb(figures.page.rawBytes)} MB as files)`);
  console.log(`web-check: first mine frame ${figures.firstMineFrameMs} ms after navigation; digging frames ` +
    `median ${figures.digFrameMedianMs} ms, 95th percentile ${figures.digFrameP95Ms} ms; city frames median ` +
    `${figures.cityFrameMedianMs} ms, 95th percentile ${figures.cityFrameP95Ms} ms`);
  if (figures.native)
    console.log(`web-check: native window: first mine frame ${figures.native.firstMineFrameMs} ms after start; ` +
      `frames median ${figures.native.frameMedianMs} ms, 95th percentile ${figures.native.frameP95Ms} ms`);
  console.log(`web-check: screenshots and figures in ${out}`);
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

await main();
