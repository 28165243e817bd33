// Plays the browser build in headless Chromium over the DevTools protocol
// and checks it as a player would see it. The driver serves the build itself
// (tests/web/server.mjs) on the loopback, at 127.0.0.1 for the game and at
// localhost, another site, for a host page that frames it. The checks, each
// printing one `ok` or `FAIL` line:
//   - the page's frames of the main menu and a fight are the desktop
//     program's headless frames of the same runs;
//   - the built-in player wins level 1 (?autoplay&seed=1), a reload keeps the
//     save (it goes on with level 2), a touch on start opens the level list
//     and starts the sound, a square window letter-boxes the canvas, a held
//     key works the joystick, a browser gamepad's A presses start;
//   - a bad address shows its reason on the page and never starts;
//   - on a phone (a 6.1-inch phone's 390 x 844 CSS px at DPR 3, touch):
//     upright, the "turn your phone" screen and no game; sideways, the game
//     at the phone's shape with a capped drawing buffer; turned again, at
//     once; the first touch goes to the full screen, leaving it is seen (the
//     next visit's touch does not jump back), the button goes there again;
//     a mouse click never does;
//   - frame times (frames over 20 ms, p50, p90) of the main menu, a dojo
//     fight and the 33-fighter dojo with the CPU throttled 4x;
//   - offline: after one visit the page starts with the server gone; a new
//     build replaces the old one's cache whole, a build whose files do not
//     match its worker is refused;
//   - two tabs: the second says the game is open in the other and takes it
//     over on request, with the first tab's progress; the first then writes
//     nothing; a tab that does not answer has the game taken after a while;
//   - saves: a damaged IndexedDB entry is kept aside and a fresh save written,
//     a damaged save file kept aside by the game, each said once; site data
//     cleared under the page, a write that fails then works again, storage
//     refused;
//   - in a cross-site frame: a frame with no size waits and starts once
//     sized, a click gives it the keys, which reach the game and do not
//     scroll the host page;
//   - the host archive (kestufight-web.zip): index.html at its root, under a
//     thousand files, starting from a folder of its own.
//
//   NODE_PATH=/usr/share/nodejs node tests/web/driver.mjs BUILD_DIR OUTDIR DESKTOP_PROGRAM
//
// BUILD_DIR is build-web/ (the page, and kestufight-web.zip when made);
// DESKTOP_PROGRAM a native build's kestufight; screenshots go to OUTDIR.
// Exits 0 when every check passed, 1 otherwise. Needs Node 18 or newer and
// Debian's chromium; the WebSocket comes from Node itself where it has one,
// otherwise from Debian's node-ws. KESTU_WEB_ONLY=name,name runs some groups.
import { spawnSync } from 'node:child_process';
import { appendFileSync, cpSync, existsSync, mkdtempSync, mkdirSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Browser, launchChromium, sleep } from './cdp.mjs';
import { colourCount, decodePng, difference, regionDifference, shareOff } from './pictures.mjs';
import { StaticServer } from './server.mjs';

const [buildDir, outDir, desktopProgram] = process.argv.slice(2);
if (!buildDir || !outDir || !desktopProgram) {
  console.error('usage: driver.mjs BUILD_DIR OUTDIR DESKTOP_PROGRAM');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });
const here = dirname(fileURLToPath(import.meta.url));
const offlineScript = join(here, '../../src/app/web/offline.py');

const kWindow = { width: 1136, height: 640 };
const kDesktop = { width: kWindow.width, height: kWindow.height, deviceScaleFactor: 1, mobile: false };
// A 6.1-inch phone: 390 x 844 CSS px at 3 device pixels each.
const kPhoneUpright = { width: 390, height: 844, deviceScaleFactor: 3, mobile: true,
  screenOrientation: { type: 'portraitPrimary', angle: 0 } };
const kPhoneSideways = { width: 844, height: 390, deviceScaleFactor: 3, mobile: true,
  screenOrientation: { type: 'landscapePrimary', angle: 90 } };
const kPixelBudget = 1280 * 720;  // the page's cap on the drawing buffer
const kWinSeconds = 240;       // launch to the end of level 1, on a slow software renderer
const kMenuSeconds = 10;       // first frame to a settled main menu (logo, loading picture, fade-ins)
const kFightShotSeconds = 8;   // into the fight before its screenshot
const kFpsSeconds = 5;         // frames counted in the fight
const kStartButtonY = 100;     // the main menu's start button, design units above the bottom
const kLanguageButtonsY = [60, 200];  // the language toggle, then the Chinese choice (x 50)
const kDesignHeight = 640;
const kMinScreenChange = 8;    // mean colour change (0-255) that counts as a new screen
const kWalkSeconds = 1.5;      // a key held, and the same time standing still
const kKnob = { x: 155, y: 540, r: 30 };  // the joystick knob at rest, pixels of a 1136x640 window
const kNoStartSeconds = 4;     // a page that must not start, watched this long after its files ran
const kHangSeconds = 10;       // a hung tab, longer than the page waits before it takes the folder (6 s)

// Frames the page must draw as the desktop's headless program does: the same
// options (page option = program option) give the same game, frame by frame.
// SwiftShader and llvmpipe round edges, blends and texture filtering a little
// differently, so the pictures are compared by the mean colour difference
// (0-255 over all channels) and the share of pixels whose largest channel
// differs by more than kPixelOff. Measured: 0.05 and 0.16 mean, 0.007% of
// pixels off at most. A missing layer, a wrong colour or a frame from
// another moment shows far above both limits: the joystick's knob alone is
// 0.5% of the picture.
const kDesktopFrames = [
  { name: 'menu', options: { frames: 400 } },
  { name: 'fight', options: { fight: 1, autoplay: true, seed: 1, frames: 400 } },
];
const kPixelOff = 48;
const kMaxMeanDifference = 1.0;
const kMaxPixelsOff = 0.002;
const kRunSeconds = 120;  // a headless page run of a few hundred frames, on a slow software renderer

// Addresses that must not start the game, and the reason the page gives.
const kBadAddresses = [
  { name: 'fight', query: 'fight=999', reason: "fight takes a level from 0 to 20, not '999'" },
  { name: 'seed', query: 'seed=abc', reason: "seed takes a whole number from 0 to 4294967295, not 'abc'" },
  { name: 'frames', query: 'frames=0', reason: "frames takes a whole number from 1 up, not '0'" },
  { name: 'autoplay', query: 'autoplay=maybe', reason: "autoplay takes 1 or 0, not 'maybe'", pageSide: true },
];

