/*
 * Carries out the save store's file and folder operations with POSIX calls, keeping no state
 * between them and reporting failure through return values. Whole-file reads and writes loop until
 * every byte has moved, since one system call may move fewer. Writing does not flush to storage:
 * syncing a file or a folder is a separate step, which the caller has to place where its order
 * matters.
 */
#include "game/core/PosixFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

bool WriteFully(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        // A short write continues with the rest: if 60 of 100 bytes were taken, the next call gets
        // the last 40.
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool ReadUpTo(int fd, char* buf, size_t size) {
    while (size > 0) {
        const ssize_t n = ::read(fd, buf, size);
        if (n < 0 && errno == EINTR) continue;
        // Zero means the file ended before the size measured earlier, so the read fails rather
        // than return a cut file.
        if (n <= 0) return false;
        buf += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool SyncPath(const std::string& path, int flags) {
    // A link as the last path component makes the open fail, and a FIFO cannot hold it up.
    const int fd = ::open(path.c_str(), flags | O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    // The close stands first so that the descriptor is released even when fsync failed.
    return ::close(fd) == 0 && ok;
}

}  // namespace

SaveFileSystem::Kind PosixFileSystem::kindOf(const std::string& path) {
    struct stat st {};
    // lstat looks at a link itself, so a link to a folder is Other. Errors besides ENOENT also
    // give Other, so an unreadable path is not taken for a free one.
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? Kind::Missing : Kind::Other;
    return S_ISDIR(st.st_mode) ? Kind::Folder : Kind::Other;
}

std::optional<std::vector<std::string>> PosixFileSystem::list(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return std::nullopt;
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

bool PosixFileSystem::readFile(const std::string& path, size_t maxSize, std::string& out) {
    // Non-blocking so that a FIFO or device under a save file name cannot stall the load.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    // The size is checked before the buffer grows, so an oversized file costs no memory.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
              static_cast<unsigned long long>(st.st_size) <= maxSize;
    if (ok) {
        out.resize(static_cast<size_t>(st.st_size));
        ok = ReadUpTo(fd, out.data(), out.size());
    }
    ::close(fd);
    return ok;
}

bool PosixFileSystem::writeFile(const std::string& path, std::string_view bytes) {
    // Whatever lay there (a file left by a cut-off pass, a FIFO, a link) goes first, so the write
    // never blocks on it or goes through it.
    ::unlink(path.c_str());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = WriteFully(fd, bytes);
    ok = ::close(fd) == 0 && ok;
    return ok;
}

bool PosixFileSystem::syncFile(const std::string& path) {
    return SyncPath(path, 0);
}

bool PosixFileSystem::syncFolder(const std::string& path) {
    return SyncPath(path, O_DIRECTORY);
}

bool PosixFileSystem::makeFolder(const std::string& path) {
    return ::mkdir(path.c_str(), 0755) == 0;
}

bool PosixFileSystem::makeFolders(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // The path itself decides, so a folder that already existed counts as success. The second test
    // follows links and accepts a link to a folder, which kindOf calls Other.
    return kindOf(path) == Kind::Folder || std::filesystem::is_directory(path, ec);
}

bool PosixFileSystem::removeFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool PosixFileSystem::removeFolder(const std::string& path) {
    // rmdir takes only an empty folder, so its files have to be removed first; a folder already
    // gone counts as success.
    return ::rmdir(path.c_str()) == 0 || errno == ENOENT;
}

bool PosixFileSystem::rename(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

SaveFileSystem::Exchange PosixFileSystem::exchange(const std::string& a, const std::string& b) {
#if defined(__linux__) && defined(SYS_renameat2)
    constexpr unsigned kRenameExchange = 1u << 1;  // RENAME_EXCHANGE
    if (::syscall(SYS_renameat2, AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), kRenameExchange) == 0)
        return Exchange::Done;
    // Unsupported means the kernel or file system cannot swap, while Failed covers other errors,
    // such as one of the two paths missing.
    return errno == EINVAL || errno == ENOSYS || errno == ENOTSUP ? Exchange::Unsupported : Exchange::Failed;
#else
    (void)a;
    (void)b;
    return Exchange::Unsupported;
#endif
}

std::string PosixFileSystem::resolve(const std::string& path) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(path, ec);
    if (ec) return {};
    // Links are resolved in the part of the path that exists and the rest is kept, so a folder not
    // yet created still resolves.
    p = std::filesystem::weakly_canonical(p, ec);
    if (ec) return {};
    return p.lexically_normal().string();
}
