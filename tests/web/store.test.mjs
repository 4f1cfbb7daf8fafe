// The browser's stored progress under damage and loss: a stored value of any wrong shape is set
// aside and the game starts; one damaged pass gives way to the previous one, as on the desktop; and
// a browser killed outright keeps every save pass made two seconds before.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { launch, launchKillable, openGame, phone, serve, target, waitForState, watchErrors } from "./harness.mjs";

const KEY = "potion-shop/SaveData";

let server, browser;
before(async () => {
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

const gameUrl = () => server.url + "?seed=11";
const filled = (state) => state.slots.filter((s) => s.nState !== 0);
const stateOf = (page) => page.evaluate(() => window.potionShop.state());

async function brew(page, times, click) {
  for (let i = 0; i < times; i++) {
    const before = filled(await stateOf(page)).length;
    const at = await target(page, "brew");
    await (click ? page.mouse.click(at.x, at.y) : page.touchscreen.tap(at.x, at.y));
    await waitForState(page, (s) => filled(s).length === before + 1, `brew ${i + 1}`);
  }
}

// The page hidden and shown again, as a phone does when the player looks away: two save passes.
async function hideAndShow(page) {
  for (const state of ["hidden", "visible"]) {
    await page.evaluate((s) => {
      Object.defineProperty(document, "visibilityState", { value: s, configurable: true });
      Object.defineProperty(document, "hidden", { value: s === "hidden", configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    }, state);
    await page.waitForTimeout(100);
  }
}

// Writes `text` as the stored value in both of the page's stores, from a page of the game's origin
// that is not the game (so no game stores over it on its way out).
async function storeEverywhere(page, text) {
  await page.evaluate(
    ([key, value]) => {
      localStorage.setItem(key, value);
      return new Promise((ok, fail) => {
        const open = indexedDB.open("potion-shop", 1);
        open.onupgradeneeded = () => open.result.createObjectStore("saves");
        open.onerror = () => fail(open.error);
        open.onsuccess = () => {
          const tx = open.result.transaction("saves", "readwrite");
          tx.objectStore("saves").put(value, key);
          tx.oncomplete = () => (open.result.close(), ok());
          tx.onerror = () => fail(tx.error);
        };
      });
    },
    [KEY, text]
  );
}

const damages = [
  { name: "files null", damage: () => '{"format":1,"files":null}', kept: false },
  { name: "files of a wrong type", damage: () => '{"format":1,"files":["Coin.df"]}', kept: false },
  { name: "a file that is not base64", damage: (v) => JSON.stringify({ ...v, files: { ...v.files, "Coin.df": 12 } }), kept: false },
  { name: "a truncated value", damage: (v) => JSON.stringify(v).slice(0, 200), kept: false },
  // The bytes of one file damaged, or one file gone: the pass before it plays, as on the desktop.
  { name: "one bad file", damage: (v) => JSON.stringify({ ...v, files: { ...v.files, "Coin.df": btoa("damaged") } }), kept: true, file: "Coin.df" },
  { name: "a missing file", damage: (v) => JSON.stringify({ ...v, files: { ...v.files, "PotionData.df": undefined } }), kept: true, file: "PotionData.df" },
];

for (const d of damages) {
  test(`a damaged stored value (${d.name}): ${d.kept ? "the previous pass plays, with a warning" : "set aside with a warning, and the game starts"}`, async () => {
    const context = await browser.newContext(phone);
    await context.route("**/blank.html", (route) => route.fulfill({ status: 200, contentType: "text/html", body: "<!doctype html><title>blank</title>" }));
    let { page } = await openGame(context, gameUrl());
    await brew(page, 3);
    await hideAndShow(page);
    const played = await stateOf(page);

    await page.goto(server.url + "blank.html");
    const stored = JSON.parse(await page.evaluate((key) => localStorage.getItem(key), KEY));
    const damaged = d.damage(stored);
    await storeEverywhere(page, damaged);
    await page.close();

    const opened = await openGame(context, gameUrl());
    page = opened.page;
    const state = await stateOf(page);
    if (d.kept) {
      assert.equal(state.nMakePrice, played.nMakePrice, "the old progress plays");
      assert.deepEqual(state.cPotionData, played.cPotionData);
      assert.equal(opened.errors.length, 1, opened.errors.join("\n"));
      assert.match(opened.errors[0], new RegExp(`^warning: potion shop: Saves: the newest pass does not read whole \\(${d.file} `));
    } else {
      assert.equal(filled(state).length, 0, "a fresh game");
      assert.equal(state.nMakePrice, 100);
      assert.deepEqual(opened.errors, [
        "warning: potion shop: stored progress in local storage is unreadable (" +
          (d.name === "a truncated value" ? "it is not JSON (cut short or edited)" : "its files are not a save folder") +
          "); it is kept under 'potion-shop/SaveData.unreadable' and a fresh game starts",
      ]);
      assert.equal(await page.evaluate((key) => localStorage.getItem(key + ".unreadable"), KEY), damaged, "the old value is kept");
    }
    await context.close();
  });
}

// The browser process itself killed (not the page closed): every save pass made two seconds before
// is there when the browser starts again. Chromium writes local storage to its disk some seconds
// after a change (the first pass below), and the next change only seconds after that: the second
// pass, made six seconds after the first, is on no disk of local storage when the browser dies.
test("a browser killed outright keeps the save pass made two seconds before", async () => {
  const profile = await mkdtemp(join(tmpdir(), "potion-shop-killed-"));
  try {
    let chromium = await launchKillable(profile);
    let page = await chromium.context.newPage();
    await page.setViewportSize({ width: 390, height: 844 });
    let errors = watchErrors(page);
    await page.goto(gameUrl());
    await page.evaluate(() => window.potionShop.ready);
    await brew(page, 1, true);
    await hideAndShow(page);
    await page.waitForTimeout(6000);
    await brew(page, 2, true);
    await hideAndShow(page);
    const saved = await stateOf(page);
    assert.equal(filled(saved).length, 3);
    await page.waitForTimeout(2000);
    assert.deepEqual(errors, []);
    await chromium.kill();

    chromium = await launchKillable(profile);
    page = await chromium.context.newPage();
    await page.setViewportSize({ width: 390, height: 844 });
    errors = watchErrors(page);
    await page.goto(gameUrl());
    await page.evaluate(() => window.potionShop.ready);
    const restarted = await stateOf(page);
    assert.equal(filled(restarted).length, 3, "the potions of the last pass");
    assert.equal(restarted.nMakePrice, saved.nMakePrice);
    assert.deepEqual(restarted.cPotionData, saved.cPotionData);
    assert.deepEqual(errors, []);
    await chromium.close();
  } finally {
    await rm(profile, { recursive: true, force: true });
  }
});
