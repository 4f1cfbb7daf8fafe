#include "app/recording/RecordedSaves.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/EchoText.h"
#include "game/core/G_SaveCtr.h"
#include "game/core/SaveGenerations.h"

namespace {

const char* const kFolders[] = {"", SaveGenerations::kSavingSuffix, SaveGenerations::kPreviousSuffix};
constexpr const char* kSettingsSuffix = ".settings";

// The save folder as the save store resolves it ("" when it cannot hold passes).
std::string Resolved(const std::string& saveDir) {
    SaveGenerations generations(saveDir.empty() ? "./SaveData" : saveDir, G_SaveCtr::SaveFileNames());
    return generations.valid() ? generations.current() : std::string();
}

// A folder given as a path, split into the folder that holds it and its own name.
struct Place {
    std::string parent, name;
};
Place Split(const std::string& saveDir) {
    std::string dir = saveDir.empty() ? std::string("./SaveData") : saveDir;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    const std::filesystem::path p(dir);
    const std::string parent = p.parent_path().string();
    return {parent.empty() ? "." : parent, p.filename().string()};
}

// An open file descriptor, closed when it goes.
class Fd {
  public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool RecordedSaves::CheckSafe(const std::string& saveDir, std::string& why) {
    const Place place = Split(saveDir);
    for (const char* suffix :
         {"", SaveGenerations::kSavingSuffix, SaveGenerations::kPreviousSuffix, kSettingsSuffix}) {
        const std::string path = place.parent + "/" + place.name + suffix;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) {
            if (errno == ENOENT) continue;
            why = "'" + eng::EchoText(path) + "' cannot be looked at: " + std::strerror(errno);
            return false;
        }
        if (S_ISLNK(st.st_mode)) {
            why = "'" + eng::EchoText(path) +
                  "' is a link; a replay restores saves only into a folder of its own";
            return false;
        }
        if (st.st_uid != ::geteuid()) {
            why = "'" + eng::EchoText(path) + "' belongs to another user";
            return false;
        }
    }
    return true;
}

std::vector<RecordedSaveFile> RecordedSaves::Snapshot(const std::string& saveDir) {
    namespace fs = std::filesystem;
    std::vector<RecordedSaveFile> files;
    const std::string base = Resolved(saveDir);
    if (base.empty()) return files;
    for (const char* folder : kFolders) {
        std::error_code ec;
        // What the game itself would not load (a link) is not carried either.
        if (fs::is_symlink(fs::symlink_status(base + folder, ec))) continue;
        for (const std::string& name : G_SaveCtr::SaveFileNames()) {
            const fs::path path = fs::path(base + folder) / name;
            if (!fs::is_regular_file(fs::symlink_status(path, ec))) continue;
            std::ifstream in(path, std::ios::binary);
            // Read as it comes, a file keeping only its own bytes (the window keeps them all
            // session); one byte past the store's limit keeps a file that is too big just as
            // unreadable.
            RecordedSaveFile f{folder, name, {}};
            char chunk[4096];
            while (f.bytes.size() <= G_SaveCtr::kMaxFileSize &&
                   (in.read(chunk, sizeof chunk), in.gcount() > 0))
                f.bytes.append(chunk, static_cast<size_t>(in.gcount()));
            if (f.bytes.size() > G_SaveCtr::kMaxFileSize + 1) f.bytes.resize(G_SaveCtr::kMaxFileSize + 1);
            if (in.bad()) continue;  // unreadable: the game cannot read it either
            files.push_back(std::move(f));
        }
    }
    return files;
}

bool RecordedSaves::Restore(const std::string& saveDir, const std::vector<RecordedSaveFile>& files,
                            std::string& error) {
    const std::string base = Resolved(saveDir);
    if (base.empty()) {
        error = "cannot restore the saves into '" + eng::EchoText(saveDir) + "'";
        return false;
    }
    // Every step is taken relative to folders opened without following a link, so a link put in
    // place of a folder or a file (by another user of a shared temporary folder) is never followed.
    const Place place = Split(base);
    const Fd parent(::open(place.parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (parent.get() < 0) {
        error = "cannot open '" + eng::EchoText(place.parent) + "': " + std::strerror(errno);
        return false;
    }
    for (const char* folder : kFolders) {
        const std::string name = place.name + folder;
        const std::string shown = place.parent + "/" + name;
        bool any = false;
        for (const RecordedSaveFile& f : files) any = any || f.folder == folder;
        const auto openFolder = [&] {
            return ::openat(parent.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        };
        int fd = openFolder();
        if (fd < 0 && errno == ENOENT) {
            if (!any) continue;
            if (::mkdirat(parent.get(), name.c_str(), 0755) != 0 && errno != EEXIST) {
                error = "cannot create '" + eng::EchoText(shown) + "': " + std::strerror(errno);
                return false;
            }
            fd = openFolder();
        }
        const Fd dir(fd);
        struct stat st {};
        if (dir.get() < 0 || ::fstat(dir.get(), &st) != 0 || st.st_uid != ::geteuid()) {
            error = "cannot use '" + eng::EchoText(shown) + "': " +
                    (dir.get() < 0
                         ? std::string(errno == ELOOP || errno == ENOTDIR ? "it is not a folder (a link?)"
                                                                          : std::strerror(errno))
                         : std::string("it belongs to another user"));
            return false;
        }
        for (const std::string& file : G_SaveCtr::SaveFileNames()) {
            if (::unlinkat(dir.get(), file.c_str(), 0) == 0 || errno == ENOENT) continue;
            // An empty folder under a save file's name goes too; anything else is not ours to remove.
            if ((errno == EISDIR || errno == EPERM) && ::unlinkat(dir.get(), file.c_str(), AT_REMOVEDIR) == 0)
                continue;
            error = "cannot remove '" + eng::EchoText(shown + "/" + file) + "': " + std::strerror(errno);
            return false;
        }
        if (!any) {
            // A sibling the played session did not have: gone, if nothing else lives in it.
            if (*folder) ::unlinkat(parent.get(), name.c_str(), AT_REMOVEDIR);
            continue;
        }
        for (const RecordedSaveFile& f : files) {
            if (f.folder != folder) continue;
            const Fd out(::openat(dir.get(), f.name.c_str(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
            const bool ok = out.get() >= 0 && WriteAll(out.get(), f.bytes);
            if (!ok) {
                error = "cannot write '" + eng::EchoText(shown + "/" + f.name) + "'";
                return false;
            }
        }
    }
    return true;
}