// The frame-time runs: the CPU throttled 4x after the page started (a phone's
// processor, roughly), a settling time, then the animation frames counted.
const kThrottle = 4;
// The 33-fighter fight lasts 12.9 s of game time (the hero falls) and its
// formation is all in after 6 s: its window lies between.
const kFrameRuns = [
  { name: 'main menu', query: 'autoplay=0&verbose', settle: kMenuSeconds, seconds: 6 },
  { name: 'dojo fight', query: 'fight=1&autoplay&seed=1', settle: 4, seconds: 6 },
  { name: '33-fighter dojo', query: 'fight=0&enemies=34&autoplay&seed=1', settle: 5, seconds: 4 },
];
const kSlowFrameMs = 20;

const failures = [];
const check = (ok, what) => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
};
const note = (what) => console.log(`     ${what}`);

const server = new StaticServer();
server.mount('/', buildDir);
const port = await server.listen();
const gameOrigin = `http://127.0.0.1:${port}`;
const pageUrl = `${gameOrigin}/kestufight.html`;
const hostOrigin = `http://localhost:${port}`;  // another site than the game's

// --- small helpers in the page ---------------------------------------------------

const kFolder = '/home/web_user/.local/share/kestufight';
// A file of the game's save folder as the page holds it, as text (null: none).
const savedText = (page, name) => page.evaluate(`(() => { try { return new TextDecoder().decode(
  FS.readFile(${JSON.stringify(kFolder + '/' + name)})); } catch (e) { return null; } })()`);
// The same as kept in IndexedDB: { contents as text, valid } or null.
const storedText = (page, name) => page.evaluate(`new Promise((done) => {
  const req = indexedDB.open(${JSON.stringify(kFolder)});
  req.onsuccess = () => { const db = req.result;
    if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); return done(null); }
    const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get(${JSON.stringify(kFolder + '/' + name)});
    get.onsuccess = () => { const e = get.result; db.close();
      done(e ? { text: e.contents instanceof Uint8Array ? new TextDecoder().decode(e.contents) : null,
                 size: e.contents && e.contents.length, valid: e.contents instanceof Uint8Array && e.timestamp instanceof Date } : null); };
  };
  req.onerror = () => done(null); })`);
const putStored = (page, name, entryExpr) => page.evaluate(`new Promise((done, fail) => {
  const req = indexedDB.open(${JSON.stringify(kFolder)});
  req.onsuccess = () => { const db = req.result, t = db.transaction('FILE_DATA', 'readwrite');
    t.objectStore('FILE_DATA').put(${entryExpr}, ${JSON.stringify(kFolder + '/' + name)});
    t.oncomplete = () => { db.close(); done(true); }; t.onerror = () => fail(t.error); };
  req.onerror = () => fail(req.error); })`);
const keptAside = (page) => page.evaluate(`new Promise((done) => {
  const req = indexedDB.open('kestufight-kept-aside');
  req.onupgradeneeded = () => req.result.createObjectStore('entries', { autoIncrement: true });
  req.onsuccess = () => { const db = req.result, all = db.transaction('entries').objectStore('entries').getAll();
    all.onsuccess = () => { db.close(); done(all.result.map((e) => ({ path: e.path, reason: e.reason }))); }; };
  req.onerror = () => done(null); })`);
const messageShown = (page) => page.evaluate(`(() => { const m = document.querySelector('#message.shown');
  return m ? { title: m.querySelector('h1').textContent, why: m.querySelector('.why').textContent } : null; })()`);
const noticeShown = (page) => page.evaluate(`(() => { const n = document.querySelector('#notice.shown');
  return n ? n.firstElementChild.textContent : null; })()`);
const pageText = (page, key) => page.evaluate(`Module.kestu.text(${JSON.stringify(key)})`);
const canvasRect = (page) => page.evaluate(`(() => { const r = Module.canvas.getBoundingClientRect();
  return { left: r.left, top: r.top, width: r.width, height: r.height,
           pixels: [Module.canvas.width, Module.canvas.height] }; })()`);
const fullscreenNow = (page) => page.evaluate('!!document.fullscreenElement');
const fullscreenSetting = (page) => page.evaluate('Module._kestu_page_fullscreen_setting()');
async function until(what, seconds, step = 200) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const v = await what();
    if (v || Date.now() > end) return v;
    await sleep(step);
  }
}
const shot = (page, name) => page.screenshot(outDir, name);

// --- the desktop's pictures ------------------------------------------------------

// The desktop program's headless picture of a run, in a save folder of its own.
function desktopFrame(name, options) {
  const saves = mkdtempSync(join(tmpdir(), 'kestufight-desktop-'));
  const file = join(outDir, `desktop-${name}.png`);
  const args = ['--headless', '--window', `${kWindow.width}x${kWindow.height}`, '--save-dir', saves,
    '--screenshot', file];
  for (const [k, v] of Object.entries(options)) args.push(`--${k}`, ...(v === true ? [] : [String(v)]));
  const r = spawnSync(desktopProgram, args, { encoding: 'utf8', timeout: kRunSeconds * 1000 });
  rmSync(saves, { recursive: true, force: true });
  if (r.status !== 0) {
    note(`${desktopProgram} ${args.join(' ')}: exit ${r.status}\n${r.stderr}`);
    return null;
  }
  return decodePng(readFileSync(file));
}

async function matchesDesktop(page) {
  for (const { name, options } of kDesktopFrames) {
    const want = desktopFrame(name, options);
    check(want !== null, `the desktop program draws its ${name} frame`);
    if (!want) continue;
    const query = Object.entries({ headless: true, ...options })
      .map(([k, v]) => (v === true ? k : `${k}=${v}`)).join('&');
    // Each run starts without a save, as the desktop's does: a save read at
    // start draws other random numbers than a fresh one.
    await page.send('Storage.clearDataForOrigin', { origin: gameOrigin, storageTypes: 'indexeddb' });
    const ended = page.waitConsole(/the run ended with code/, kRunSeconds);
    const ms = await page.load(`${pageUrl}?${query}`);
    const end = ms !== null ? await ended : null;
    check(end !== null, `the page runs ?${query} to its end ("${end}")`);
    if (end === null) continue;
    const got = await shot(page, `web-${name}-frame.png`);
    const mean = difference(want, got), off = shareOff(want, got, kPixelOff);
    check(mean <= kMaxMeanDifference && off <= kMaxPixelsOff,
      `the page's ${name} frame is the desktop's (mean difference ${mean.toFixed(2)} <= ${kMaxMeanDifference}, ` +
      `${(off * 100).toFixed(3)}% of pixels off by more than ${kPixelOff} <= ${kMaxPixelsOff * 100}%)`);
  }
}

