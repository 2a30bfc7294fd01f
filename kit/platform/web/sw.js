// The page's service worker: after one visit the game starts and plays with no network. It keeps
// the page, the program and the data of data/files.txt when it is installed, and each piece of
// music the first time it is played. Every build has its own cache (its name carries the build's
// version, written in by the site's assembly), and a new build's worker throws the old one away.
const VERSION = "@VELMORA_SITE_VERSION@";
const CACHE = "velmora-" + VERSION;
const CORE = ["./", "index.html", "velmora.js", "velmora.wasm", "manifest.webmanifest", "icons/icon-32.png",
              "icons/icon-180.png", "icons/icon-192.png", "icons/icon-512.png", "data/files.txt"];

// The data files the list names, as the page asks for them, and the music's sizes.
function listed(text) {
  const files = [], music = new Map();
  for (const line of text.split("\n")) {
    const m = /^(\S+) (\d+) (.+)$/.exec(line);
    if (!m) continue;
    const url = "data/" + m[3].split("/").map(encodeURIComponent).join("/");
    if (m[1] === "music") music.set(new URL(url, self.registration.scope).href, m[2]);
    else files.push(url);
  }
  return {files, music};
}

let musicSizes = null;
async function sizesOfMusic() {
  if (musicSizes) return musicSizes;
  const list = await caches.match("data/files.txt", {cacheName: CACHE}) || await fetch("data/files.txt");
  musicSizes = listed(await list.clone().text()).music;
  return musicSizes;
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await cache.addAll(CORE);
    const list = await cache.match("data/files.txt");
    await cache.addAll(listed(await list.text()).files);
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith("velmora-") && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  if (request.method === "HEAD") {
    // The page asks whether the site has each piece of music: the list knows, network or not.
    event.respondWith((async () => {
      try {
        return await fetch(request);
      } catch (e) {
        const size = (await sizesOfMusic()).get(url.href);
        if (size === undefined) throw e;
        return new Response(null, {status: 200, headers: {"Content-Length": size}});
      }
    })());
    return;
  }
  if (request.method !== "GET") return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The page itself whatever its query (a link to a route, a language).
    const kept = await cache.match(request, {ignoreSearch: request.mode === "navigate"});
    if (kept) return kept;
    const response = await fetch(request);
    // Music and the kept routes are kept as they are first fetched.
    if (response.ok && response.status === 200) cache.put(request, response.clone());
    return response;
  })());
});
