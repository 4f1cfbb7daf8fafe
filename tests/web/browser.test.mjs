// The browser build played in Debian's chromium as a phone (390 × 844 CSS pixels, device scale
// factor 3, touch), through the page's automation hook window.potionShop.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { PNG } from "./png.mjs";
import { launch, launchProfile, openGame, phone, root, serve, tap, target, touchDrag, waitForState, watchErrors } from "./harness.mjs";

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

async function tapBrew(page, times) {
  for (let i = 0; i < times; i++) {
    const before = filled(await page.evaluate(() => window.potionShop.state())).length;
    const at = await target(page, "brew");
    await page.touchscreen.tap(at.x, at.y);
    await waitForState(page, (s) => filled(s).length === before + 1, `brew ${i + 1}`);
  }
}

// Every text drawn on a canvas, with the font asked for and whether that font was loaded when the
// text was first drawn (a text drawn before is set in a fallback font).
function recordDrawnTexts() {
  const seen = new Map();
  window.drawnTexts = () => Array.from(seen.values());
  for (const proto of [CanvasRenderingContext2D.prototype, self.OffscreenCanvasRenderingContext2D?.prototype]) {
    if (!proto) continue;
    const fill = proto.fillText;
    proto.fillText = function (text, ...rest) {
      const key = this.font + "\u0000" + text;
      if (!seen.has(key)) seen.set(key, { font: this.font, text: String(text), loaded: document.fonts.check(this.font, String(text)) });
      return fill.call(this, text, ...rest);
    };
  }
}

// The fonts chromium really set each drawn text in: each text laid out in the page with its font,
// then the DevTools protocol asked which platform fonts rendered it.
async function fontsOfDrawnTexts(page) {
  const drawn = await page.evaluate(() => {
    const list = window.drawnTexts().filter((d) => d.text.trim() !== "");
    const box = document.createElement("div");
    box.style.cssText = "position:fixed;left:0;top:0;opacity:0;pointer-events:none;white-space:pre";
    list.forEach((d, i) => {
      const span = document.createElement("span");
      span.id = "font-probe-" + i;
      span.style.font = d.font;
      span.textContent = d.text;
      box.appendChild(span);
    });
    document.body.appendChild(box);
    return list;
  });
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("DOM.enable");
  await cdp.send("CSS.enable");
  const { root } = await cdp.send("DOM.getDocument", { depth: 0 });
  for (let i = 0; i < drawn.length; i++) {
    const { nodeId } = await cdp.send("DOM.querySelector", { nodeId: root.nodeId, selector: "#font-probe-" + i });
    drawn[i].fonts = (await cdp.send("CSS.getPlatformFontsForNode", { nodeId })).fonts;
  }
  await cdp.detach();
  return drawn;
}