// --- playing on a desktop ------------------------------------------------------------

// The records of a fight are saved as the built-in player leaves its end
// screen (the banner goes with it: a line of the verbose log, which these
// pages ask for); the page may go once that save is in IndexedDB.
async function leftEndScreen(page) {
  const closed = await page.waitConsole(/banner ad hidden/, kWinSeconds);
  check(closed !== null, 'the built-in player leaves the end screen');
  await page.evaluate('Module.kestuPersisted()');
}

async function playToWin(page) {
  const firstFrameMs = await page.load(`${pageUrl}?autoplay&seed=1&verbose`);
  check(firstFrameMs !== null, `the page draws its first frame (${firstFrameMs} ms after navigation)`);
  if (firstFrameMs === null) return false;
  const fightStarted = await page.waitConsole(/banner ad hidden/, 120);
  check(fightStarted !== null, 'the built-in player leaves the menus for a fight');
  const end = page.waitConsole(/^level 1: /, kWinSeconds);
  await sleep(kFightShotSeconds * 1000);
  const fight = await shot(page, 'web-fight.png');
  check(colourCount(fight) > 20, `the fight is drawn (${colourCount(fight)} colours in web-fight.png)`);
  note(`fight frame rate: ${(await page.fps(kFpsSeconds)).toFixed(1)} fps`);
  const saved = page.waitConsole(/saved files kept in the browser/, kWinSeconds);
  const line = await end;
  check(line !== null && /^level 1: won in \d+:\d\d\.\d\d, KO (\d+)\/\1$/.test(line), `level 1 is won: "${line}"`);
  check((await saved) !== null, 'the save is written through to IndexedDB');
  // The win is kept the moment its screen opens: the reload comes at once.
  if (line !== null) await page.evaluate('Module.kestuPersisted()');
  return line !== null;
}

async function reloadKeepsSave(page) {
  const ms = await page.load(`${pageUrl}?autoplay&seed=1&verbose`);
  check(ms !== null, 'the reloaded page starts');
  const saved = page.waitConsole(/saved files kept in the browser/, kWinSeconds);
  const line = await page.waitConsole(/^level \d+: /, kWinSeconds);
  await saved;
  if (line !== null) await leftEndScreen(page);
  check(line !== null && line.startsWith('level 2: '),
    `after a reload on the win screen the built-in player goes on with level 2 (the win kept): "${line}"`);
}

async function touchStart(page) {
  const ms = await page.load(pageUrl);
  check(ms !== null, `the plain page starts (first frame ${ms} ms after navigation)`);
  await sleep(kMenuSeconds * 1000);
  const menu = await shot(page, 'web-menu.png');
  check(colourCount(menu) > 20, `the main menu is drawn (${colourCount(menu)} colours in web-menu.png)`);
  const rect = await canvasRect(page);
  check(rect.width > 0 && Math.abs(rect.width / rect.height - kWindow.width / kWindow.height) < 0.02,
    `the canvas fills the window (${rect.width}x${rect.height} at ${rect.left},${rect.top})`);
  const soundState = 'Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"';
  const before = await page.evaluate(soundState);
  const x = rect.left + rect.width / 2, y = rect.top + rect.height * (1 - kStartButtonY / kDesignHeight);
  await page.touch(x, y);
  await sleep(3000);
  const after = await shot(page, 'web-after-touch.png');
  const change = difference(menu, after);
  check(change > kMinScreenChange, `a touch on start changes the screen (mean change ${change.toFixed(1)})`);
  const now = await page.evaluate(soundState);
  check(now === 'running', `the sound runs after the first touch (before: ${before}, after: ${now})`);
  // A hidden tab runs no frames: its sound stops at once, and comes back
  // with the tab.
  await page.evaluate(`(() => { Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange')); })()`);
  const hidden = await until(async () => (await page.evaluate(soundState)) === 'suspended', 3);
  await page.evaluate(`(() => { Object.defineProperty(document, 'visibilityState', { value: 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange')); })()`);
  const back = await until(async () => (await page.evaluate(soundState)) === 'running', 3);
  check(hidden && back, `the sound stops while the tab is hidden and comes back with it (${hidden}, ${back})`);
}

// A square window: the canvas keeps its shape, centred, bars above and below.
async function letterBox(page) {
  const side = 800;
  await page.send('Emulation.setDeviceMetricsOverride', { width: side, height: side, deviceScaleFactor: 1, mobile: false });
  await sleep(1000);
  const r = await canvasRect(page);
  const wantH = side * kWindow.height / kWindow.width;
  check(Math.abs(r.width - side) <= 1 && Math.abs(r.height - wantH) <= 1 && Math.abs(r.top - (side - wantH) / 2) <= 1,
    `a square window letter-boxes the canvas (${r.width}x${r.height} at ${r.left},${r.top})`);
  check(r.pixels[0] === Math.floor(r.width) && r.pixels[1] === Math.floor(r.height),
    `the resized canvas draws at its real size (${r.pixels.join('x')} pixels for ${r.width}x${r.height})`);
  const s = await shot(page, 'web-letterbox.png');
  check(colourCount(s) > 20, `the resized canvas is drawn (${colourCount(s)} colours in web-letterbox.png)`);
  await page.send('Emulation.setDeviceMetricsOverride', kDesktop);
}

async function keyboardWalks(page, url = `${pageUrl}?fight=1`, origin = { x: 0, y: 0, scale: 1 }, target = page) {
  const knob = { x: Math.round(origin.x + kKnob.x * origin.scale), y: Math.round(origin.y + kKnob.y * origin.scale),
    r: Math.round(kKnob.r * origin.scale) };
  const a = await shot(page, 'web-key-idle.png');
  await sleep(kWalkSeconds * 1000);
  const b = await shot(page, 'web-key-idle2.png');
  const held = await target.holdKey('d', 'KeyD', 68, kWalkSeconds, () => shot(page, 'web-key-held.png'));
  const still = regionDifference(a, b, knob.x, knob.y, knob.r);
  const moved = regionDifference(b, held, knob.x, knob.y, knob.r);
  return { still, moved, ok: moved > 2 * still + kMinScreenChange };
}

