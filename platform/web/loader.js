// The page's loader, inlined into index.html by the build so it starts with the page: downloads
// what the first frame needs (window.pageLoaderFiles: file -> size in bytes, written by the build)
// and draws a progress bar of the bytes received of the total. A failed download says which file
// failed and offers to try again; only the failed files are fetched again.
//   pageLoader.file(name)  a promise of the file's bytes (an ArrayBuffer), settled once it is in
//   pageLoader.shownMs     when the progress bar was first drawn (ms since navigation)
//   pageLoader.done()      the game is drawn: the loader goes away
//   pageLoader.fail(what)  the game cannot start: says why, and offers to load the page again
"use strict";

(function () {
  const sizes = window.pageLoaderFiles || {};
  const box = document.getElementById("loader");
  const fill = document.getElementById("loader-fill");
  const label = document.getElementById("loader-text");
  const retry = document.getElementById("loader-retry");
  const total = Object.values(sizes).reduce((a, b) => a + b, 0);
  const received = {};
  const files = new Map(); // name -> {promise, resolve, error}
  const failed = new Set();
  let fatal = null;
  let finished = false;
  let drawPending = false;
  const kb = (n) => Math.round(n / 1024);

  function draw() {
    drawPending = false;
    if (finished) return;
    const got = Object.values(received).reduce((a, b) => a + b, 0);
    fill.style.width = (total ? Math.min(100, (100 * got) / total) : 0).toFixed(1) + "%";
    box.setAttribute("aria-valuenow", String(got));
    box.setAttribute("aria-valuemax", String(total));
    if (fatal !== null) label.textContent = "The game could not start: " + fatal;
    else if (failed.size) {
      label.textContent = "Could not download " + Array.from(failed, (f) => f.error).join(", ") + ".";
    } else label.textContent = "Loading… " + kb(got) + " of " + kb(total) + " KB";
    retry.hidden = fatal === null && failed.size === 0;
  }

  function schedule() {
    if (!drawPending) (drawPending = true), requestAnimationFrame(draw);
  }

  // XMLHttpRequest for its progress events: chromium reports a fetch whose body is read as a
  // stream as aborted, though every byte came.
  function download(name) {
    received[name] = 0;
    return new Promise((resolve, reject) => {
      const xhr = new XMLHttpRequest();
      xhr.open("GET", name);
      xhr.responseType = "arraybuffer";
      xhr.onprogress = (e) => {
        received[name] = e.loaded;
        schedule();
      };
      xhr.onload = () => {
        if (xhr.status !== 200) return reject(new Error("HTTP " + xhr.status));
        received[name] = xhr.response.byteLength;
        resolve(xhr.response);
      };
      xhr.onerror = () => reject(new Error("network error"));
      xhr.send();
    });
  }

  function attempt(name, entry) {
    download(name).then(entry.resolve, (e) => {
      received[name] = 0;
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
