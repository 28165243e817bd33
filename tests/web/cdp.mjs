// Headless Chromium driven over the DevTools protocol: one connection to the
// browser, a session per tab (and per cross-site frame inside it, which runs
// in a process of its own), each with its console lines.
import { spawn } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { createRequire } from 'node:module';
import { decodePng } from './pictures.mjs';

const WebSocket = globalThis.WebSocket ?? createRequire(import.meta.url)('ws');
export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Chromium's sandbox refuses to run as root; anyone else keeps it. The
// flags keep a headless browser off the network it must not reach here.
export function launchChromium(profile, size) {
  const args = [
    '--headless', '--disable-gpu', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', `--user-data-dir=${profile}`,
    '--remote-debugging-port=0', `--window-size=${size.width},${size.height}`, 'about:blank',
  ];
  if (process.getuid() === 0) args.unshift('--no-sandbox');
  const proc = spawn(process.env.KESTU_CHROMIUM || 'chromium', args, { stdio: ['ignore', 'ignore', 'pipe'] });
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

export class Browser {
  constructor(ws) {
    this.ws = ws;
    this.next = 1;
    this.pending = new Map();
    this.sessions = new Map();  // sessionId -> Session
    ws.onmessage = (e) => this.receive(JSON.parse(e.data));
  }

  static async connect(endpoint) {
    const ws = new WebSocket(endpoint);
    await new Promise((resolve, reject) => { ws.onopen = resolve; ws.onerror = reject; });
    return new Browser(ws);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.next++;
    this.ws.send(JSON.stringify({ id, method, params, ...(sessionId ? { sessionId } : {}) }));
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject, method }));
  }

  receive(msg) {
    if (msg.id && this.pending.has(msg.id)) {
      const { resolve, reject, method } = this.pending.get(msg.id);
      this.pending.delete(msg.id);
      if (msg.error) reject(new Error(`${method}: ${msg.error.message}`));
      else resolve(msg.result);
      return;
    }
    const session = this.sessions.get(msg.sessionId);
    if (session) session.event(msg.method, msg.params);
  }

  // A new tab, with its session ready.
  async newTab(options) {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    return this.attach(targetId, options);
  }

  async attach(targetId, options = {}) {
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const s = new Session(this, sessionId, targetId, options.name ?? 'page');
    this.sessions.set(sessionId, s);
    await s.enable(options);
    return s;
  }

  async closeTab(session) {
    await this.send('Target.closeTarget', { targetId: session.targetId });
    this.sessions.delete(session.id);
  }
}

export class Session {
  constructor(browser, id, targetId, name) {
    this.browser = browser;
    this.id = id;
    this.targetId = targetId;
    this.name = name;
    this.console = [];
    this.waiters = [];
    this.frames = [];  // sessions of cross-site frames attached to this one
    this.frameWaiters = [];
  }

  async enable({ metrics, frames } = {}) {
    await this.send('Runtime.enable');
    await this.send('Page.enable').catch(() => {});  // frames have no Page domain of their own
    await this.send('Log.enable');
    if (metrics) await this.send('Emulation.setDeviceMetricsOverride', metrics);
    // Cross-site frames run in a process of their own: sessions of their own.
    if (frames) await this.send('Target.setAutoAttach', { autoAttach: true, waitForDebuggerOnStart: false, flatten: true });
  }

  send(method, params = {}) { return this.browser.send(method, params, this.id); }

  event(method, params) {
    if (method === 'Runtime.consoleAPICalled') {
      this.line(params.args.map((a) => a.value ?? a.description ?? '').join(' '), params.timestamp);
    } else if (method === 'Log.entryAdded') {
      this.line(`browser ${params.entry.level}: ${params.entry.text}`);  // WebGL errors above all
    } else if (method === 'Runtime.exceptionThrown') {
      const line = `uncaught: ${params.exceptionDetails.exception?.description ?? params.exceptionDetails.text}`;
      this.line(line);
      console.log(`  ${this.name}: ${line}`);
    } else if (method === 'Target.attachedToTarget' && params.targetInfo.type === 'iframe') {
      const s = new Session(this.browser, params.sessionId, params.targetInfo.targetId, `${this.name} frame`);
      this.browser.sessions.set(params.sessionId, s);
      this.frames.push(s);
      s.enable().then(() => this.frameWaiters.splice(0).forEach((w) => w(s)));
    }
  }

  line(text, at = Date.now()) {
    this.console.push(text);
    if (process.env.KESTU_WEB_VERBOSE) console.log(`  ${new Date(at).toISOString().slice(11, 23)} ${this.name}: ${text}`);
    this.waiters = this.waiters.filter((w) => !(w.re.test(text) && (w.resolve(text), true)));
  }

  // The next cross-site frame attached to this page.
  nextFrame(seconds) {
    return new Promise((resolve) => {
      this.frameWaiters.push(resolve);
      setTimeout(() => resolve(null), seconds * 1000);
    });
  }

  async evaluate(expr) {
    const r = await this.send('Runtime.evaluate', { expression: expr, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(`${expr.slice(0, 80)}: ${r.exceptionDetails.exception?.description ?? r.exceptionDetails.text}`);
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

  // Whether a line matching re was logged since the last load.
  logged(re) { return this.console.some((l) => re.test(l)); }

  // Navigates; the milliseconds to the game's first frame, or null.
  async load(url, seconds = 60) {
    this.console = [];
    const firstFrame = this.waitConsole(/^kestufight: first frame at /, seconds);
    const t0 = Date.now();
    await this.send('Page.navigate', { url });
    const line = await firstFrame;
    return line ? Date.now() - t0 : null;
  }

  async screenshot(dir, name) {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    const bytes = Buffer.from(data, 'base64');
    writeFileSync(join(dir, name), bytes);
    return decodePng(bytes);
  }

  // The intervals between animation frames over some seconds (the game's
  // main loop runs in them), in milliseconds.
  frameIntervals(seconds) {
    return this.evaluate(`new Promise((done) => {
      const gaps = []; let last = 0; const t0 = performance.now();
      const tick = (t) => { if (last) gaps.push(t - last); last = t;
                            if (t - t0 < ${seconds * 1000}) requestAnimationFrame(tick); else done(gaps); };
      requestAnimationFrame(tick); })`);
  }

  async fps(seconds) {
    const gaps = await this.frameIntervals(seconds);
    return gaps.length * 1000 / gaps.reduce((a, b) => a + b, 0);
  }

  // Holds a key for seconds; the screenshot is taken while it is down.
  async holdKey(key, code, keyCode, seconds, shoot) {
    const k = { key, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode };
    await this.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...k });
    await sleep(seconds * 1000);
    const shot = await shoot();
    await this.send('Input.dispatchKeyEvent', { type: 'keyUp', ...k });
    return shot;
  }

  async pressKey(key, code, keyCode, text) {
    const k = { key, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode };
    await this.send('Input.dispatchKeyEvent', { type: text ? 'keyDown' : 'rawKeyDown', ...k, ...(text ? { text } : {}) });
    await this.send('Input.dispatchKeyEvent', { type: 'keyUp', ...k });
  }

  async touch(x, y) {
    const point = [{ x, y, radiusX: 4, radiusY: 4, force: 1, id: 1 }];
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
    await sleep(120);
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  async click(x, y) {
    const at = { x, y, button: 'left', clickCount: 1 };
    await this.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y });
    await this.send('Input.dispatchMouseEvent', { type: 'mousePressed', ...at });
    await sleep(60);
    await this.send('Input.dispatchMouseEvent', { type: 'mouseReleased', ...at });
  }
}