async function keysWork(page) {
  const ms = await page.load(`${pageUrl}?fight=1`);
  check(ms !== null, 'a fight starts from the address');
  await sleep(3000);
  const r = await keyboardWalks(page);
  check(r.ok, `a held D moves the joystick knob (change ${r.moved.toFixed(1)}, standing ${r.still.toFixed(1)})`);
}

// A browser gamepad of the standard layout, put in place before the page's
// code runs (SDL finds it connected when it starts): the driver presses its
// buttons through window.kestuFakePad.
const kFakePad = `(() => {
  const pad = { id: 'kestufight test pad', index: 0, connected: true, mapping: 'standard', timestamp: 1,
    axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })) };
  navigator.getGamepads = () => [pad, null, null, null];
  window.kestuFakePad = (button, down) => {
    pad.buttons[button] = { pressed: down, touched: down, value: down ? 1 : 0 };
    pad.timestamp += 1;
  };
  window.addEventListener('load', () => {
    const e = new Event('gamepadconnected');
    Object.defineProperty(e, 'gamepad', { value: pad });
    window.dispatchEvent(e);
  });
})()`;
const kPadA = 0;  // the standard layout's bottom face button

// The pad's A on the main menu: the first press shows the highlight (on
// start), the second presses it, and the level list replaces the menu.
async function gamepadStarts(page) {
  const { identifier } = await page.send('Page.addScriptToEvaluateOnNewDocument', { source: kFakePad });
  const ms = await page.load(pageUrl);
  check(ms !== null, 'the page starts with a gamepad connected');
  await sleep(kMenuSeconds * 1000);
  const menu = await shot(page, 'web-pad-menu.png');
  for (let i = 0; i < 2; i++) {
    await page.evaluate(`kestuFakePad(${kPadA}, true)`);
    await sleep(300);
    await page.evaluate(`kestuFakePad(${kPadA}, false)`);
    await sleep(700);
  }
  await sleep(2000);
  const after = await shot(page, 'web-pad-after.png');
  const change = difference(menu, after);
  check(change > kMinScreenChange, `the gamepad's A on start changes the screen (mean change ${change.toFixed(1)})`);
  await page.send('Page.removeScriptToEvaluateOnNewDocument', { identifier });
}

// On a slow network (and no files kept from an earlier visit) the page
// shows its loading bar, filling, in the game's language.
async function loadingBar(browser) {
  const { browserContextId } = await browser.send('Target.createBrowserContext');
  const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank', browserContextId });
  const page = await browser.attach(targetId, { metrics: kDesktop, name: 'slow' });
  server.slow = { match: /\.data$/, bytesPerSecond: 2e6 };
  try {
    await page.send('Page.navigate', { url: pageUrl });
    const mid = await until(() => page.evaluate(`(() => { const l = document.querySelector('#loading.shown');
      const w = l && parseFloat(l.querySelector('.bar > div').style.width);
      return l && w > 20 && w < 80 ? { width: w, text: l.lastElementChild.textContent } : null; })()`), 30, 50);
    await shot(page, 'web-loading.png');
    const want = mid && (await pageText(page, 'loading')).replace('%1', String(Math.floor(mid.width)));
    check(mid && mid.text === want, `on a slow network the loading bar fills ("${mid && mid.text}")`);
    server.slow = null;
    // The player picks Chinese on the main menu: the page speaks it from then on.
    await until(() => page.logged(/first frame at/), 60);
    await sleep(kMenuSeconds * 1000);
    for (const y of kLanguageButtonsY) {
      await page.click(50, kDesignHeight - y);
      await sleep(800);
    }
    await page.evaluate('Module.kestuPersisted()');
    await page.load(`${pageUrl}?fight=999`, 1);
    const m = await until(() => messageShown(page), 60);
    await shot(page, 'web-address-chinese.png');
    check(m && m.title === '这个网址无法启动游戏', `after the player chose Chinese the page speaks it ("${m && m.title}")`);
  } finally {
    server.slow = null;
    await browser.send('Target.disposeBrowserContext', { browserContextId });
  }
}

// --- the address -------------------------------------------------------------------

// A page that must not start: its files loaded (the game's reasons come from
// the game itself), the reason on the page, and no first frame.
async function badAddresses(page) {
  for (const bad of kBadAddresses) {
    const ended = page.waitConsole(/the run ended with code/, 60);
    await page.load(`${pageUrl}?${bad.query}`, 1);
    if (bad.pageSide) await until(() => page.evaluate('typeof Module._main === "function"'), 60);
    else await ended;
    await sleep(kNoStartSeconds * 1000);
    const m = await messageShown(page);
    const title = await pageText(page, 'addressTitle');
    await shot(page, `web-address-${bad.name}.png`);
    check(m !== null && m.title === title && m.why === bad.reason && !page.logged(/first frame at/),
      `?${bad.query} shows why on the page and never starts ("${m && m.why}")`);
  }
}

// --- frame times --------------------------------------------------------------------

function percentile(sorted, p) { return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))]; }

