// The service worker: keeps the site on the phone, so the game starts with no network once its
// first screen has arrived, and each visit adds what it downloaded. tools/web/site.mjs fills in
// the version and its files. Files named by their content are kept once for every version that
// lists them; the few small files that list them (the page, the packs' index, the manifest, the
// icons) are kept per version, so a start always sees one version whole. A new version is taken
// in the background, with the first screen of every language played here, and serves from the
// next start.
'use strict';
const VERSION = '@VERSION@';
// Small files, revalidated by name: the page ('./') first.
const SHELL = @SHELL@;
// Files named by their content: the program, then each language's first screen and later packs.
const PROGRAM = @PROGRAM@;
const STARTS = @STARTS@;
const FILES = new Set(@FILES@);

const SHELL_CACHE = 'pucco-shell-' + VERSION;
const FILE_CACHE = 'pucco-files';
const path = request => new URL(request.url).pathname.slice(new URL(self.registration.scope).pathname.length);

// Fetches what the cache lacks; a file the page downloaded already comes from the browser's cache.
async function keep(cache, names) {
  const missing = [];
  for (const name of names) if (!(await cache.match(name))) missing.push(name);
  await Promise.all(missing.map(async name => {
    const response = await fetch(name);
    if (!response.ok) throw new Error(name + ': ' + response.status);
    await cache.put(name, response);
  }));
}

// The languages played here: those whose first-screen pack of some version is kept.
async function languagesPlayed(cache) {
  const played = (await cache.keys()).map(path).map(f => /^packs\/core-([a-z]+)\./.exec(f)).filter(Boolean);
  return [...new Set(played.map(m => m[1]))].filter(code => STARTS[code]);
}

self.addEventListener('install', event => {
  event.waitUntil((async () => {
    const names = await caches.keys();
    // The first worker of this browser takes the page's own copies of the shell, whatever their
    // age: they are the version the page plays. An update revalidates them.
    const first = !names.some(n => n.startsWith('pucco-shell-'));
    const shell = await caches.open(SHELL_CACHE);
    await Promise.all(SHELL.map(async name => {
      const response = await fetch(name, { cache: first ? 'force-cache' : 'no-cache' });
      if (!response.ok) throw new Error(name + ': ' + response.status);
      await shell.put(name, response);
    }));
    const files = await caches.open(FILE_CACHE);
    const languages = await languagesPlayed(files);
    await keep(files, [...PROGRAM, ...languages.flatMap(code => STARTS[code])]);
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', event => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('pucco-') && name !== SHELL_CACHE && name !== FILE_CACHE) await caches.delete(name);
    const files = await caches.open(FILE_CACHE);
    for (const request of await files.keys()) if (!FILES.has(path(request))) await files.delete(request);
    await self.clients.claim();
  })());
});

// The page tells what it has downloaded, so that the offline copy holds it; the answer, on the
// port the page sent, says whether the copy now holds all of it.
self.addEventListener('message', event => {
  const asked = event.data && Array.isArray(event.data.keep) ? event.data.keep : [];
  const names = asked.filter(name => FILES.has(name));
  const answer = ok => event.ports[0] && event.ports[0].postMessage({ ok: ok && names.length === asked.length });
  event.waitUntil(caches.open(FILE_CACHE).then(cache => keep(cache, names)).then(() => answer(true), () => answer(false)));
});

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // Any address of the page itself (its query is the game's command line) is the one page.
  const name = request.mode === 'navigate' ? './' : path(request);
  if (SHELL.includes(name) || name === '') {
    event.respondWith(caches.open(SHELL_CACHE)
      .then(cache => cache.match(name || './'))
      .then(kept => kept || fetch(request)));
  } else if (FILES.has(name)) {
    event.respondWith(caches.open(FILE_CACHE).then(async cache => {
      const kept = await cache.match(name);
      if (kept) return kept;
      const response = await fetch(request);
      // Kept as it streams on to the page, which reads it at once.
      if (response.status === 200) event.waitUntil(cache.put(name, response.clone()));
      return response;
    }));
  }
});
