// A small static web server on the loopback for the checks: folders
// mounted at address prefixes, every answer marked for revalidation (so an
// offline start can only come from the page's service worker, never from
// the HTTP cache), a switch that makes it refuse every request, as a
// network that is gone, and one that sends files of some names slowly, as a
// phone's network.
import { createServer } from 'node:http';
import { createReadStream, readFileSync, statSync } from 'node:fs';
import { extname, join, normalize, sep } from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
};

export class StaticServer {
  constructor() {
    this.mounts = [];   // [{ prefix, dir }], longest prefix first
    this.pages = {};    // address -> html text served as it is
    this.offline = false;
    this.slow = null;   // { match: RegExp, bytesPerSecond }
    this.requests = [];
    this.server = createServer((req, res) => this.answer(req, res));
  }

  mount(prefix, dir) {
    this.mounts = this.mounts.filter((m) => m.prefix !== prefix);
    this.mounts.push({ prefix, dir });
    this.mounts.sort((a, b) => b.prefix.length - a.prefix.length);
  }

  page(path, html) { this.pages[path] = html; }

  listen() {
    return new Promise((resolve) => this.server.listen(0, '127.0.0.1', () => resolve(this.server.address().port)));
  }

  close() { this.server.closeAllConnections?.(); this.server.close(); }

  answer(req, res) {
    if (this.offline) { req.socket.destroy(); return; }
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    this.requests.push(path);
    const headers = { 'Cache-Control': 'no-cache' };
    if (this.pages[path] !== undefined) {
      res.writeHead(200, { ...headers, 'Content-Type': kTypes['.html'] });
      return res.end(this.pages[path]);
    }
    const m = this.mounts.find((x) => path.startsWith(x.prefix));
    let file = m && normalize(join(m.dir, path.slice(m.prefix.length)));
    if (file && path.endsWith('/')) file = join(file, 'index.html');
    let st = null;
    try { st = file && (file + sep).startsWith(normalize(m.dir + sep)) && statSync(file); } catch (e) { st = null; }
    if (!st || !st.isFile()) {
      res.writeHead(404, headers);
      return res.end('not found');
    }
    res.writeHead(200, { ...headers, 'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
      'Content-Length': st.size, 'Last-Modified': st.mtime.toUTCString() });
    if (this.slow && this.slow.match.test(path)) return this.trickle(res, readFileSync(file));
    createReadStream(file).pipe(res);
  }

  trickle(res, bytes) {
    const chunk = 64 * 1024, gap = 1000 * chunk / this.slow.bytesPerSecond;
    let at = 0;
    const next = () => {
      if (res.destroyed) return;
      res.write(bytes.subarray(at, at + chunk));
      at += chunk;
      if (at < bytes.length) setTimeout(next, gap); else res.end();
    };
    next();
  }
}
