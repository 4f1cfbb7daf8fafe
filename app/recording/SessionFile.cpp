/*
 * Carries a session's recording from the recorder to where it is kept: a file at a given path, a
 * file in the session folder, or memory when there is no path. Both ways of opening set the byte
 * limit and then flush the header; after that flushNow() moves over whatever text is new, and
 * close() adds the end line. saveForPlayer() writes a copy of the session so far and leaves the
 * session open. Once stopped_ is set no more text is kept and no end line is written, because the
 * writer's checksum goes on covering text that was dropped.
 */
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

// Writes `text` as the new file `path`, through a temporary beside it; never through a link.
bool WriteNew(const std::string& path, const std::string& text, std::string& why) {
    const std::string temp = path + ".part";
    // O_EXCL makes the open fail when the temporary already exists, so another file's content is
    // never overwritten here.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    size_t done = 0;
    // write() may take only part of the text, so the loop goes on from where it stopped.
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    bool ok = done == text.size();
    ok = ::close(fd) == 0 && ok;
    // Renamed only after every byte was written and the close succeeded, so `path` never names a
    // half-written file.
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        why = std::strerror(errno);
        ::unlink(temp.c_str());
    }
    return ok;
}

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
            // Saved first, since close() may change errno. The descriptor is closed here only when
            // fdopen() failed; on success the stream owns it.
            const int error = errno;
            if (fd >= 0) ::close(fd);
            why = "cannot write the recording '" + eng::EchoText(recordPath) +
                  "': " + (error == ELOOP ? std::string("it is a link") : std::string(std::strerror(error)));
            return nullptr;
        }
    }
    std::unique_ptr<SessionFile> file(new SessionFile(f, recordPath, backend, header));
    // In memory the session is bounded as the window's folder is; a file the player named is not.
    if (!f) file->limit_ = SessionFolder::kMaxBytes;
    file->flushNow();
    return file;
}

std::unique_ptr<SessionFile> SessionFile::OpenInFolder(std::unique_ptr<SessionFolder> folder,
                                                       const RecordingHeader& header, eng::Platform& backend,
                                                       std::string& why) {
    std::FILE* f = folder->create(header.wallClock, why);
    if (!f) return nullptr;
    // The path, the limit and the pruning all need `folder`, so they come before it is moved into
    // the session.
    const std::string path = folder->folder() + "/" + folder->current();
    std::unique_ptr<SessionFile> file(new SessionFile(f, path, backend, header));
    file->limit_ = folder->maxBytes();
    file->others_ = folder->prune(0);
    file->folder_ = std::move(folder);
    file->flushNow();
    return file;
}

SessionFile::SessionFile(std::FILE* file, std::string path, eng::Platform& backend,
                         const RecordingHeader& header)
    : file_(file), path_(std::move(path)), recorder_(backend, header) {}

SessionFile::~SessionFile() {
    // Reached with an open file only when close() was not called; the recording then has no end
    // line.
    if (file_) std::fclose(file_);
}

void SessionFile::flushNow() {
    RecordingWriter& writer = recorder_.writer();
    // Checkpoints are spaced by the session's real time, not by the number of flushes. The line is
    // added before the text is taken, so it leaves with this flush.
    const bool checkpoint = writer.realtimeMs() - lastCheckpointMs_ >= kCheckpointEveryMs;
    if (checkpoint) {
        lastCheckpointMs_ = writer.realtimeMs();
        writer.checkpoint();
    }
    writer.takeInto(taken_);
    const std::string& text = taken_;
    // The text is taken even after the stop and then dropped, so the writer's pending text does
    // not grow for the rest of the session.
    if (stopped_ || text.empty()) return;
    const auto size = static_cast<int64_t>(text.size());
    if (limit_ > 0 && bytes_ + others_ + size > limit_) {
        // The oldest sessions make room; when this one alone reaches the limit it stops here, a
        // recording up to its last checkpoint.
        if (folder_) others_ = folder_->prune(bytes_ + size);
        // With a limit of 100, 60 bytes written and 20 new, the other sessions may hold 20: the
        // sum is exactly 100 and still fits. At 21 this session stops.
        if (bytes_ + others_ + size > limit_) {
            stopped_ = true;
            std::fprintf(stderr,
                         "potion-shop: the session's recording reached %lld bytes; it keeps what it has "
                         "(replayable to frame %lld) and records no more\n",
                         static_cast<long long>(bytes_), static_cast<long long>(writer.frames()));
            return;
        }
    }
    bytes_ += size;
    if (!file_) {
        kept_ += text;
        return;
    }
    // A failure is only remembered here, and close() reports it. The stream buffers, so a full
    // disk may show only at the flush, which is done at checkpoints.
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) failed_ = true;
    if (checkpoint && std::fflush(file_) != 0) failed_ = true;
}

