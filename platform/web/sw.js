// The page's service worker: keeps this build of the game for play without the network. The
// build's name is written in when the page is laid out, so a new build is a new worker with a
// cache of its own; once it takes over it drops the caches of earlier builds.
//
// The page and the program come from the cache first (they are asked for by the build's name,
// "?v=BUILD", so another build's never stands in); the page itself from the network first, so
// that a new build is seen on the next load, and from the cache when there is no network. The
// worker keeps everything the page fetches; on installing it takes the page and the title's files
// (from the browser's own cache, as the page has just fetched them). When the page has fetched
// the rest it says "keep": the worker takes what it does not have yet (again from the browser's
// cache, the files of a build being kept there a year) and answers "kept".
'use strict';
const build = '@BUILD@';
const cacheName = 'letterhunt-' + build;
const first = /*@FIRST@*/[];
const late = /*@LATE@*/[];

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    await cache.addAll(first);
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('letterhunt-') && name !== cacheName) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('message', (event) => {
  if (event.data !== 'keep') return;
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    let missing = 0;
    for (const file of [...first, ...late]) {
      const url = new URL(file, self.registration.scope).href;
      if (await cache.match(url)) continue;
      try {
        await cache.add(url);
      } catch (error) {
        missing++;
      }
    }
    event.source.postMessage(missing ? 'not kept' : 'kept');
  })());
});

// The cache's key for a request: the page's own address without its query.
function key(request) {
  const url = new URL(request.url);
  if (request.mode === 'navigate') return new URL('./', self.registration.scope).href;
  return url.href;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.headers.has('range')) return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    if (request.mode === 'navigate') {
      try {
        const response = await fetch(request);
        if (response.ok) await cache.put(key(request), response.clone());
        return response;
      } catch (error) {
        const kept = await cache.match(key(request));
        if (kept) return kept;
        throw error;
      }
    }
    const kept = await cache.match(key(request));
    if (kept) return kept;
    const response = await fetch(request);
    if (response.ok) await cache.put(key(request), response.clone());
    return response;
  })());
});
