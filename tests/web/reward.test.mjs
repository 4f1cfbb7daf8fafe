// An advert reward in the browser build: granted when the player closes its popup, and kept when the
// tab is closed while the popup is still open: opening the game again shows it exactly once (not
// lost, not granted a second time).
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { launch, openGame, phone, serve, tap, waitForState } from "./harness.mjs";

let server, browser;
before(async () => {
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

const gameUrl = () => server.url + "?seed=5";
const stateOf = (page) => page.evaluate(() => window.potionShop.state());

// The adverts take their time: a wait fails after 20 s, showing the advert part of the state.
const waitFor = (page, predicate, what) => waitForState(page, predicate, what, 20000, (s) => s.adverts);

async function closeTab(page) {
  const closed = new Promise((ok) => page.once("close", ok));
  await page.close({ runBeforeUnload: true });
  await closed;
}

for (const offer of [
  { name: "gold", target: "ad_gold", coins: 52000, magic: false },
  { name: "magic", target: "ad_magic", magic: true },
]) {
  test(`the ${offer.name} reward survives the tab closed with its popup open, once`, async () => {
    const context = await browser.newContext(phone);
    let { page, errors } = await openGame(context, gameUrl());
    await waitFor(page, (s) => s.adverts.ready, "the advert loaded");
    await tap(page, "menu_ad");
    await page.waitForTimeout(500);  // the page bounces open
    await tap(page, offer.target);
    await waitFor(page, (s) => s.adverts.showing && s.adverts.remaining_ms === 0, "the advert watched");
    await tap(page, "ad_close");
    const open = await waitFor(page, (s) => s.adverts.reward.active, "the reward popup");
    assert.equal(open.adverts.reward.nType, offer.magic ? 1 : 0);
    // Nothing is granted while the popup shows: the magic does not run behind it.
    await page.waitForTimeout(1000);
    const behind = await stateOf(page);
    assert.equal(behind.nCoin, 2000, "no gold behind the popup");
    assert.equal(behind.nAutoPlayTime, 0, "no magic behind the popup");
    // Closed at once, with the popup still open: only what the tab's last save holds can count.
    await closeTab(page);

    let magicLeft = 180000;
    for (let start = 0; start < 2; start++) {
      ({ page, errors } = await openGame(context, gameUrl()));
      const state = await stateOf(page);
      if (offer.magic) {
        // The magic runs (and brews) from the first frame: never more time than one reward left.
        assert.ok(state.nAutoPlayTime <= magicLeft && state.nAutoPlayTime > magicLeft - 20000,
                  `magic at start ${start}: ${state.nAutoPlayTime}`);
        assert.ok(state.nCoin <= 2000, `no gold at start ${start}: ${state.nCoin}`);
        magicLeft = state.nAutoPlayTime;
      } else {
        assert.equal(state.nCoin, offer.coins, `coins at start ${start}`);
        assert.equal(state.nAutoPlayTime, 0);
      }
      assert.equal(state.adverts.reward.active, false, "the popup does not come back");
      assert.deepEqual(errors, []);
      await closeTab(page);
    }
    await context.close();
  });
}

test("the gold reward closed by the player, then the tab closed, counts once", async () => {
  const context = await browser.newContext(phone);
  let { page, errors } = await openGame(context, gameUrl());
  await waitFor(page, (s) => s.adverts.ready, "the advert loaded");
  await tap(page, "menu_ad");
  await page.waitForTimeout(500);
  await tap(page, "ad_gold");
  await waitFor(page, (s) => s.adverts.showing && s.adverts.remaining_ms === 0, "the advert watched");
  await tap(page, "ad_close");
  await waitFor(page, (s) => s.adverts.reward.active, "the reward popup");
  await page.waitForTimeout(300);
  await tap(page, "reward_close");
  const closed = await waitFor(page, (s) => !s.adverts.reward.active, "the popup closed");
  assert.equal(closed.nCoin, 52000);
  await closeTab(page);
  ({ page, errors } = await openGame(context, gameUrl()));
  assert.equal((await stateOf(page)).nCoin, 52000);
  assert.deepEqual(errors, []);
  await context.close();
});
