// Measures the browser build in the system chromium as a phone (no GPU): the first drawn frame
// after navigation and when all art and fonts are in (against a blank page's first frame in the
// same browser), the same on a slow link (1.6 Mbit/s, 150 ms), the main-thread time of a steady
// frame on a busy shelf (against a frame that only clears the canvas, timed in the same page), the
// main thread's frames with the CPU throttled 4× (DevTools protocol, a mid-range phone) while the
// pages open and close every 500 ms against the same page with nothing opening, and the download
// sizes: everything the first frame needs, gzipped, and the fonts.
//   node tests/web/measure.mjs [RUNS]
import { mkdtemp, readFile, readdir, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";
import { launch, openGame, phone, serve, webDir } from "./harness.mjs";

const runs = Number(process.argv[2] || 5);
const median = (a) => a.slice().sort((x, y) => x - y)[Math.floor(a.length / 2)];
const ms = (v) => v.toFixed(1) + " ms";
const kib = (n) => (n / 1024).toFixed(1) + " KiB";

const gz = async (name) => gzipSync(await readFile(join(webDir, name)), { level: 9 }).length;
// What the page fetches before its first frame: the page and its scripts, the game module, the art.
const firstFrameFiles = ["index.html", "page.js", "canvas-renderer.js", "save-store.js", "web-audio.js", "fonts.json",
  "potion-shop.js", "potion-shop.wasm", "potion-shop.data", "art.json"];
const firstFrameSizes = await Promise.all(firstFrameFiles.map(gz));
const firstFrameBytes = firstFrameSizes.reduce((a, b) => a + b, 0);
// As served here: chromium takes brotli from 127.0.0.1 (and from any HTTPS server).
const br = async (name) =>
  brotliCompressSync(await readFile(join(webDir, name)), { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
const firstFrameBrotli = (await Promise.all(firstFrameFiles.map(br))).reduce((a, b) => a + b, 0);
const fontFiles = (await readdir(join(webDir, "fonts"))).filter((f) => f.endsWith(".woff2"));
const fontSizes = await Promise.all(fontFiles.map(async (f) => (await readFile(join(webDir, "fonts", f))).length));

// The baseline: a page that only asks for one animation frame.
const blankDir = await mkdtemp(join(tmpdir(), "blank-page-"));
await writeFile(join(blankDir, "index.html"),
  "<!doctype html><script>requestAnimationFrame(() => (window.firstFrameMs = performance.now()));</script>");

const server = await serve();
const blank = await serve(blankDir);
const browser = await launch();
const first = [], complete = [], allPictures = [], blanks = [], slowBar = [], slowFirst = [], steady = [], p95 = [], clears = [];
const still = { median: [], p95: [] }, moving = { median: [], p95: [] };
try {
  for (let i = 0; i < runs; i++) {
    const context = await browser.newContext(phone);
    const bp = await context.newPage();
    await bp.goto(blank.url);
    blanks.push(await bp.waitForFunction(() => window.firstFrameMs).then((h) => h.jsonValue()));
    await bp.close();

    const { page, errors } = await openGame(context, server.url + "?seed=3");
    await page.waitForFunction(() => window.potionShop.timing().firstCompleteFrameMs !== null, null, { timeout: 15000 });
    await page.waitForFunction(() => window.potionShop.timing().allPicturesMs !== null, null, { timeout: 15000 });
    const t = await page.evaluate(() => window.potionShop.timing());
    allPictures.push(t.allPicturesMs);
    first.push(t.firstFrameMs);
    complete.push(t.firstCompleteFrameMs);
    // A busy shelf: ten potions with their labels, then the frames of a few seconds of play.
    for (let b = 0; b < 10; b++) {
      const at = await page.evaluate(() => window.potionShop.target("brew"));
      await page.touchscreen.tap(at.x, at.y);
      await page.waitForTimeout(150);
    }
    await page.waitForTimeout(1000);
    await page.evaluate(() => window.potionShop.resetTiming());
    await page.waitForTimeout(4000);
    const s = await page.evaluate(() => window.potionShop.timing());
    if (s.frames < 100) throw new Error(`only ${s.frames} frames in 4 s`);
    steady.push(s.medianFrameMs);
    p95.push(s.p95FrameMs);
    // Checked before the baseline below, whose readbacks chromium warns about.
    if (errors.length) throw new Error("page errors: " + errors.join("; "));
    // Baseline: a frame that only fills the whole canvas once, as each game frame starts by doing.
    clears.push(
      await page.evaluate(() => {
        const c = document.getElementById("game"), ctx = c.getContext("2d");
        // Timed as a whole: the page's clock is coarse (0.1 ms) for one fill.
        const n = 200, t0 = performance.now();
        for (let k = 0; k < n; k++) {
          ctx.fillStyle = k % 2 ? "#101010" : "#202020";
          ctx.fillRect(0, 0, c.width, c.height);
          ctx.getImageData(0, 0, 1, 1); // waits for the fill to be done
        }
        return (performance.now() - t0) / n;
      })
    );
    // From here on the baseline's own readbacks are in the log: chromium's advice on them is not the page's.
    const pageErrors = () => errors.filter((e) => !/getImageData .*willReadFrequently/.test(e));
    if (pageErrors().length) throw new Error("page errors: " + pageErrors().join("; "));
    // Throttled 4×: 4 s with nothing opening, then 4 s of the pages opening and closing.
    const throttle = await context.newCDPSession(page);
    await throttle.send("Emulation.setCPUThrottlingRate", { rate: 4 });
    await page.waitForTimeout(500);
    const stretch = async (into, act) => {
      await page.evaluate(() => window.potionShop.resetTiming());
      const end = Date.now() + 4000;
      while (Date.now() < end) await act();
      const f = await page.evaluate(() => window.potionShop.timing());
      into.median.push(f.medianFrameMs);
      into.p95.push(f.p95FrameMs);
    };
    let k = 0;
    const menus = ["menu_book", "menu_shop", "menu_ad"];
    // Every page opened and closed once first: their first frames make their pictures.
    for (const m of menus) {
      for (let t = 0; t < 2; t++) {
        const at = await page.evaluate((n) => window.potionShop.target(n), m);
        await page.touchscreen.tap(at.x, at.y);
        await page.waitForTimeout(700);
      }
    }
    await stretch(still, () => page.waitForTimeout(500));
    await stretch(moving, async () => {
      const at = await page.evaluate((n) => window.potionShop.target(n), menus[Math.floor(k++ / 2) % 3]);
      await page.touchscreen.tap(at.x, at.y); // opens the page, or closes it the second time
      await page.waitForTimeout(500);
    });
    await throttle.send("Emulation.setCPUThrottlingRate", { rate: 1 });
    if (pageErrors().length) throw new Error("page errors: " + pageErrors().join("; "));
    await context.close();

    // The slow link, in a fresh context (nothing cached).
    const slow = await browser.newContext(phone);
    const sp = await slow.newPage();
    const cdp = await slow.newCDPSession(sp);
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 150, downloadThroughput: 2e5, uploadThroughput: 2e5 });
    await sp.goto(server.url + "?seed=3");
    await sp.evaluate(() => window.potionShop.ready);
    const st = await sp.evaluate(() => window.potionShop.timing());
    slowBar.push(st.progressShownMs);
    slowFirst.push(st.firstFrameMs);
    await slow.close();
  }
} finally {
  await browser.close();
  await server.close();
  await blank.close();
  await rm(blankDir, { recursive: true, force: true });
}

console.log(`runs: ${runs} (fresh page each; medians over the runs)`);
console.log(
  `first drawn frame after navigation: ${ms(median(first))} (its texts in their fonts too: ${ms(median(complete))}; ` +
    `every picture of the art loaded: ${ms(median(allPictures))}); ` +
    `a blank page's first frame: ${ms(median(blanks))} (ratio ${(median(first) / median(blanks)).toFixed(1)})`
);
console.log(`slow link 1.6 Mbit/s, 150 ms: progress bar drawn at ${ms(median(slowBar))}, first frame at ${ms(median(slowFirst))}`);
console.log(
  `steady frame, main thread, 10 potions: median ${ms(median(steady))}, p95 ${ms(median(p95))}; ` +
    `a frame that only clears: ${ms(median(clears))} (ratio ${(median(steady) / median(clears)).toFixed(1)})`
);
const ratio = median(moving.p95) / median(still.p95);
console.log(
  `CPU throttled 4x, main thread: pages opening and closing every 500 ms median ${ms(median(moving.median))}, ` +
    `p95 ${ms(median(moving.p95))}; nothing opening median ${ms(median(still.median))}, p95 ${ms(median(still.p95))}; ` +
    `p95 ratio ${ratio.toFixed(2)} (target <= 1.5, and p95 <= 16 ms)`
);
console.log(
  `everything the first frame needs, gzipped: ${kib(firstFrameBytes)} (` +
    firstFrameFiles.map((f, i) => `${f} ${kib(firstFrameSizes[i])}`).join(", ") + `); brotli: ${kib(firstFrameBrotli)}`
);
console.log(`fonts (WOFF2): ${kib(fontSizes.reduce((a, b) => a + b, 0))} (` +
  fontFiles.map((f, i) => `${f} ${kib(fontSizes[i])}`).join(", ") + ")");
