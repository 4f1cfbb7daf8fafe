// A session played on the page in chromium as a phone, saved through the page's "Save a recording"
// entry (a download), and replayed by the command-line game: the replay must end in the state JSON
// the page shows and in the 19 save files the page stored.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { launch, openGame, phone, root, serve, target } from "./harness.mjs";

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

// Every build of the command-line game at hand replays the recording: the browser toolchain's (the
// page's own code, under node) and the native one when it is built.
function replayers() {
  const list = [];
  const node = join(root, "build", "emscripten", "app", "potion-shop.js");
  if (existsSync(node)) list.push(["node", [node]]);
  const native = join(root, "build", "release", "app", "potion-shop");
  if (existsSync(native)) list.push([native, []]);
  return list;
}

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

test("a session saved with the page's 'Save a recording' replays to the page's state and stored saves", async () => {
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

  // Hidden: the game pauses and saves, the page stores the folder, and no frame runs after it.
  const played = await page.evaluate(() => {
    Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
    Object.defineProperty(document, "hidden", { value: true, configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
    const files = window.potionShop.storedSaveFiles();
    return {
      state: window.potionShop.state(),
      files: Object.fromEntries(Object.entries(files).map(([n, b]) => [n, Array.from(b)])),
    };
  });
  assert.ok(played.state.nMakePrice > 100, "the brews were played");
  assert.equal(Object.keys(played.files).length, 19);

  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#save-recording")]);
  assert.match(download.suggestedFilename(), /^potion-shop-\d{4}-\d\d-\d\d-\d{6}\.rec$/);
  const file = join(work, "page.rec");
  await download.saveAs(file);
  const text = readFileSync(file, "utf8");
  assert.match(text, /^potion-shop-recording 1\n/);
  assert.match(text, / down -?[0-9.]+,-?[0-9.]+/, "the touches are in it, in world units");
  assert.match(text, / back\n/);
  assert.match(text, / pause\n/);

  for (const [i, [cmd, pre]] of replayers().entries()) {
    const save = join(work, "replay" + i, "SaveData");
    const out = execFileSync(cmd, [...pre, "--headless", "--assets", join(root, "assets"), "--replay", file,
      "--save-dir", save, "--dump-state", "-"], { encoding: "utf8" });
    assert.deepEqual(JSON.parse(out.trim().split("\n").pop()), played.state, `${cmd}: the state`);
    const replayed = {};
    for (const n of readdirSync(save)) replayed[n] = Array.from(readFileSync(join(save, n)));
    assert.deepEqual(replayed, played.files, `${cmd}: the save files`);
  }

  // A cut download is refused, not replayed in part.
  writeFileSync(join(work, "cut.rec"), text.slice(0, text.length - 40));
  const [cmd, pre] = replayers()[0];
  assert.throws(
    () => execFileSync(cmd, [...pre, "--headless", "--replay", join(work, "cut.rec"), "--save-dir", join(work, "cut")],
      { encoding: "utf8", stdio: "pipe" }),
    (e) => e.status === 2 && /refused: it is cut short/.test(e.stderr),
  );
  assert.deepEqual(errors, []);
  await context.close();
});
