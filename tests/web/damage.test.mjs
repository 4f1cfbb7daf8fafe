// The page draws each frame only where it changed (the damage the game module sends with the
// frame). Read back from the canvas, every frame must be the frame drawn whole, pixel for pixel:
// the module hands each frame over twice (ps_draw_whole_too), and a second renderer draws it whole
// on a canvas of its own. The session plays the fade from black, the witch, the fire and the brew
// button's pulse at rest, brews popping in, a page bouncing open and shut, a drag, a resize and the
// advert's reward popup springing open. Leaving out one command's damage must show.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { launch, openGame, serve, tap, target, touchDrag, waitForState } from "./harness.mjs";

let server, browser;
before(async () => {
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// A small phone, so that reading the canvas back every frame stays quick.
const small = { viewport: { width: 240, height: 487 }, deviceScaleFactor: 1.5, isMobile: true, hasTouch: true };

// Runs in the page before its scripts: from the game's first frame on, each frame drawn whole by a
// second renderer and compared with what the page's own canvas shows after its frame.
function checkEveryFrame() {
  const check = { frames: 0, framesApart: 0, firstApart: -1, pixelsApart: 0, drawnPixels: 0, wholePixels: 0 };
  window.damageCheck = check;
  const install = () => {
    const main = window.potionPage.renderer;
    const shadowCanvas = document.createElement("canvas");
    const shadow = new CanvasRenderer(shadowCanvas, "assets/", { paths: main.fontPaths });
    shadow.images = main.images; // the same pictures and fonts as they come in
    shadow.fontsIn = main.fontsIn;
    window.potionPage.compare = {
      draw(heap, header, at, count, damageAt) {
        if (shadowCanvas.width !== main.canvas.width || shadowCanvas.height !== main.canvas.height) {
          shadowCanvas.width = main.canvas.width;
          shadowCanvas.height = main.canvas.height;
        }
        shadow.strings = main.strings;
        shadow.draw(heap, header, at, count, damageAt);
      },
    };
    const read = (r) => new Uint32Array(r.ctx.getImageData(0, 0, r.canvas.width, r.canvas.height).data.buffer);
    const draw = main.draw.bind(main);
    main.draw = (heap, header, at, count, damageAt) => {
      draw(heap, header, at, count, damageAt);
      check.frames++;
      // The header's damage: how many rectangles (x, y, w, h each).
      for (let k = 0; k < heap[header + 10]; k++) check.drawnPixels += heap[damageAt + 4 * k + 2] * heap[damageAt + 4 * k + 3];
      check.wholePixels += main.canvas.width * main.canvas.height;
      const a = read(main), b = read(shadow);
      let apart = a.length === b.length ? 0 : a.length;
      for (let i = 0; i < a.length && i < b.length; i++) apart += a[i] !== b[i];
      if (apart) {
        check.framesApart++;
        check.pixelsApart += apart;
        if (check.firstApart < 0) check.firstApart = check.frames;
      }
    };
    Module._ps_draw_whole_too(1);
  };
  // The page asks for its first game frame (its function `tick`) right after the game started:
  // the check is installed then, before that frame is drawn.
  const request = window.requestAnimationFrame.bind(window);
  let installed = false;
  window.requestAnimationFrame = (callback) => {
    if (!installed && callback.name === "tick") {
      installed = true;
      install();
    }
    return request(callback);
  };
}

test("every frame drawn from its damage is the frame drawn whole, read back from the canvas", async () => {
  const context = await browser.newContext(small);
  await context.addInitScript(checkEveryFrame);
  const { page, errors } = await openGame(context, server.url + "?seed=3");
  await page.waitForTimeout(1500); // the fade from black, then the workshop at rest
  for (let i = 0; i < 4; i++) {
    await tap(page, "brew");
    await page.waitForTimeout(250);
  }
  await tap(page, "menu_book");
  await page.waitForTimeout(900);
  await tap(page, "menu_book");
  await page.waitForTimeout(700);
  await touchDrag(page, await target(page, "slot0"), await target(page, "slot1"));
  await page.waitForTimeout(700);
  await page.setViewportSize({ width: 200, height: 430 });
  await page.waitForTimeout(700);
  await tap(page, "menu_ad");
  await page.waitForTimeout(300);
  await tap(page, "ad_gold");
  await page.waitForTimeout(5600);
  await tap(page, "ad_close");
  await page.waitForTimeout(1000);
  await tap(page, "reward_close");
  await page.waitForTimeout(1000);
  const check = await page.evaluate(() => window.damageCheck);
  assert.ok(check.frames > 300, `frames compared: ${check.frames}`);
  assert.equal(check.framesApart, 0, `${check.framesApart} frames apart, the first at frame ${check.firstApart}, ${check.pixelsApart} pixels`);
  assert.ok(check.drawnPixels * 2 < check.wholePixels, `drawn ${check.drawnPixels} of ${check.wholePixels} pixels`);
  assert.deepEqual(errors.filter((e) => !/willReadFrequently/.test(e)), []);
  await context.close();
});

test("leaving out the damage of the coin counter shows in the comparison", async () => {
  const context = await browser.newContext(small);
  await context.addInitScript(checkEveryFrame);
  const { page } = await openGame(context, server.url + "?seed=3");
  // Counted in game frames, not wall time: on a loaded machine the fade from black (which damages
  // the whole screen and so hides any one command's damage) may still be running after 800 ms.
  const start = await page.evaluate(() => window.potionShop.state().frame);
  await waitForState(page, (s) => s.frame > start + 120, "the fade from black over", 20000, (s) => s.frame);
  await page.evaluate(() => {
    const name = "txCoin", bytes = Module.lengthBytesUTF8(name) + 1, at = Module._malloc(bytes);
    Module.stringToUTF8(name, at, bytes);
    Module._ps_leave_out_damage(at);
    Module._free(at);
  });
  const coins = await page.evaluate(() => window.potionShop.state().nCoin);
  await tap(page, "brew"); // the coins go down: only the counter changes where it stands
  const brewed = await waitForState(page, (s) => s.nCoin < coins, "the brew paid", 20000, (s) => s.nCoin);
  await waitForState(page, (s) => s.frame > brewed.frame + 30, "the counter drawn", 20000, (s) => s.frame);
  const check = await page.evaluate(() => window.damageCheck);
  assert.ok(check.framesApart > 0, "the counter's old figure stays on the canvas");
  await context.close();
});

test("the string table a frame starts afresh is kept for the frames after it", async () => {
  const context = await browser.newContext(small);
  const { page } = await openGame(context, server.url + "?seed=3");
  // As the module does when its table outgrows its bound: reset, send the strings in use, draw.
  const kept = await page.evaluate(() => {
    const r = window.potionPage.renderer;
    r.resetStrings();
    r.setString(0, "Images/a.svg");
    const heap = new Float32Array(16);
    heap[8] = 1; // the header's reset flag
    r.draw(heap, 0, 12, 0, 12);
    return r.strings[0];
  });
  assert.equal(kept, "Images/a.svg");
  await context.close();
});
