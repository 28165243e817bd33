// Plays the browser build in headless Chromium over the DevTools protocol
// and checks it as a player would see it:
//   1. the built-in player from launch through the menus to a win of level 1
//      (?autoplay&seed=1), the end line read from the console, a screenshot
//      of the fight and the frame rate in it;
//   2. a reload on the same browser profile: the built-in player now picks
//      level 2, so the save of the win was kept (IndexedDB);
//   3. a plain launch: a screenshot of the main menu, then a touch on its
//      start button, which must change the screen to the level list and
//      start the sound; a window of another shape letter-boxes the canvas,
//      drawn at its new size;
//   4. a fight started from the address (?fight=1): a held key works the
//      on-screen joystick, whose knob leaves its place while the key is down;
//   5. a browser gamepad (a fake navigator.getGamepads()): its A on the main
//      menu opens the level list;
// and first, that the page's frames of the main menu and of a fight are the
// desktop program's headless frames of the same runs.
//
//   NODE_PATH=/usr/share/nodejs node tests/web/driver.mjs URL OUTDIR DESKTOP_PROGRAM
//
// URL is the served kestufight.html; DESKTOP_PROGRAM a native build's
// kestufight; screenshots go to OUTDIR. Exits 0 when
// every check passed, 1 otherwise. Needs Node 18 or newer and Debian's
// chromium; the WebSocket comes from Node itself where it has one (20 with
// --experimental-websocket, 22), otherwise from Debian's node-ws.
import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync, mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { inflateSync } from 'node:zlib';
import { createRequire } from 'node:module';

const WebSocket = globalThis.WebSocket ?? createRequire(import.meta.url)('ws');

const [pageUrl, outDir, desktopProgram] = process.argv.slice(2);
if (!pageUrl || !outDir || !desktopProgram) {
  console.error('usage: driver.mjs URL OUTDIR DESKTOP_PROGRAM');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

const kWindow = { width: 1136, height: 640 };
const kWinSeconds = 240;       // launch to the end of level 1, on a slow software renderer
const kMenuSeconds = 10;       // first frame to a settled main menu (logo, loading picture, fade-ins)
const kFightShotSeconds = 8;   // into the fight before its screenshot
const kFpsSeconds = 5;         // frames counted in the fight
const kStartButtonY = 100;     // the main menu's start button, design units above the bottom
const kDesignHeight = 640;
const kMinScreenChange = 8;    // mean colour change (0-255) that counts as a new screen
const kWalkSeconds = 1.5;      // a key held, and the same time standing still
const kKnob = { x: 155, y: 540, r: 30 };  // the joystick knob at rest, pixels of a 1136x640 window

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

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const failures = [];
const check = (ok, what) => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
};

// --- Chromium and the protocol ------------------------------------------------

function launchChromium(profile) {
  const args = [
    '--headless', '--disable-gpu', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', `--user-data-dir=${profile}`,
    '--remote-debugging-port=0', `--window-size=${kWindow.width},${kWindow.height}`, 'about:blank',
  ];
  // Chromium's sandbox refuses to run as root; anyone else keeps it.
  if (process.getuid() === 0) args.unshift('--no-sandbox');
  const proc = spawn('chromium', args, { stdio: ['ignore', 'ignore', 'pipe'] });
  const endpoint = new Promise((resolve, reject) => {
    let text = '';
    proc.stderr.on('data', (d) => {
      text += d;
      const m = text.match(/DevTools listening on (ws:\/\/\S+)/);
      if (m) resolve(m[1]);
    });
    proc.on('exit', (code) => reject(new Error(`chromium exited (${code}): ${text.slice(-400)}`)));
    setTimeout(() => reject(new Error('chromium did not start')), 30000);
  });
  return { proc, endpoint };
}

class Page {
  constructor(ws) {
    this.ws = ws;
    this.next = 1;
    this.pending = new Map();
    this.console = [];
    this.waiters = [];
    ws.onmessage = (e) => this.receive(JSON.parse(e.data));
  }

  static async open(browserWs) {
    const base = browserWs.replace(/^ws:\/\/([^/]+)\/.*$/, 'http://$1');
    const targets = await (await fetch(`${base}/json/list`)).json();
    const target = targets.find((t) => t.type === 'page');
    const ws = new WebSocket(target.webSocketDebuggerUrl);
    await new Promise((resolve, reject) => { ws.onopen = resolve; ws.onerror = reject; });
    const page = new Page(ws);
    await page.send('Runtime.enable');
    await page.send('Page.enable');
    await page.send('Log.enable');
    await page.send('Emulation.setDeviceMetricsOverride',
      { width: kWindow.width, height: kWindow.height, deviceScaleFactor: 1, mobile: false });
    return page;
  }

