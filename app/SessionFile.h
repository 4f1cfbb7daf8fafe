// The window's --record FILE: the session recorder between the engine and the window, and the file
// it writes to as the session goes (flushed about once a second, so a session that ends badly still
// leaves what it played; the end line that makes it replayable comes when the window closes).
#pragma once
#include <cstdio>
#include <memory>
#include <string>

#include "app/Options.h"
#include "app/SessionRecorder.h"

class SessionFile {
  public:
    // Reads the saves as they lie now and writes the header; null with `why` when the file cannot
    // be made.
    static std::unique_ptr<SessionFile> Open(const Options& options, uint32_t seed, eng::Platform& backend,
                                             std::string& why);
    ~SessionFile();
    SessionFile(const SessionFile&) = delete;
    SessionFile& operator=(const SessionFile&) = delete;

    SessionRecorder& recorder() { return recorder_; }
    // After a frame: hands the frame's line to the file.
    void flushNow();
    // Writes the end line and closes the file; false with `why` when it could not be written whole.
    bool close(std::string& why);

    static RecordingHeader HeaderFor(const Options& options, uint32_t seed, eng::DateTime wallClock);

  private:
    SessionFile(std::FILE* file, std::string path, eng::Platform& backend, const RecordingHeader& header);

    std::FILE* file_;
    std::string path_;
    SessionRecorder recorder_;
    bool failed_ = false;
    int64_t framesSinceFlush_ = 0;
};
