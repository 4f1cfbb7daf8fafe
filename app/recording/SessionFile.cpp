#include "app/recording/SessionFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/recording/RecordingPlace.h"
#include "engine/EchoText.h"

namespace {

constexpr int64_t kFlushEveryFrames = 60;

}  // namespace

std::unique_ptr<SessionFile> SessionFile::Open(const std::string& recordPath, const RecordingHeader& header,
                                               eng::Platform& backend, std::string& why) {
    std::FILE* f = nullptr;
    if (!recordPath.empty()) {
        // Never through a link found under the name (one planted in a shared temporary folder).
        const int fd =
            ::open(recordPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
        f = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
        if (!f) {
            const int error = errno;
            if (fd >= 0) ::close(fd);
            why = "cannot write the recording '" + eng::EchoText(recordPath) +
                  "': " + (error == ELOOP ? std::string("it is a link") : std::string(std::strerror(error)));
            return nullptr;
        }
    }
    std::unique_ptr<SessionFile> file(new SessionFile(f, recordPath, backend, header));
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
    const std::string text = recorder_.writer().take();
    kept_ += text;
    if (!file_) return;
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), file_) != text.size()) failed_ = true;
    if (++framesSinceFlush_ >= kFlushEveryFrames) {
        framesSinceFlush_ = 0;
        if (std::fflush(file_) != 0) failed_ = true;
    }
}

bool SessionFile::close(std::string& why) {
    flushNow();
    if (path_.empty()) return true;
    if (!file_) return false;
    const std::string end = recorder_.writer().endLine();
    if (std::fwrite(end.data(), 1, end.size(), file_) != end.size()) failed_ = true;
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    if (failed_) why = "the recording '" + eng::EchoText(path_) + "' could not be written whole";
    return !failed_;
}

std::string SessionFile::wholeText() {
    flushNow();
    return kept_ + recorder_.writer().endLine();
}

bool SessionFile::writeCopy(const std::string& path, std::string& why) {
    const std::string text = wholeText();
    const std::string temp = path + ".part";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        why = std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fclose(f) == 0 && ok;
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        why = std::strerror(errno);
        std::remove(temp.c_str());
    }
    return ok;
}

eng::SessionSaveResult SessionFile::saveForPlayer(const std::string& saveDir, eng::DateTime now,
                                                  std::FILE* log) {
    const std::string folder = RecordingPlace::FolderFor(saveDir);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string path = RecordingPlace::FreePath(folder, RecordingPlace::FileName(now));
    eng::SessionSaveResult result;
    // The folder and the name on lines of their own: a long folder wraps, the name reads whole.
    const std::filesystem::path shown = RecordingPlace::ForDisplay(path, std::getenv("HOME"));
    result.where = shown.parent_path().string() + "/\r\n" + shown.filename().string();
    std::string why;
    if (writeCopy(path, why)) {
        result.outcome = eng::SessionSaveResult::Outcome::Written;
        if (log) std::fprintf(log, "potion-shop: recording saved to '%s'\n", eng::EchoText(path).c_str());
    } else {
        result.outcome = eng::SessionSaveResult::Outcome::Failed;
        if (log)
            std::fprintf(log, "potion-shop: cannot save the recording '%s': %s\n",
                         eng::EchoText(path).c_str(), why.c_str());
    }
    return result;
}