  receive(msg) {
    if (msg.id && this.pending.has(msg.id)) {
      const { resolve, reject } = this.pending.get(msg.id);
      this.pending.delete(msg.id);
      if (msg.error) reject(new Error(`${msg.error.message}`));
      else resolve(msg.result);
    } else if (msg.method === 'Runtime.consoleAPICalled') {
      const line = msg.params.args.map((a) => a.value ?? a.description ?? '').join(' ');
      this.console.push(line);
      if (process.env.KESTU_WEB_VERBOSE) console.log(`  console: ${line}`);
      this.waiters = this.waiters.filter((w) => !(w.re.test(line) && (w.resolve(line), true)));
    } else if (msg.method === 'Log.entryAdded') {
      // The browser's own warnings (WebGL errors above all).
      const line = `browser ${msg.params.entry.level}: ${msg.params.entry.text}`;
      this.console.push(line);
      if (process.env.KESTU_WEB_VERBOSE) console.log(`  ${line}`);
    } else if (msg.method === 'Runtime.exceptionThrown') {
      const line = `uncaught: ${msg.params.exceptionDetails.exception?.description ?? msg.params.exceptionDetails.text}`;
      this.console.push(line);
      console.log(`  ${line}`);
    }
  }

  send(method, params = {}) {
    const id = this.next++;
    this.ws.send(JSON.stringify({ id, method, params }));
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject }));
  }

  async evaluate(expr) {
    const r = await this.send('Runtime.evaluate', { expression: expr, returnByValue: true, awaitPromise: true });
    return r.result.value;
  }

  // The first console line from now on matching re, or null after seconds.
  waitConsole(re, seconds) {
    return new Promise((resolve) => {
      const w = { re, resolve };
      this.waiters.push(w);
      setTimeout(() => { this.waiters = this.waiters.filter((x) => x !== w); resolve(null); }, seconds * 1000);
    });
  }

  async load(url) {
    this.console = [];
    const firstFrame = this.waitConsole(/^kestufight: first frame at /, 60);
    const t0 = Date.now();
    await this.send('Page.navigate', { url });
    const line = await firstFrame;
    return line ? Date.now() - t0 : null;
  }

  async screenshot(name) {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    const bytes = Buffer.from(data, 'base64');
    writeFileSync(join(outDir, name), bytes);
    return decodePng(bytes);
  }

  // requestAnimationFrame callbacks a second: the game's frame rate, since
  // its main loop runs in them.
  fps(seconds) {
    return this.evaluate(`new Promise((done) => {
      let n = 0; const t0 = performance.now();
      const tick = () => { n++; if (performance.now() - t0 < ${seconds * 1000}) requestAnimationFrame(tick);
                           else done(n * 1000 / (performance.now() - t0)); };
      requestAnimationFrame(tick); })`);
  }

  // Holds a key for seconds; the screenshot `name` is taken while it is down.
  async holdKey(key, code, keyCode, seconds, name) {
    const k = { key, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode };
    await this.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...k });
    await sleep(seconds * 1000);
    const shot = await this.screenshot(name);
    await this.send('Input.dispatchKeyEvent', { type: 'keyUp', ...k });
    return shot;
  }

  async touch(x, y) {
    const point = [{ x, y, radiusX: 4, radiusY: 4, force: 1, id: 1 }];
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
    await sleep(120);
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
}

// --- Pictures -----------------------------------------------------------------

// 8-bit RGB or RGBA, not interlaced (what Chromium writes): width, height
// and RGBA rows.
function decodePng(buf) {
  let pos = 8, width = 0, height = 0, type = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), kind = buf.toString('latin1', pos + 4, pos + 8);
    const body = buf.subarray(pos + 8, pos + 8 + len);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0); height = body.readUInt32BE(4); type = body[9];
      if (body[8] !== 8 || (type !== 2 && type !== 6) || body[12] !== 0) throw new Error('unexpected PNG format');
    } else if (kind === 'IDAT') idat.push(body);
    pos += 12 + len;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const bpp = type === 6 ? 4 : 3, stride = width * bpp;
  const rgba = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const f = raw[y * (stride + 1)], line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= bpp ? line[i - bpp] : 0, b = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const pred = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][f];
      line[i] = (line[i] + pred) & 255;
    }
    for (let x = 0; x < width; x++)
      for (let k = 0; k < 4; k++) rgba[(y * width + x) * 4 + k] = k < bpp ? line[x * bpp + k] : 255;
    prev = line;
  }
  return { width, height, rgba };
}

