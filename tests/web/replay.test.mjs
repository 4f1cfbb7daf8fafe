// A session played on the page in chromium as a phone, saved through the settings popup's "Save a
// recording" (a download), and replayed by the command-line game: the replay must end in the state
// JSON the page showed when the recording was saved and in the 19 save files the page stored.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { launch, openGame, phone, replayers, root, serve, target } from "./harness.mjs";

let server, browser, work;
before(async () => {
  server = await serve();
  browser = await launch();
  work = mkdtempSync(join(tmpdir(), "potion-web-replay-"));
});
after(async () => {
  await browser?.close();
  await server?.close();
  if (work) rmSync(work, { recursive: true, force: true });
});

async function touchDrag(page, from, to) {
  const cdp = await page.context().newCDPSession(page);
  const point = (p) => [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point(from) });
  for (let i = 1; i <= 8; i++) {
    const p = { x: from.x + ((to.x - from.x) * i) / 8, y: from.y + ((to.y - from.y) * i) / 8 };
    await page.waitForTimeout(20);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: point(p) });
  }
  await page.waitForTimeout(50);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}

test("a session saved with the settings' 'Save a recording' replays to the page's state and stored saves", async () => {
  assert.ok(replayers().length > 0, "a command-line build to replay with (make web builds one)");
  const context = await browser.newContext({ ...phone, acceptDownloads: true });
  const { page, errors } = await openGame(context, server.url);
  for (let i = 0; i < 4; i++) {
    const at = await target(page, "brew");
    await page.touchscreen.tap(at.x, at.y);
    await page.waitForTimeout(120);
  }
  await page.waitForTimeout(400);
  await touchDrag(page, await target(page, "slot0"), await target(page, "slot1"));
  await touchDrag(page, await target(page, "slot2"), await target(page, "bin"));
  for (const name of ["menu_shop", "shop_right", "menu_shop"]) {
    const at = await target(page, name);
    await page.touchscreen.tap(at.x, at.y);
    await page.waitForTimeout(300);
  }
  await page.keyboard.press("Escape");
  await page.waitForTimeout(300);

  // Hidden and shown again: the game pauses and saves, the page stores the folder, and it resumes.
  await page.evaluate(() => {
    const seen = (hidden) => {
      Object.defineProperty(document, "visibilityState", { value: hidden ? "hidden" : "visible", configurable: true });
      Object.defineProperty(document, "hidden", { value: hidden, configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    };
    seen(true);
    seen(false);
  });
  await page.waitForTimeout(300);

  // The state as the recording leaves it: taken when the page hands the download over, right
  // after the frame in which the button was pressed.
  await page.evaluate(() => {
    const download = window.PotionRecorder.download;
    window.PotionRecorder.download = (text, name) => {
      window.stateAtDownload = window.potionShop.state();
      download(text, name);
    };
  });
  const settings = await target(page, "settings");
  await page.touchscreen.tap(settings.x, settings.y);
  await page.waitForTimeout(400);
  const save = await target(page, "settings_recording");
  const [download] = await Promise.all([page.waitForEvent("download"), page.touchscreen.tap(save.x, save.y)]);
  assert.match(download.suggestedFilename(), /^potion-shop-\d{4}-\d\d-\d\d-\d{6}\.rec$/);
  // No save pass runs after the download (no pause, no scene change): the stored folder, once the
  // page has stored it again, is the one the recording ends with.
  await page.waitForTimeout(2500);
  const played = await page.evaluate(() => ({
    state: window.stateAtDownload,
    files: Object.fromEntries(Object.entries(window.potionShop.storedSaveFiles()).map(([n, b]) => [n, Array.from(b)])),
  }));
  assert.ok(played.state.nMakePrice > 100, "the brews were played");
  assert.equal(played.state.settings.open, true, "saved from the open settings popup");
  assert.equal(Object.keys(played.files).length, 19);
  const file = join(work, "page.rec");
  await download.saveAs(file);
  const text = readFileSync(file, "utf8");
  assert.match(text, /^potion-shop-recording 1\n/);
  assert.match(text, / down -?[0-9.]+,-?[0-9.]+/, "the touches are in it, in world units");
  assert.match(text, / back\n/);
  assert.match(text, / pause\n/);
  assert.match(text, / resume\n/);

  for (const [i, [cmd, pre]] of replayers().entries()) {
    const save = join(work, "replay" + i, "SaveData");
    const out = execFileSync(cmd, [...pre, "--headless", "--assets", join(root, "assets"), "--replay", file,
      "--save-dir", save, "--dump-state", "-"], { encoding: "utf8" });
    assert.deepEqual(JSON.parse(out.trim().split("\n").pop()), played.state, `${cmd}: the state`);
    const replayed = {};
    for (const n of readdirSync(save)) replayed[n] = Array.from(readFileSync(join(save, n)));
    assert.deepEqual(replayed, played.files, `${cmd}: the save files`);
  }

  // A cut download replays to its last checkpoint and says so; cut before any, it is refused.
  const [cmd, pre] = replayers()[0];
  const replayCut = (cut, folder) =>
    spawnSync(cmd, [...pre, "--headless", "--replay", join(work, cut), "--save-dir", join(work, folder)], { encoding: "utf8" });
  writeFileSync(join(work, "cut.rec"), text.slice(0, text.length - 40));
  const cut = replayCut("cut.rec", "cut");
  assert.equal(cut.status, 0, cut.stderr);
  assert.match(cut.stderr, /the session was cut off at frame \d+; replayed to there/);
  writeFileSync(join(work, "cut-early.rec"), text.slice(0, text.indexOf("\ncheck ") + 1));
  const early = replayCut("cut-early.rec", "cut-early");
  assert.equal(early.status, 2);
  assert.match(early.stderr, /refused: it is cut short/);
  assert.deepEqual(errors, []);
  await context.close();
});
