// The player's settings in the browser: sound on or off and the language, under their own
// localStorage key, apart from the stored save folder (which stays byte for byte the desktop's 19
// files). The game module reads them once right after start-up selects English and stores them
// whenever the player changes them in the settings popup.
//
// load() answers in bits: 1 sound on, 2 Korean, 4 the language was given by the page's address
// (?lang=en or ?lang=ko), which wins for that visit as --language does on the desktop. Nothing
// stored means the defaults (sound on, English); a stored value that cannot be read means the
// defaults too, with a console warning.
"use strict";

(function (global) {
  const KEY = "potion-shop/settings";

  function storage() {
    try {
      return global.localStorage;
    } catch (e) {
      return null; // storage disabled for this page
    }
  }

  function read() {
    const store = storage();
    let text = null;
    try {
      text = store ? store.getItem(KEY) : null;
    } catch (e) {
      text = null;
    }
    if (text === null) return null;
    let saved = null;
    try {
      saved = JSON.parse(text);
    } catch (e) {
      saved = null;
    }
    if (!saved || typeof saved.sound !== "boolean" || (saved.language !== "en" && saved.language !== "ko")) {
      console.warn("potion shop: stored settings are unreadable; using the defaults");
      return null;
    }
    return { sound: saved.sound, language: saved.language };
  }

  global.potionSettings = {
    load() {
      const saved = read() || { sound: true, language: "en" };
      let bits = (saved.sound ? 1 : 0) | (saved.language === "ko" ? 2 : 0);
      const lang = new URLSearchParams(global.location.search).get("lang");
      if (lang === "en" || lang === "ko") bits = (bits & 1) | (lang === "ko" ? 2 : 0) | 4;
      return bits;
    },
    store(sound, korean) {
      // The page's own texts (the loader, the upright notice) follow the game's language.
      global.document.documentElement.lang = korean ? "ko" : "en";
      const store = storage();
      if (!store) return;
      try {
        store.setItem(KEY, JSON.stringify({ sound: !!sound, language: korean ? "ko" : "en" }));
      } catch (e) {
        console.warn("potion shop: settings are not kept in this browser (" + e.name + ")");
      }
    },
    // What is stored now, or null (for tests).
    stored: read,
  };
})(window);
