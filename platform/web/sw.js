// The page's service worker: keeps one build's files (the page, its script, wasm, data and
// thread script, the manifest and icons) in a cache of that build's own, made whole on install,
// so that the game starts without a network; a new build's worker makes its own set, and takes
// over only once no page of the old one is open, so that no page mixes two builds. Every answer
// carries the cross-origin isolation headers, so that the game's threads run behind a server
// that does not send them.
"use strict";
const version = "@VERSION@";
const cacheName = "makeover-" + version;
const files = [
  "makeover.html", "makeover.webmanifest", "icon-32.png", "icon-180.png", "icon-192.png",
  "icon-512.png", "makeover-" + version + ".js", "makeover-" + version + ".wasm",
  "makeover-" + version + ".data", "makeover-" + version + ".worker.js",
];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
    .filter((name) => name.startsWith("makeover-") && name !== cacheName)
    .map((name) => caches.delete(name)))).then(() => self.clients.claim()));
});

function isolated(response) {
  if (response.type === "opaque" || response.status === 0)
    return response;
  const headers = new Headers(response.headers);
  headers.set("Cross-Origin-Opener-Policy", "same-origin");
  headers.set("Cross-Origin-Embedder-Policy", "require-corp");
  headers.set("Cross-Origin-Resource-Policy", "same-origin");
  return new Response(response.body, { status: response.status, statusText: response.statusText,
                                        headers: headers });
}

// The page's own address (the folder, or the page with a query) is the cached page.
function cachedName(request) {
  const url = new URL(request.url);
  if (url.origin !== self.location.origin)
    return null;
  const scope = new URL(self.registration.scope).pathname;
  const name = url.pathname.startsWith(scope) ? url.pathname.slice(scope.length) : null;
  if (request.mode === "navigate" && (name === "" || name === "makeover.html"))
    return "makeover.html";
  return files.includes(name) ? name : null;
}

self.addEventListener("fetch", (event) => {
  const name = cachedName(event.request);
  if (!name)
    return;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(name))
    .then((hit) => hit || fetch(event.request))
    .then(isolated));
});
