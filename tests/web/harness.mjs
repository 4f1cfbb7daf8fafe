// Shared by the browser tests and the measurements: serves the browser build (build/web) on a free
// local port and opens it in Debian's chromium as a phone.
import { spawn } from "node:child_process";
import { createServer } from "node:http";
import { existsSync } from "node:fs";
import { mkdtemp, readFile, rm, stat } from "node:fs/promises";
import { tmpdir } from "node:os";
import { extname, join, normalize, resolve, sep } from "node:path";
import { gzipSync } from "node:zlib";
import { fileURLToPath } from "node:url";
import assert from "node:assert/strict";
import { chromium } from "playwright-core";

export const root = resolve(fileURLToPath(new URL("../..", import.meta.url)));
export const webDir = process.env.POTION_WEB_DIR || join(root, "build", "web");
export const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".json": "application/json", ".svg": "image/svg+xml",
  ".wav": "audio/wav", ".ttf": "font/ttf", ".otf": "font/otf", ".txt": "text/plain; charset=utf-8",
  ".woff2": "font/woff2", ".png": "image/png", ".webmanifest": "application/manifest+json",
};
// Sent compressed to a browser that takes it, as a web server set up for the game would: the
// build's own .br or .gz beside the file, else gzipped here.
const compressible = new Set([".html", ".js", ".wasm", ".data", ".json", ".svg", ".txt", ".webmanifest", ".wav"]);
const gzipped = new Map();

async function fresh(packed, info) {
  try {
    return (await stat(packed)).mtimeMs >= info.mtimeMs;
  } catch {
    return false;
  }
}

