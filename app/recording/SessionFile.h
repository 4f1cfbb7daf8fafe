// A played session (the window's, the page's): the session recorder between the engine and the
// backend, and where what it writes goes as the session goes: the window's file in its sessions
// folder (SessionFolder, the default), the file --record names, or memory (the page, which stores
// it in the browser; a window whose sessions folder cannot be used). A file is flushed at every
// checkpoint, about once a second, so a session that ends in a crash or a kill replays up to there;
// the end line that makes it whole comes when the window closes. The folder's and memory's session
// stop growing at the folder's byte limit (still replayable to their last checkpoint).
#pragma once
#include <cstdio>
#include <memory>
#include <string>

#include "app/recording/SessionFolder.h"
#include "app/recording/SessionRecorder.h"
#include "engine/SessionSaveHook.h"

class SessionFile {
  public:
    // Starts the recording with `header`; with a `recordPath`, writes the header there, else keeps
    // the session in memory. Null with `why` when that file cannot be made.
    static std::unique_ptr<SessionFile> Open(const std::string& recordPath, const RecordingHeader& header,
                                             eng::Platform& backend, std::string& why);
    // Starts the recording in a new file of `folder` (opened), named by the header's wall clock, and
    // removes the oldest sessions beyond its limits. Null with `why`.
    static std::unique_ptr<SessionFile> OpenInFolder(std::unique_ptr<SessionFolder> folder,
                                                     const RecordingHeader& header, eng::Platform& backend,
                                                     std::string& why);
    ~SessionFile();
    SessionFile(const SessionFile&) = delete;
    SessionFile& operator=(const SessionFile&) = delete;

    SessionRecorder& recorder() { return recorder_; }
    // After a frame: writes the frame's line (and a checkpoint when one is due).
    void flushNow();
    // Writes the end line and closes the file; false with `why` when it could not be written whole.
    // Without a file there is nothing to close: true.
    bool close(std::string& why);

    // The session so far as a recording: what a replay of it needs, up to the last frame (up to the
    // last checkpoint once it stopped growing).
    std::string wholeText();
    // The player's "Save a recording": wholeText() in a new file of the recordings folder beside
    // `saveDir`, named by the local time `now` (RecordingPlace), and the session before it too when
    // this one is younger than a minute (it may be the one the player wants to report); the answer
    // names the files as the player reads them (the folder, then each name on a line of its own).
    // Says on `log` where they went, or why not.
    eng::SessionSaveResult saveForPlayer(const std::string& saveDir, eng::DateTime now, std::FILE* log);

    // A session younger than this offers the one before it too.
    static constexpr int64_t kYoungMs = 60'000;
    // A checkpoint (and a flush of the file) after this much real time.
    static constexpr int64_t kCheckpointEveryMs = 1'000;

  private:
    SessionFile(std::FILE* file, std::string path, eng::Platform& backend, const RecordingHeader& header);

    std::FILE* file_;
    std::string path_;  // the file's, empty in memory
    std::unique_ptr<SessionFolder> folder_;
    SessionRecorder recorder_;
    std::string kept_;      // every line written so far, when there is no file
    std::string taken_;     // the lines of the frame being written (its buffer kept)
    int64_t limit_ = 0;     // bytes the session and the folder's others may hold; 0: no limit
    int64_t bytes_ = 0;     // written so far
    int64_t others_ = 0;    // what the folder's other sessions hold
    bool stopped_ = false;  // reached the limit: nothing more is written
    bool failed_ = false;
    int64_t lastCheckpointMs_ = 0;
};
