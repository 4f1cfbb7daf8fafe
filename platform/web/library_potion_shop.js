// What the game module calls on the page: each call is handed to window.potionPage (page.js),
// which owns the canvas, the sounds and the wake lock, to window.potionSettings
// (settings-store.js), which keeps the player's settings, to window.PotionRecorder
// (recorder.js), which downloads a recording, or to window.potionSessions (session-store.js),
// which keeps the sessions in the browser.
mergeInto(LibraryManager.library, {
  ps_page_strings_reset: function () {
    window.potionPage.renderer.resetStrings();
  },
  ps_page_string: function (id, ptr, length) {
    window.potionPage.renderer.setString(id, UTF8ToString(ptr, length));
  },
  ps_page_draw: function (header, commands, count, damage) {
    window.potionPage.renderer.draw(HEAPF32, header >> 2, commands >> 2, count, damage >> 2);
  },
  // Only while the page's comparison test asks for it (ps_draw_whole_too): the frame drawn whole.
  ps_page_draw_whole: function (header, commands, count, damage) {
    const compare = window.potionPage.compare;
    if (compare) compare.draw(HEAPF32, header >> 2, commands >> 2, count, damage >> 2);
  },
  ps_page_sound: function (clip, length, volume, loop, stop) {
    window.potionPage.audio.request(UTF8ToString(clip, length), volume, loop !== 0, stop !== 0);
  },
  ps_page_never_sleep: function (on) {
    window.potionPage.setNeverSleep(on !== 0);
  },
  // The player's settings live in settings-store.js (window.potionSettings); without it the
  // defaults hold (sound on, English) and nothing is kept.
  ps_page_settings_load: function () {
    return window.potionSettings ? window.potionSettings.load() : 1;
  },
  ps_page_settings_store: function (sound, korean) {
    if (window.potionSettings) window.potionSettings.store(sound !== 0, korean !== 0);
  },
  // The settings popup's "Save a recording", asked in the middle of a frame: the text is copied
  // now and downloaded once the frame is over (recorder.js), so the frame the recording ends with
  // is whole when the page looks at it.
  ps_page_download_recording: function (text, name) {
    if (!window.PotionRecorder) return 0;
    const body = UTF8ToString(text), file = UTF8ToString(name);
    queueMicrotask(() => window.PotionRecorder.download(body, file));
    return 1;
  },
  ps_page_download_previous: function (name, size) {
    const sessions = window.potionSessions;
    const before = sessions ? sessions.downloadPrevious() : null;
    if (!before) return 0;
    stringToUTF8(before, name, size);
    return 1;
  },
});