bool SessionFile::close(std::string& why) {
    // First, so that the file holds all the text the end line's checksum covers.
    flushNow();
    // Without a file, an empty path means a session in memory, which has nothing to finish; a
    // session whose file is already closed returns false.
    if (!file_) return path_.empty();
    if (!stopped_) {
        const std::string end = recorder_.writer().endLine();
        if (std::fwrite(end.data(), 1, end.size(), file_) != end.size()) failed_ = true;
    }
    if (std::fclose(file_) != 0) failed_ = true;
    // Keeps the destructor from closing the stream a second time.
    file_ = nullptr;
    if (failed_) why = "the recording '" + eng::EchoText(path_) + "' could not be written whole";
    return !failed_;
}

std::string SessionFile::wholeText() {
    flushNow();
    std::string text;
    if (!file_) {
        // The end line goes onto this copy alone, so play can continue: a copy taken at frame 500
        // ends with "end 500", while the session's own text has no such line.
        text = kept_;
    } else if (std::fflush(file_) != 0 || !SessionFolder::ReadFile(AT_FDCWD, path_, text)) {
        failed_ = true;
        return "";
    }
    // Once it stopped growing the lines so far end after its last checkpoint, and the end line's
    // checksum would not fit them.
    if (!stopped_ && !failed_) text += recorder_.writer().endLine();
    return text;
}

eng::SessionSaveResult SessionFile::saveForPlayer(const std::string& saveDir, eng::DateTime now,
                                                  std::FILE* log) {
    const std::string folder = RecordingPlace::FolderFor(saveDir);
    std::error_code ec;
    // An error here is not checked: if the folder is missing, WriteNew() fails to open its file
    // and gives the reason.
    std::filesystem::create_directories(folder, ec);
    const std::string path = RecordingPlace::FreePath(folder, RecordingPlace::FileName(now));
    eng::SessionSaveResult result;
    // The folder and each name on lines of their own: a long folder wraps, a name reads whole.
    const std::filesystem::path shown = RecordingPlace::ForDisplay(path, std::getenv("HOME"));
    result.where = shown.parent_path().string() + "/\r\n" + shown.filename().string();
    std::string why;
    const std::string text = wholeText();
    if (text.empty()) why = "the session's file cannot be read back";
    if (!text.empty() && WriteNew(path, text, why)) {
        result.outcome = eng::SessionSaveResult::Outcome::Written;
        if (log) std::fprintf(log, "potion-shop: recording saved to '%s'\n", eng::EchoText(path).c_str());
    } else {
        result.outcome = eng::SessionSaveResult::Outcome::Failed;
        if (log)
            std::fprintf(log, "potion-shop: cannot save the recording '%s': %s\n",
                         eng::EchoText(path).c_str(), why.c_str());
        return result;
    }
    std::string before, previousText;
    // A session younger than kYoungMs may have little in it, so the one before it is saved as
    // well. Only a session in the folder has one to offer.
    if (folder_ && recorder_.writer().realtimeMs() < kYoungMs) before = folder_->previous();
    if (!before.empty() && folder_->read(before, previousText)) {
        const std::string second = RecordingPlace::FreePath(folder, before);
        // The outcome stays Written even if this second copy fails; the failure goes to the log
        // alone.
        if (WriteNew(second, previousText, why)) {
            result.where += "\r\n" + std::filesystem::path(second).filename().string();
            if (log)
                std::fprintf(log, "potion-shop: the session before it saved to '%s'\n",
                             eng::EchoText(second).c_str());
        } else if (log) {
            std::fprintf(log, "potion-shop: cannot save the session before it to '%s': %s\n",
                         eng::EchoText(second).c_str(), why.c_str());
        }
    }
    return result;
}
