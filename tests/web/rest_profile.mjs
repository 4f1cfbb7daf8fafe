// Where the page's main thread spends its time at rest: the browser build opened as rest_cost.mjs
// opens it (phone 390 × 844 at scale 3, a cold start), traced for SECONDS from its first frame and
// SECONDS more, and the renderer main thread's busy time split by what ran (self time of the
// trace's events: the animation frame's script, the canvas's paint and commit, GC, ...) and, from
// the sampling profiler over the same stretch, by script function.
//   node tests/web/rest_profile.mjs [SECONDS] [QUERY] [FOLDER]
// QUERY: the page's address options (default "seed=5"; e.g. "seed=5&fullRedraw=1").
import { launch, phone, serve, webDir } from "./harness.mjs";

const seconds = Number(process.argv[2] || 10);
const query = process.argv[3] || "seed=5";
const dir = process.argv[4] || webDir;

const categories = ["devtools.timeline", "v8", "v8.execute", "blink", "cc", "gpu", "toplevel",
  "disabled-by-default-devtools.timeline", "blink.user_timing"].join(",");

// Self thread time (ms) of every complete event on the renderer's main thread, by name.
function selfTimes(events) {
  const main = events.find((e) => e.name === "thread_name" && e.args?.name === "CrRendererMain");
  if (!main) return { byName: new Map(), busy: 0 };
  const mine = events.filter((e) => e.pid === main.pid && e.tid === main.tid && e.ph === "X" && e.dur !== undefined);
  mine.sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  const byName = new Map();
  const stack = [], nodes = [];
  let busy = 0;
  // Thread time where the trace has it: a task waiting on another process is not busy.
  const cpu = (e) => (e.tdur !== undefined ? e.tdur : e.dur);
  for (const e of mine) {
    while (stack.length && stack[stack.length - 1].end <= e.ts) stack.pop();
    const parent = stack[stack.length - 1];
    if (parent) parent.self -= cpu(e);
    else busy += cpu(e) / 1000;
    const node = { name: e.name, end: e.ts + e.dur, self: cpu(e) };
    stack.push(node);
    nodes.push(node);
  }
  for (const n of nodes) byName.set(n.name, (byName.get(n.name) || 0) + n.self / 1000);
  return { byName, busy };
}

// Self time (ms) of the sampling profiler's functions, by "function url".
function profileTimes(profile) {
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const self = new Map();
  for (let i = 0; i < profile.samples.length; i++) {
    const n = byId.get(profile.samples[i]);
    const f = n.callFrame;
    const key = (f.functionName || "(anonymous)") + " " + (f.url ? f.url.replace(/^.*\//, "") : "");
    self.set(key, (self.get(key) || 0) + (profile.timeDeltas[i + 1] ?? 0) / 1000);
  }
  return self;
}

// The profiler's self times summed by where they ran.
function groups(self) {
  const out = new Map();
  for (const [key, ms] of self) {
    const [fn, url] = [key.slice(0, key.lastIndexOf(" ")), key.slice(key.lastIndexOf(" ") + 1)];
    const group = fn === "(idle)" ? "(idle)" : fn.startsWith("(") ? fn
      : /wasm/.test(fn) || url.endsWith(".wasm") ? "the game module (wasm)"
      : url ? url
      : "browser built-ins (canvas calls, DOM)";
    out.set(group, (out.get(group) || 0) + ms);
  }
  return out;
}

function top(map, n, total) {
  return [...map.entries()].sort((a, b) => b[1] - a[1]).slice(0, n)
    .map(([k, v]) => `    ${v.toFixed(1).padStart(8)} ms ${((100 * v) / total).toFixed(2).padStart(6)} %  ${k}`).join("\n");
}

const server = await serve(dir);
const browser = await launch();
try {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(server.url + "?" + query);
  await page.evaluate(() => window.potionShop.ready);
  const cdp = await context.newCDPSession(page);
  await cdp.send("Performance.enable");
  await cdp.send("Profiler.enable");
  await cdp.send("Profiler.setSamplingInterval", { interval: 200 });
  const task = async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  for (const part of ["from the cold start", "the next stretch"]) {
    await browser.startTracing(page, { categories: categories.split(",") });
    await cdp.send("Profiler.start");
    const t0 = await task(), w0 = Date.now();
    await page.waitForTimeout(seconds * 1000);
    const taskMs = ((await task()) - t0) * 1000, wall = Date.now() - w0;
    const { profile } = await cdp.send("Profiler.stop");
    const trace = JSON.parse((await browser.stopTracing()).toString());
    const { byName, busy } = selfTimes(trace.traceEvents || trace);
    console.log(`${part}, ${seconds} s, ?${query}: TaskDuration ${((100 * taskMs) / wall).toFixed(2)} % ` +
      `(${taskMs.toFixed(0)} ms), traced tasks ${busy.toFixed(0)} ms`);
    console.log("  main thread self time by trace event:\n" + top(byName, 25, wall));
    const self = profileTimes(profile);
    console.log("  sampling profiler, by where it ran:\n" + top(groups(self), 12, wall));
    console.log("  sampling profiler, by function:\n" + top(self, 30, wall));
  }
  await context.close();
} finally {
  await browser.close();
  await server.close();
}
