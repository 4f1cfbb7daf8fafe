// The game's sounds through Web Audio. A clip is a path under "Sound/" (".wav" added), fetched and
// decoded once. Browsers start audio only after the player touches the page: unlock() is called on
// the first press, and sounds asked for before it are dropped, as a muted device would.
"use strict";

(function (global) {
  class WebAudio {
    constructor(assetBase) {
      this.assetBase = assetBase;
      this.ctx = null;
      this.buffers = new Map(); // file -> Promise<AudioBuffer|null>
      this.playing = new Map(); // file -> Set of sources
      this.plays = 0;
    }

    static clipFile(clip) {
      let path = clip.startsWith("Sound/") ? clip : "Sound/" + clip;
      if (!path.endsWith(".wav")) path += ".wav";
      return path;
    }

    unlock() {
      const Ctx = global.AudioContext || global.webkitAudioContext;
      if (!Ctx) return;
      if (!this.ctx) this.ctx = new Ctx();
      if (this.ctx.state === "suspended") this.ctx.resume().catch(() => {});
    }

    suspend(hidden) {
      if (!this.ctx) return;
      (hidden ? this.ctx.suspend() : this.ctx.resume()).catch(() => {});
    }

    buffer(file) {
      let p = this.buffers.get(file);
      if (!p) {
        const url = this.assetBase + file.split("/").map(encodeURIComponent).join("/");
        p = fetch(url)
          .then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(new Error(r.status))))
          .then((data) => this.ctx.decodeAudioData(data))
          .catch((e) => {
            console.warn("sound missing: " + file + " (" + e + ")");
            return null;
          });
        this.buffers.set(file, p);
      }
      return p;
    }

    request(clip, volume, loop, stop) {
      if (!clip || clip.includes("..")) return;
      const file = WebAudio.clipFile(clip);
      if (stop) {
        const set = this.playing.get(file);
        if (set) for (const s of set) s.stop();
        return;
      }
      if (!this.ctx || this.ctx.state !== "running") return;
      this.buffer(file).then((buf) => {
        if (!buf || this.ctx.state !== "running") return;
        const src = this.ctx.createBufferSource();
        src.buffer = buf;
        src.loop = loop;
        const gain = this.ctx.createGain();
        gain.gain.value = Math.max(0, Math.min(1, volume));
        src.connect(gain).connect(this.ctx.destination);
        let set = this.playing.get(file);
        if (!set) this.playing.set(file, (set = new Set()));
        set.add(src);
        src.onended = () => set.delete(src);
        src.start();
        this.plays++;
      });
    }
  }

  global.WebAudio = WebAudio;
})(window);
