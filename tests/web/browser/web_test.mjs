// The browser build in a real browser (Debian's chromium, headless, driven by playwright-core):
//   node tests/web/browser/web_test.mjs SITE [NATIVE_CRATEWORKS]
// SITE is the built folder (build-web/site). The seeded headless run, in node and in the page, must give
// the native simulator's checksum (NATIVE_CRATEWORKS run with the same options, else the pinned hash);
// the game's page must load without console errors; on an emulated phone (390 x 844, touch) a touch drag
// sends the first truck to the first dock and money rises, the settings switch the music off, and after
// the tab is hidden and the page reloaded the money, the docks and the music switch are as left; the
// interface is drawn over the 3D view (the HUD's money counter and settings button, a popup on a tap).
// Prints the measured figures as one JSON line, then "N passed, N failed".
import { execFileSync } from 'child_process';
import fs from 'fs';
import http from 'http';
import { createRequire } from 'module';
import path from 'path';
import { fileURLToPath } from 'url';

import { decodePng } from './png_pixels.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../../..');
const require = createRequire(path.join(root, 'web/package.json'));
const { chromium } = require('playwright-core');

const site = path.resolve(process.argv[2] || path.join(root, 'build-web/site'));
const native = process.argv[3] ? path.resolve(process.argv[3]) : '';
const simArgs = ['sim', '--level', '1', '--seed', '7', '--minutes', '4', '--checksum'];
const pinned = fs.readFileSync(path.join(root, 'tests/data/seeded_run_drift_level1_seed7_4min.hash'), 'utf8').trim();
const figures = {};
let passed = 0, failed = 0;

async function check(name, body) {
  try {
    await body();
    passed++;
    console.log(`ok   ${name}`);
  } catch (e) {
    failed++;
    console.log(`FAIL ${name}: ${e && e.stack || e}`);
  }
}
function expect(condition, message) {
  if (!condition) throw new Error(message);
}
const summaryOf = (stdout) => JSON.parse(stdout.trim().split('\n').filter((l) => l.startsWith('{')).pop());