// Mean colour difference of two same-sized pictures, 0 to 255.
function difference(a, b) {
  let sum = 0;
  for (let i = 0; i < a.rgba.length; i += 4)
    for (let k = 0; k < 3; k++) sum += Math.abs(a.rgba[i + k] - b.rgba[i + k]);
  return sum / (a.width * a.height * 3);
}

// The same within a square of half-side r around (cx, cy).
function regionDifference(a, b, cx, cy, r) {
  let sum = 0, n = 0;
  for (let y = cy - r; y <= cy + r; y++)
    for (let x = cx - r; x <= cx + r; x++, n++)
      for (let k = 0; k < 3; k++) sum += Math.abs(a.rgba[(y * a.width + x) * 4 + k] - b.rgba[(y * b.width + x) * 4 + k]);
  return sum / (n * 3);
}

// The share of pixels whose largest channel difference exceeds `limit`.
function shareOff(a, b, limit) {
  let n = 0;
  for (let i = 0; i < a.rgba.length; i += 4) {
    const d = Math.max(Math.abs(a.rgba[i] - b.rgba[i]), Math.abs(a.rgba[i + 1] - b.rgba[i + 1]),
      Math.abs(a.rgba[i + 2] - b.rgba[i + 2]));
    if (d > limit) n++;
  }
  return n / (a.width * a.height);
}

// Distinct colours, coarsely: a blank or single-colour page has one or two.
function colourCount(img) {
  const seen = new Set();
  for (let i = 0; i < img.rgba.length; i += 4 * 7)
    seen.add(((img.rgba[i] >> 4) << 8) | ((img.rgba[i + 1] >> 4) << 4) | (img.rgba[i + 2] >> 4));
  return seen.size;
}

// --- The checks ---------------------------------------------------------------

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
    console.log(`     ${desktopProgram} ${args.join(' ')}: exit ${r.status}\n${r.stderr}`);
    return null;
  }
  return decodePng(readFileSync(file));
}

// The same runs in the page.
async function matchesDesktop(page) {
  for (const { name, options } of kDesktopFrames) {
    const want = desktopFrame(name, options);
    check(want !== null, `the desktop program draws its ${name} frame`);
    if (!want) continue;
    const query = Object.entries({ headless: true, ...options })
      .map(([k, v]) => (v === true ? k : `${k}=${v}`)).join('&');
    // Each run starts without a save, as the desktop's does: a save read at
    // start draws other random numbers than a fresh one.
    await page.send('Storage.clearDataForOrigin', { origin: new URL(pageUrl).origin, storageTypes: 'indexeddb' });
    const ended = page.waitConsole(/the run ended with code/, kRunSeconds);
    const ms = await page.load(`${pageUrl}?${query}`);
    const end = ms !== null ? await ended : null;
    check(end !== null, `the page runs ?${query} to its end ("${end}")`);
    if (end === null) continue;
    const got = await page.screenshot(`web-${name}-frame.png`);
    const mean = difference(want, got), off = shareOff(want, got, kPixelOff);
    check(mean <= kMaxMeanDifference && off <= kMaxPixelsOff,
      `the page's ${name} frame is the desktop's (mean difference ${mean.toFixed(2)} <= ${kMaxMeanDifference}, ` +
      `${(off * 100).toFixed(3)}% of pixels off by more than ${kPixelOff} <= ${kMaxPixelsOff * 100}%)`);
  }
}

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
  const shot = await page.screenshot('web-fight.png');
  check(colourCount(shot) > 20, `the fight is drawn (${colourCount(shot)} colours in web-fight.png)`);
  const fps = await page.fps(kFpsSeconds);
  console.log(`     fight frame rate: ${fps.toFixed(1)} fps`);
  const saved = page.waitConsole(/saved files kept in the browser/, kWinSeconds);
  const line = await end;
  check(line !== null && /^level 1: won in \d+:\d\d\.\d\d, KO (\d+)\/\1$/.test(line), `level 1 is won: "${line}"`);
  check((await saved) !== null, 'the save is written through to IndexedDB');
  if (line !== null) await leftEndScreen(page);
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
    `after a reload the built-in player goes on with level 2 (the save kept): "${line}"`);
}