// A static server for one folder; requests outside it are refused. `broken` (a set of paths
// such as "/potion-shop.wasm") answers those with 503 while it holds them.
export async function serve(dir = webDir, broken = new Set()) {
  const base = resolve(dir);
  const server = createServer(async (req, res) => {
    const path = decodeURIComponent(new URL(req.url, "http://x").pathname);
    const file = normalize(join(base, path === "/" ? "index.html" : path));
    if (file !== base && !file.startsWith(base + sep)) return res.writeHead(403).end();
    if (broken.has(path)) return res.writeHead(503).end();
    try {
      const info = await stat(file);
      if (!info.isFile()) throw new Error("not a file");
      const headers = { "content-type": types[extname(file)] || "application/octet-stream", "cache-control": "no-store" };
      let body;
      const accepts = req.headers["accept-encoding"] || "";
      const packed = compressible.has(extname(file)) &&
        ((/\bbr\b/.test(accepts) && (await fresh(file + ".br", info)) && "br") ||
          (/\bgzip\b/.test(accepts) && (await fresh(file + ".gz", info)) && "gzip"));
      if (packed) {
        body = await readFile(file + (packed === "br" ? ".br" : ".gz"));
        headers["content-encoding"] = packed;
      } else if (compressible.has(extname(file)) && /\bgzip\b/.test(accepts)) {
        const key = file + "|" + info.mtimeMs;
        if (!gzipped.has(key)) gzipped.set(key, gzipSync(await readFile(file), { level: 9 }));
        body = gzipped.get(key);
        headers["content-encoding"] = "gzip";
      } else {
        body = await readFile(file);
      }
      res.writeHead(200, headers);
      res.end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((ok) => server.close(ok)) };
}

function launchOptions() {
  const executablePath = process.env.CHROMIUM || "/usr/bin/chromium";
  // No GPU here: the page draws with the software rasteriser, as on the CI machines. Chromium's
  // sandbox refuses to run as root, so only root goes without it.
  const args = ["--disable-gpu", "--mute-audio"];
  if (process.getuid?.() === 0) args.unshift("--no-sandbox");
  return { executablePath, headless: true, args };
}

export function launch() {
  return chromium.launch(launchOptions());
}

// A browser with a profile on disk (a fresh one in a temporary folder): chromium offers to
// install a page only outside an incognito-like context. close() also removes the profile.
export async function launchProfile(options) {
  const dir = await mkdtemp(join(tmpdir(), "potion-shop-profile-"));
  const context = await chromium.launchPersistentContext(dir, { ...launchOptions(), ...options });
  const close = context.close.bind(context);
  context.close = async () => {
    await close();
    await rm(dir, { recursive: true, force: true });
  };
  return context;
}

// A chromium of our own on a profile folder, reached over its DevTools port: unlike a browser that
// Playwright launches, its process can be killed outright (as a phone kills a browser), and a new one
// started on the same profile finds what the dead one had written to its disk. `kill()` ends the
// process with SIGKILL; `close()` ends it gently.
export async function launchKillable(profileDir) {
  const { executablePath, args } = launchOptions();
  const child = spawn(executablePath, [...args, "--headless", "--remote-debugging-port=0", "--no-first-run",
    "--no-default-browser-check", `--user-data-dir=${profileDir}`, "about:blank"], { stdio: ["ignore", "ignore", "pipe"] });
  const exited = new Promise((ok) => child.once("exit", ok));
  const endpoint = await new Promise((ok, fail) => {
    let text = "";
    child.stderr.on("data", (d) => {
      text += d;
      const found = /DevTools listening on (ws:\/\/\S+)/.exec(text);
      if (found) ok(found[1]);
    });
    child.once("exit", () => fail(new Error("chromium ended before it listened: " + text)));
  });
  const browser = await chromium.connectOverCDP(endpoint);
  return {
    browser,
    context: browser.contexts()[0],
    kill: async () => {
      child.kill("SIGKILL");
      await exited;
    },
    close: async () => {
      await browser.close().catch(() => {});
      child.kill("SIGTERM");
      await exited;
    },
  };
}

// Errors the page reports: console errors and warnings (chromium reports a font it rejects only
// as a warning), uncaught exceptions, failed requests.
export function watchErrors(page) {
  const errors = [];
  page.on("console", (m) => (m.type() === "error" || m.type() === "warning") && errors.push(m.type() + ": " + m.text()));
  page.on("pageerror", (e) => errors.push("exception: " + e.message));
  page.on("requestfailed", (r) => errors.push("request failed: " + r.url() + " " + (r.failure()?.errorText ?? "")));
  page.on("response", (r) => r.status() >= 400 && errors.push("HTTP " + r.status() + ": " + r.url()));
  return errors;
}

export async function openGame(context, url) {
  const page = await context.newPage();
  const errors = watchErrors(page);
  await page.goto(url);
  await page.evaluate(() => window.potionShop.ready);
  return { page, errors };
}

// A named target's centre in CSS pixels of the page; fails the test when the page has none.
export async function target(page, name) {
  const at = await page.evaluate((n) => window.potionShop.target(n), name);
  assert.ok(at, `target ${name} is on the page`);
  return at;
}

export async function tap(page, name) {
  const at = await target(page, name);
  await page.touchscreen.tap(at.x, at.y);
}

// Polls the hook's state until `predicate` holds; a time-out fails with `what` and the part of the
// state that `show` picks.
export async function waitForState(page, predicate, what, timeout = 10000, show = (s) => s.slots) {
  const start = Date.now();
  for (;;) {
    const state = await page.evaluate(() => window.potionShop.state());
    if (predicate(state)) return state;
    if (Date.now() - start > timeout) assert.fail(`timed out waiting for ${what}; state: ${JSON.stringify(show(state))}`);
    await page.waitForTimeout(50);
  }
}

// A finger pressed on `from`, moved in steps (one every animation frame or so) and lifted on `to`.
export async function touchDrag(page, from, to) {
  const cdp = await page.context().newCDPSession(page);
  const point = (p) => [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point(from) });
  const steps = 12;
  for (let i = 1; i <= steps; i++) {
    const p = { x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps };
    await page.waitForTimeout(20);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: point(p) });
  }
  await page.waitForTimeout(50);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}

// Every build of the command-line game at hand replays the recording: the browser toolchain's (the
// page's own code, under node) and the native one when it is built.
export function replayers() {
  const list = [];
  const node = join(root, "build", "emscripten", "app", "potion-shop.js");
  if (existsSync(node)) list.push(["node", [node]]);
  const native = join(root, "build", "release", "app", "potion-shop");
  if (existsSync(native)) list.push([native, []]);
  return list;
}
