// Keeps the page's sessions in the browser, so a tab that crashed or was killed (or a closed one)
// still has its session for a bug report: the session being played, stored within about a second
// of new input (and when the page is hidden), and the one before it, which is what the last visit
// stored as its current one. IndexedDB (database "potion-shop-sessions", store "sessions"), as the
// save store keeps its durable copy: its writes reach the browser's disk within moments.
//
// Bounded as the window's sessions folder is: the two hold at most 20 MB (the game stops a session
// that alone reaches that), and the one before goes first. A stored value that is not a session
// ({name, text}, a recording's text) is dropped with a console warning.
"use strict";

(function (global) {
  const DB_NAME = "potion-shop-sessions";
  const DB_STORE = "sessions";
  const DB_WAIT_MS = 3000;
  const MAX_BYTES = 20 * 1024 * 1024;
  const NAME = /^potion-shop-\d{4}-\d\d-\d\d-\d{6}(-\d+)?\.rec$/;

  function isSession(value) {
    return (
      typeof value === "object" && value !== null && typeof value.name === "string" && NAME.test(value.name) &&
      typeof value.text === "string" && value.text.startsWith("potion-shop-recording ")
    );
  }

  // Runs `work(store)` in one transaction; resolves to the last request's result once it is done
  // (null when the database fails or does not answer).
  function transact(db, mode, work) {
    return new Promise((resolve) => {
      try {
        const tx = db.transaction(DB_STORE, mode);
        const request = work(tx.objectStore(DB_STORE));
        tx.oncomplete = () => resolve(request && request.result !== undefined ? request.result : null);
        tx.onerror = tx.onabort = () => resolve(null);
      } catch (e) {
        resolve(null);
      }
      setTimeout(() => resolve(null), DB_WAIT_MS);
    });
  }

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
      request.onerror = request.onblocked = () => resolve(null);
      setTimeout(() => resolve(null), DB_WAIT_MS);
    });
  }

  class SessionStore {
    constructor() {
      this.db = null;
      this.before = null; // the session before this one: {name, bytes}
      this.pending = null; // the newest text not yet stored
      this.writing = false;
      this.ready = this.start();
    }

    // The last visit's session becomes the one before this one.
    async start() {
      const db = await openDatabase();
      if (!db) return;
      const last = await transact(db, "readonly", (s) => s.get("current"));
      let before = last;
      if (last !== null) {
        await transact(db, "readwrite", (s) => {
          s.delete("current");
          return isSession(last) ? s.put(last, "previous") : null;
        });
      } else {
        before = await transact(db, "readonly", (s) => s.get("previous"));
      }
      if (before !== null && !isSession(before)) {
        console.warn("potion shop: a stored session is not one (damaged); it is dropped");
        await transact(db, "readwrite", (s) => s.delete("previous"));
        before = null;
      }
      this.before = before ? { name: before.name, bytes: before.text.length } : null;
      this.db = db;
    }

    // Stores `text` as this session's (named `name`); the newest wins when writes queue up.
    keep(name, text) {
      this.pending = { name, text };
      if (!this.writing) this.flush();
    }

    async flush() {
      this.writing = true;
      await this.ready;
      while (this.pending && this.db) {
        const value = this.pending;
        this.pending = null;
        const dropBefore = this.before !== null && value.text.length + this.before.bytes > MAX_BYTES;
        await transact(this.db, "readwrite", (s) => {
          if (dropBefore) s.delete("previous");
          return s.put(value, "current");
        });
        if (dropBefore) this.before = null;
      }
      this.writing = false;
    }

    // Downloads the session before this one (recorder.js) and returns its name; null when none.
    downloadPrevious() {
      if (!this.db || !this.before) return null;
      transact(this.db, "readonly", (s) => s.get("previous")).then((v) => {
        if (isSession(v)) global.PotionRecorder.download(v.text, v.name);
      });
      return this.before.name;
    }
  }

  global.SessionStore = SessionStore;
})(window);
