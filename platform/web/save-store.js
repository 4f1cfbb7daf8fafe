// Keeps the game's save folder in the browser, byte for byte, in two places:
//
// - localStorage, written synchronously: a page being closed or reloaded is not waited for, and only
//   a synchronous write is sure to be made on the way out. The folder is stored as one item, so what
//   is stored is always one complete save pass (never part of one). But the browser writes
//   localStorage to its disk late (chromium: seconds, and at most about once a minute), so a browser
//   that dies (killed by the phone, a crash) loses what was stored since.
// - IndexedDB, written after every save pass: the browser's disk has it within moments, so a dying
//   browser keeps it; but the write is not waited for, so a closing page may miss it.
//
// Each stored value counts its passes; the newest copy that reads is restored. The value holds the
// save folder's files and, as the desktop keeps SaveData.previous, the previous pass's, so the game
// falls back to that pass when the newest one is damaged. A stored value that does not read as a
// save folder is set aside under its own key (KEY + ".unreadable", with a console warning), never
// overwritten, and the game starts afresh.
//
// The game writes its files into the module's in-memory file system as on the desktop; restore()
// puts the stored folders there before the game starts and persist() stores them again after a save.
"use strict";

(function (global) {
  const FORMAT = 1;
  const PREVIOUS = ".previous";
  const DB_NAME = "potion-shop";
  const DB_STORE = "saves";
  const DB_WAIT_MS = 3000; // a browser whose IndexedDB never answers starts from localStorage

  function toBase64(bytes) {
    let s = "";
    for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(s);
  }

  function fromBase64(text) {
    const s = atob(text);
    const out = new Uint8Array(s.length);
    for (let i = 0; i < s.length; i++) out[i] = s.charCodeAt(i);
    return out;
  }

  // A stored name must stay inside the folder.
  function safeName(name) {
    return typeof name === "string" && name !== "" && name.split("/").every((p) => p !== "" && p !== "." && p !== "..");
  }

  const BASE64 = /^(?:[A-Za-z0-9+/]{4})*(?:[A-Za-z0-9+/]{2}==|[A-Za-z0-9+/]{3}=)?$/;

  // A folder as stored: names to base64 bytes. Anything else is not one.
  function isFolder(files) {
    if (typeof files !== "object" || files === null || Array.isArray(files)) return false;
    return Object.entries(files).every(([name, data]) => safeName(name) && typeof data === "string" && BASE64.test(data));
  }

  // The stored value as a save folder, or why it is not one.
  function readValue(text) {
    let saved;
    try {
      saved = JSON.parse(text);
    } catch (e) {
      return { why: "it is not JSON (cut short or edited)" };
    }
    if (typeof saved !== "object" || saved === null || Array.isArray(saved)) return { why: "it is not an object" };
    if (saved.format !== FORMAT) return { why: "its format is not " + FORMAT };
    if (!isFolder(saved.files)) return { why: "its files are not a save folder" };
    if (saved.previous !== undefined && !isFolder(saved.previous)) return { why: "its previous pass is not a save folder" };
    const pass = Number.isSafeInteger(saved.pass) && saved.pass > 0 ? saved.pass : 0;
    return { value: { files: saved.files, previous: saved.previous || {}, pass: pass } };
  }

  function storage() {
    try {
      return global.localStorage;
    } catch (e) {
      return null; // storage disabled for this page
    }
  }

  // The database, or null where the page has none (it then keeps localStorage alone).
  function openDatabase() {
    return new Promise((resolve) => {
      let request;
      try {
        request = global.indexedDB.open(DB_NAME, 1);
      } catch (e) {
        return resolve(null);
      }
      request.onupgradeneeded = () => request.result.createObjectStore(DB_STORE);
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => resolve(null);
      request.onblocked = () => resolve(null);
      setTimeout(() => resolve(null), DB_WAIT_MS);
    });
  }

  function databaseGet(db, key) {
    return new Promise((resolve) => {
      if (!db) return resolve(null);
      try {
        const get = db.transaction(DB_STORE, "readonly").objectStore(DB_STORE).get(key);
        get.onsuccess = () => resolve(get.result === undefined ? null : get.result);
        get.onerror = () => resolve(null);
      } catch (e) {
        resolve(null);
      }
      setTimeout(() => resolve(null), DB_WAIT_MS);
    });
  }

  class SaveStore {
    constructor(fs, dir, key) {
      this.fs = fs;
      this.dir = dir;
      this.key = key;
      this.db = null;
      this.pass = 0; // the newest pass stored
      this.last = null; // what was stored last, to skip storing an unchanged folder again
      this.warned = false;
    }

    // Both stored copies, read before the game starts: resolves to the newest one that reads as a
    // save folder ({files, previous, pass}), or null. Copies that do not read are set aside.
    static readStored(key) {
      const store = storage();
      let text = null;
      try {
        text = store ? store.getItem(key) : null;
      } catch (e) {
        text = null;
      }
      return openDatabase().then((db) =>
        databaseGet(db, key).then((durable) => {
          const copies = [];
          for (const [where, raw] of [["local storage", text], ["IndexedDB", durable]]) {
            if (raw === null) continue;
            const read = typeof raw === "string" ? readValue(raw) : { why: "it is not text" };
            copies.push({ where, raw: typeof raw === "string" ? raw : JSON.stringify(raw), ...read });
          }
          const good = copies.filter((c) => c.value).sort((a, b) => b.value.pass - a.value.pass);
          const chosen = good.length ? good[0].value : null;
          const bad = copies.find((c) => !c.value);
          if (bad) SaveStore.setAside(key, bad, chosen !== null);
          return { value: chosen, db: db };
        })
      );
    }

    // Keeps an unreadable stored value under its own key, never to be overwritten by the game.
    static setAside(key, copy, otherUsed) {
      const aside = key + ".unreadable";
      let kept = false;
      try {
        storage().setItem(aside, copy.raw);
        kept = true;
      } catch (e) {
        kept = false;
      }
      console.warn(
        "potion shop: stored progress in " + copy.where + " is unreadable (" + copy.why + "); " +
          (kept ? "it is kept under '" + aside + "'" : "it could not be kept") +
          (otherUsed ? " and the other stored copy is used" : " and a fresh game starts")
      );
    }

    storage() {
      return storage();
    }

    warn(what) {
      if (this.warned) return;
      this.warned = true;
      console.warn("potion shop: progress is not kept in this browser: " + what);
    }

    // Files of a folder, relative names to base64 bytes (sub-folders included).
    read(dir = this.dir) {
      const files = {};
      const walk = (path, rel) => {
        let names;
        try {
          names = this.fs.readdir(path);
        } catch (e) {
          return;
        }
        for (const name of names) {
          if (name === "." || name === "..") continue;
          const full = path + "/" + name, r = rel ? rel + "/" + name : name;
          const st = this.fs.stat(full);
          if (this.fs.isDir(st.mode)) walk(full, r);
          else if (this.fs.isFile(st.mode)) files[r] = toBase64(this.fs.readFile(full));
        }
      };
      walk(dir, "");
      return files;
    }

    write(dir, files) {
      let n = 0;
      for (const [name, data] of Object.entries(files)) {
        const full = dir + "/" + name;
        this.fs.mkdirTree(full.substring(0, full.lastIndexOf("/")));
        try {
          this.fs.writeFile(full, fromBase64(data));
          n++;
        } catch (e) {
          console.warn("potion shop: stored file " + name + " skipped: " + e);
        }
      }
      return n;
    }

    // Puts what readStored() found into the module's file system; returns the save folder's files.
    restore(stored) {
      if (!this.storage()) this.warn("storage is not available");
      this.db = stored ? stored.db : null;
      const value = stored && stored.value;
      if (!value) return 0;
      this.pass = value.pass;
      const n = this.write(this.dir, value.files);
      this.write(this.dir + PREVIOUS, value.previous);
      this.last = this.body();
      return n;
    }

    body() {
      return JSON.stringify({ files: this.read(), previous: this.read(this.dir + PREVIOUS) });
    }

    // Stores the folder as it is now; returns true when something new was written.
    persist() {
      const store = this.storage();
      const files = this.read();
      if (Object.keys(files).length === 0) return false; // nothing saved yet: keep what is stored
      const previous = this.read(this.dir + PREVIOUS);
      const body = JSON.stringify({ files: files, previous: previous });
      if (body === this.last) return false;
      const text = JSON.stringify({ format: FORMAT, pass: this.pass + 1, files: files, previous: previous });
      let stored = false;
      if (store) {
        try {
          store.setItem(this.key, text);
          stored = true;
        } catch (e) {
          this.warn("storage is full or refused the write (" + e.name + ")");
        }
      }
      if (this.db) {
        try {
          this.db.transaction(DB_STORE, "readwrite").objectStore(DB_STORE).put(text, this.key);
          stored = true;
        } catch (e) {
          this.db = null;
        }
      }
      if (!store && !this.db) return this.warn("storage is not available"), false;
      if (!stored) return false;
      this.pass++;
      this.last = body;
      return true;
    }

    // The stored save folder's files, decoded (for tests and for taking a save to the desktop).
    storedFiles() {
      const store = this.storage();
      const read = store && store.getItem(this.key) !== null ? readValue(store.getItem(this.key)) : {};
      const out = {};
      if (read.value) for (const [n, d] of Object.entries(read.value.files)) out[n] = fromBase64(d);
      return out;
    }
  }

  global.SaveStore = SaveStore;
})(window);
