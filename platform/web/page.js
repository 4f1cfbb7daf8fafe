// The browser page around the game module: takes the game module and the art from the loader
// (loader.js), starts the game once they are in and shows the canvas from its first frame with all
// its pictures, streams in the fonts and the rest of the art, registers the service worker (sw.js,
// offline play), fits the canvas to the screen at the device's pixel ratio, turns pointer (mouse
// and touch) and Escape into the game's input, a hidden page into the app's pause (the game saves;
// the save folder is stored before the page may go; sound stops), keeps the session in the browser
// within about a second of new input (session-store.js), runs one game frame per animation frame,
// and offers the automation hook window.potionShop:
//   potionShop.state()       the state JSON object of a headless dump
//   potionShop.target(name)  a named target's centre in CSS pixels of the page, {x, y}, or null
//   potionShop.ready         a promise settled once the first frame is drawn
//   potionShop.timing()      start-up and frame times measured on this page
//   potionShop.resetTiming() starts the frame time samples afresh (to time a steady stretch)
//   potionShop.recording()   the session so far as a recording (the "Save a recording" entry)
// URL options: ?seed=N (repeatable chance; default from the clock), ?lang=ko, ?fullRedraw=1 (every
// frame drawn whole instead of only what changed).
"use strict";

(function () {
  const SAVE_DIR = "/SaveData";
  const SAVE_KEY = "potion-shop/SaveData";
  const FRAME_SAMPLES = 600;
  const PICTURES_AT_ONCE = 12;
  const PICTURES_AFTER_MS = 250;
  const UPDATE_CHECK_AFTER_MS = 3000;
  const KEEP_SESSION_MS = 1000;

  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById("game");
  const loader = window.pageLoader;
  const audio = new WebAudio("assets/");
  let renderer = null;
  let store = null;
  let started = false;
  let hidden = document.visibilityState === "hidden";
  let activePointer = null;
  let lastPointer = [0, 0];
  let storedPasses = 0; // the game's save passes the store has taken
  // The session in the browser: the one before it is read while the page loads.
  const sessions = (window.potionSessions = new SessionStore());
  let sessionName = "";
  let keptInputs = 0; // the frames with input the stored session holds
  let keptAt = -1e9;
  let lastFrameAt = -1e9;
  let wakeLock = null;
  let wantWake = false;
  const timing = { firstFrameMs: null, firstCompleteFrameMs: null, allPicturesMs: null, frames: 0, frameMs: [], drawMs: [] };
  let readyResolve, readyReject;
  const ready = new Promise((res, rej) => ((readyResolve = res), (readyReject = rej)));

  function fail(what) {
    loader.fail(what);
    readyReject(new Error(what));
  }

  // The canvas's backing store follows its CSS size times the pixel ratio: sharp on any screen.
  // Measured again only once the page or the canvas was resized or the pixel ratio changed:
  // reading the canvas's box every frame costs the page a style and layout pass at rest.
  let sizeStale = true;
  const resized = () => (sizeStale = true);
  window.addEventListener("resize", resized);
  if (typeof ResizeObserver !== "undefined") new ResizeObserver(resized).observe(canvas);
  function watchPixelRatio() {
    const query = matchMedia("(resolution: " + (window.devicePixelRatio || 1) + "dppx)");
    query.addEventListener("change", () => (resized(), watchPixelRatio()), { once: true });
  }
  watchPixelRatio();
  function fit() {
    if (!sizeStale) return;
    sizeStale = false;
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
    if (renderer.stale) {
      renderer.stale = false;
      Module._ps_redraw_whole();
    }
    const ms = performance.now() - t0;
    timing.frames++;
    timing.frameMs.push(ms);
    timing.drawMs.push(renderer.stats.lastDrawMs);
    if (timing.frameMs.length > FRAME_SAMPLES) timing.frameMs.shift(), timing.drawMs.shift();
    // The canvas is shown from the first frame with all its pictures; texts may still wait for fonts.
    if (timing.firstFrameMs === null && renderer.stats.commands > 0 && renderer.stats.missing === 0) {
      timing.firstFrameMs = performance.now();
      performance.mark("potion-shop:first-frame");
      holdPictures = false;
      firstFrameSeen();
      canvas.style.visibility = "visible";
      loader.done();
      readyResolve();
    }
    if (timing.firstCompleteFrameMs === null && timing.firstFrameMs !== null &&
        renderer.stats.missing === 0 && renderer.stats.textsWaiting === 0 && document.fonts.status === "loaded") {
      timing.firstCompleteFrameMs = performance.now();
    }
    // Each save pass the game makes is stored at once (save-store.js: where a browser that dies keeps it).
    if (Module._ps_save_passes() !== storedPasses) {
      storedPasses = Module._ps_save_passes();
      store.persist();
    }
    const inputs = Module._ps_recording_inputs();
    if (inputs !== keptInputs && now - keptAt >= KEEP_SESSION_MS) keepSession(now);
    if (!running) started = false; // the game quit: nothing more to run
  }

  function keepSession(now) {
    keptInputs = Module._ps_recording_inputs();
    keptAt = now;
    sessions.keep(sessionName, Module.UTF8ToString(Module._ps_recording()));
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
    keepSession(performance.now());
    audio.suspend(true);
  }

  function show() {
    if (!hidden) return;
    hidden = false;
    if (!started) return;
    Module._ps_pause(0);
    Module._ps_redraw_whole(); // what the page showed while away may be gone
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
    canvas.addEventListener("pointerup", (e) => {
      audio.unlock(); // some phones let sound start only on the release of the first touch
      up(e);
    });
    canvas.addEventListener("pointercancel", up);
    // A phone app: no long-press menu, no selection, no pinch or double-tap zoom, no pull-to-refresh.
    for (const type of ["contextmenu", "selectstart", "dblclick", "gesturestart"])
      document.addEventListener(type, (e) => e.preventDefault());
    document.addEventListener("touchmove", (e) => e.cancelable && e.preventDefault(), { passive: false });
    window.addEventListener("keydown", (e) => {
      if (e.key === "Escape" && !e.repeat) Module._ps_back();
    });
    document.addEventListener("visibilitychange", () => (document.visibilityState === "hidden" ? hide() : show()));
    window.addEventListener("pagehide", hide);
    window.addEventListener("pageshow", (e) => {
      if (e.persisted) show();
    });
    document.fonts.addEventListener("loadingdone", () => renderer && renderer.fontsChanged());
    canvas.addEventListener("contextrestored", () => Module._ps_redraw_whole());
  }

  function seed() {
    const s = params.get("seed");
    if (s !== null && /^[0-9]{1,10}$/.test(s) && Number(s) <= 4294967295) return Number(s);
    return crypto.getRandomValues(new Uint32Array(1))[0];
  }

  function start() {
    holdPictures = true;
    fit();
    listen();
    if (!Module._ps_start(canvas.width, canvas.height, seed(), params.get("lang") === "ko" ? 1 : 0, performance.now()))
      return fail("the game did not start");
    started = true;
    sessionName = PotionRecorder.fileName(new Date());
    if (params.get("fullRedraw") === "1") Module._ps_full_redraw(1); // every frame drawn whole
    performance.mark("potion-shop:started");
    if (hidden) {
      // Opened in a background tab: the game waits, paused, until it is seen.
      Module._ps_pause(1);
    }
    requestAnimationFrame(tick);
  }

  // Every picture, from the build's one-file bundle, handed to the renderer as entries of its
  // picture table that start loading when first drawn: an SVG costs milliseconds to load, so the
  // first frame waits only for its own pictures; the rest stream in a few at a time (streamRest),
  // on a slow link mostly while the game module still downloads.
  let pictureQueue = [];
  function providePictures(bytes) {
    const pictures = JSON.parse(new TextDecoder().decode(bytes));
    for (const [file, svg] of Object.entries(pictures)) {
      const img = new Image();
      let state = 0; // 0 waiting, 1 loading, 2 loaded, 3 failed
      let settle;
      const promise = new Promise((res) => (settle = res));
      const begin = () => {
        if (state !== 0) return;
        state = 1;
        img.onload = () => settle((state = 2));
        img.onerror = () => {
          state = 3;
          console.warn("art unreadable: " + file);
          settle();
        };
        // A data address is read in the page itself; a blob's takes a round trip to the browser
        // process and a registry entry that lives as long as the page.
        img.src = "data:image/svg+xml;charset=utf-8," + encodeURIComponent(svg);
      };
      const entry = {
        img: img,
        get ready() {
          begin();
          return state === 2;
        },
        set ready(v) {},
        get failed() {
          return state === 3;
        },
        set failed(v) {},
        get promise() {
          begin();
          return promise;
        },
      };
      renderer.images.set(file, entry);
      pictureQueue.push(entry);
    }
  }

  // A few pictures at a time, so the frames keep coming while they load; held from the game's
  // start until its first frame, whose own pictures go first.
  let holdPictures = false;
  let firstFrameSeen;
  const firstFrame = new Promise((res) => (firstFrameSeen = res));
  function streamRest() {
    const queue = pictureQueue;
    pictureQueue = [];
    let next = 0;
    const one = () => {
      if (next >= queue.length) return null;
      if (holdPictures) return firstFrame.then(one);
      return queue[next++].promise.then(one);
    };
    Promise.all(Array.from({ length: PICTURES_AT_ONCE }, one)).then(() => {
      timing.allPicturesMs = performance.now();
      performance.mark("potion-shop:pictures");
    });
  }

  // The fonts stream in once the first frame's files are in; a text waits for its font.
  function loadFonts(fonts) {
    for (const face of fonts.faces) {
      const f = new FontFace(face.family, "url(" + face.url + ")");
      document.fonts.add(f);
      f.load().then(
        () => renderer.fontLoaded(face.family),
        () => {
          console.warn("font missing: " + face.url);
          renderer.fontLoaded(face.family); // a fallback font beats no text at all
        }
      );
    }
  }

  function registerServiceWorker() {
    if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
    // Each later start asks for a new build (registering again would not), a little after the start:
    // chromium leaves a check asked for during the page's start-up hanging. The new build installs
    // in the background and runs from the next start. Offline the check fails, as it may.
    navigator.serviceWorker.getRegistration().then((registration) => {
      if (registration) return setTimeout(() => registration.update().catch(() => {}), UPDATE_CHECK_AFTER_MS);
      return navigator.serviceWorker.register("sw.js").catch((e) => console.warn("no offline play: " + e));
    });
  }

  const fontsJson = fetch("fonts.json")
    .then((r) => (r.ok ? r.json() : Promise.reject(new Error("HTTP " + r.status))))
    .catch((e) => {
      console.warn("fonts.json missing (" + e + "): texts in the browser's font");
      return { faces: [], paths: {} };
    });
  const rendererMade = fontsJson.then((fonts) => (renderer = new CanvasRenderer(canvas, "assets/", fonts)));
  const pictures = Promise.all([loader.file("art.json"), rendererMade]).then(([bytes]) => {
    providePictures(bytes);
    // Not at once: on a fast link the game starts right after, and its first frame goes first.
    setTimeout(streamRest, PICTURES_AFTER_MS);
  });
  // The stored progress is read while the rest downloads.
  const storedSaves = SaveStore.readStored(SAVE_KEY);
  // Compiled as soon as it is in, while the rest still downloads.
  const wasmModule = loader.file("potion-shop.wasm").then((bytes) => WebAssembly.compile(bytes));
  wasmModule.then(() => performance.mark("potion-shop:compiled"), () => {});
  let packageData = null;
  let runtimeReady;
  const runtime = new Promise((res) => (runtimeReady = res));

  window.Module = {
    preRun: [
      () => {
        Module.FS.mkdirTree(SAVE_DIR);
        store = new SaveStore(Module.FS, SAVE_DIR, SAVE_KEY);
      },
    ],
    instantiateWasm(imports, receive) {
      wasmModule
        .then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
        .catch((e) => fail("the game module did not load (" + e + ")"));
      return {};
    },
    getPreloadedPackage: () => packageData,
    onRuntimeInitialized: () => {
      performance.mark("potion-shop:runtime");
      runtimeReady();
    },
    print: (text) => console.log(text),
    // The game's log lines; not errors of the page, but a damaged save the player should hear of.
    printErr: (text) => (text.startsWith("Saves: ") ? console.warn("potion shop: " + text) : console.log(text)),
    onAbort: (what) => fail(String(what)),
  };

  Promise.all([loader.file("potion-shop.js"), loader.file("potion-shop.data"), wasmModule])
    .then(([js, data]) => {
      packageData = data;
      const script = document.createElement("script");
      script.src = URL.createObjectURL(new Blob([js], { type: "text/javascript" }));
      document.body.appendChild(script);
    })
    .catch((e) => fail(String(e)));
  Promise.all([runtime, pictures, fontsJson, storedSaves])
    .then(([, , fonts, saves]) => {
      store.restore(saves); // the save folders in place before the game reads them
      start();
      loadFonts(fonts);
    })
    .catch((e) => fail(String(e)));
  ready.then(() => document.fonts.ready).then(registerServiceWorker, () => {});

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
        progressShownMs: loader.shownMs,
        allPicturesMs: timing.allPicturesMs,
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
