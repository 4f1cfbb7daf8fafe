// Keeps the game's save folder in the browser's localStorage, byte for byte.
//
// Why not the emscripten IndexedDB file system: its sync is asynchronous, and a page being closed
// or reloaded is not waited for, so the save made on the way out may never reach the disk. A
// localStorage write is synchronous and whole: the folder is stored as one item, so what is stored
// is always one complete save pass (never part of one). The files are small (19 of them, a few
// hundred bytes each), far inside the storage limit.
//
// The game writes its files into the module's in-memory file system as on the desktop; restore()
// puts the stored folder there before the game starts and persist() stores it again after a save.
"use strict";

(function (global) {
  const FORMAT = 1;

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

  class SaveStore {
    constructor(fs, dir, key) {
      this.fs = fs;
      this.dir = dir;
      this.key = key;
      this.last = null; // what was stored last, to skip rewriting an unchanged folder
      this.warned = false;
    }

    storage() {
      try {
        return global.localStorage;
      } catch (e) {
        return null; // storage disabled for this page
      }
    }

    warn(what) {
      if (this.warned) return;
      this.warned = true;
      console.warn("potion shop: progress is not kept in this browser: " + what);
    }

    // Files of the folder, relative names to bytes (sub-folders included).
    read() {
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
      walk(this.dir, "");
      return files;
    }

    restore() {
      const store = this.storage();
      if (!store) return this.warn("storage is not available"), 0;
      const text = store.getItem(this.key);
      let saved = null;
      try {
        saved = JSON.parse(text || "null");
      } catch (e) {
        saved = null;
      }
      if (!saved || saved.format !== FORMAT || typeof saved.files !== "object") {
        // Text that is there but does not read (cut short, edited) is worth a word; none is a first visit.
        if (text !== null) console.warn("potion shop: stored progress is unreadable; starting afresh");
        return 0;
      }
      let n = 0;
      for (const [name, data] of Object.entries(saved.files)) {
        if (!safeName(name) || typeof data !== "string") continue;
        const full = this.dir + "/" + name;
        this.fs.mkdirTree(full.substring(0, full.lastIndexOf("/")));
        try {
          this.fs.writeFile(full, fromBase64(data));
          n++;
        } catch (e) {
          console.warn("potion shop: stored file " + name + " skipped: " + e);
        }
      }
      this.last = JSON.stringify({ format: FORMAT, files: this.read() });
      return n;
    }

    // Stores the folder as it is now; returns true when something new was written.
    persist() {
      const store = this.storage();
      if (!store) return this.warn("storage is not available"), false;
      const files = this.read();
      if (Object.keys(files).length === 0) return false; // nothing saved yet: keep what is stored
      const text = JSON.stringify({ format: FORMAT, files: files });
      if (text === this.last) return false;
      try {
        store.setItem(this.key, text);
      } catch (e) {
        this.warn("storage is full or refused the write (" + e.name + ")");
        return false;
      }
      this.last = text;
      return true;
    }

    // The stored files, decoded (for tests and for taking a save to the desktop).
    storedFiles() {
      const store = this.storage();
      const saved = store ? JSON.parse(store.getItem(this.key) || "null") : null;
      const out = {};
      if (saved && saved.files) for (const [n, d] of Object.entries(saved.files)) out[n] = fromBase64(d);
      return out;
    }
  }

  global.SaveStore = SaveStore;
})(window);