// A static server on the loopback, as any static host would serve the folder.
const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream'};
// Beside it, remote configuration documents: one the game takes, one past the 1 MiB limit, and one
// that never answers (held until the server closes).
const held = [];
const configs = {
  '/config/good.json': (response) => response.end(JSON.stringify({InterstitialInterval: 91})),
  '/config/big.json': (response) => response.end(JSON.stringify({Big: 'x'.repeat(2 * 1024 * 1024)})),
  '/config/silent.json': (response) => held.push(response),
  '/blank': (response) => response.end('{}'), // a page of the origin without the game
};
const server = http.createServer((request, response) => {
  const route = configs[new URL(request.url, 'http://host').pathname];
  if (route) { response.writeHead(200, {'content-type': 'application/json'}); route(response); return; }
  const name = decodeURIComponent(new URL(request.url, 'http://host').pathname).replace(/\/$/, '/index.html');
  const file = path.join(site, path.normalize(name));
  if (!file.startsWith(site)) { response.writeHead(403); response.end(); return; }
  fs.readFile(file, (error, body) => {
    if (error) { response.writeHead(404); response.end(); return; }
    response.writeHead(200, {'content-type': types[path.extname(file)] || 'application/octet-stream'});
    response.end(body);
  });
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

let expected = pinned;
await check('the seeded run under node gives the native checksum', async () => {
  if (native) {
    const summary = summaryOf(execFileSync(native, simArgs, {encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore']}));
    figures.nativeSimWallSeconds = summary.wallSeconds;
    expected = summary.checksum;
    expect(expected === pinned, `native ${expected} differs from the pinned ${pinned}`);
  }
  const out = execFileSync('node', ['--no-experimental-fetch', path.join(here, 'run_sim.cjs'), site, ...simArgs],
                           {encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore']});
  const summary = summaryOf(out);
  figures.nodeSimWallSeconds = summary.wallSeconds;
  expect(summary.checksum === expected, `node gave ${summary.checksum}, native ${expected}`);
});

const browser = await chromium.launch({
  executablePath: process.env.CRATEWORKS_CHROMIUM || '/usr/bin/chromium',
  // WebGL 2 on the CPU: the machine has no GPU.
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
});

function watchConsole(page) {
  const problems = [];
  page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
  page.on('pageerror', (e) => problems.push(String(e)));
  return problems;
}
const marks = (page) => page.evaluate(() => (window.crateworks && window.crateworks.marks) || {});
async function waitInteractive(page) {
  await page.waitForFunction(() => window.crateworks && window.crateworks.marks && window.crateworks.marks.interactive,
                             null, {timeout: 30000});
}
const prefString = (page, key) => page.evaluate((k) => Module.ccall('crateworks_pref_string', 'string', ['string'], [k]), key);
const prefInt = (page, key) => page.evaluate((k) => Module.ccall('crateworks_pref_int', 'number', ['string', 'number'], [k, -1]), key);
const docksOf = (gameData) => JSON.stringify(JSON.parse(gameData).levelData.gridObjects.filter((o) => o.prefabName === 'LoadingDock'));

await check('the page loads without console errors', async () => {
  const context = await browser.newContext({viewport: {width: 540, height: 960}});
  const page = await context.newPage();
  const problems = watchConsole(page);
  await page.goto(origin + '/');
  await waitInteractive(page);
  await page.waitForTimeout(1000);
  const m = await marks(page);
  figures.firstFrameMs = Math.round(m['first-frame']);
  figures.interactiveMs = Math.round(m.interactive);
  expect(problems.length === 0, 'console errors: ' + problems.join(' | '));
  await context.close();
});

const phone = await browser.newContext({viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
const page = await phone.newPage();
const phoneProblems = watchConsole(page);
const cdp = await phone.newCDPSession(page);
let view = [0, 0, 390, 844];
// Points of the 540 x 960 design (the desktop window's), on the page as the view is laid out now.
const at = ([x, y]) => ({x: view[0] + x * view[2] / 540, y: view[1] + y * view[3] / 960});
const touch = (type, point) => cdp.send('Input.dispatchTouchEvent', {type, touchPoints: point ? [{...at(point), id: 1}] : []});
// Waits for the page to draw n frames: the game reads the fingers once a frame, so a slow machine's few
// frames must each see a step of a drag, as a real finger's are.
const frames = (n) => page.evaluate((count) => new Promise((done) => {
  let seen = 0;
  const next = () => (++seen >= count ? done() : requestAnimationFrame(next));
  requestAnimationFrame(next);
}), n);
async function drag(points) {
  await touch('touchStart', points[0]);
  await frames(2);
  for (let i = 1; i < points.length; i++)
    for (let step = 1; step <= 12; step++) {
      const [x0, y0] = points[i - 1], [x1, y1] = points[i];
      await touch('touchMove', [x0 + (x1 - x0) * step / 12, y0 + (y1 - y0) * step / 12]);
      await frames(2);
    }
  await page.waitForTimeout(100);
  await touch('touchEnd');
}
async function tap(point) {
  await touch('touchStart', point);
  await page.waitForTimeout(120);
  await touch('touchEnd');
  await page.waitForTimeout(400);
}
// Hidden as when the player switches tabs: the game pauses and saves, and the save reaches IndexedDB.
// Headless Chromium never hides a page of its own, so the page's visibility is set as a tab switch sets
// it, and the same event is sent; then it is shown again.
const setVisibility = (page, state) => page.evaluate((hidden) => {
  Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => (hidden ? 'hidden' : 'visible')});
  Object.defineProperty(document, 'hidden', {configurable: true, get: () => hidden});
  document.dispatchEvent(new Event('visibilitychange'));
}, state === 'hidden');
const settled = (page) => page.waitForFunction(() => Module.ccall('crateworks_storage_settled', 'number', [], []) === 1, null, {timeout: 10000});
async function hideAndSettle(target = page) {
  await setVisibility(target, 'hidden');
  await settled(target);
  await setVisibility(target, 'visible');
}
// The stored data folder as IndexedDB holds it (IDBFS: one database per mount point, a record per path).
const storedFiles = (page, change) => page.evaluate((change) => new Promise((resolve, reject) => {
  const open = indexedDB.open('/data');
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const tx = open.result.transaction(['FILE_DATA'], 'readwrite');
    const store = tx.objectStore('FILE_DATA');
    const files = {};
    const cursor = store.openCursor();
    cursor.onsuccess = () => {
      const at = cursor.result;
      if (!at) return;
      const bytes = at.value.contents;
      files[at.key] = bytes ? String.fromCharCode(...bytes.subarray(0, 15)) : '';
      if (change && at.key === change.path) {
        at.update({...at.value, contents: new TextEncoder().encode(change.text.repeat(400))});
      }
      at.continue();
    };
    tx.oncomplete = () => { open.result.close(); resolve(files); };
    tx.onerror = () => reject(tx.error);
  };
}), change || null);

let before = {};
await check('on a phone a touch drag sends the first truck and money rises', async () => {
  await page.goto(origin + '/');
  await waitInteractive(page);
  await page.waitForTimeout(1500); // the splash fades out, in real time and in the game's own frames
  await frames(90);
  view = (await page.evaluate(() => Module.ccall('crateworks_view', 'string', [], []))).split(' ').map(Number);
  expect(Math.abs(view[2] / view[3] - 540 / 960) < 0.01, `the view ${view} lost the game's shape`);
  const audio = () => page.evaluate(() => Module.ccall('crateworks_audio_running', 'number', [], []));
  // Headless Chromium lets sound run without a gesture, so only the running context is checked here.
  // The first truck waits at the road's right end (as the tilted camera shows it); held, it lights the
  // first dock's drop zone, in front of the dock.
  await drag([[475, 270], [475, 412], [160, 412], [81, 485]]);
  await page.waitForTimeout(200);
  expect(await audio() === 1, 'the page\'s sound is not running after the first touch');
  // The truck drives in and its load is packed and paid: about 12 s at full frame rate; a slow machine's
  // software WebGL draws fewer frames, and the game slows with them rather than skipping.
  await page.waitForFunction(() => Module.ccall('crateworks_money', 'number', [], []) > 300, null, {timeout: 90000})
    .catch(() => {});
  const earned = await page.evaluate(() => Module.ccall('crateworks_money', 'number', [], []));
  expect(earned > 300, `money ${earned}: not above the starting 300`);
  before.earned = earned;
});

// Closing or reloading the tab hides it first: money earned since the last save is saved and stored
// on the way out.
await check('a reload straight after earning keeps what was earned', async () => {
  const stored = Number(await prefString(page, 'MoneyDouble'));
  expect(stored < before.earned, `money ${before.earned} was saved before the reload: nothing left to test`);
  await page.reload();
  await waitInteractive(page);
  const money = Number(await prefString(page, 'MoneyDouble'));
  expect(money >= before.earned, `money ${money} after the reload, ${before.earned} earned before it`);
  await page.waitForTimeout(1500); // the splash fades out
});

// What the page shows, in CSS pixels, and the colours it has over a box of design points.
const shot = async () => decodePng(await page.screenshot({scale: 'css'}));
function share(png, [x0, y0, x1, y1], wanted) {
  let hits = 0, all = 0;
  for (let y = y0; y <= y1; y += 3)
    for (let x = x0; x <= x1; x += 3) {
      const p = at([x, y]);
      all++;
      if (wanted(png.at(p.x, p.y))) hits++;
    }
  return hits / all;
}
const white = ([r, g, b]) => r > 220 && g > 220 && b > 220;
const dark = ([r, g, b]) => r < 50 && g < 50 && b < 55;
const blue = ([r, g, b]) => b > 170 && b > r + 80 && g > r;
const cream = ([r, g, b]) => r > 220 && g > 210 && b > 185 && r - b > 10 && r - b < 60;
const green = ([r, g, b]) => g > 150 && g > r + 50 && g > b + 50;
const moneyBox = [60, 28, 150, 62], settingsBox = [470, 28, 514, 70], popupBox = [80, 270, 460, 700];
const musicSwitchBox = [345, 390, 395, 410];

await check('the HUD is drawn over the view, and a tap opens a popup over it', async () => {
  const hud = await shot();
  const [moneyText, moneyPanel] = [share(hud, moneyBox, white), share(hud, moneyBox, dark)];
  expect(moneyText > 0.05 && moneyPanel > 0.3, `the money counter: ${moneyText} white text, ${moneyPanel} dark panel`);
  expect(share(hud, settingsBox, blue) > 0.2, `the settings button is not blue: ${share(hud, settingsBox, blue)}`);
  expect(share(hud, popupBox, cream) < 0.05, 'a popup shows before any tap');
  await tap([492, 48]); // the settings button
  await page.waitForTimeout(600); // the popup grows in (on the game's clock: its frames too)
  await frames(40);
  const popup = await shot();
  figures.popupCreamShare = Number(share(popup, popupBox, cream).toFixed(2));
  expect(figures.popupCreamShare > 0.4, `the settings popup's panel: ${figures.popupCreamShare} of its box cream`);
  expect(share(popup, musicSwitchBox, green) > 0.5, 'the music switch is not shown on');
  await page.keyboard.press('Escape');
  await page.waitForTimeout(600);
  await frames(40);
  expect(share(await shot(), popupBox, cream) < 0.05, 'the popup stays after Escape');
});

await check('the settings popup switches the music off', async () => {
  expect(await prefInt(page, 'musicState') !== 0, 'the music was off from the start');
  await tap([492, 48]);  // the settings button
  await tap([370, 400]); // the music switch
  await page.keyboard.press('Escape'); // closes the popup, the game stays
  await hideAndSettle();
  expect(await prefInt(page, 'musicState') === 0, 'musicState is not 0');
});

await check('a reload keeps the money, the docks and the music switch', async () => {
  before.money = Number(await prefString(page, 'MoneyDouble'));
  before.docks = docksOf(await prefString(page, 'game-data'));
  await page.reload();
  await waitInteractive(page);
  const money = Number(await prefString(page, 'MoneyDouble'));
  expect(money === before.money, `money ${money} after the reload, ${before.money} before`);
  expect(docksOf(await prefString(page, 'game-data')) === before.docks, 'the docks changed over the reload');
  expect(await prefInt(page, 'musicState') === 0, 'the music came back on');
  expect(phoneProblems.length === 0, 'console errors: ' + phoneProblems.join(' | '));
});

await check('the seeded run in the browser gives the native checksum', async () => {
  const simPage = await browser.newPage();
  await simPage.goto(`${origin}/sim.html?args=${encodeURIComponent(simArgs.join(' '))}`);
  await simPage.waitForFunction(() => window.simResult, null, {timeout: 60000});
  const result = await simPage.evaluate(() => window.simResult);
  expect(result.code === 0, `exit ${result.code}: ${result.stderr.slice(-500)}`);
  const summary = summaryOf(result.stdout);
  figures.browserSimWallSeconds = summary.wallSeconds;
  expect(summary.checksum === expected, `the browser gave ${summary.checksum}, native ${expected}`);
  await simPage.close();
});

// The desktop store's rules in the browser: a store damaged in the browser's storage is moved aside and
// the game goes on (and saves again); a copy the browser refuses is reported and made once it can be.
await check('a damaged store is moved aside and the game goes on', async () => {
  const context = await browser.newContext({viewport: {width: 390, height: 844}});
  let game = await context.newPage();
  await game.goto(origin + '/');
  await waitInteractive(game);
  await hideAndSettle(game);
  await game.close(); // the page is gone while its storage is damaged
  const other = await context.newPage();
  await other.goto(origin + '/blank');
  const before = await storedFiles(other, {path: '/data/prefs.sqlite3', text: 'not a database '});
  expect(before['/data/prefs.sqlite3'] === 'SQLite format 3', 'no store was kept: ' + JSON.stringify(before));
  game = await context.newPage();
  const problems = watchConsole(game);
  await game.goto(origin + '/');
  await waitInteractive(game);
  await hideAndSettle(game);
  const after = await storedFiles(game);
  expect(after['/data/prefs.sqlite3.corrupt-1'] === 'not a database ', 'the damaged file was not kept aside: ' + Object.keys(after));
  expect(after['/data/prefs.sqlite3'] === 'SQLite format 3', 'no fresh store was saved');
  expect(problems.some((p) => /moved it to .*prefs\.sqlite3\.corrupt-1/.test(p)), 'not reported: ' + problems.join(' | '));
  await context.close();
});

await check('a save the browser refuses is reported and stored once it can be', async () => {
  const context = await browser.newContext({viewport: {width: 390, height: 844}});
  const game = await context.newPage();
  const problems = watchConsole(game);
  await game.goto(origin + '/');
  await waitInteractive(game);
  await settled(game);
  await game.evaluate(() => {
    window.keptPut = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function () { throw new DOMException('the quota is used up', 'QuotaExceededError'); };
  });
  await setVisibility(game, 'hidden'); // the game saves; the copy is refused
  await game.waitForTimeout(500);
  expect(problems.some((p) => /\[STORAGE\] The browser did not keep the save \(.*quota/.test(p)), 'not reported: ' + problems.join(' | '));
  expect(await game.evaluate(() => Module.ccall('crateworks_storage_settled', 'number', [], [])) === 0, 'reported as stored');
  await game.evaluate(() => { IDBObjectStore.prototype.put = window.keptPut; });
  await setVisibility(game, 'visible');
  await settled(game); // tried again after its pause, and taken
  await context.close();
});

// The remote configuration through the browser's fetch: fetched values in force, a body past the limit
// refused by name, and a server that never answers holds nothing up (the splash waits at most 5 s).
const remoteConfig = (page) => page.evaluate(() => Module.ccall('crateworks_remote_config', 'string', ['string'], ['InterstitialInterval']));
await check('remote configuration comes through fetch, bounded', async () => {
  const context = await browser.newContext({viewport: {width: 390, height: 844}});
  const page = await context.newPage();
  const config = (name) => encodeURIComponent(`${origin}/config/${name}`);
  const goodBegan = Date.now();
  await page.goto(`${origin}/?config=${config('good.json')}`);
  await waitInteractive(page);
  const goodMs = Date.now() - goodBegan;
  let report = await remoteConfig(page);
  expect(/good\.json\tfetched\t\n/.test(report) && /value\t91/.test(report), 'good.json not in force: ' + report);

  await page.goto(`${origin}/?config=${config('big.json')}`);
  await waitInteractive(page);
  await page.waitForFunction(() => /larger than the limit/.test(Module.ccall('crateworks_remote_config', 'string', ['string'], ['x'])), null, {timeout: 10000});
  report = await remoteConfig(page);
  expect(/big\.json\tnone\t[^\n]*larger than the limit of 1048576 bytes/.test(report), 'big.json not refused: ' + report);

  const began = Date.now();
  await page.goto(`${origin}/?config=${config('silent.json')}`);
  await waitInteractive(page);
  figures.interactiveWithSilentConfigMs = Date.now() - began;
  // Against the same page with an answering server, so a slow machine's load time does not count: the
  // silent one may add its 5 s deadline and a little, never hold the game for good.
  figures.interactiveWithAnsweringConfigMs = goodMs;
  const heldMs = figures.interactiveWithSilentConfigMs - goodMs;
  expect(heldMs < 8000, `the silent server held the game ${heldMs} ms longer than an answering one (${goodMs} ms)`);
  await context.close();
});

await browser.close();
held.forEach((response) => response.destroy());
server.close();
console.log(JSON.stringify({figures}));
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
