// The page around the game in Debian's chromium: the notice that asks for a phone held on its side
// to be turned upright, the loader counting the bytes that come over the wire in the player's
// language, the settings popup's "Save a recording" handing the session to the browser, and the
// canvas fitted to the page without reading its layout every frame.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { launch, openGame, phone, serve, target, watchErrors } from "./harness.mjs";

let server, browser;
before(async () => {
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

const onSide = { ...phone, viewport: { width: 844, height: 390 } };
const upright = (page) =>
  page.evaluate(() => {
    const box = document.getElementById("upright");
    if (getComputedStyle(box).display === "none") return null;
    const shown = Array.from(box.querySelectorAll("p")).filter((p) => getComputedStyle(p).display !== "none");
    // What a touch in the middle of the page reaches.
    const hit = document.elementFromPoint(innerWidth / 2, innerHeight / 2);
    return { text: shown.map((p) => p.textContent).join(" | "), takesTouches: box.contains(hit) };
  });

async function tapTarget(page, name) {
  const at = await target(page, name);
  await page.touchscreen.tap(at.x, at.y);
}

test("a phone held on its side is asked to turn upright, in the game's language; upright or without touch, not", async () => {
  const english = { text: "Turn your phone upright to play", takesTouches: true };
  const korean = { text: "휴대폰을 세로로 돌려 주세요", takesTouches: true };
  const context = await browser.newContext(onSide);
  const { page, errors } = await openGame(context, server.url + "?seed=3");
  assert.deepEqual(await upright(page), english);
  await page.setViewportSize(phone.viewport);
  assert.equal(await upright(page), null, "upright: the game, no notice");
  await page.waitForTimeout(300); // the canvas follows the new size
  // The language chosen in the settings reaches the notice at once.
  await tapTarget(page, "settings");
  await page.waitForTimeout(400);
  await tapTarget(page, "settings_language");
  await page.waitForTimeout(400);
  await page.setViewportSize(onSide.viewport);
  assert.deepEqual(await upright(page), korean);
  await context.close();

  const fromAddress = await browser.newContext(onSide);
  assert.deepEqual(await upright((await openGame(fromAddress, server.url + "?lang=ko")).page), korean);
  await fromAddress.close();
  const desktop = await browser.newContext({ viewport: onSide.viewport });
  assert.equal(await upright((await openGame(desktop, server.url)).page), null, "a wide window with a mouse plays");
  await desktop.close();
  assert.deepEqual(errors, []);
});

const FIRST_FRAME = ["potion-shop.js", "potion-shop.wasm", "potion-shop.data", "art.json"];

// The loader's label from the first sample to the last before the game is drawn.
async function loaderLabels(context, url) {
  const page = await context.newPage();
  const errors = watchErrors(page);
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", {
    offline: false, latency: 40, downloadThroughput: 6e6 / 8, uploadThroughput: 6e6 / 8,
  });
  await page.goto(url, { waitUntil: "commit" });
  const labels = [];
  while (!(await page.evaluate(() => window.potionShop?.timing().firstFrameMs ?? null).catch(() => null))) {
    const text = await page.evaluate(() => document.getElementById("loader-text")?.textContent ?? "").catch(() => "");
    if (text && labels[labels.length - 1] !== text) labels.push(text);
    await page.waitForTimeout(30);
    assert.ok(labels.length < 2000, "the workshop is drawn");
  }
  await cdp.detach();
  return { page, errors, labels };
}