async function frameTimes(page, label) {
  const figures = [];
  for (const run of kFrameRuns) {
    await page.send('Storage.clearDataForOrigin', { origin: gameOrigin, storageTypes: 'indexeddb' });
    const ms = await page.load(`${pageUrl}?${run.query}`);
    if (ms === null) { check(false, `${label}: the ${run.name} starts`); continue; }
    await page.send('Emulation.setCPUThrottlingRate', { rate: kThrottle });
    await sleep(run.settle * 1000);
    const gaps = (await page.frameIntervals(run.seconds)).sort((a, b) => a - b);
    await page.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    const slow = gaps.filter((g) => g > kSlowFrameMs).length;
    const f = { run: run.name, frames: gaps.length, slow, p50: percentile(gaps, 0.5), p90: percentile(gaps, 0.9),
      max: gaps[gaps.length - 1] };
    figures.push(f);
    note(`${label}, ${run.name}, CPU /${kThrottle}: ${f.frames} frames in ${run.seconds} s, ${slow} over ${kSlowFrameMs} ms ` +
      `(${(100 * slow / f.frames).toFixed(0)}%), p50 ${f.p50.toFixed(1)} ms, p90 ${f.p90.toFixed(1)} ms, max ${f.max.toFixed(0)} ms`);
    check(f.frames > 0, `${label}: frame times of the ${run.name} measured`);
    // A fight that ended in the window leaves idle frames counted.
    if (page.logged(/the run ended/)) note(`(the ${run.name} ended within the window: its figures count idle frames)`);
    if (run.query.startsWith('autoplay=0'))  // the markers are lines of the verbose log
      check(!page.logged(/banner ad shown|attract mode/), 'autoplay=0 leaves the built-in player off (it never left the main menu)');
  }
  if (process.env.KESTU_WEB_FIGURES) appendFileSync(process.env.KESTU_WEB_FIGURES, JSON.stringify({ label, figures }) + '\n');
}

// --- on a phone -----------------------------------------------------------------------

async function phone(browser) {
  const { browserContextId } = await browser.send('Target.createBrowserContext');
  const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank', browserContextId });
  const page = await browser.attach(targetId, { metrics: kPhoneUpright, name: 'phone' });
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });

  // Upright: the turn screen, and no game behind it.
  await page.load(pageUrl, 1);
  await until(() => page.evaluate('typeof Module._main === "function"'), 60);
  await sleep(kNoStartSeconds * 1000);
  const turning = await page.evaluate('!!document.querySelector("#turn.shown")');
  await shot(page, 'web-phone-upright.png');
  check(turning && !page.logged(/first frame at/), 'a phone held upright shows the "turn your phone" screen, no game');

  // Sideways: the game starts at the phone's shape, the buffer capped.
  const started = page.waitConsole(/first frame at/, 60);
  await page.send('Emulation.setDeviceMetricsOverride', kPhoneSideways);
  check((await started) !== null, 'turned sideways, the game starts');
  await sleep(kMenuSeconds * 1000);
  await shot(page, 'web-phone-menu.png');
  let r = await canvasRect(page);
  const ratio = Math.min(3, Math.sqrt(kPixelBudget / (r.width * r.height)));
  check(Math.abs(r.width - kPhoneSideways.width) <= 1 && Math.abs(r.height - kPhoneSideways.height) <= 1,
    `sideways the canvas fills the phone's screen (${r.width}x${r.height} CSS px)`);
  check(Math.abs(r.pixels[0] - r.width * ratio) <= 1 && r.pixels[0] * r.pixels[1] <= kPixelBudget * 1.01,
    `the drawing buffer is capped at 1280 x 720's pixels (${r.pixels.join('x')} for ${r.width}x${r.height} at DPR 3)`);

  // Turned upright and back while it runs: the turn screen, then the game
  // filling the screen again, at once.
  await page.send('Emulation.setDeviceMetricsOverride', kPhoneUpright);
  await sleep(300);
  const turned = await page.evaluate('!!document.querySelector("#turn.shown")');
  await shot(page, 'web-phone-turned.png');
  await page.send('Emulation.setDeviceMetricsOverride', kPhoneSideways);
  await sleep(300);
  r = await canvasRect(page);
  const back = !(await page.evaluate('!!document.querySelector("#turn.shown")'));
  check(turned && back && Math.abs(r.width - kPhoneSideways.width) <= 1,
    `turned upright the game gives way to the turn screen, turned back it fills the screen (${r.width}x${r.height})`);

  // The first touch: the full screen; left by the browser, the setting follows.
  await page.touch(r.width / 2, r.height / 3);
  const entered = await until(async () => (await fullscreenNow(page)) && (await fullscreenSetting(page)) === 1, 3);
  const onSetting = await fullscreenSetting(page);
  check(entered && onSetting === 1, `the first touch goes to the full screen (setting ${onSetting})`);
  await page.pressKey('Escape', 'Escape', 27);  // the browser's own way out
  await until(async () => !(await fullscreenNow(page)) && (await fullscreenSetting(page)) === 0, 3);
  const offSetting = await fullscreenSetting(page);
  check(offSetting === 0, `leaving the full screen by the browser's Esc is seen (setting ${offSetting})`);
  await page.evaluate('Module.kestuPersisted()');
  await page.load(pageUrl);
  await sleep(2000);
  await page.touch(r.width / 2, r.height / 3);
  await sleep(1000);
  check(!(await fullscreenNow(page)), 'the next visit\'s first touch does not jump back into the full screen');
  const button = await page.evaluate(`(() => { const b = document.querySelector('#fullscreen.shown');
    if (!b) return null; const r = b.getBoundingClientRect(); return { x: r.left + r.width / 2, y: r.top + r.height / 2 }; })()`);
  if (button) await page.touch(button.x, button.y);
  const byButton = await until(async () => (await fullscreenNow(page)) && (await fullscreenSetting(page)) === 1, 3);
  check(button && byButton, 'the full-screen button goes to the full screen, and the setting follows');
  await page.evaluate('document.exitFullscreen()');

  // A fight turned upright goes to the background: back, it waits paused.
  await page.load(`${pageUrl}?fight=1`);
  await sleep(3000);
  const running = await shot(page, 'web-phone-fight.png');
  await page.send('Emulation.setDeviceMetricsOverride', kPhoneUpright);
  await sleep(500);
  await page.send('Emulation.setDeviceMetricsOverride', kPhoneSideways);
  await sleep(1500);
  const paused = await shot(page, 'web-phone-fight-back.png');
  await sleep(1500);
  const still = await shot(page, 'web-phone-fight-back2.png');
  const change = difference(running, paused), moving = difference(paused, still);
  check(change > kMinScreenChange && moving < 1,
    `a fight turned upright and back waits paused (change ${change.toFixed(1)}, then ${moving.toFixed(2)})`);
  await browser.send('Target.disposeBrowserContext', { browserContextId });
}

// Frame times on the phone held sideways, in a profile of their own.
async function phoneFrames(browser) {
  const { browserContextId } = await browser.send('Target.createBrowserContext');
  const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank', browserContextId });
  const page = await browser.attach(targetId, { metrics: kPhoneSideways, name: 'frames' });
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  await frameTimes(page, 'phone, 844x390 CSS px at DPR 3');
  await browser.send('Target.disposeBrowserContext', { browserContextId });
}

