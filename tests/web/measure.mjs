// Measures the browser build in the system chromium as a phone (no GPU): the first drawn frame
// after navigation, the main-thread time of a steady frame on a busy shelf (against a frame that
// only clears the canvas, timed in the same page), the main thread's frames with the CPU throttled
// 4× (DevTools protocol, a mid-range phone) while the pages open and close every 500 ms against the
// same page with nothing opening, and the download size of .js + .wasm gzipped.
//   node tests/web/measure.mjs [RUNS]
import { readFile } from "node:fs/promises";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { launch, openGame, phone, serve, webDir } from "./harness.mjs";

const runs = Number(process.argv[2] || 5);
const median = (a) => a.slice().sort((x, y) => x - y)[Math.floor(a.length / 2)];
const ms = (v) => v.toFixed(2) + " ms";

const gz = async (name) => gzipSync(await readFile(join(webDir, name)), { level: 9 }).length;
const [js, wasm, data] = await Promise.all(["potion-shop.js", "potion-shop.wasm", "potion-shop.data"].map(gz));

const server = await serve();
const browser = await launch();
const first = [], complete = [], steady = [], p95 = [], clears = [];
const still = { median: [], p95: [] }, moving = { median: [], p95: [] };
try {
  for (let i = 0; i < runs; i++) {
    const context = await browser.newContext(phone);
    const { page, errors } = await openGame(context, server.url + "?seed=3");
    await page.waitForFunction(() => window.potionShop.timing().firstCompleteFrameMs !== null, null, { timeout: 15000 });
    const t = await page.evaluate(() => window.potionShop.timing());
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
    if (errors.length) throw new Error("page errors: " + errors.join("; "));
    // Throttled 4×: 4 s with nothing opening, then 4 s of the pages opening and closing.
    const cdp = await context.newCDPSession(page);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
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
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
    if (errors.length) throw new Error("page errors: " + errors.join("; "));
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}

console.log(`runs: ${runs} (fresh page each; medians over the runs)`);
console.log(`first drawn frame after navigation: ${ms(median(first))} (all art and fonts in: ${ms(median(complete))})`);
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
  `download gzipped: .js ${(js / 1024).toFixed(1)} KiB + .wasm ${(wasm / 1024).toFixed(1)} KiB = ` +
    `${((js + wasm) / 1024).toFixed(1)} KiB (packed game data .data: ${(data / 1024).toFixed(1)} KiB)`
);
