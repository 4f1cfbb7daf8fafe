// The page's side of "Save a recording" (the button is the game's own, in its settings popup): the
// game records every session from its start, and the popup's button hands the session played so far
// to download(), which gives it to the browser as a file. Attached to a bug report, it replays
// exactly: potion-shop --headless --replay FILE --save-dir EMPTY_FOLDER.
"use strict";

(function (global) {
  // A file name from the local time: potion-shop-2026-12-24-191317.rec (the game names its
  // downloads the same way).
  function fileName(now) {
    const two = (n) => String(n).padStart(2, "0");
    return (
      "potion-shop-" + now.getFullYear() + "-" + two(now.getMonth() + 1) + "-" + two(now.getDate()) + "-" +
      two(now.getHours()) + two(now.getMinutes()) + two(now.getSeconds()) + ".rec"
    );
  }

  function download(text, name) {
    if (!text) return;
    const url = URL.createObjectURL(new Blob([text], { type: "text/plain" }));
    const link = document.createElement("a");
    link.href = url;
    link.download = name || fileName(new Date());
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 1000);
  }

  // `hook`: window.potionShop, whose recording() gives the session so far.
  function save(hook) {
    download(hook.recording(), fileName(new Date()));
  }

  global.PotionRecorder = { download, save, fileName };
})(window);