// A mouse's first click of a visit never jumps into the full screen, even
// when the player left it on.
async function clickStaysWindowed(page) {
  await page.load(pageUrl);
  await page.evaluate('Module._kestu_page_fullscreen(1); Module.kestuPersisted()');
  await page.load(pageUrl);
  await sleep(2000);
  await page.click(kWindow.width / 2, kWindow.height / 3);
  await sleep(1000);
  check(!(await fullscreenNow(page)), 'a click on the next visit does not jump into the full screen (setting 1)');
  await page.evaluate('Module._kestu_page_fullscreen(0); Module.kestuPersisted()');
}

// --- offline ---------------------------------------------------------------------------

const workerState = (page) => page.evaluate(`(async () => { const reg = await navigator.serviceWorker.getRegistration();
  return { active: reg && reg.active ? reg.active.state : null, waiting: !!(reg && reg.waiting),
           installing: !!(reg && reg.installing), caches: (await caches.keys()).filter((k) => k.startsWith('kestufight-')),
           controlled: !!navigator.serviceWorker.controller }; })()`);
// Asks for the worker's update and waits for the new worker's end: its
// state ('installed', 'activated', 'redundant') or 'none'.
const updateWorker = (page) => page.evaluate(`(async () => { const reg = await navigator.serviceWorker.getRegistration();
  await reg.update(); const w = reg.installing || reg.waiting; if (!w) return 'none';
  return await new Promise((done) => { const f = () => { if (w.state !== 'installing') done(w.state); };
    w.addEventListener('statechange', f); f(); setTimeout(() => done(w.state), 30000); }); })()`);

function otherBuild(name, change) {
  const dir = mkdtempSync(join(tmpdir(), `kestufight-${name}-`));
  for (const f of readdirSync(buildDir)) if (/^kestufight[.-]/.test(f) && !f.endsWith('.zip')) cpSync(join(buildDir, f), join(dir, f));
  appendFileSync(join(dir, 'kestufight.js'), `\n// ${name}\n`);
  const files = readdirSync(dir).filter((f) => f !== 'kestufight-sw.js' && f !== 'kestufight.webmanifest' && f !== 'kestufight.html');
  const r = spawnSync('python3', [offlineScript, 'stamp', dir, 'kestufight.html', ...files], { encoding: 'utf8' });
  if (r.status !== 0) throw new Error(`offline.py: ${r.stderr}`);
  if (change) change(dir);
  return dir;
}

async function offline(browser) {
  const { browserContextId } = await browser.send('Target.createBrowserContext');
  const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank', browserContextId });
  const page = await browser.attach(targetId, { metrics: kDesktop, name: 'offline' });
  await page.load(pageUrl);
  const ready = await until(async () => { const s = await workerState(page); return s.active === 'activated' && s.caches.length === 1 && s; }, 60);
  check(!!ready, `after one visit the page's files are kept for an offline start (${JSON.stringify(ready)})`);
  server.offline = true;
  const ms = await page.load(`${pageUrl}?autoplay=0`);
  const state = await workerState(page);
  await shot(page, 'web-offline.png');
  server.offline = false;
  check(ms !== null && state.controlled, `with the server gone the page starts (first frame ${ms} ms after navigation)`);

  // A new build: its worker installs beside the running page, takes over once
  // the page has its files, and its cache replaces the old one whole.
  const b = otherBuild('build-b');
  const c = otherBuild('build-c', (dir) => appendFileSync(join(dir, 'kestufight.data'), 'x'));
  try {
    const before = ready.caches[0];
    server.mount('/', b);
    await page.load(pageUrl);
    const took = await until(async () => {
      const s = await workerState(page);
      return s.active === 'activated' && !s.waiting && s.caches.length === 1 && s.caches[0] !== before && s;
    }, 60);
    await page.load(pageUrl);
    const js = await page.evaluate("fetch('kestufight.js').then((r) => r.text())");
    check(took && took.caches[0] !== before && js.includes('// build-b'),
      `a new build replaces the old one's cache (${before} -> ${took && took.caches[0]}) and the next start runs it`);
    // A build whose files are not those its worker lists is refused whole.
    server.mount('/', c);
    const end = await updateWorker(page);
    const after = await workerState(page);
    check(end === 'redundant' && took && after.caches.length === 1 && after.caches[0] === took.caches[0],
      `a build with a file that is not its own is refused, the cache kept (${end}, ${after.caches.join(' ')})`);
  } finally {
    server.mount('/', buildDir);
    rmSync(b, { recursive: true, force: true });
    rmSync(c, { recursive: true, force: true });
  }
  await browser.send('Target.disposeBrowserContext', { browserContextId });
}

// --- two tabs --------------------------------------------------------------------------

