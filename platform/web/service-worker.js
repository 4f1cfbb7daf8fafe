// The page's service worker: keeps every file of the game (FILES, path to SHA-256, written in
// above by the build) in one cache, keyed by path and content hash, so the game starts with no
// network after its first visit. A new build is a new sw.js: it is installed in the background
// (only files whose hash changed are downloaded, each checked against its hash) and serves from
// the next start on; the running page keeps the files it started with.
"use strict";

const CACHE = "potion-shop";
const scope = new URL(self.registration.scope);

function keyOf(path) {
  return new URL(path + "?sha256=" + FILES[path], scope).href;
}

async function sha256(buffer) {
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", buffer));
  return Array.from(digest, (b) => b.toString(16).padStart(2, "0")).join("");
}

async function fetchChecked(path) {
  const response = await fetch(new URL(path, scope), { cache: "no-store" });
  if (!response.ok) throw new Error(path + ": HTTP " + response.status);
  const body = await response.arrayBuffer();
  if ((await sha256(body)) !== FILES[path]) throw new Error(path + ": content does not match this version");
  const headers = { "content-type": response.headers.get("content-type") || "application/octet-stream" };
  return new Response(body, { headers });
}

self.addEventListener("install", (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(CACHE);
      const paths = Object.keys(FILES);
      let next = 0;
      // A few downloads at a time; files already cached under the same hash are kept as they are.
      const worker = async () => {
        while (next < paths.length) {
          const path = paths[next++];
          if (!(await cache.match(keyOf(path)))) await cache.put(keyOf(path), await fetchChecked(path));
        }
      };
      await Promise.all([worker(), worker(), worker(), worker()]);
      await self.skipWaiting();
    })()
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(CACHE);
      const keep = new Set(Object.keys(FILES).map(keyOf));
      for (const request of await cache.keys()) if (!keep.has(request.url)) await cache.delete(request);
      await self.clients.claim();
    })()
  );
});

// The path of a request inside the page's folder, or null for anything else.
function pathOf(request) {
  const url = new URL(request.url);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const path = decodeURIComponent(url.pathname.slice(scope.pathname.length));
  if (request.mode === "navigate" && (path === "" || path === "index.html")) return "index.html";
  return path in FILES ? path : null;
}

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  const path = pathOf(event.request);
  if (path === null) return;
  event.respondWith(
    (async () => {
      const cached = await (await caches.open(CACHE)).match(keyOf(path));
      return cached || fetch(event.request);
    })()
  );
});