async function touchStart(page) {
  const ms = await page.load(pageUrl);
  check(ms !== null, `the plain page starts (first frame ${ms} ms after navigation)`);
  await sleep(kMenuSeconds * 1000);
  const menu = await page.screenshot('web-menu.png');
  check(colourCount(menu) > 20, `the main menu is drawn (${colourCount(menu)} colours in web-menu.png)`);
  const rect = await page.evaluate(`(() => { const r = Module.canvas.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height }; })()`);
  check(rect.width > 0 && Math.abs(rect.width / rect.height - kWindow.width / kWindow.height) < 0.02,
    `the canvas fills the window (${rect.width}x${rect.height} at ${rect.left},${rect.top})`);
  const soundState = 'Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"';
  const before = await page.evaluate(soundState);
  const x = rect.left + rect.width / 2, y = rect.top + rect.height * (1 - kStartButtonY / kDesignHeight);
  await page.touch(x, y);
  await sleep(3000);
  const after = await page.screenshot('web-after-touch.png');
  const change = difference(menu, after);
  check(change > kMinScreenChange, `a touch on start changes the screen (mean change ${change.toFixed(1)})`);
  const now = await page.evaluate(soundState);
  check(now === 'running', `the sound runs after the first touch (before: ${before}, after: ${now})`);
}

// A square window: the canvas keeps its shape, centred, bars above and below.
async function letterBox(page) {
  const side = 800;
  await page.send('Emulation.setDeviceMetricsOverride', { width: side, height: side, deviceScaleFactor: 1, mobile: false });
  await sleep(1000);
  const r = await page.evaluate(`(() => { const r = Module.canvas.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height,
             pixels: [Module.canvas.width, Module.canvas.height] }; })()`);
  const wantH = side * kWindow.height / kWindow.width;
  check(Math.abs(r.width - side) <= 1 && Math.abs(r.height - wantH) <= 1 && Math.abs(r.top - (side - wantH) / 2) <= 1,
    `a square window letter-boxes the canvas (${r.width}x${r.height} at ${r.left},${r.top})`);
  check(r.pixels[0] === Math.floor(r.width) && r.pixels[1] === Math.floor(r.height),
    `the resized canvas draws at its real size (${r.pixels.join('x')} pixels for ${r.width}x${r.height})`);
  const shot = await page.screenshot('web-letterbox.png');
  check(colourCount(shot) > 20, `the resized canvas is drawn (${colourCount(shot)} colours in web-letterbox.png)`);
}

async function keyboardWalks(page) {
  await page.send('Emulation.setDeviceMetricsOverride',
    { width: kWindow.width, height: kWindow.height, deviceScaleFactor: 1, mobile: false });
  const ms = await page.load(`${pageUrl}?fight=1`);
  check(ms !== null, 'a fight starts from the address');
  await sleep(3000);
  const a = await page.screenshot('web-key-idle.png');
  await sleep(kWalkSeconds * 1000);
  const b = await page.screenshot('web-key-idle2.png');
  const held = await page.holdKey('d', 'KeyD', 68, kWalkSeconds, 'web-key-held.png');
  const still = regionDifference(a, b, kKnob.x, kKnob.y, kKnob.r);
  const moved = regionDifference(b, held, kKnob.x, kKnob.y, kKnob.r);
  check(moved > 2 * still + kMinScreenChange,
    `a held D moves the joystick knob (change ${moved.toFixed(1)}, standing ${still.toFixed(1)})`);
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
  const menu = await page.screenshot('web-pad-menu.png');
  for (let i = 0; i < 2; i++) {
    await page.evaluate(`kestuFakePad(${kPadA}, true)`);
    await sleep(300);
    await page.evaluate(`kestuFakePad(${kPadA}, false)`);
    await sleep(700);
  }
  await sleep(2000);
  const after = await page.screenshot('web-pad-after.png');
  const change = difference(menu, after);
  check(change > kMinScreenChange, `the gamepad's A on start changes the screen (mean change ${change.toFixed(1)})`);
  await page.send('Page.removeScriptToEvaluateOnNewDocument', { identifier });
}

const profile = mkdtempSync(join(tmpdir(), 'kestufight-web-'));
const { proc, endpoint } = launchChromium(profile);
let code = 1;
try {
  const page = await Page.open(await endpoint);
  const gl = await page.evaluate(`(() => { const g = document.createElement('canvas').getContext('webgl');
    return g ? g.getParameter(g.VERSION) : 'none'; })()`);
  console.log(`     WebGL: ${gl}`);
  await matchesDesktop(page);
  if (await playToWin(page)) await reloadKeepsSave(page);
  await touchStart(page);
  await letterBox(page);
  await keyboardWalks(page);
  await gamepadStarts(page);
  code = failures.length ? 1 : 0;
} catch (e) {
  console.error(`driver: ${e.stack || e}`);
} finally {
  proc.kill();
  await sleep(500);
  rmSync(profile, { recursive: true, force: true });
}
console.log(failures.length ? `${failures.length} check(s) failed` : 'all checks passed');
process.exit(code);
