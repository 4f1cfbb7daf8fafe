// The folder beside the save folder where the window keeps its last sessions, one file a session
// (".../SaveData" -> ".../SaveData.sessions/potion-shop-2027-01-04-011600.rec", named by the local
// time it started): a session that ended in a crash or a kill is there for a bug report. The newest
// few are kept, within a byte limit; the oldest go first, and the current one never.
//
// Every player's folder holds these files, so nothing here follows a link: the folder is opened
// without following one and must be the user's own; files are made in it with O_EXCL | O_NOFOLLOW
// and removed in it by name. Only files of the session name form are counted or removed.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/DateTime.h"

class SessionFolder {
  public:
    static constexpr int kKeepSessions = 5;
    static constexpr int64_t kMaxBytes = 20 * 1024 * 1024;

    // The sessions folder of a save folder (empty: the game's own "./SaveData").
    static std::string FolderFor(const std::string& saveDir);

    SessionFolder(std::string folder, int keep = kKeepSessions, int64_t maxBytes = kMaxBytes);
    ~SessionFolder();
    SessionFolder(const SessionFolder&) = delete;
    SessionFolder& operator=(const SessionFolder&) = delete;

    // Makes the folder when missing and opens it; false with `why` (a link, another user's, not a
    // folder, cannot be made).
    bool open(std::string& why);
    // A new session file named by `startedAt`; null with `why`. Its name is `current()` from then on.
    std::FILE* create(eng::DateTime startedAt, std::string& why);
    // Removes the oldest sessions but the current one (whose file holds `currentBytes`) until at most
    // `keep` are left and they hold at most the byte limit. What the others hold afterwards.
    int64_t prune(int64_t currentBytes);
    // The newest session before the current one (empty when there is none), and its text.
    std::string previous() const;
    bool read(const std::string& name, std::string& text) const;
    // The whole of the file `path` (under the folder `dirFd`, or AT_FDCWD), not through a link.
    static bool ReadFile(int dirFd, const std::string& path, std::string& text);

    const std::string& folder() const { return folder_; }
    const std::string& current() const { return current_; }
    int64_t maxBytes() const { return maxBytes_; }

  private:
    struct Entry {
        std::string name;
        int64_t bytes;
    };
    // The session files but the current one, the newest first.
    std::vector<Entry> others() const;

    std::string folder_;
    int keep_;
    int64_t maxBytes_;
    int dir_ = -1;
    std::string current_;
};