async function twoTabs(browser) {
  const { browserContextId } = await browser.send('Target.createBrowserContext');
  const tab = async (name) => {
    const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank', browserContextId });
    return browser.attach(targetId, { metrics: kDesktop, name });
  };
  const first = await tab('first tab');
  check((await first.load(`${pageUrl}?autoplay=0`)) !== null, 'the first tab starts the game');
  // Progress of the first tab: a setting the game writes.
  await first.evaluate('Module._kestu_page_fullscreen(1); Module.kestuPersisted()');
  const second = await tab('second tab');
  await browser.send('Target.activateTarget', { targetId: second.targetId });
  await second.load(`${pageUrl}?autoplay=0`, 1);
  await until(() => messageShown(second), 30);
  await sleep(kNoStartSeconds * 1000);
  const m = await messageShown(second);
  await shot(second, 'web-tab-second.png');
  check(m && m.title === (await pageText(second, 'otherTabTitle')) && !second.logged(/first frame at/),
    `the second tab says the game is open in another tab and does not start ("${m && m.title}")`);
  const button = await second.evaluate(`(() => { const r = document.querySelector('#message .actions button').getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 }; })()`);
  const started = second.waitConsole(/first frame at/, 60);
  await second.click(button.x, button.y);
  const tookOver = await started;
  const left = await until(() => messageShown(first), 10);
  check(tookOver !== null && left && left.title === (await pageText(first, 'takenTitle')),
    `"Play here" moves the game to the second tab, the first says so ("${left && left.title}")`);
  const kept = await savedText(second, 'UserDefault.cfg');
  check(kept !== null && /fullscreen\s*=\s*1/.test(kept), 'the second tab goes on with the first tab\'s progress');
  // The first tab writes nothing any more: its stale folder would undo the second's.
  await second.evaluate('Module._kestu_page_fullscreen(0); Module.kestuPersisted()');
  await first.evaluate('Module.kestuPersist(); Module.kestuPersisted()');
  await sleep(500);
  const stored = await storedText(second, 'UserDefault.cfg');
  check(stored && /fullscreen\s*=\s*0/.test(stored.text), 'the tab that gave the game up writes nothing over the other\'s save');

  // A tab that does not answer (hung: its page busy for longer than the
  // wait) has the game taken after a while. It wakes up saving, before it
  // has heard that the folder is gone: the token refuses that write.
  await browser.send('Target.activateTarget', { targetId: first.targetId });
  await until(() => second.evaluate('document.visibilityState === "hidden"'), 10);
  await second.evaluate('Module.kestuPersisted()');
  const hung = second.send('Runtime.evaluate', { expression: `{ const t = Date.now(); while (Date.now() - t < ${kHangSeconds * 1000}) {}
    Module._kestu_page_fullscreen(0); }` });
  const taken = first.waitConsole(/first frame at/, 60);
  const again = await first.evaluate(`(() => { const r = document.querySelector('#message .actions button').getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 }; })()`);
  await first.click(again.x, again.y);
  const t0 = Date.now();
  const back = await taken;
  const tookAfter = (Date.now() - t0) / 1000;
  if (back) await first.evaluate('Module._kestu_page_fullscreen(1); Module.kestuPersisted()');
  await hung;
  const lost = await until(() => messageShown(second), 10);
  await sleep(1000);
  check(back !== null && lost && lost.title === (await pageText(second, 'takenTitle')),
    `a tab that does not answer has the game taken after ${tookAfter.toFixed(1)} s and says so`);
  const last = await storedText(first, 'UserDefault.cfg');
  check(last && /fullscreen\s*=\s*1/.test(last.text),
    `the tab that woke up saving wrote nothing over the new owner's save (${second.logged(/belongs to another tab now/) ? 'its write refused by the token' : 'it knew it had lost the folder'})`);
  await browser.send('Target.disposeBrowserContext', { browserContextId });
}

// --- saves -------------------------------------------------------------------------------

async function saves(browser) {
  const { browserContextId } = await browser.send('Target.createBrowserContext');
  const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank', browserContextId });
  const page = await browser.attach(targetId, { metrics: kDesktop, name: 'saves' });
  await page.load(`${pageUrl}?autoplay=0`);
  await sleep(2000);  // the game's first save (a new player's) is written a second after the start
  await page.evaluate('Module.kestuPersisted()');
  const fresh = await storedText(page, 'KestuData.dat');
  check(fresh && fresh.valid, `a new player's save is kept in IndexedDB (${fresh && fresh.size} bytes)`);

  // A damaged entry: kept aside, a fresh save written, the player told once.
  await putStored(page, 'KestuData.dat', "({ timestamp: 'yesterday', mode: 33188, contents: 'not bytes' })");
  await page.load(`${pageUrl}?autoplay=0`);
  await sleep(2000);
  await page.evaluate('Module.kestuPersisted()');
  const aside = await keptAside(page);
  const rewritten = await storedText(page, 'KestuData.dat');
  const told = await noticeShown(page);
  await shot(page, 'web-save-damaged.png');
  check(aside && aside.length === 1 && aside[0].path.endsWith('/KestuData.dat') && rewritten && rewritten.valid && told,
    `a damaged IndexedDB entry is kept aside (${aside && aside.map((a) => a.reason).join(', ')}), a fresh save written, and said ("${told}")`);

  // A save file whose bytes are damaged: the game keeps it aside as on a desktop.
  await putStored(page, 'KestuData.dat', "({ timestamp: new Date(), mode: 33188, contents: new Uint8Array([1, 2, 3, 4, 5]) })");
  await page.load(`${pageUrl}?autoplay=0`);
  await sleep(2000);
  await page.evaluate('Module.kestuPersisted()');
  const bad = await storedText(page, 'KestuData.dat.bad');
  const told2 = await noticeShown(page);
  check(bad && bad.size === 5 && told2, `a damaged save file is kept aside as KestuData.dat.bad and said ("${told2}")`);

  // Site data cleared under the running page: the next save opens the store
  // again and writes the whole folder.
  await page.send('Storage.clearDataForOrigin', { origin: gameOrigin, storageTypes: 'indexeddb' });
  await sleep(500);
  await page.evaluate('Module._kestu_page_fullscreen(1); Module.kestuPersisted()');
  await until(async () => (await storedText(page, 'KestuData.dat')) !== null, 10);
  const restored = await storedText(page, 'KestuData.dat'), settings = await storedText(page, 'UserDefault.cfg');
  check(restored && restored.valid && settings && /fullscreen\s*=\s*1/.test(settings.text),
    'after the site data was cleared under the page, the next save writes the whole folder again');

  // A write that fails: said once, tried again, and it works once it can.
  await page.evaluate(`(() => { const real = IDBDatabase.prototype.transaction;
    window.kestuRealTransaction = real;
    IDBDatabase.prototype.transaction = function (s, mode) {
      if (mode === 'readwrite') throw new DOMException('storage is full', 'QuotaExceededError');
      return real.apply(this, arguments); }; })()`);
  await page.evaluate('Module._kestu_page_fullscreen(0); Module.kestuPersisted()');
  await page.evaluate('Module._kestu_page_fullscreen(1); Module.kestuPersisted()');
  const failed = await noticeShown(page);
  const toldTimes = page.console.filter((l) => /told the player: .*(could not be saved|无法|できません)/.test(l)).length;
  await shot(page, 'web-save-failed.png');
  await page.evaluate('IDBDatabase.prototype.transaction = window.kestuRealTransaction');
  // The page tries again by itself (after 2 s, then longer); the game's next
  // save tries at once.
  const works = page.waitConsole(/saving works again/, 30);
  await page.evaluate('Module.kestuPersist()');
  await works;
  const after = await storedText(page, 'UserDefault.cfg');
  check(failed && toldTimes === 1 && (await works) && after && /fullscreen\s*=\s*1/.test(after.text),
    `a save that cannot be written is said once ("${failed}") and written once it can be`);

  // Storage refused: the player is told, and the game still starts.
  const { identifier } = await page.send('Page.addScriptToEvaluateOnNewDocument', {
    source: "indexedDB.open = () => { throw new DOMException('refused', 'SecurityError'); };" });
  const ms = await page.load(`${pageUrl}?autoplay=0`);
  const refused = await noticeShown(page);
  await page.send('Page.removeScriptToEvaluateOnNewDocument', { identifier });
  check(ms !== null && refused && refused.includes('SecurityError'), `storage refused: the game starts and says so ("${refused}")`);
  await browser.send('Target.disposeBrowserContext', { browserContextId });
}

