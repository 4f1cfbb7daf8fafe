// A tab that crashes takes nothing along: the page keeps its session in the browser within about a
// second of new input, and the reloaded page's "Save a recording" hands over the session before it
// too, which the command-line game replays to the state the crashed tab was in when it kept it.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { launch, openGame, phone, replayers, root, serve, tap, touchDrag, waitForState } from "./harness.mjs";

let server, browser, work;
before(async () => {
  server = await serve();
  browser = await launch();
  work = mkdtempSync(join(tmpdir(), "potion-web-session-"));
});
after(async () => {
  await browser?.close();
  await server?.close();
  if (work) rmSync(work, { recursive: true, force: true });
});

test("a tab crashed through the DevTools protocol still saves its session after the reload", async () => {
  assert.ok(replayers().length > 0, "a command-line build to replay with (make web builds one)");
  const context = await browser.newContext({ ...phone, acceptDownloads: true });
  const { page: crashed } = await openGame(context, server.url + "?seed=5");
  // The state each time the page keeps its session: the last one is what the crash leaves.
  await crashed.evaluate(() => {
    const keep = window.potionSessions.keep.bind(window.potionSessions);
    window.potionSessions.keep = (name, text) => {
      window.stateAtKeep = window.potionShop.state();
      keep(name, text);
    };
  });
  for (let i = 0; i < 4; i++) {
    await tap(crashed, "brew");
    await crashed.waitForTimeout(150);
  }
  await waitForState(crashed, (s) => s.slots.filter((x) => x.nState !== 0).length >= 2, "two brews");
  await touchDrag(crashed, await crashed.evaluate(() => window.potionShop.target("slot0")),
    await crashed.evaluate(() => window.potionShop.target("slot1")));
  await crashed.waitForTimeout(2000); // within about a second of the last input it is kept
  const kept = await crashed.evaluate(() => window.stateAtKeep);
  assert.ok(kept && kept.nMakePrice > 100, "the brews are in the kept session");
  const gone = new Promise((ok) => crashed.once("crash", ok));
  const cdp = await context.newCDPSession(crashed);
  cdp.send("Page.crash").catch(() => {}); // answered by the crash itself
  await gone;

  const { page, errors } = await openGame(context, server.url + "?seed=6");
  const downloads = [];
  page.on("download", (d) => downloads.push(d));
  await tap(page, "settings");
  await page.waitForTimeout(400);
  await tap(page, "settings_recording");
  for (let i = 0; i < 100 && downloads.length < 2; i++) await page.waitForTimeout(50);
  assert.equal(downloads.length, 2, "this session and, as it is young, the one before it");
  const names = downloads.map((d) => d.suggestedFilename());
  for (const n of names) assert.match(n, /^potion-shop-\d{4}-\d\d-\d\d-\d{6}\.rec$/);
  // The session before it is named by when it started, before this one's save.
  const first = names.slice().sort()[0];
  const file = join(work, "before.rec");
  await downloads.find((d) => d.suggestedFilename() === first).saveAs(file);
  assert.match(readFileSync(file, "utf8"), /^potion-shop-recording 1\n/);

  for (const [i, [cmd, pre]] of replayers().entries()) {
    const out = execFileSync(cmd, [...pre, "--headless", "--assets", join(root, "assets"), "--replay", file,
      "--save-dir", join(work, "replay" + i, "SaveData"), "--dump-state", "-"], { encoding: "utf8" });
    assert.deepEqual(JSON.parse(out.trim().split("\n").pop()), kept, `${cmd}: the state the crashed tab kept`);
  }
  assert.deepEqual(errors, []);
  await context.close();
});
