// What the page costs at rest: the browser build in the system chromium as a phone (390 × 844 at
// scale 3, no GPU), from a cold start (a fresh browser context: nothing cached or stored) left
// alone on the fresh workshop, its main thread's busy time read from the DevTools protocol
// (Performance.getMetrics TaskDuration) over SECONDS from its first frame (the pictures and fonts
// still streaming in) and over SECONDS more; once drawing only what changed, once with
// ?fullRedraw=1, and a page that only asks for animation frames, alternately in one run.
//   node tests/web/rest_cost.mjs [SECONDS] [RUNS] [FOLDER]
// FOLDER: another browser build (e.g. one from before damage was kept), run as it is in the same alternation.
import { mkdtemp, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { launch, phone, serve } from "./harness.mjs";

const seconds = Number(process.argv[2] || 20);
const runs = Number(process.argv[3] || 3);
const beforeDir = process.argv[4];
const median = (a) => a.slice().sort((x, y) => x - y)[Math.floor(a.length / 2)];

const blankDir = await mkdtemp(join(tmpdir(), "blank-frames-"));
await writeFile(join(blankDir, "index.html"),
  "<!doctype html><script>window.potionShop = { ready: Promise.resolve() };" +
    "(function tick() { requestAnimationFrame(tick); })();</script>");

// The main thread's share of the wall time over the first stretch and over the next, in per cent.
async function busy(browser, url) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(url);
  await page.evaluate(() => window.potionShop.ready);
  const cdp = await context.newCDPSession(page);
  await cdp.send("Performance.enable");
  const task = async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  const share = async () => {
    const t0 = await task(), w0 = Date.now();
    await page.waitForTimeout(seconds * 1000);
    return (100 * ((await task()) - t0) * 1000) / (Date.now() - w0);
  };
  const cold = await share();
  const steady = await share();
  await context.close();
  return { cold, steady };
}

const server = await serve();
const blank = await serve(blankDir);
const before = beforeDir ? await serve(beforeDir) : null;
const browser = await launch();
const damage = [], full = [], frames = [], earlier = [];
const pc = (v) => v.toFixed(2) + " %";
try {
  console.log(`page at rest, phone 390 x 844 at scale 3, main thread busy (% of the wall time), the first ${seconds} s ` +
    `from a cold start, then the next ${seconds} s:`);
  for (let i = 0; i < runs; i++) {
    damage.push(await busy(browser, server.url + "?seed=5"));
    full.push(await busy(browser, server.url + "?seed=5&fullRedraw=1"));
    frames.push(await busy(browser, blank.url));
    if (before) earlier.push(await busy(browser, before.url + "?seed=5"));
    console.log(`  run ${i + 1}: drawing what changed ${pc(damage[i].cold)} then ${pc(damage[i].steady)}; ` +
      `?fullRedraw=1 ${pc(full[i].cold)} then ${pc(full[i].steady)}; a page that only asks for frames ${pc(frames[i].steady)}` +
      (before ? `; before ${pc(earlier[i].cold)} then ${pc(earlier[i].steady)}` : ""));
  }
} finally {
  await browser.close();
  await server.close();
  await blank.close();
  await before?.close();
  await rm(blankDir, { recursive: true, force: true });
}
for (const part of ["cold", "steady"]) {
  const d = median(damage.map((r) => r[part])), f = median(full.map((r) => r[part]));
  console.log(`  median, ${part === "cold" ? "from the cold start" : `the next ${seconds} s`}: ${pc(d)} against ` +
    `?fullRedraw=1 ${pc(f)}, ratio ${(d / f).toFixed(3)} (1/${(f / d).toFixed(1)}); ` +
    `a page that only asks for frames ${pc(median(frames.map((r) => r[part])))}` +
    (before ? `; before ${pc(median(earlier.map((r) => r[part])))}, ratio ${(d / median(earlier.map((r) => r[part]))).toFixed(3)}` : ""));
}
