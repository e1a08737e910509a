// The game's files for a start without a network. Each request goes to the network first, so
// a new build is always taken when the server answers; what it answers is kept, and served
// when it does not.
const CacheName = 'ropeline';

// The page's own downloads came before this worker was there to see them: fetched again at
// install (from the browser's cache where it can), so that the first visit is enough.
const GameFiles = ['./', 'index.html', 'ropeline.js', 'ropeline.wasm', 'ropeline.data', 'manifest.webmanifest',
                   'icon.svg', 'icon-192.png', 'icon-512.png', 'icon-maskable-512.png'];

self.addEventListener('install', (event) => {
  self.skipWaiting();
  event.waitUntil(caches.open(CacheName).then((cache) => cache.addAll(GameFiles)));
});
self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin)
    return;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      event.waitUntil(caches.open(CacheName).then((cache) => cache.put(request, copy)));
    }
    return response;
  }, () => caches.match(request, {ignoreSearch: true}).then((cached) => cached || Response.error())));
});
