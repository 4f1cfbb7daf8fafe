// Draws the game's encoded draw list (DrawListEncoder.h) on a 2D canvas. The game module has
// already placed everything in canvas pixels; this file only copies pictures and sets text.
//
// Art is SVG: the browser decodes each picture and draws it into an offscreen canvas once, at the
// size it rests at on the current canvas (the game reports that size apart from the sizes an
// animation passes through, as it does to the desktop renderer), and the copy is kept
// (most-recently-used kept first, within a pixel budget that follows the canvas's size), so a
// steady frame only blits. Motion never makes a copy: a picture popping in or bouncing is drawn
// from its rest copy scaled (or from a copy of the very size it passes, where one is kept), and
// at rest that copy is drawn one to one. A new canvas size makes every copy again, once.
// Tinted and silhouette (outline) variants are made from that copy and kept the same way. Text is
// set with the same fonts as the desktop, loaded as web fonts, the browser picking per glyph from
// the fallback chain (Hangul from the Hangul font) as the desktop's text rasteriser does. A label
// is laid out at its rest size and that layout drawn scaled while it moves, so its lines break as
// they will when it settles. A text waits until every font of its chain is in (fontLoaded): never
// drawn in a font the desktop lacks.
"use strict";

(function (global) {
  // Field indices of one command and of the header: DrawListEncoder.h.
  const STRIDE = 37;
  const F = {
    kind: 0, r: 1, g: 2, b: 3, a: 4, x: 5, y: 6, w: 7, h: 8, pivotX: 9, pivotY: 10, angle: 11,
    flipX: 12, flipY: 13, rasterW: 14, rasterH: 15, u0: 16, u1: 17, v0: 18, v1: 19, string: 20,
    outline: 21, or: 22, og: 23, ob: 24, oa: 25, odx: 26, ody: 27, font: 28, fontPx: 29, wrap: 30, align: 31,
    restW: 32, restH: 33, restFontPx: 34, restWrap: 35, reach: 36,
  };
  const H = { r: 0, g: 1, b: 2, viewX: 3, viewY: 4, viewW: 5, viewH: 6, commands: 7, reset: 8, ppu: 9, damageRects: 10,
    damageWhole: 11 };
  const SPRITE = 0, TEXT = 1, SOLID = 2;
  const RASTER_BUDGET_PX = 24 * 1024 * 1024;
  const BUDGET_CANVASES = 12; // the budget is at least this many canvases of pixels
  const MAX_LAYOUTS = 2000;

  // Colour strings made once per colour: a frame sets a colour for every command it paints.
  const colours = new Map();
  function css(r, g, b) {
    const R = Math.round(r * 255), G = Math.round(g * 255), B = Math.round(b * 255);
    const key = (R << 16) | (G << 8) | B;
    let text = colours.get(key);
    if (text === undefined) {
      text = "rgb(" + R + "," + G + "," + B + ")";
      if (colours.size > 4096) colours.clear();
      colours.set(key, text);
    }
    return text;
  }
  const RING = [[1, 0], [-1, 0], [0, 1], [0, -1], [1, 1], [1, -1], [-1, 1], [-1, -1]];

  function makeCanvas(w, h) {
    if (typeof OffscreenCanvas !== "undefined") return new OffscreenCanvas(w, h);
    const c = document.createElement("canvas");
    c.width = w;
    c.height = h;
    return c;
  }

  class CanvasRenderer {
    // fonts: the build's fonts.json ({faces, paths}); assetBase: URL prefix of the assets folder.
    constructor(canvas, assetBase, fonts) {
      this.canvas = canvas;
      this.ctx = canvas.getContext("2d", { alpha: false, desynchronized: true });
      this.assetBase = assetBase;
      this.fontPaths = (fonts && fonts.paths) || {};
      this.fontsIn = new Set(); // web font families loaded (or given up on)
      this.strings = [];
      this.images = new Map(); // art file -> {img, ready, failed}
      this.rasters = new Map(); // key -> {canvas, px}; Map order is the use order
      this.rasterPx = 0;
      this.canvasSize = "";
      this.layouts = new Map();
      this.metrics = new Map(); // font string -> {ascent, descent} per px 1
      this.fontCsses = new Map(); // font -> px -> the CSS font string
      this.stats = { frames: 0, commands: 0, missing: 0, textsWaiting: 0, rasterisations: 0, lastDrawMs: 0, unchanged: 0 };
      // What the canvas shows lacks something the frames asked for (a picture still loading, a
      // text waiting for its font, fonts that came in since): the page has the next frame drawn whole.
      this.stale = false;
    }

    // The web fonts changed (one came in): texts are laid out afresh, and drawn again.
    fontsChanged() {
      this.layouts.clear();
      this.stale = true;
    }

    resetStrings() {
      this.strings = [];
    }

    setString(id, text) {
      this.strings[id] = text;
    }

    // Starts loading the pictures of these art files (relative to the assets folder).
    preload(files) {
      return Promise.all(files.map((f) => this.image(f).promise));
    }

    image(file) {
      let entry = this.images.get(file);
      if (entry) return entry;
      const img = new Image();
      entry = { img: img, ready: false, failed: false, promise: null };
      entry.promise = new Promise((resolve) => {
        img.onload = () => {
          entry.ready = true;
          resolve();
        };
        img.onerror = () => {
          entry.failed = true;
          console.warn("art missing: " + file);
          resolve();
        };
      });
      img.decoding = "async";
      img.src = this.assetBase + file.split("/").map(encodeURIComponent).join("/");
      this.images.set(file, entry);
      return entry;
    }

    raster(key, w, h, paint) {
      let r = this.rasters.get(key);
      if (r) {
        this.rasters.delete(key);
        this.rasters.set(key, r);
        return r.canvas;
      }
      const c = makeCanvas(w, h);
      paint(c.getContext("2d"));
      r = { canvas: c, px: w * h };
      this.rasters.set(key, r);
      this.rasterPx += r.px;
      this.stats.rasterisations++;
      const budget = Math.max(RASTER_BUDGET_PX, BUDGET_CANVASES * this.canvas.width * this.canvas.height);
      for (const [k, old] of this.rasters) {
        if (this.rasterPx <= budget || old === r) break;
        this.rasters.delete(k);
        this.rasterPx -= old.px;
      }
      return c;
    }

    // The picture optionally multiplied by a colour or made a one-colour silhouette, shown at
    // rw × rh and resting at pw × ph: a copy of the shown size if one is kept (a picture resting
    // at that size elsewhere), else the one of its rest size, made now if need be.
    picture(file, img, rw, rh, pw, ph, tint, silhouette) {
      const colour = tint ? css(tint[0], tint[1], tint[2]) : "";
      const variant = !tint && !silhouette ? "" : (silhouette ? "|S" : "|T") + colour;
      let w = pw, h = ph;
      if ((rw !== pw || rh !== ph) && this.rasters.has(file + "|" + rw + "x" + rh + variant)) (w = rw), (h = rh);
      const baseKey = file + "|" + w + "x" + h;
      const base = () => this.raster(baseKey, w, h, (g) => g.drawImage(img, 0, 0, w, h));
      if (!variant) return base();
      return this.raster(baseKey + variant, w, h, (g) => {
        const plain = base();
        g.drawImage(plain, 0, 0);
        g.globalCompositeOperation = silhouette ? "source-in" : "multiply";
        g.fillStyle = colour;
        g.fillRect(0, 0, w, h);
        if (!silhouette) {
          // Multiply also darkens the transparent parts: keep the art's own coverage.
          g.globalCompositeOperation = "destination-in";
          g.drawImage(plain, 0, 0);
        }
      });
    }

    // The frame's damage (DrawListEncoder): the canvas keeps the last frame's pixels and only the
    // damage's rectangles are drawn again, with the commands that reach into them; a frame without
    // damage draws nothing. Each rectangle is a clip of its own: the canvas draws inside a plain
    // rectangle exactly as it draws the whole canvas, where a clip of several may blend its edges.
    draw(heap, header, at, count, damageAt) {
      const t0 = performance.now();
      // (A fresh string table was already sent, emptied by resetStrings and filled before this call.)
      const rects = heap[header + H.damageRects];
      if (!rects) {
        this.stats.unchanged++;
        this.stats.lastDrawMs = performance.now() - t0;
        return;
      }
      const size = this.canvas.width + "x" + this.canvas.height;
      if (size !== this.canvasSize) {
        // Every rest size changes with the canvas: the copies are made again, once.
        this.canvasSize = size;
        this.rasters.clear();
        this.rasterPx = 0;
      }
      this.stats.missing = 0;
      this.stats.textsWaiting = 0;
      const ctx = this.ctx;
      const whole = heap[header + H.damageWhole] !== 0;
      for (let k = 0; k < (whole ? 1 : rects); k++) {
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.globalAlpha = 1;
        ctx.save();
        if (!whole) {
          const r = damageAt + 4 * k;
          ctx.beginPath();
          ctx.rect(heap[r], heap[r + 1], heap[r + 2], heap[r + 3]);
          ctx.clip();
        }
        this.paint(heap, header, at, count, 1 << k);
        ctx.restore();
      }
      if (this.stats.missing || this.stats.textsWaiting) this.stale = true;
      this.stats.frames++;
      this.stats.commands = count;
      this.stats.lastDrawMs = performance.now() - t0;
    }

    // The bars black, the viewport in the clear colour, then the commands that reach into the
    // rectangle drawn (bit `rect` of their reach).
    paint(heap, header, at, count, rect) {
      const ctx = this.ctx;
      ctx.fillStyle = "#000";
      ctx.fillRect(0, 0, this.canvas.width, this.canvas.height);
      const vx = heap[header + H.viewX], vy = heap[header + H.viewY];
      const vw = heap[header + H.viewW], vh = heap[header + H.viewH];
      if (!(vw > 0 && vh > 0)) return;
      ctx.fillStyle = css(heap[header + H.r], heap[header + H.g], heap[header + H.b]);
      ctx.fillRect(vx, vy, vw, vh);
      ctx.save();
      ctx.beginPath();
      ctx.rect(vx, vy, vw, vh);
      ctx.clip();
      for (let i = 0; i < count; i++) {
        const o = at + i * STRIDE;
        if (!(heap[o + F.reach] & rect)) continue;
        const kind = heap[o + F.kind];
        if (kind === SPRITE) this.sprite(heap, o);
        else if (kind === TEXT) this.text(heap, o);
        else if (kind === SOLID) this.solid(heap, o);
      }
      ctx.restore();
    }

    sprite(heap, o) {
      const file = this.strings[heap[o + F.string]];
      const entry = file !== undefined ? this.image(file) : null;
      if (!entry || !entry.ready) {
        if (!entry || !entry.failed) this.stats.missing++;
        return;
      }
      const rw = heap[o + F.rasterW], rh = heap[o + F.rasterH];
      const r = heap[o + F.r], g = heap[o + F.g], b = heap[o + F.b], a = heap[o + F.a];
      const x = heap[o + F.x], y = heap[o + F.y], w = heap[o + F.w], h = heap[o + F.h];
      const u0 = heap[o + F.u0], u1 = heap[o + F.u1], v0 = heap[o + F.v0], v1 = heap[o + F.v1];
      const angle = heap[o + F.angle];
      const flipX = heap[o + F.flipX] !== 0, flipY = heap[o + F.flipY] !== 0;
      const ctx = this.ctx;
      const pw = heap[o + F.restW] || rw, ph = heap[o + F.restH] || rh;
      const blit = (pic, dx, dy) => {
        const cw = pic.width, ch = pic.height; // the size the copy was made at
        const sx = Math.round(u0 * cw), sy = Math.round((1 - v1) * ch);
        const sw = Math.max(1, Math.round((u1 - u0) * cw)), sh = Math.max(1, Math.round((v1 - v0) * ch));
        if (angle === 0 && !flipX && !flipY) {
          ctx.setTransform(1, 0, 0, 1, 0, 0);
          if (Math.abs(w - sw) < 1 && Math.abs(h - sh) < 1) {
            // Drawn at the size it was rasterised for: whole pixels, copied one to one.
            ctx.drawImage(pic, sx, sy, sw, sh, Math.round(x + dx), Math.round(y + dy), sw, sh);
          } else {
            ctx.drawImage(pic, sx, sy, sw, sh, x + dx, y + dy, w, h);
          }
          return;
        }
        // Turned about the pivot; mirrored within the shown rectangle.
        const px = heap[o + F.pivotX], py = heap[o + F.pivotY];
        ctx.setTransform(1, 0, 0, 1, px, py);
        ctx.rotate((angle * Math.PI) / 180);
        ctx.translate(x + dx - px + w / 2, y + dy - py + h / 2);
        ctx.scale(flipX ? -1 : 1, flipY ? -1 : 1);
        ctx.drawImage(pic, sx, sy, sw, sh, -w / 2, -h / 2, w, h);
      };
      if (heap[o + F.outline]) {
        const ring = this.picture(file, entry.img, rw, rh, pw, ph, [heap[o + F.or], heap[o + F.og], heap[o + F.ob]], true);
        ctx.globalAlpha = heap[o + F.oa] * a;
        const d = heap[o + F.odx];
        for (const [ex, ey] of RING) blit(ring, ex * d, ey * d);
      }
      const plain = r === 1 && g === 1 && b === 1;
      const pic = this.picture(file, entry.img, rw, rh, pw, ph, plain ? null : [r, g, b], false);
      ctx.globalAlpha = a;
      blit(pic, 0, 0);
    }

    // A family of the fonts is in: texts set in it may be drawn, and laid out afresh.
    fontLoaded(family) {
      this.fontsIn.add(family);
      this.fontsChanged();
    }

    fontReady(font) {
      const fams = this.fontPaths[font] || [];
      for (const f of fams) if (!this.fontsIn.has(f)) return false;
      return true;
    }

    fontCss(font, px) {
      let sizes = this.fontCsses.get(font);
      if (!sizes) this.fontCsses.set(font, (sizes = new Map()));
      let text = sizes.get(px);
      if (text === undefined) {
        const fams = this.fontPaths[font] || [];
        text = px + "px " + fams.map((f) => '"' + f + '"').concat(["sans-serif"]).join(", ");
        sizes.set(px, text);
      }
      return text;
    }

    // Lines of a label: breaks at "\r\n", "\n", "\r"; with a wrap width also between words (a word
    // wider than the line breaks between characters), as the desktop lays labels out.
    layout(text, fontCss, wrap) {
      const key = fontCss + "\u001e" + wrap + "\u001e" + text;
      let lay = this.layouts.get(key);
      if (lay) return lay;
      const ctx = this.ctx;
      ctx.font = fontCss;
      const lines = [];
      for (const para of text.split(/\r\n|\n|\r/)) {
        if (!wrap) {
          lines.push(para);
          continue;
        }
        const words = para.split(/( +)/);
        let line = "";
        for (const word of words) {
          if (word === "") continue;
          const trial = line + word;
          if (ctx.measureText(trial).width <= wrap || (line === "" && /^ +$/.test(word))) {
            line = trial;
            continue;
          }
          if (/^ +$/.test(word)) {
            lines.push(line);
            line = "";
            continue;
          }
          if (line !== "") lines.push(line.replace(/ +$/, ""));
          line = "";
          // A word too wide for a line of its own breaks between characters.
          for (const ch of Array.from(word)) {
            if (line !== "" && ctx.measureText(line + ch).width > wrap) {
              lines.push(line);
              line = "";
            }
            line += ch;
          }
        }
        lines.push(line.replace(/ +$/, ""));
      }
      const m = ctx.measureText("Hg\uD55C");
      const ascent = m.fontBoundingBoxAscent || m.actualBoundingBoxAscent || 0;
      const descent = m.fontBoundingBoxDescent || m.actualBoundingBoxDescent || 0;
      lay = { lines: lines, ascent: ascent, lineSkip: ascent + descent };
      if (this.layouts.size > MAX_LAYOUTS) this.layouts.clear();
      this.layouts.set(key, lay);
      return lay;
    }

    text(heap, o) {
      const text = this.strings[heap[o + F.string]], font = this.strings[heap[o + F.font]];
      if (text === undefined || font === undefined) return;
      if (!this.fontReady(font)) {
        this.stats.textsWaiting++;
        return;
      }
      // Laid out at its rest size (the lines break as they will when it settles), and that layout
      // drawn scaled while it is shown at another (a bounce): one layout for every frame of it.
      const px = heap[o + F.fontPx];
      const restPx = heap[o + F.restFontPx] || px;
      const fc = this.fontCss(font, restPx);
      const lay = this.layout(text, fc, heap[o + F.restFontPx] ? heap[o + F.restWrap] : heap[o + F.wrap]);
      const align = heap[o + F.align], ha = align % 3, va = Math.floor(align / 3);
      const x = heap[o + F.x], y = heap[o + F.y], w = heap[o + F.w], h = heap[o + F.h];
      // Letters stretch across by the label's x scale over its y scale (kept in the flip field).
      const stretch = heap[o + F.flipX] > 0 ? heap[o + F.flipX] : 1;
      const k = px / restPx; // layout pixels to canvas pixels, down
      const kx = k * stretch; // and across
      const unit = k === 1 && kx === 1;
      const total = lay.lineSkip * lay.lines.length * k;
      let top = y;
      if (va === 1) top += (h - total) / 2;
      else if (va === 2) top += h - total;
      const layoutW = w / kx;
      const lineX = ha === 0 ? 0 : ha === 1 ? layoutW / 2 : layoutW;
      const ctx = this.ctx;
      const angle = heap[o + F.angle];
      const pxv = heap[o + F.pivotX], pyv = heap[o + F.pivotY];
      ctx.font = fc;
      ctx.textAlign = ha === 0 ? "left" : ha === 1 ? "center" : "right";
      ctx.textBaseline = "alphabetic";
      // Offsets are canvas pixels; at its rest size a label is set on whole pixels.
      const put = (dx, dy) => {
        if (angle === 0) {
          ctx.setTransform(1, 0, 0, 1, 0, 0);
        } else {
          ctx.setTransform(1, 0, 0, 1, pxv, pyv);
          ctx.rotate((angle * Math.PI) / 180);
          ctx.translate(-pxv, -pyv);
        }
        if (unit) {
          for (let i = 0; i < lay.lines.length; i++)
            ctx.fillText(lay.lines[i], Math.round(x + lineX + dx), Math.round(top + lay.ascent + i * lay.lineSkip + dy));
          return;
        }
        ctx.translate(x + dx, top + dy);
        ctx.scale(kx, k);
        for (let i = 0; i < lay.lines.length; i++) ctx.fillText(lay.lines[i], lineX, lay.ascent + i * lay.lineSkip);
      };
      if (heap[o + F.outline]) {
        ctx.fillStyle = css(heap[o + F.or], heap[o + F.og], heap[o + F.ob]);
        ctx.globalAlpha = heap[o + F.oa];
        const dx = heap[o + F.odx], dy = heap[o + F.ody];
        put(dx, dy);
        put(dx, -dy);
        put(-dx, dy);
        put(-dx, -dy);
      }
      ctx.fillStyle = css(heap[o + F.r], heap[o + F.g], heap[o + F.b]);
      ctx.globalAlpha = heap[o + F.a];
      put(0, 0);
    }

    solid(heap, o) {
      const ctx = this.ctx;
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = heap[o + F.a];
      ctx.fillStyle = css(heap[o + F.r], heap[o + F.g], heap[o + F.b]);
      ctx.beginPath();
      ctx.moveTo(heap[o + 5], heap[o + 6]);
      ctx.lineTo(heap[o + 7], heap[o + 8]);
      ctx.lineTo(heap[o + 9], heap[o + 10]);
      ctx.lineTo(heap[o + 11], heap[o + 12]);
      ctx.closePath();
      ctx.fill();
    }
  }

  global.CanvasRenderer = CanvasRenderer;
})(window);
