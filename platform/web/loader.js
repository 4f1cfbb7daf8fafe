// The page's loader, inlined into index.html by the build so it starts with the page: downloads
// what the first frame needs (window.pageLoaderFiles: file -> {bytes, gzip, br}, its size as it
// is and as the build compressed it) and draws a progress bar of the bytes that come over the wire
// of their total: a file sent compressed counts its compressed size, as the server's
// Content-Length gives it or else the build's figure for its encoding (before the answer comes,
// the encoding a browser takes here: brotli in a secure context, else gzip). A failed download
// says which file failed and offers to try again; only the failed files are fetched again. The
// texts are in the player's language: the address's ?lang=, else the stored settings', else
// English (as the game chooses it).
//   pageLoader.file(name)  a promise of the file's bytes (an ArrayBuffer), settled once it is in
//   pageLoader.shownMs     when the progress bar was first drawn (ms since navigation)
//   pageLoader.language    "en" or "ko"
//   pageLoader.done()      the game is drawn: the loader goes away
//   pageLoader.fail(what)  the game cannot start: says why, and offers to load the page again
"use strict";

(function () {
  const sizes = window.pageLoaderFiles || {};
  const box = document.getElementById("loader");
  const fill = document.getElementById("loader-fill");
  const label = document.getElementById("loader-text");
  const retry = document.getElementById("loader-retry");
  const files = new Map(); // name -> {promise, resolve, error}
  const failed = new Set();
  let fatal = null;
  let finished = false;
  let drawPending = false;
  const kb = (n) => Math.round(n / 1024);

  // The settings store's key (settings-store.js), read here because the loader runs first.
  function language() {
    const given = new URLSearchParams(location.search).get("lang");
    if (given === "en" || given === "ko") return given;
    try {
      const stored = JSON.parse(localStorage.getItem("potion-shop/settings"));
      if (stored && (stored.language === "en" || stored.language === "ko")) return stored.language;
    } catch (e) {} // nothing stored, storage off or unreadable: the game's own default
    return "en";
  }
  const lang = language();
  const TEXTS = {
    en: {
      title: "Loading the game",
      loading: (got, total) => "Loading… " + got + " of " + total + " KB",
      failed: (what) => "Could not download " + what + ".",
      fatal: (what) => "The game could not start: " + what,
      retry: "Try again",
    },
    ko: {
      title: "게임을 불러오는 중",
      loading: (got, total) => "불러오는 중… " + got + " / " + total + " KB",
      failed: (what) => "내려받지 못했습니다: " + what,
      fatal: (what) => "게임을 시작하지 못했습니다: " + what,
      retry: "다시 시도",
    },
  };
  const text = TEXTS[lang];
  document.documentElement.lang = lang;
  box.setAttribute("aria-label", text.title);
  retry.textContent = text.retry;

  // Per file: the share of it received (0 to 1) and its size over the wire.
  const progress = {};
  const guessed = window.isSecureContext ? "br" : "gzip";
  function wireSize(name, encoding, contentLength) {
    const size = sizes[name] || { bytes: 0 };
    const length = Number(contentLength);
    if (contentLength !== null && contentLength !== undefined && length > 0) return length;
    if (encoding === "br" || encoding === "gzip") return size[encoding] || size.bytes;
    return size.bytes;
  }
  for (const name of Object.keys(sizes)) progress[name] = { share: 0, wire: wireSize(name, guessed) };

  function draw() {
    drawPending = false;
    if (finished) return;
    let got = 0, total = 0;
    for (const p of Object.values(progress)) {
      got += p.share * p.wire;
      total += p.wire;
    }
    got = Math.round(got);
    fill.style.width = (total ? Math.min(100, (100 * got) / total) : 0).toFixed(1) + "%";
    box.setAttribute("aria-valuenow", String(got));
    box.setAttribute("aria-valuemax", String(total));
    if (fatal !== null) label.textContent = text.fatal(fatal);
    else if (failed.size) label.textContent = text.failed(Array.from(failed, (f) => f.error).join(", "));
    else label.textContent = text.loading(kb(got), kb(total));
    retry.hidden = fatal === null && failed.size === 0;
  }

  function schedule() {
    if (!drawPending) (drawPending = true), requestAnimationFrame(draw);
  }

  // XMLHttpRequest for its progress events: chromium reports a fetch whose body is read as a
  // stream as aborted, though every byte came. Of a compressed answer chromium counts the bytes
  // after decoding and knows no total; of a plain one both are the bytes sent.
  function download(name) {
    const p = progress[name] || (progress[name] = { share: 0, wire: wireSize(name, guessed) });
    p.share = 0;
    return new Promise((resolve, reject) => {
      const xhr = new XMLHttpRequest();
      xhr.open("GET", name);
      xhr.responseType = "arraybuffer";
      xhr.onreadystatechange = () => {
        if (xhr.readyState !== XMLHttpRequest.HEADERS_RECEIVED || xhr.status !== 200) return;
        p.wire = wireSize(name, xhr.getResponseHeader("Content-Encoding"), xhr.getResponseHeader("Content-Length"));
        schedule();
      };
      xhr.onprogress = (e) => {
        const whole = e.lengthComputable && e.total > 0 ? e.total : (sizes[name] || {}).bytes;
        p.share = whole ? Math.min(1, e.loaded / whole) : 0;
        schedule();
      };
      xhr.onload = () => {
        if (xhr.status !== 200) return reject(new Error("HTTP " + xhr.status));
        p.share = 1;
        resolve(xhr.response);
      };
      xhr.onerror = () => reject(new Error("network error"));
      xhr.send();
    });
  }

  function attempt(name, entry) {
    download(name).then(entry.resolve, (e) => {
      progress[name].share = 0;
      entry.error = name + " (" + (e && e.message ? e.message : e) + ")";
      failed.add(entry);
      draw();
    });
  }

  function file(name) {
    let entry = files.get(name);
    if (!entry) {
      entry = { promise: null, resolve: null, error: null };
      entry.promise = new Promise((res) => (entry.resolve = res));
      files.set(name, entry);
      attempt(name, entry);
    }
    return entry.promise;
  }

  retry.addEventListener("click", () => {
    if (fatal !== null) return location.reload();
    const again = Array.from(failed);
    failed.clear();
    for (const entry of again) attempt(Array.from(files.keys()).find((k) => files.get(k) === entry), entry);
    draw();
  });

  window.pageLoader = {
    file: file,
    shownMs: null,
    language: lang,
    done() {
      finished = true;
      box.hidden = true;
    },
    fail(what) {
      fatal = what;
      finished = false;
      box.hidden = false;
      draw();
    },
  };
  for (const name of Object.keys(sizes)) file(name);
  draw();
  requestAnimationFrame(() => (window.pageLoader.shownMs = performance.now()));
})();
