// The service worker: keeps one version of the site, so the game starts with no network after
// its first visit. tools/web/site.mjs fills in the version and its files. A new version is
// fetched whole while the old one plays on, and serves from the next start.
'use strict';
const VERSION = 'pucco-@VERSION@';
const FILES = @FILES@;

self.addEventListener('install', event => {
  // The page registers this worker once its own downloads are done, so these are answered by
  // the browser's cache, revalidated, rather than downloaded again.
  event.waitUntil(caches.open(VERSION).then(cache => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(names => Promise.all(names.filter(n => n.startsWith('pucco-') && n !== VERSION).map(n => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET') return;
  // Any address of the page itself (its query is the game's command line) is the one page.
  const page = request.mode === 'navigate';
  event.respondWith(caches.open(VERSION)
    .then(cache => cache.match(page ? './' : request, { ignoreSearch: page }))
    .then(kept => kept || fetch(request)));
});
