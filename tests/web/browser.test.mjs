// The browser build played in Debian's chromium as a phone (390 × 844 CSS pixels, device scale
// factor 3, touch), through the page's automation hook window.potionShop.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { PNG } from "./png.mjs";
import { launch, openGame, phone, serve } from "./harness.mjs";

let server, browser;
before(async () => {
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// The seed makes the brewed colours repeatable, so the merge below finds its pair every run.
const gameUrl = () => server.url + "?seed=11";

const filled = (state) => state.slots.filter((s) => s.nState !== 0);

async function waitForState(page, predicate, what, timeout = 10000) {
  const start = Date.now();
  for (;;) {
    const state = await page.evaluate(() => window.potionShop.state());
    if (predicate(state)) return state;
    if (Date.now() - start > timeout) assert.fail(`timed out waiting for ${what}; state: ${JSON.stringify(state.slots)}`);
    await page.waitForTimeout(50);
  }
}

async function target(page, name) {
  const at = await page.evaluate((n) => window.potionShop.target(n), name);
  assert.ok(at, `target ${name} is on the page`);
  return at;
}

async function tapBrew(page, times) {
  for (let i = 0; i < times; i++) {
    const before = filled(await page.evaluate(() => window.potionShop.state())).length;
    const at = await target(page, "brew");
    await page.touchscreen.tap(at.x, at.y);
    await waitForState(page, (s) => filled(s).length === before + 1, `brew ${i + 1}`);
  }
}

// A finger pressed on `from`, moved in steps (one every animation frame or so) and lifted on `to`.
async function touchDrag(page, from, to) {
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

test("the page loads, draws, answers the hook and keeps the console clean", async () => {
  const context = await browser.newContext(phone);
  const { page, errors } = await openGame(context, gameUrl());
  const state = await page.evaluate(() => window.potionShop.state());
  assert.equal(typeof state.nCoin, "number");
  assert.equal(state.slots.length, 16);
  assert.ok(state.frame > 0);
  assert.equal(await page.evaluate(() => window.potionShop.target("no_such_target")), null);
  const brew = await target(page, "brew");
  assert.ok(brew.x > 0 && brew.x < 390 && brew.y > 0 && brew.y < 844, `brew inside the page: ${JSON.stringify(brew)}`);
  const canvas = await page.evaluate(() => [document.getElementById("game").width, document.getElementById("game").height]);
  assert.deepEqual(canvas, [390 * 3, 844 * 3], "the canvas is sharp at the device's pixel ratio");
  await page.waitForTimeout(500);
  assert.deepEqual(errors, []);
  await context.close();
});

test("the screenshot shows the portrait layout with even bars", async () => {
  const context = await browser.newContext(phone);
  const { page, errors } = await openGame(context, gameUrl());
  await page.waitForFunction(() => window.potionShop.timing().firstCompleteFrameMs !== null, null, { timeout: 10000 });
  const png = PNG.decode(await page.screenshot());
  assert.equal(png.width, 390 * 3);
  assert.equal(png.height, 844 * 3);
  // The game is 1080 × 2170: fitted to the width, with equal black bars above and below.
  const rowDark = (y) => {
    for (let x = 0; x < png.width; x += 3) if (png.luma(x, y) > 8) return false;
    return true;
  };
  let top = 0;
  while (top < png.height && rowDark(top)) top++;
  let bottom = 0;
  while (bottom < png.height && rowDark(png.height - 1 - bottom)) bottom++;
  const expectedBar = (png.height - (png.width * 2170) / 1080) / 2;
  assert.ok(Math.abs(top - expectedBar) <= 6, `top bar ${top} px, expected about ${expectedBar}`);
  assert.ok(Math.abs(bottom - expectedBar) <= 6, `bottom bar ${bottom} px, expected about ${expectedBar}`);
  // The game area is painted edge to edge, not letterboxed at the sides, and holds art in many colours.
  const mid = Math.floor(png.height / 2);
  assert.ok(png.luma(2, mid) > 8 || png.luma(png.width - 3, mid) > 8, "the game reaches the sides");
  const colours = new Set();
  for (let y = top; y < png.height - bottom; y += 17)
    for (let x = 0; x < png.width; x += 17) colours.add(png.rgb(x, y) >> 4);
  assert.ok(colours.size > 200, `the game area shows art (${colours.size} distinct colours)`);
  // BREW sits where the hook says: a green button in the lower part of the screen.
  const brew = await target(page, "brew");
  const [r, g, b] = png.rgbArray(Math.round(brew.x * 3), Math.round(brew.y * 3));
  assert.ok(brew.y > 844 / 2, "BREW in the lower half");
  assert.ok(g > r && g > b, `BREW is green at its centre (rgb ${r},${g},${b})`);
  assert.deepEqual(errors, []);
  await context.close();
});

test("three taps on BREW make three potions, a touch drag merges two, a reload keeps coins and shelf", async () => {
  const context = await browser.newContext(phone);
  const { page, errors } = await openGame(context, gameUrl());
  await tapBrew(page, 3);
  let state = await page.evaluate(() => window.potionShop.state());
  assert.equal(filled(state).length, 3);
  assert.ok(filled(state).every((s) => s.nLevel === 1));
  // The first touch unlocked Web Audio; the brews were heard.
  await page.waitForFunction(() => window.potionPage.audio.plays >= 1, null, { timeout: 5000 });

  // Brew on until two of one colour stand on the shelf, then drag one onto the other.
  let pair = null;
  for (let brews = 3; ; brews++) {
    const firstOf = new Map();
    state.slots.forEach((s, i) => {
      if (s.nState === 0 || pair) return;
      const key = s.nType + "/" + s.nLevel;
      if (firstOf.has(key)) pair = [firstOf.get(key), i];
      else firstOf.set(key, i);
    });
    if (pair) break;
    assert.ok(brews < 10, "two potions of one colour within ten brews");
    await tapBrew(page, 1);
    state = await page.evaluate(() => window.potionShop.state());
  }
  const count = filled(state).length;
  await touchDrag(page, await target(page, "slot" + pair[0]), await target(page, "slot" + pair[1]));
  state = await waitForState(page, (s) => filled(s).length === count - 1 && s.slots.some((x) => x.nLevel === 2), "the merge");
  assert.equal(state.slots[pair[0]].nState, 0, "the dragged potion left its slot");

  // Give the merge time to land and the board to save, then reload: the hide on unload saves too.
  await page.waitForTimeout(1500);
  state = await page.evaluate(() => window.potionShop.state());
  await page.reload();
  await page.evaluate(() => window.potionShop.ready);
  const reloaded = await page.evaluate(() => window.potionShop.state());
  assert.equal(reloaded.nCoin, state.nCoin);
  assert.deepEqual(reloaded.cPotionData, state.cPotionData);
  assert.deepEqual(filled(reloaded).length, filled(state).length);
  const stored = await page.evaluate(() => Object.keys(window.potionShop.storedSaveFiles()).length);
  assert.equal(stored, 19, "the whole save folder is kept in the browser");
  assert.deepEqual(errors, []);
  await context.close();
});

test("coins earned just before the tab closes are there when it is opened again", async () => {
  const context = await browser.newContext(phone);
  let { page, errors } = await openGame(context, gameUrl());
  await tapBrew(page, 2);
  const state = await page.evaluate(() => window.potionShop.state());
  // Closed right away, without waiting for the periodic store: only the unload's save can keep it.
  const closed = new Promise((ok) => page.once("close", ok));
  await page.close({ runBeforeUnload: true });
  await closed;
  ({ page, errors } = await openGame(context, gameUrl()));
  const reopened = await page.evaluate(() => window.potionShop.state());
  assert.equal(reopened.nCoin, state.nCoin);
  assert.equal(filled(reopened).length, 2);
  assert.deepEqual(errors, []);
  await context.close();
});

test("a damaged stored save starts a fresh game with a warning, not a broken page", async () => {
  const context = await browser.newContext(phone);
  await context.addInitScript(() => {
    if (!sessionStorage.getItem("damaged")) {
      sessionStorage.setItem("damaged", "1");
      localStorage.setItem("potion-shop/SaveData", '{"format":1,"files":{"../escape":"AAAA","a":12');
    }
  });
  const { page, errors } = await openGame(context, gameUrl());
  const state = await page.evaluate(() => window.potionShop.state());
  assert.equal(filled(state).length, 0);
  assert.equal(typeof state.nCoin, "number");
  assert.deepEqual(errors, []);
  await context.close();
});

test("a hidden page pauses the game and stores its save at once; Escape twice leaves the workshop", async () => {
  const context = await browser.newContext(phone);
  const { page, errors } = await openGame(context, gameUrl());
  await tapBrew(page, 1);
  const setVisibility = (state) =>
    page.evaluate((s) => {
      Object.defineProperty(document, "visibilityState", { value: s, configurable: true });
      Object.defineProperty(document, "hidden", { value: s === "hidden", configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    }, state);
  await setVisibility("hidden");
  const stored = await page.evaluate(() => Object.keys(window.potionShop.storedSaveFiles()).length);
  assert.equal(stored, 19, "the save made on hiding is stored before the page could go");
  const frameHidden = (await page.evaluate(() => window.potionShop.state())).frame;
  await page.waitForTimeout(400);
  assert.equal((await page.evaluate(() => window.potionShop.state())).frame, frameHidden, "no frames while hidden");
  await setVisibility("visible");
  await waitForState(page, (s) => s.frame > frameHidden + 5, "frames again once shown");

  const scene = (await page.evaluate(() => window.potionShop.state())).scene;
  await page.keyboard.press("Escape");
  await page.waitForTimeout(200);
  await page.keyboard.press("Escape");
  await waitForState(page, (s) => s.scene !== scene, "the exit scene after a double back");
  assert.deepEqual(errors, []);
  await context.close();
});

test("a page bouncing open again draws its pictures from the copies it has, and a resize makes them again once", async () => {
  const context = await browser.newContext(phone);
  const { page, errors } = await openGame(context, gameUrl());
  await page.waitForFunction(() => window.potionShop.timing().firstCompleteFrameMs !== null, null, { timeout: 15000 });
  await page.waitForTimeout(800); // the screen at rest
  const rasters = () => page.evaluate(() => window.potionShop.timing().rasterisations);
  const book = await target(page, "menu_book");
  const openAndClose = async () => {
    await page.touchscreen.tap(book.x, book.y);
    await page.waitForTimeout(1200); // bounces open and rests
    await page.touchscreen.tap(book.x, book.y);
    await page.waitForTimeout(1200);
  };
  // The first opening loads the page's art (pictures are drawn once their files are in), the
  // second draws it all; from then on an opening makes nothing.
  const before = await rasters();
  await openAndClose();
  await openAndClose();
  const afterFirst = await rasters();
  assert.ok(afterFirst - before >= 5, `the page's pictures were made: ${afterFirst - before}`);
  await openAndClose();
  // (The game goes on meanwhile: a letter or a brew may bring a picture of its own.)
  const later = (await rasters()) - afterFirst;
  assert.ok(later <= 2, `a later opening rasterised ${later} pictures`);
  // A smaller canvas: every picture once more at its new rest size, then nothing.
  await page.setViewportSize({ width: 300, height: 650 });
  await page.waitForTimeout(800);
  const afterResize = await rasters();
  assert.ok(afterResize > afterFirst, "the resize made no new copies");
  await page.waitForTimeout(800);
  const again = (await rasters()) - afterResize;
  assert.ok(again <= 2, `${again} pictures were made again after the resize's first frames`);
  assert.deepEqual(errors, []);
  await context.close();
});
