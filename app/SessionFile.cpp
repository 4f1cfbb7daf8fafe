/*
 * Writes a played session to disk while it is still going on. Open makes the file and the header,
 * flushNow moves the recorder's pending text into the stdio stream, and close adds the end line. A
 * write error along the way is kept in failed_ and told by close.
 */
#include "app/SessionFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/RecordedSaves.h"
#include "engine/EchoText.h"
#include "game/settings/G_Settings.h"

namespace {

constexpr int64_t kFlushEveryFrames = 60;

}  // namespace

RecordingHeader SessionFile::HeaderFor(const Options& options, uint32_t seed, eng::DateTime wallClock) {
    RecordingHeader h;
    h.seed = seed;
    // Whole milliseconds, as the recording writes it.
    h.wallClock = {wallClock.ticks / eng::DateTime::kTicksPerMillisecond *
                   eng::DateTime::kTicksPerMillisecond};
    // The settings in effect (the settings file, --language over it), set before the header is made.
    const G_Settings* settings = G_Settings::Instance();
    h.korean = settings->eLanguage == G_Defines::LANGUAGE::KOREAN;
    h.sound = settings->bSound;
    h.adWatchMs = int64_t{options.adWatchSeconds} * 1000;
    h.adLoadMs = options.adLoadMs;
    h.adFill = !options.adOffline;
    h.adFailLoads = options.adFailLoads;
    h.saves = RecordedSaves::Snapshot(options.saveDir);
    return h;
}

std::unique_ptr<SessionFile> SessionFile::Open(const Options& options, uint32_t seed, eng::Platform& backend,
                                               std::string& why) {
    // Never through a link found under the name (one planted in a shared temporary folder).
    const int fd = ::open(options.recordPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    // On success the stream owns fd, so a later fclose closes both.
    std::FILE* f = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!f) {
        // Saved before close() below, which may overwrite errno.
        const int error = errno;
        if (fd >= 0) ::close(fd);
        why = "cannot write the recording '" + eng::EchoText(options.recordPath) + "': " +
              (error == ELOOP ? std::string("it is a link") : std::string(std::strerror(error)));
        return nullptr;
    }
    std::unique_ptr<SessionFile> file(
        new SessionFile(f, options.recordPath, backend, HeaderFor(options, seed, backend.wallClockNow())));
    // Hands the header to the stream. This call counts towards the sixty, so the first fflush
    // comes 59 calls later.
    file->flushNow();
    return file;
}

SessionFile::SessionFile(std::FILE* file, std::string path, eng::Platform& backend,
                         const RecordingHeader& header)
    : file_(file), path_(std::move(path)), recorder_(backend, header) {}

SessionFile::~SessionFile() {
    if (file_) std::fclose(file_);
}

void SessionFile::flushNow() {
    if (!file_) return;
    const std::string text = recorder_.writer().take();
    // fwrite may just fill stdio's buffer, so a full disk can show as late as fflush or fclose.
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), file_) != text.size()) failed_ = true;
    if (++framesSinceFlush_ >= kFlushEveryFrames) {
        framesSinceFlush_ = 0;
        if (std::fflush(file_) != 0) failed_ = true;
    }
}

// Pending lines must go out before the end line. A second call finds file_ null and returns false
// with why unchanged.
bool SessionFile::close(std::string& why) {
    if (!file_) return false;
    flushNow();
    const std::string end = recorder_.writer().endLine();
    if (std::fwrite(end.data(), 1, end.size(), file_) != end.size()) failed_ = true;
    if (std::fclose(file_) != 0) failed_ = true;
    // The stream is gone even when fclose fails, so the destructor must not close it again.
    file_ = nullptr;
    if (failed_) why = "the recording '" + eng::EchoText(path_) + "' could not be written whole";
    return !failed_;
}