for (const lang of ["en", "ko"]) {
  test(`every font face loads and every text is drawn in the game's own fonts (${lang})`, async () => {
    const context = await browser.newContext(phone);
    await context.addInitScript(recordDrawnTexts);
    const { page, errors } = await openGame(context, gameUrl() + "&lang=" + lang);
    await page.waitForFunction(() => window.potionShop.timing().firstCompleteFrameMs !== null, null, { timeout: 10000 });
    await tapBrew(page, 2); // potions on the shelf, their labels and the price
    await page.waitForTimeout(500);
    const faces = await page.evaluate(async () => {
      await document.fonts.ready;
      return Array.from(document.fonts, (f) => ({ family: f.family, status: f.status }));
    });
    assert.ok(faces.length >= 2, `the page declares its font faces: ${JSON.stringify(faces)}`);
    for (const face of faces) assert.equal(face.status, "loaded", `font face ${face.family}`);
    const drawn = await fontsOfDrawnTexts(page);
    assert.ok(drawn.length >= 5, `texts drawn: ${drawn.length}`);
    if (lang === "ko") assert.ok(drawn.some((d) => /[\uAC00-\uD7A3]/.test(d.text)), "Korean text is drawn");
    for (const d of drawn) {
      assert.ok(d.loaded, `"${d.text}" drawn before its font (${d.font}) was loaded`);
      const fallback = d.fonts.filter((f) => !f.isCustomFont).map((f) => f.familyName);
      assert.deepEqual(fallback, [], `"${d.text}" (${d.font}) set in a fallback font`);
    }
    assert.deepEqual(errors, []);
    await context.close();
  });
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

// The game is 1080 × 2170: fitted whole into the screen, with equal black bars on the two sides it
// does not fill.
const shapes = [
  { name: "phone 390 × 844", ...phone },
  { name: "phone 360 × 640", viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  { name: "tablet 768 × 1024", viewport: { width: 768, height: 1024 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
];
for (const { name, ...shape } of shapes) {
  test(`the screenshot shows the portrait layout with even bars (${name})`, async () => {
    const context = await browser.newContext(shape);
    const { page, errors } = await openGame(context, gameUrl());
    await page.waitForFunction(() => window.potionShop.timing().firstCompleteFrameMs !== null, null, { timeout: 10000 });
    const png = PNG.decode(await page.screenshot());
    const dpr = shape.deviceScaleFactor;
    assert.equal(png.width, shape.viewport.width * dpr);
    assert.equal(png.height, shape.viewport.height * dpr);
    const scale = Math.min(png.width / 1080, png.height / 2170);
    const barX = (png.width - 1080 * scale) / 2, barY = (png.height - 2170 * scale) / 2;
    const dark = (n, step, luma) => {
      for (let i = 0; i < n; i += step) if (luma(i) > 8) return false;
      return true;
    };
    const rowDark = (y) => dark(png.width, 3, (x) => png.luma(x, y));
    const colDark = (x) => dark(png.height, 3, (y) => png.luma(x, y));
    const run = (n, isDark) => {
      let k = 0;
      while (k < n && isDark(k)) k++;
      return k;
    };
    const bars = {
      top: run(png.height, rowDark), bottom: run(png.height, (k) => rowDark(png.height - 1 - k)),
      left: run(png.width, colDark), right: run(png.width, (k) => colDark(png.width - 1 - k)),
    };
    const expected = { top: barY, bottom: barY, left: barX, right: barX };
    for (const side of Object.keys(bars))
      assert.ok(Math.abs(bars[side] - expected[side]) <= 6, `${side} bar ${bars[side]} px, expected about ${expected[side]}`);
    // The game area holds art in many colours.
    const colours = new Set();
    for (let y = bars.top; y < png.height - bars.bottom; y += 17)
      for (let x = bars.left; x < png.width - bars.right; x += 17) colours.add(png.rgb(x, y) >> 4);
    assert.ok(colours.size > 200, `the game area shows art (${colours.size} distinct colours)`);
    // BREW sits where the hook says: a green button in the lower part of the screen.
    const brew = await target(page, "brew");
    const [r, g, b] = png.rgbArray(Math.round(brew.x * dpr), Math.round(brew.y * dpr));
    assert.ok(brew.y > shape.viewport.height / 2, "BREW in the lower half");
    assert.ok(g > r && g > b, `BREW is green at its centre (rgb ${r},${g},${b})`);
    assert.deepEqual(errors, []);
    await context.close();
  });
}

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

test("a damaged stored save starts a fresh game with a warning, not a broken page, and is kept aside", async () => {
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
  assert.deepEqual(errors, [
    "warning: potion shop: stored progress in local storage is unreadable (it is not JSON (cut short or edited)); " +
      "it is kept under 'potion-shop/SaveData.unreadable' and a fresh game starts",
  ]);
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
  const audioState = () => page.evaluate(() => window.potionPage.audio.ctx?.state ?? null);
  assert.equal(await audioState(), "running", "the first touch started the sound");
  await setVisibility("hidden");
  await page.waitForFunction(() => window.potionPage.audio.ctx.state === "suspended", null, { timeout: 2000 });
  const stored = await page.evaluate(() => Object.keys(window.potionShop.storedSaveFiles()).length);
  assert.equal(stored, 19, "the save made on hiding is stored before the page could go");
  const frameHidden = (await page.evaluate(() => window.potionShop.state())).frame;
  await page.waitForTimeout(400);
  assert.equal((await page.evaluate(() => window.potionShop.state())).frame, frameHidden, "no frames while hidden");
  await setVisibility("visible");
  await waitForState(page, (s) => s.frame > frameHidden + 5, "frames again once shown");
  await page.waitForFunction(() => window.potionPage.audio.ctx.state === "running", null, { timeout: 2000 });

  const scene = (await page.evaluate(() => window.potionShop.state())).scene;
  await page.keyboard.press("Escape");
  await page.waitForTimeout(200);
  await page.keyboard.press("Escape");
  await waitForState(page, (s) => s.scene !== scene, "the exit scene after a double back");
  assert.deepEqual(errors, []);
  await context.close();
});

test("the settings popup: Korean and sound off kept under their own key, a new game starts over", async () => {
  const context = await browser.newContext(phone);
  let { page, errors } = await openGame(context, gameUrl());
  await tapBrew(page, 2);
  await page.waitForFunction(() => window.potionPage.audio.plays >= 1, null, { timeout: 5000 });

  await tap(page, "settings");
  await waitForState(page, (s) => s.settings.open, "the popup opens");
  await tap(page, "settings_language");
  await waitForState(page, (s) => s.eLanguage === 0 && s.settings.open && filled(s).length === 2, "Korean, the shelf kept");
  await tap(page, "settings_sound");
  await waitForState(page, (s) => !s.settings.sound, "sound off");
  const stored = await page.evaluate(() => JSON.parse(localStorage.getItem("potion-shop/settings")));
  assert.deepEqual(stored, { sound: false, language: "ko" });
  await tap(page, "settings_close");
  await waitForState(page, (s) => !s.settings.open, "the popup closes");
  const plays = await page.evaluate(() => window.potionPage.audio.plays);
  await tapBrew(page, 1);
  await page.waitForTimeout(300);
  assert.equal(await page.evaluate(() => window.potionPage.audio.plays), plays, "no sound while it is off");

  await page.reload();
  await page.evaluate(() => window.potionShop.ready);
  let state = await page.evaluate(() => window.potionShop.state());
  assert.equal(state.eLanguage, 0, "Korean after a reload");
  assert.equal(state.settings.sound, false);
  assert.equal(filled(state).length, 3);

  await tap(page, "settings");
  await waitForState(page, (s) => s.settings.open, "the popup opens again");
  // Each question's button shows where the finger just pressed: it takes presses after 300 ms.
  await tap(page, "settings_new_game");
  await page.waitForTimeout(350);
  await tap(page, "settings_confirm");
  await waitForState(page, (s) => s.settings.confirm === 2, "the second question");
  await page.waitForTimeout(350);
  await tap(page, "settings_confirm");
  await waitForState(page, (s) => s.nCoin === 2000 && filled(s).length === 0, "a new game");
  // The periodic store keeps the new game; the old one does not come back.
  await page.waitForTimeout(2500);
  await page.reload();
  await page.evaluate(() => window.potionShop.ready);
  state = await page.evaluate(() => window.potionShop.state());
  assert.equal(state.nCoin, 2000);
  assert.equal(filled(state).length, 0);
  assert.equal(state.eLanguage, 0, "the settings are not progress: a new game keeps them");
  assert.deepEqual(errors, []);
  await context.close();
});

test("chromium finds the page installable and the manifest's icons load", async () => {
  const context = await launchProfile(phone);
  const { page, errors } = await openGame(context, gameUrl());
  await page.evaluate(() => navigator.serviceWorker.ready);
  const cdp = await context.newCDPSession(page);
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  assert.deepEqual(installabilityErrors, []);
  await cdp.detach();
  const icons = await page.evaluate(async () => {
    const manifest = await (await fetch(document.querySelector('link[rel="manifest"]').href)).json();
    return Promise.all(
      manifest.icons.map(async (icon) => {
        const response = await fetch(icon.src);
        const bitmap = await createImageBitmap(await response.blob());
        return { ...icon, status: response.status, got: bitmap.width + "x" + bitmap.height };
      })
    );
  });
  for (const size of ["192x192", "512x512"]) assert.ok(icons.some((i) => i.sizes === size), `an icon of ${size}`);
  assert.ok(icons.some((i) => i.purpose === "maskable"), "a maskable icon");
  for (const icon of icons) {
    assert.equal(icon.status, 200, icon.src);
    assert.equal(icon.got, icon.sizes, `${icon.src} is the size the manifest says`);
  }
  assert.deepEqual(errors, []);
  await context.close();
});

test("after a first visit the game starts with no network and keeps shelf and coins", async () => {
  // A server of its own, stopped for the second start: nothing can come from the network.
  const own = await serve();
  const context = await browser.newContext(phone);
  const { page, errors } = await openGame(context, own.url + "?seed=11");
  await tapBrew(page, 2);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10000 });
  const before = await page.evaluate(() => window.potionShop.state());
  await own.close();
  await context.setOffline(true);
  await page.reload();
  await page.evaluate(() => window.potionShop.ready);
  await page.waitForFunction(() => window.potionShop.timing().firstCompleteFrameMs !== null, null, { timeout: 10000 });
  const after = await page.evaluate(() => window.potionShop.state());
  assert.ok(after.frame > 0, "the game runs");
  assert.equal(after.nCoin, before.nCoin);
  assert.deepEqual(after.cPotionData, before.cPotionData);
  assert.equal(filled(after).length, 2);
  assert.deepEqual(errors, []);
  await context.close();
});

test("on a slow link (1.6 Mbit/s, 150 ms) the progress bar shows at once and the workshop within 2.5 s", async () => {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const errors = watchErrors(page);
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  const bytesPerSecond = 1.6e6 / 8;
  await cdp.send("Network.emulateNetworkConditions", {
    offline: false, latency: 150, downloadThroughput: bytesPerSecond, uploadThroughput: bytesPerSecond,
  });
  await page.goto(gameUrl(), { waitUntil: "commit" });
  // The bar moves with the bytes: some sample between empty and full while the files come in.
  const samples = [];
  while (!(await page.evaluate(() => window.potionShop?.timing().firstFrameMs ?? null).catch(() => null))) {
    samples.push(await page.evaluate(() => document.getElementById("loader-fill")?.style.width ?? "").catch(() => ""));
    await page.waitForTimeout(100);
    assert.ok(samples.length < 100, "the workshop is drawn within 10 s");
  }
  const t = await page.evaluate(() => window.potionShop.timing());
  const marks = await page.evaluate(() =>
    performance.getEntriesByType("resource").concat(performance.getEntriesByType("mark"))
      .filter((e) => !e.name.startsWith("blob:"))
      .map((e) => `${e.name.replace(/.*\//, "")} ${Math.round(e.startTime)}${e.responseEnd ? "–" + Math.round(e.responseEnd) : ""}`)
      .join(", "));
  assert.ok(t.progressShownMs !== null && t.progressShownMs <= 300, `progress bar drawn at ${t.progressShownMs} ms`);
  assert.ok(t.firstFrameMs <= 2500, `first workshop frame at ${t.firstFrameMs} ms (${marks})`);
  const between = samples.map(parseFloat).filter((w) => w > 0 && w < 100);
  assert.ok(between.length > 0, `the bar between empty and full: ${samples.join(" ")}`);
  assert.equal(await page.locator("#loader").isVisible(), false, "the loader is gone once the game is drawn");
  await cdp.detach();
  assert.deepEqual(errors, []);
  await context.close();
});

test("a failed download says which file failed, and trying again starts the game", async () => {
  const broken = new Set(["/potion-shop.wasm"]);
  const own = await serve(undefined, broken);
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const errors = watchErrors(page);
  await page.goto(own.url + "?seed=11");
  const retry = page.locator("#loader-retry");
  await retry.waitFor({ state: "visible", timeout: 10000 });
  assert.match(await page.locator("#loader-text").textContent(), /potion-shop\.wasm \(HTTP 503\)/);
  const others = errors.filter((e) => !e.includes("potion-shop.wasm") && !e.includes("status of 503"));
  assert.deepEqual(others, [], "only the broken file is reported");
  broken.clear();
  await retry.tap();
  await page.evaluate(() => window.potionShop.ready);
  assert.equal((await page.evaluate(() => window.potionShop.state())).slots.length, 16);
  assert.equal(await page.locator("#loader").isVisible(), false);
  await context.close();
  await own.close();
});

test("the page is a phone app: no zoom, no pull-to-refresh, no long-press menu or selection", async () => {
  const context = await browser.newContext(phone);
  const { page, errors } = await openGame(context, gameUrl());
  const found = await page.evaluate(() => {
    const canvas = document.getElementById("game");
    const prevented = (type, Kind = Event) => {
      const e = new Kind(type, { bubbles: true, cancelable: true });
      canvas.dispatchEvent(e);
      return e.defaultPrevented;
    };
    const style = getComputedStyle(document.body);
    return {
      viewport: document.querySelector('meta[name="viewport"]').content,
      touchAction: [getComputedStyle(document.documentElement).touchAction, style.touchAction, getComputedStyle(canvas).touchAction],
      overscroll: [getComputedStyle(document.documentElement).overscrollBehaviorY, style.overscrollBehaviorY],
      userSelect: style.userSelect,
      contextmenu: prevented("contextmenu", MouseEvent),
      selectstart: prevented("selectstart"),
      dblclick: prevented("dblclick", MouseEvent),
      audioBeforeTouch: window.potionPage.audio.ctx,
    };
  });
  assert.match(found.viewport, /user-scalable=no/);
  assert.match(found.viewport, /viewport-fit=cover/);
  assert.deepEqual(found.touchAction, ["none", "none", "none"]);
  assert.deepEqual(found.overscroll, ["none", "none"]);
  assert.equal(found.userSelect, "none");
  assert.equal(found.contextmenu, true, "no long-press menu");
  assert.equal(found.selectstart, true, "no selection");
  assert.equal(found.dblclick, true, "no double-tap zoom");
  assert.equal(found.audioBeforeTouch, null, "no sound before the first touch");
  assert.deepEqual(errors, []);
  await context.close();
});

// The web fonts are made from the game's texts at build time; a character no font of the chain
// has stops the build.
test("making the web fonts fails on a text with a character no font has", () => {
  const python = ["/usr/bin/python3", "python3"].find((p) => spawnSync(p, ["-c", "import fontTools"]).status === 0);
  assert.ok(python, "a python with fontTools");
  const cases = [
    { text: "Brew 123 \uAE30\uBCF8 \uC1A5", fails: null },
    { text: "Brew \u{1F9EA}", fails: /U\+1F9EA .*texts\.cpp:2.* is in no font of Font\/ADOBEGOTHICSTD-BOLD/ },
  ];
  for (const { text, fails } of cases) {
    const dir = mkdtempSync(join(tmpdir(), "web-fonts-"));
    try {
      writeFileSync(join(dir, "texts.cpp"), `// fixture\nconst char* kText = "${text}";\n`);
      const run = spawnSync(python, [join(root, "tools/web_fonts.py"), join(root, "assets/fonts.txt"), join(dir, "out"), join(dir, "texts.cpp")], { encoding: "utf8" });
      if (fails) {
        assert.notEqual(run.status, 0, `fails for ${JSON.stringify(text)}`);
        assert.match(run.stderr, fails);
      } else {
        assert.equal(run.status, 0, run.stderr);
        const fonts = JSON.parse(readFileSync(join(dir, "out/fonts.json"), "utf8"));
        assert.ok(fonts.faces.length >= 2 && fonts.faces.every((f) => f.url.endsWith(".woff2")), JSON.stringify(fonts));
      }
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  }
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

// From the next animation frame on, `count` samples of the copies the renderer made since the one
// before: the frame it drew last, how many it made, and each new copy that is a second size of a
// picture (same art, same tint) it still keeps: a picture made again because it moves.
async function sampleCopies(page, count) {
  await page.evaluate((n) => {
    const r = window.potionPage.renderer;
    const picture = (key) => key.replace(/\|\d+x\d+/, "");
    let kept = new Set(r.rasters.keys()), made = r.stats.rasterisations;
    window.copySamples = [];
    const sample = () => {
      const now = [...r.rasters.keys()];
      const fresh = now.filter((k) => !kept.has(k));
      const keptPictures = new Set([...kept].map(picture));
      window.copySamples.push({
        frame: r.stats.frames,
        made: r.stats.rasterisations - made,
        fresh: fresh.length,
        again: fresh.filter((k) => keptPictures.has(picture(k))),
      });
      kept = new Set(now);
      made = r.stats.rasterisations;
      if (window.copySamples.length < n) requestAnimationFrame(sample);
    };
    requestAnimationFrame(sample);
  }, count);
}

// The frame that made the most copies (a page's first, a resize's first): how many, and how many of
// them it still keeps (fewer: one made twice); and what any other frame made that was not a picture
// shown for the first time (a blink is one).
async function copiesBesideFirstFrame(page, count) {
  await page.waitForFunction((n) => window.copySamples.length >= n, count, { timeout: 15000 });
  const samples = await page.evaluate(() => window.copySamples);
  const first = samples.reduce((best, s, i) => (s.made > samples[best].made ? i : best), 0);
  const others = samples.filter((s, i) => i !== first && (s.again.length > 0 || s.made !== s.fresh))
    .map((s) => ({ frame: s.frame, made: s.made, again: s.again }));
  return { first: samples[first].made, firstKept: samples[first].fresh, others };
}

test("a page bouncing open makes its pictures in its first frame and none again while it moves; a resize makes each once", async () => {
  const context = await browser.newContext(phone);
  const { page, errors } = await openGame(context, gameUrl());
  // Every art file and font in, so the page's pictures are all drawn from its first frame on.
  await page.waitForFunction(() => {
    const t = window.potionShop.timing();
    return t.firstCompleteFrameMs !== null && t.allPicturesMs !== null;
  }, null, { timeout: 15000 });
  await page.waitForTimeout(800); // the workshop at rest
  // The book bounces open and settles well within the 2 s sampled.
  await sampleCopies(page, 120);
  await tap(page, "menu_book");
  const opening = await copiesBesideFirstFrame(page, 120);
  assert.ok(opening.first >= 5, `the page's first frame made its pictures: ${opening.first}`);
  assert.deepEqual(opening.others, [], "pictures made again beside the page's first frame");
  // A smaller canvas, the page open at rest: every picture once at its new rest size, then none.
  await sampleCopies(page, 60);
  await page.setViewportSize({ width: 300, height: 650 });
  const resized = await copiesBesideFirstFrame(page, 60);
  assert.ok(resized.first >= 5, `the resize made the pictures again: ${resized.first}`);
  assert.equal(resized.firstKept, resized.first, "each picture made once in the resize's frame");
  assert.deepEqual(resized.others, [], "pictures made again beside the resize's first frame");
  assert.deepEqual(errors, []);
  await context.close();
});