test("the loader counts what comes over the wire, and speaks the player's language", async () => {
  const context = await browser.newContext(phone);
  const { page, errors, labels } = await loaderLabels(context, server.url + "?seed=3");
  const wire = await page.evaluate((names) => {
    const entries = performance.getEntriesByType("resource").filter((e) => names.includes(e.name.replace(/.*\//, "")));
    return { files: entries.length, encoded: entries.reduce((a, e) => a + e.encodedBodySize, 0),
      decoded: entries.reduce((a, e) => a + e.decodedBodySize, 0) };
  }, FIRST_FRAME);
  assert.equal(wire.files, FIRST_FRAME.length);
  assert.ok(wire.encoded < wire.decoded / 2, `sent compressed: ${JSON.stringify(wire)}`);
  const totals = labels.map((l) => l.match(/^Loading… (\d+) of (\d+) KB$/)).filter(Boolean);
  assert.ok(totals.length > 0, `the progress is shown: ${labels.join(" / ")}`);
  const total = Number(totals[totals.length - 1][2]);
  assert.ok(Math.abs(total - wire.encoded / 1024) <= 2, `total ${total} KB against ${Math.round(wire.encoded / 1024)} KB sent`);
  for (const t of totals) assert.ok(Number(t[1]) <= Number(t[2]), `never more than the total: ${t[0]}`);
  assert.deepEqual(errors, []);
  await context.close();

  // The player's stored choice, before the game has read it.
  const ko = await browser.newContext(phone);
  await ko.addInitScript(() => localStorage.setItem("potion-shop/settings", JSON.stringify({ sound: true, language: "ko" })));
  const korean = await loaderLabels(ko, server.url + "?seed=3");
  assert.ok(korean.labels.some((l) => /^불러오는 중… \d+ \/ \d+ KB$/.test(l)), `in Korean: ${korean.labels.join(" / ")}`);
  assert.equal(await korean.page.evaluate(() => document.documentElement.lang), "ko");
  assert.deepEqual(korean.errors, []);
  await ko.close();
});

// Every text drawn on the game's canvas.
function recordDrawnTexts() {
  const seen = new Set();
  window.drawnTexts = () => Array.from(seen);
  for (const proto of [CanvasRenderingContext2D.prototype, self.OffscreenCanvasRenderingContext2D?.prototype]) {
    if (!proto) continue;
    const fill = proto.fillText;
    proto.fillText = function (text, ...rest) {
      seen.add(String(text));
      return fill.call(this, text, ...rest);
    };
  }
}

for (const [lang, caption, said] of [["en", "SAVE A RECORDING", "Recording downloaded as"],
  ["ko", "플레이 기록 저장", "기록을 내려받았습니다:"]]) {
  test(`the settings' Save a recording downloads the session and says so (${lang})`, async () => {
    const context = await browser.newContext({ ...phone, acceptDownloads: true });
    await context.addInitScript(recordDrawnTexts);
    const { page, errors } = await openGame(context, server.url + "?seed=3&lang=" + lang);
    assert.equal(await page.evaluate(() => document.getElementById("save-recording")), null, "nothing over the banner");
    await tapTarget(page, "settings");
    await page.waitForTimeout(400);
    const at = await target(page, "settings_recording");
    const [download] = await Promise.all([page.waitForEvent("download"), page.touchscreen.tap(at.x, at.y)]);
    const name = download.suggestedFilename();
    assert.match(name, /^potion-shop-\d{4}-\d\d-\d\d-\d{6}\.rec$/);
    await page.waitForTimeout(300);
    const drawn = await page.evaluate(() => window.drawnTexts());
    for (const text of [caption, said, name]) assert.ok(drawn.includes(text), `"${text}" is drawn: ${drawn.join(" / ")}`);
    assert.deepEqual(errors, []);
    await context.close();
  });
}

// The canvas's size is read from the page's layout only when something was resized: at rest a frame
// forces no style and layout pass, and a new size (or pixel ratio) still reaches the canvas.
test("at rest the page reads no layout per frame; a resize still fits the canvas to its new size", async () => {
  const context = await browser.newContext(phone);
  await context.addInitScript(() => {
    const read = Element.prototype.getBoundingClientRect;
    window.layoutReads = 0;
    Element.prototype.getBoundingClientRect = function () {
      window.layoutReads++;
      return read.call(this);
    };
  });
  const { page, errors } = await openGame(context, server.url + "?seed=5");
  const frames = () => page.evaluate(() => window.potionShop.timing().frames);
  await page.waitForTimeout(500);
  const [reads0, frames0] = [await page.evaluate(() => window.layoutReads), await frames()];
  await page.waitForTimeout(1000);
  const [reads1, frames1] = [await page.evaluate(() => window.layoutReads), await frames()];
  assert.ok(frames1 - frames0 >= 20, `frames ran at rest: ${frames1 - frames0}`);
  assert.equal(reads1 - reads0, 0, `layout read ${reads1 - reads0} times in ${frames1 - frames0} frames`);
  const size = () => page.evaluate(() => [document.getElementById("game").width, document.getElementById("game").height]);
  await page.setViewportSize({ width: 300, height: 650 });
  await page.waitForTimeout(300);
  assert.deepEqual(await size(), [900, 1950]);
  await page.setViewportSize(phone.viewport);
  await page.waitForTimeout(300);
  assert.deepEqual(await size(), [1170, 2532]);
  assert.deepEqual(errors, []);
  await context.close();
});