// --- inside a host's frame ----------------------------------------------------------------

async function inFrame(browser) {
  // The host page: taller than its window (keys would scroll it), the game
  // in a frame with no size until later, as a host that shows it on demand.
  server.page('/host.html', `<!doctype html><html><body style="margin:0;height:3000px">
    <iframe id="game" src="${pageUrl}?fight=1" allow="fullscreen" style="border:0;width:0;height:0"></iframe>
    <p>host page</p></body></html>`);
  const { browserContextId } = await browser.send('Target.createBrowserContext');
  const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank', browserContextId });
  const host = await browser.attach(targetId, { metrics: kDesktop, name: 'host', frames: true });
  const framed = host.nextFrame(30);
  await host.send('Page.navigate', { url: `${hostOrigin}/host.html` });
  const frame = await framed;
  check(frame !== null, 'the game\'s frame runs as a cross-site frame');
  if (!frame) return;
  const started = frame.waitConsole(/first frame at/, 60);
  await until(() => frame.evaluate('typeof Module._main === "function"'), 60);
  await sleep(kNoStartSeconds * 1000);
  const waited = !frame.logged(/first frame at/);
  await host.evaluate("(() => { const f = document.getElementById('game'); f.style.width = '800px'; f.style.height = '450px'; })()");
  const line = await started;
  check(waited && line !== null, `a frame with no size waits, and starts once sized (${line})`);
  await sleep(3000);
  await host.click(400, 225);
  const focused = await frame.evaluate('document.hasFocus()');
  const r = await keyboardWalks(host, null, { x: 0, y: 0, scale: 800 / kWindow.width }, host);
  for (const [key, code, kc] of [['ArrowDown', 'ArrowDown', 40], [' ', 'Space', 32], ['PageDown', 'PageDown', 34]])
    await host.pressKey(key, code, kc, key === ' ' ? ' ' : undefined);
  await sleep(300);
  const scrolled = await host.evaluate('window.scrollY');
  await shot(host, 'web-frame.png');
  check(focused && r.ok, `a click gives the frame the keys and they reach the game (knob change ${r.moved.toFixed(1)}, standing ${r.still.toFixed(1)})`);
  check(scrolled === 0, `the game's keys do not scroll the host page (scrolled ${scrolled} px)`);
  await browser.send('Target.disposeBrowserContext', { browserContextId });
}

// --- the host archive ------------------------------------------------------------------------

async function hostArchive(page) {
  const zip = join(buildDir, 'kestufight-web.zip');
  if (!existsSync(zip)) { check(false, 'scripts/web.sh --zip made kestufight-web.zip'); return; }
  const dir = mkdtempSync(join(tmpdir(), 'kestufight-zip-'));
  const r = spawnSync('python3', ['-c', 'import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); print("\\n".join(z.namelist())); z.extractall(sys.argv[2])', zip, dir], { encoding: 'utf8' });
  const names = r.stdout.trim().split('\n');
  check(r.status === 0 && names.includes('index.html') && names.every((n) => !n.includes('/')) && names.length < 1000,
    `the host archive holds index.html at its root, ${names.length} files in all`);
  server.mount('/games/kestu/', dir);
  const ms = await page.load(`${gameOrigin}/games/kestu/`);
  check(ms !== null, `the host archive starts from a folder of its own (first frame ${ms} ms after navigation)`);
  rmSync(dir, { recursive: true, force: true });
}

// --- the run -------------------------------------------------------------------------------

const groups = {
  desktop: async (page) => {
    await matchesDesktop(page);
    if (await playToWin(page)) await reloadKeepsSave(page);
    await touchStart(page);
    await letterBox(page);
    await keysWork(page);
    await gamepadStarts(page);
    await clickStaysWindowed(page);
    await badAddresses(page);
  },
  loading: (page, browser) => loadingBar(browser),
  phone: (page, browser) => phone(browser),
  frames: (page, browser) => phoneFrames(browser),
  offline: (page, browser) => offline(browser),
  tabs: (page, browser) => twoTabs(browser),
  saves: (page, browser) => saves(browser),
  frame: (page, browser) => inFrame(browser),
  archive: (page) => hostArchive(page),
};
const only = process.env.KESTU_WEB_ONLY ? process.env.KESTU_WEB_ONLY.split(',') : Object.keys(groups);

const profile = mkdtempSync(join(tmpdir(), 'kestufight-web-'));
const { proc, endpoint } = launchChromium(profile, kWindow);
let code = 1;
try {
  const browser = await Browser.connect(await endpoint);
  const targets = await browser.send('Target.getTargets');
  const page = await browser.attach(targets.targetInfos.find((t) => t.type === 'page').targetId, { metrics: kDesktop });
  note(`WebGL: ${await page.evaluate(`(() => { const g = document.createElement('canvas').getContext('webgl');
    return g ? g.getParameter(g.VERSION) : 'none'; })()`)}`);
  for (const name of only) {
    if (!groups[name]) throw new Error(`no check group ${name}`);
    const t0 = Date.now();
    await groups[name](page, browser);
    note(`(${name}: ${((Date.now() - t0) / 1000).toFixed(0)} s)`);
  }
  code = failures.length ? 1 : 0;
} catch (e) {
  console.error(`driver: ${e.stack || e}`);
} finally {
  proc.kill();
  server.close();
  await sleep(500);
  rmSync(profile, { recursive: true, force: true });
}
console.log(failures.length ? `${failures.length} check(s) failed` : code ? 'the driver stopped' : 'all checks passed');
process.exit(code);
