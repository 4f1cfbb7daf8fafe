// The browser page around the game module: fits the canvas to the screen at the device's pixel
// ratio, turns pointer (mouse and touch) and Escape into the game's input, a hidden page into the
// app's pause (the game saves; the save folder is stored before the page may go), runs one game
// frame per animation frame, and offers the automation hook window.potionShop:
//   potionShop.state()       the state JSON object of a headless dump
//   potionShop.target(name)  a named target's centre in CSS pixels of the page, {x, y}, or null
//   potionShop.ready         a promise settled once the first frame is drawn
//   potionShop.timing()      start-up and frame times measured on this page
//   potionShop.resetTiming() starts the frame time samples afresh (to time a steady stretch)
//   potionShop.recording()   the session so far as a recording (the "Save a recording" entry)
// URL options: ?seed=N (repeatable chance; default from the clock), ?lang=ko.
"use strict";

(function () {
  const SAVE_DIR = "/SaveData";
  const SAVE_KEY = "potion-shop/SaveData";
  const PERSIST_EVERY_MS = 2000;
  const FRAME_SAMPLES = 600;

  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById("game");
  const status = document.getElementById("status");
  const audio = new WebAudio("assets/");
  let renderer = null;
  let store = null;
  let started = false;
  let hidden = document.visibilityState === "hidden";
  let activePointer = null;
  let lastPointer = [0, 0];
  let lastPersist = 0;
  let lastFrameAt = -1e9;
  let wakeLock = null;
  let wantWake = false;
  const timing = { firstFrameMs: null, firstCompleteFrameMs: null, frames: 0, frameMs: [], drawMs: [] };
  let readyResolve, readyReject;
  const ready = new Promise((res, rej) => ((readyResolve = res), (readyReject = rej)));

  function fail(what) {
    status.textContent = "The game could not start: " + what;
    status.style.display = "block";
    readyReject(new Error(what));
  }

  // The canvas's backing store follows its CSS size times the pixel ratio: sharp on any screen.
  function fit() {
    const dpr = window.devicePixelRatio || 1;
    const rect = canvas.getBoundingClientRect();
    const w = Math.max(1, Math.round(rect.width * dpr)), h = Math.max(1, Math.round(rect.height * dpr));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
  }

  function toCanvas(e) {
    const rect = canvas.getBoundingClientRect();
    return [((e.clientX - rect.left) * canvas.width) / rect.width, ((e.clientY - rect.top) * canvas.height) / rect.height];
  }

  function frame(now) {
    fit();
    const t0 = performance.now();
    const running = Module._ps_frame(now, canvas.width, canvas.height);
    const ms = performance.now() - t0;
    timing.frames++;
    timing.frameMs.push(ms);
    timing.drawMs.push(renderer.stats.lastDrawMs);
    if (timing.frameMs.length > FRAME_SAMPLES) timing.frameMs.shift(), timing.drawMs.shift();
    if (timing.firstFrameMs === null && renderer.stats.commands > 0) {
      timing.firstFrameMs = performance.now();
      status.style.display = "none";
      readyResolve();
    }
    if (timing.firstCompleteFrameMs === null && renderer.stats.commands > 0 && renderer.stats.missing === 0 &&
        document.fonts.status === "loaded") {
      timing.firstCompleteFrameMs = performance.now();
    }
    if (now - lastPersist > PERSIST_EVERY_MS) {
      lastPersist = now;
      store.persist();
    }
    if (!running) started = false; // the game quit: nothing more to run
  }

  function tick() {
    if (!started) return;
    requestAnimationFrame(tick);
    if (hidden) return;
    const now = performance.now();
    const fps = Module._ps_target_frame_rate();
    if (fps > 0 && now - lastFrameAt < 1000 / fps - 2) return; // the game asked for fewer frames
    lastFrameAt = now;
    frame(now);
  }

  // The page going away or out of sight is the app's pause: the game saves during one more frame
  // run right here (no animation frame comes to a hidden page), and the folder is stored at once.
  function hide() {
    if (hidden || !started) return (hidden = true);
    hidden = true;
    if (activePointer !== null) {
      Module._ps_pointer(2, lastPointer[0], lastPointer[1]);
      activePointer = null;
    }
    Module._ps_pause(1);
    frame(performance.now());
    store.persist();
    audio.suspend(true);
  }

  function show() {
    if (!hidden) return;
    hidden = false;
    if (!started) return;
    Module._ps_pause(0);
    audio.suspend(false);
    if (wantWake) requestWake();
  }

  function requestWake() {
    if (!navigator.wakeLock || wakeLock) return;
    navigator.wakeLock.request("screen").then(
      (lock) => {
        wakeLock = lock;
        lock.addEventListener("release", () => (wakeLock = null));
      },
      () => {} // refused (battery saver, no permission): the screen may sleep
    );
  }

  window.potionPage = {
    get renderer() {
      return renderer;
    },
    audio: audio,
    setNeverSleep(on) {
      wantWake = on;
      if (on) requestWake();
      else if (wakeLock) wakeLock.release().catch(() => {});
    },
  };

  function listen() {
    canvas.addEventListener("pointerdown", (e) => {
      e.preventDefault();
      audio.unlock();
      if (activePointer !== null || (e.pointerType === "mouse" && e.button !== 0)) return;
      activePointer = e.pointerId;
      canvas.setPointerCapture(e.pointerId);
      lastPointer = toCanvas(e);
      Module._ps_pointer(0, lastPointer[0], lastPointer[1]);
    });
    canvas.addEventListener("pointermove", (e) => {
      // The press's own pointer; a mouse also moves the pointer while no button is down.
      if (activePointer !== null ? e.pointerId !== activePointer : e.pointerType !== "mouse") return;
      lastPointer = toCanvas(e);
      Module._ps_pointer(1, lastPointer[0], lastPointer[1]);
    });
    const up = (e) => {
      if (e.pointerId !== activePointer) return;
      activePointer = null;
      lastPointer = toCanvas(e);
      Module._ps_pointer(2, lastPointer[0], lastPointer[1]);
    };
    canvas.addEventListener("pointerup", up);
    canvas.addEventListener("pointercancel", up);
    canvas.addEventListener("contextmenu", (e) => e.preventDefault());
    window.addEventListener("keydown", (e) => {
      if (e.key === "Escape" && !e.repeat) Module._ps_back();
    });
    document.addEventListener("visibilitychange", () => (document.visibilityState === "hidden" ? hide() : show()));
    window.addEventListener("pagehide", hide);
    window.addEventListener("pageshow", (e) => {
      if (e.persisted) show();
    });
    document.fonts.addEventListener("loadingdone", () => renderer && renderer.layouts.clear());
  }

  function seed() {
    const s = params.get("seed");
    if (s !== null && /^[0-9]{1,10}$/.test(s) && Number(s) <= 4294967295) return Number(s);
    return crypto.getRandomValues(new Uint32Array(1))[0];
  }

  function start(fonts) {
    renderer = new CanvasRenderer(canvas, "assets/", fonts);
    for (const face of fonts.faces) {
      const f = new FontFace(face.family, "url(" + face.url + ")");
      document.fonts.add(f);
      f.load().catch(() => console.warn("font missing: " + face.url));
    }
    fit();
    listen();
    if (!Module._ps_start(canvas.width, canvas.height, seed(), params.get("lang") === "ko" ? 1 : 0, performance.now()))
      return fail("the game did not start");
    started = true;
    if (window.PotionRecorder) PotionRecorder.install(window.potionShop); // the "Save a recording" entry
    if (hidden) {
      // Opened in a background tab: the game waits, paused, until it is seen.
      Module._ps_pause(1);
    }
    requestAnimationFrame(tick);
  }

  // Every picture the game names, fetched while the module downloads and compiles.
  const art = fetch("assets/sprites.txt")
    .then((r) => r.text())
    .then((text) => {
      const files = new Set();
      for (const line of text.split("\n")) {
        const f = line.trim().split(/\s+/);
        if (f.length >= 4 && !line.startsWith("#")) files.add(f[3]);
      }
      return files;
    })
    .catch(() => new Set());
  const fontsJson = fetch("fonts.json")
    .then((r) => r.json())
    .catch(() => ({ faces: [], paths: {} }));
  let runtimeReady;
  const runtime = new Promise((res) => (runtimeReady = res));

  window.Module = {
    preRun: [
      () => {
        Module.FS.mkdirTree(SAVE_DIR);
        store = new SaveStore(Module.FS, SAVE_DIR, SAVE_KEY);
        store.restore();
      },
    ],
    onRuntimeInitialized: () => runtimeReady(),
    print: (text) => console.log(text),
    printErr: (text) => console.log(text), // the game's log lines; not errors of the page
    onAbort: (what) => fail(String(what)),
  };

  Promise.all([runtime, fontsJson]).then(([, fonts]) => start(fonts)).catch((e) => fail(String(e)));
  Promise.all([art, fontsJson]).then(([files]) => {
    const preload = () => renderer && renderer.preload(Array.from(files));
    if (renderer) preload();
    else ready.then(preload, () => {}); // at the latest once the game runs
  });
  // Art preloading must not wait for the game; start as soon as the renderer exists.
  const early = setInterval(() => {
    if (renderer) {
      clearInterval(early);
      art.then((files) => renderer.preload(Array.from(files)));
    }
  }, 5);

  window.potionShop = {
    ready: ready,
    state() {
      if (!started && !renderer) return null;
      return JSON.parse(Module.UTF8ToString(Module._ps_state()));
    },
    target(name) {
      if (!renderer || typeof name !== "string") return null;
      const bytes = Module.lengthBytesUTF8(name) + 1;
      const ptr = Module._malloc(bytes);
      Module.stringToUTF8(name, ptr, bytes);
      const found = Module._ps_target(ptr);
      Module._free(ptr);
      if (!found) return null;
      const xy = Module._ps_target_xy() >> 2;
      const rect = canvas.getBoundingClientRect();
      return {
        x: rect.left + (Module.HEAPF32[xy] * rect.width) / canvas.width,
        y: rect.top + (Module.HEAPF32[xy + 1] * rect.height) / canvas.height,
      };
    },
    timing() {
      const sorted = (a) => a.slice().sort((x, y) => x - y);
      const pick = (a, q) => (a.length ? sorted(a)[Math.min(a.length - 1, Math.floor(q * a.length))] : null);
      return {
        firstFrameMs: timing.firstFrameMs,
        firstCompleteFrameMs: timing.firstCompleteFrameMs,
        frames: timing.frames,
        medianFrameMs: pick(timing.frameMs, 0.5),
        p95FrameMs: pick(timing.frameMs, 0.95),
        medianDrawMs: pick(timing.drawMs, 0.5),
        rasterisations: renderer ? renderer.stats.rasterisations : 0,
      };
    },
    resetTiming() {
      timing.frames = 0;
      timing.frameMs = [];
      timing.drawMs = [];
    },
    // The save folder as stored in the browser: file name to bytes.
    storedSaveFiles() {
      return store ? store.storedFiles() : {};
    },
    // The session played so far as a recording's text (recorder.js downloads it).
    recording() {
      return started || renderer ? Module.UTF8ToString(Module._ps_recording()) : null;
    },
  };
})();
