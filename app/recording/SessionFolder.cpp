/*
 * Keeps a bounded set of session files in one folder. Once open() has succeeded, creating,
 * listing, removing and reading go through its descriptor, so they stay on the folder that was
 * checked even if the path later names another. The order of sessions comes from their names: the
 * listing sorts by the time and number in them, and prune() and previous() rely on its
 * newest-first result. create() sets the current name, which the listing leaves out; before that,
 * every session counts as an old one.
 */
#include "app/recording/SessionFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <utility>

#include "app/recording/RecordingPlace.h"
#include "engine/EchoText.h"

namespace {

// "potion-shop-2027-01-04-011600.rec" is 1, "potion-shop-2027-01-04-011600-3.rec" is 3: the order of
// two sessions started in the same second. 0: not a session file's name.
constexpr size_t kStem = 29;  // "potion-shop-YYYY-MM-DD-HHMMSS"

int SessionNumber(const std::string& name) {
    // The shortest name is the 29-character stem plus ".rec", 33 in all; the size test comes
    // first, so the indexing below stays inside the string.
    if (name.size() < kStem + 4 || name.compare(0, 12, "potion-shop-") != 0 ||
        name.compare(name.size() - 4, 4, ".rec") != 0)
        return 0;
    for (size_t i = 12; i < kStem; ++i)
        if (!(std::isdigit(static_cast<unsigned char>(name[i])) || name[i] == '-')) return 0;
    if (name.size() == kStem + 4) return 1;
    // Allows a dash and at most four digits before ".rec", which also keeps n from overflowing.
    if (name[kStem] != '-' || name.size() > kStem + 9) return 0;
    int n = 0;
    for (size_t i = kStem + 1; i < name.size() - 4; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
        n = n * 10 + (name[i] - '0');
    }
    // The plain name already stands for 1, so "-1.rec" is refused, as is "-.rec", which leaves n
    // at 0.
    return n >= 2 ? n : 0;
}

bool Newer(const std::string& a, const std::string& b) {
    // The stem's fields have fixed widths, so text order is time order. The number is compared as
    // a number, since as text "-10" would sort before "-2".
    const int c = a.compare(0, kStem, b, 0, kStem);
    return c != 0 ? c > 0 : SessionNumber(a) > SessionNumber(b);
}

}  // namespace

std::string SessionFolder::FolderFor(const std::string& saveDir) {
    return RecordingPlace::Beside(saveDir, ".sessions");
}

SessionFolder::SessionFolder(std::string folder, int keep, int64_t maxBytes)
    : folder_(std::move(folder)), keep_(keep), maxBytes_(maxBytes) {}

SessionFolder::~SessionFolder() {
    if (dir_ >= 0) ::close(dir_);
}

bool SessionFolder::open(std::string& why) {
    if (::mkdir(folder_.c_str(), 0755) != 0 && errno != EEXIST) {
        why = "cannot make the sessions folder '" + eng::EchoText(folder_) + "': " + std::strerror(errno);
        return false;
    }
    // O_NOFOLLOW refuses a link as the last part of the path, and the owner is then checked on the
    // opened descriptor, not on the path again.
    dir_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    if (dir_ < 0 || ::fstat(dir_, &st) != 0 || st.st_uid != ::geteuid()) {
        // Saved first, because the lstat below may change errno; lstat is used only to word the
        // message.
        const int error = errno;
        struct stat link {};
        const bool isLink = ::lstat(folder_.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
        why = "cannot use the sessions folder '" + eng::EchoText(folder_) + "': " +
              (isLink             ? std::string("it is a link")
               : dir_ >= 0        ? std::string("it is another user's")
               : error == ENOTDIR ? std::string("it is not a folder")
                                  : std::string(std::strerror(error)));
        if (dir_ >= 0) ::close(dir_);
        dir_ = -1;
        return false;
    }
    return true;
}

std::FILE* SessionFolder::create(eng::DateTime startedAt, std::string& why) {
    if (dir_ < 0) {
        why = "the sessions folder is not open";
        return nullptr;
    }
    const std::string base = RecordingPlace::FileName(startedAt);
    // O_EXCL makes a taken name fail with EEXIST, and only that moves on to the next: after
    // "...-011600.rec" comes "...-011600-2.rec", up to 999. Other errors end the search.
    for (int n = 1; n < 1000; ++n) {
        const std::string name = n == 1 ? base : base.substr(0, kStem) + "-" + std::to_string(n) + ".rec";
        const int fd =
            ::openat(dir_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST) continue;
        std::FILE* f = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
        if (!f) {
            why = "cannot make a session file in '" + eng::EchoText(folder_) + "': " + std::strerror(errno);
            if (fd >= 0) ::close(fd);
            return nullptr;
        }
        current_ = name;
        return f;
    }
    why = "the sessions folder '" + eng::EchoText(folder_) + "' has no free name for this second";
    return nullptr;
}

std::vector<SessionFolder::Entry> SessionFolder::others() const {
    std::vector<Entry> out;
    if (dir_ < 0) return out;
    // closedir closes the descriptor it was given, so it gets a duplicate and dir_ stays open. The
    // two share one read position, hence the rewind before each listing.
    const int copy = ::dup(dir_);
    DIR* d = copy >= 0 ? ::fdopendir(copy) : nullptr;
    if (!d) {
        if (copy >= 0) ::close(copy);
        return out;
    }
    ::rewinddir(d);
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        struct stat st {};
        if (name == current_ || SessionNumber(name) == 0 ||
            ::fstatat(dir_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        out.push_back({name, static_cast<int64_t>(st.st_size)});
    }
    ::closedir(d);
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return Newer(a.name, b.name); });
    return out;
}

int64_t SessionFolder::prune(int64_t currentBytes) {
    int64_t total = currentBytes;
    int kept = current_.empty() ? 0 : 1;
    int64_t othersBytes = 0;
    bool full = false;  // once one goes, every older one goes too
    for (const Entry& e : others()) {
        // With a limit of 20 MB, a current file of 1 MB and others of 8, 12 and 1 MB, newest
        // first, the 8 is kept (9 in total), the 12 would make 21 and goes, and the last 1 goes
        // too although it would fit. A total exactly at the limit is kept.
        full = full || kept >= keep_ || total + e.bytes > maxBytes_;
        if (!full) {
            ++kept;
            total += e.bytes;
            othersBytes += e.bytes;
        } else {
            ::unlinkat(dir_, e.name.c_str(), 0);
        }
    }
    return othersBytes;
}

std::string SessionFolder::previous() const {
    const std::vector<Entry> list = others();
    return list.empty() ? std::string() : list.front().name;
}

bool SessionFolder::read(const std::string& name, std::string& text) const {
    return dir_ >= 0 && ReadFile(dir_, name, text);
}

bool SessionFolder::ReadFile(int dirFd, const std::string& path, std::string& text) {
    const int fd = ::openat(dirFd, path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    // Cleared only after the open succeeded, so a file that cannot be opened leaves the caller's
    // text as it was.
    text.clear();
    char buf[65536];
    ssize_t n = 0;
    while ((n = ::read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
    ::close(fd);
    // Zero is the end of the file; a read error gives false, with the part read so far left in
    // `text`.
    return n == 0;
}
