#include "game/core/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

int SaveFile::failCountdown_ = 0;

namespace {

bool WriteFully(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Writes `bytes` to a new file at `path`; the data has left the process once this returns. Whatever
// lay there before (a temporary file left by a cut-off pass, or anything odd: a FIFO, a link) is
// removed first, so the write never blocks on it or goes through it.
bool WriteWhole(const std::string& path, std::string_view bytes) {
    ::unlink(path.c_str());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = WriteFully(fd, bytes);
    ok = ::close(fd) == 0 && ok;
    return ok;
}

bool ReadUpTo(int fd, char* buf, size_t size) {
    while (size > 0) {
        const ssize_t n = ::read(fd, buf, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        buf += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool SaveFile::Read(const std::string& path, size_t maxSize, std::string& out) {
    // Non-blocking so that a FIFO or device under a save file name cannot stall the load.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
              static_cast<unsigned long long>(st.st_size) <= maxSize;
    if (ok) {
        out.resize(static_cast<size_t>(st.st_size));
        ok = ReadUpTo(fd, out.data(), out.size());
    }
    ::close(fd);
    return ok;
}

bool SaveFile::Replace(const std::string& path, std::string_view bytes) {
    const std::string temp = TempPath(path);
    if (failCountdown_ > 0 && --failCountdown_ == 0) {
        WriteWhole(temp, bytes.substr(0, bytes.size() / 2));
        return false;
    }
    if (!WriteWhole(temp, bytes)) {
        ::unlink(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {  // atomic replacement on POSIX
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}
