// The page's "Save a recording" entry: a small button in the corner that downloads the session
// played so far as a recording file (the game records every session from its start). Attached to a
// bug report, it replays exactly: potion-shop --headless --replay FILE --save-dir EMPTY_FOLDER.
"use strict";

(function (global) {
  const GAME_WIDTH = 1080, GAME_HEIGHT = 2170; // the game's canvas, fitted with even bars
  // A file name from the local time: potion-shop-2026-12-24-191317.rec
  function fileName(now) {
    const two = (n) => String(n).padStart(2, "0");
    return (
      "potion-shop-" + now.getFullYear() + "-" + two(now.getMonth() + 1) + "-" + two(now.getDate()) + "-" +
      two(now.getHours()) + two(now.getMinutes()) + two(now.getSeconds()) + ".rec"
    );
  }

  function save(hook) {
    const text = hook.recording();
    if (!text) return;
    const url = URL.createObjectURL(new Blob([text], { type: "text/plain" }));
    const link = document.createElement("a");
    link.href = url;
    link.download = fileName(new Date());
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 1000);
  }

  // `hook`: window.potionShop, whose recording() gives the session so far.
  function install(hook) {
    if (document.getElementById("save-recording")) return;
    const button = document.createElement("button");
    button.id = "save-recording";
    button.type = "button";
    button.textContent = "Save a recording";
    button.title = "Download this session to attach it to a bug report";
    // Small and quiet, at the right end of the banner strip along the game's bottom edge: inside the
    // game's area (the bars around it stay black) and over no control of the game.
    button.style.cssText =
      "position:fixed;z-index:2;font:11px sans-serif;padding:3px 7px;border-radius:10px;" +
      "border:1px solid #6d5a8c;background:rgba(30,20,45,0.7);color:#c9b7e8;opacity:0.8;touch-action:manipulation";
    const place = () => {
      const w = window.innerWidth, h = window.innerHeight;
      const gw = Math.min(w, (h * GAME_WIDTH) / GAME_HEIGHT), gh = Math.min(h, (w * GAME_HEIGHT) / GAME_WIDTH);
      button.style.right = Math.round((w - gw) / 2 + 6) + "px";
      button.style.bottom = Math.round((h - gh) / 2 + 6) + "px";
    };
    place();
    window.addEventListener("resize", place);
    // A press here is the page's, never the game's.
    for (const kind of ["pointerdown", "pointerup", "touchstart"]) button.addEventListener(kind, (e) => e.stopPropagation());
    button.addEventListener("click", () => save(hook));
    document.body.appendChild(button);
  }

  global.PotionRecorder = { install, fileName };
})(window);
