// A played session (the window's, the page's): the session recorder between the engine and the
// backend, and what it writes. The session so far is kept in memory (a few tens of KB a minute of play), so
// the player's "Save a recording" can write it whole at any moment (writeCopy); with --record FILE it also
// goes to FILE as the session goes (flushed about once a second, so a session that ends badly still leaves
// what it played; the end line that makes it replayable comes when the window closes).
#pragma once
#include <cstdio>
#include <memory>
#include <string>

#include "app/recording/SessionRecorder.h"
#include "engine/SessionSaveHook.h"

class SessionFile {
  public:
    // Starts the recording with `header`; with a `recordPath`, writes the header there. Null with
    // `why` when that file cannot be made.
    static std::unique_ptr<SessionFile> Open(const std::string& recordPath, const RecordingHeader& header,
                                             eng::Platform& backend, std::string& why);
    ~SessionFile();
    SessionFile(const SessionFile&) = delete;
    SessionFile& operator=(const SessionFile&) = delete;

    SessionRecorder& recorder() { return recorder_; }
    // After a frame: keeps the frame's line (and hands it to the file).
    void flushNow();
    // Writes the end line and closes the file; false with `why` when it could not be written whole.
    // Without a file there is nothing to close: true.
    bool close(std::string& why);

    // The session so far as a whole recording: what a replay of it needs, up to the last frame.
    std::string wholeText();
    // Writes wholeText() to `path` (through a temporary file beside it); false with `why`.
    bool writeCopy(const std::string& path, std::string& why);
    // The player's "Save a recording": wholeText() in a new file of the recordings folder beside
    // `saveDir`, named by the local time `now` (RecordingPlace); the answer names the file as the
    // player reads it (its folder, a line break, its name). Says on `log` where it went, or why not.
    eng::SessionSaveResult saveForPlayer(const std::string& saveDir, eng::DateTime now, std::FILE* log);

  private:
    SessionFile(std::FILE* file, std::string path, eng::Platform& backend, const RecordingHeader& header);

    std::FILE* file_;
    std::string path_;
    SessionRecorder recorder_;
    std::string kept_;  // every line written so far
    bool failed_ = false;
    int64_t framesSinceFlush_ = 0;
};
