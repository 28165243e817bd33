// The page's service worker: after one visit the game starts offline.
// The build stamps this file (offline.py) with its id and every file of
// the page with its SHA-256, so a new build is a new worker with a cache of
// its own ("kestufight-<id>"). A cache is complete and of one build or it
// is not used: the install fetches every file, checks each against its
// digest (fetching past the HTTP cache once when a stale copy came back)
// and fails, keeping the old worker and cache, on any difference. The new
// worker takes over when no page of the old one is open, or when such a
// page says it has all its files (pre.js); it then deletes every other
// build's cache.
'use strict';
const BUILD = '@BUILD@';
// Every file of the page, [{ path, sha256 }], paths relative to this file;
// PAGE, the page itself, is also served for the folder's own address.
const FILES = @FILES@;
const PAGE = '@PAGE@';
const CACHE = 'kestufight-' + BUILD;
const scope = new URL('./', self.location).href;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

async function fetchChecked(file) {
  const url = new URL(file.path, scope).href;
  for (const mode of ['default', 'reload']) {
    const response = await fetch(url, { cache: mode });
    if (!response.ok) throw new Error(`${file.path}: HTTP ${response.status}`);
    const body = await response.clone().arrayBuffer();
    if (hex(await crypto.subtle.digest('SHA-256', body)) === file.sha256) return [url, response];
  }
  throw new Error(`${file.path} is not this build's (${BUILD})`);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const fetched = await Promise.all(FILES.map(fetchChecked));
    const cache = await caches.open(CACHE);
    await Promise.all(fetched.map(([url, response]) => cache.put(url, response)));
  })().catch(async (e) => {
    await caches.delete(CACHE);
    throw e;
  }));
});

self.addEventListener('message', (event) => {
  if (event.data && event.data.type === 'activate') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('kestufight-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  url.search = '';
  url.hash = '';
  let key = url.href;
  if (request.mode === 'navigate' && key === scope) key = new URL(PAGE, scope).href;
  if (!FILES.some((f) => new URL(f.path, scope).href === key)) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const hit = await cache.match(key);
    return hit || fetch(request);
  })());
});
