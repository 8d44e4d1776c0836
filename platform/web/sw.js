// Keeps the game playable offline once it has loaded: every file of the page is answered from the
// network when there is one (and kept), else from what was kept.
const CACHE = 'vulknogg-v1';
const FILES = ['vulknogg.html', 'vulknogg.js', 'vulknogg.wasm', 'vulknogg.data', 'DejaVuSans-Bold.ttf', 'icon.svg',
               'manifest.webmanifest'];

self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});
self.addEventListener('activate', (e) => { e.waitUntil(self.clients.claim()); });
// The score server's answers are never kept: an old board or health answer would pass for the network.
self.addEventListener('fetch', (e) => {
  const url = new URL(e.request.url);
  if (e.request.method !== 'GET' || url.origin !== self.location.origin) return;
  if (url.pathname.indexOf('/api/') >= 0 || url.pathname.endsWith('/healthz')) return;
  e.respondWith(fetch(e.request).then((r) => {
    if (r.ok) {
      const copy = r.clone();
      caches.open(CACHE).then((c) => c.put(e.request, copy));
    }
    return r;
  }).catch(() => caches.match(e.request, { ignoreSearch: true })));
});
