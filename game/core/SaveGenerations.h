// Whole save passes. A pass is all or nothing across its files: it is written into a fresh sibling
// folder and swapped in with one rename, so the save folder always holds one complete pass.
//
// Folders, for a save folder ".../SaveData":
//   ".../SaveData"           the current pass (the folder the game, and Mono's formatter, read)
//   ".../SaveData.saving"    the pass being written; after the swap briefly the previous pass
//   ".../SaveData.previous"  the previous pass, the fallback when the current one is damaged
//
// A pass: write every file into .saving; swap .saving and the save folder (RENAME_EXCHANGE; where
// the file system lacks it, move the save folder to .previous and .saving to the save folder); then
// flush the previous pass to the disk before the one before it is removed (on the background worker
// when the app turns it on, see BackgroundSaveWork; the next pass waits for it). New files are not flushed
// before the swap (that would double the cost of a pass): a power loss can damage the newest pass,
// and the loader then takes the previous one, which is durable. So a kill costs nothing, a power
// loss at most the last pass, and no mix of two passes is ever loaded.
//
// Loading tries the save folder, then .saving, then .previous, and takes the first that reads whole
// (that order is newest first in every state a cut pass can leave). When the pass it took is not
// the save folder's, it is moved there before the game goes on.
//
// Safety: the siblings are derived from the resolved save folder (links, "." and ".." resolved), and
// the store only ever deletes its own file names inside its own folders: a folder holding anything
// else is never swapped or removed (Owned() is false and the store falls back to replacing each file
// on its own, as on Android, where the save folder is the app's data folder).
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "game/core/SaveFileSystem.h"

class SaveGenerations {
  public:
    using Files = std::vector<std::pair<std::string, std::string>>;  // name, bytes

    // `folder` as configured (may end in '/'); `names` every file name a pass writes.
    SaveGenerations(const std::string& folder, std::vector<std::string> names);

    // False when the folder cannot hold generations (it resolves to the root, or cannot be resolved).
    bool valid() const { return !current_.empty(); }
    const std::string& current() const { return current_; }
    const std::string& saving() const { return saving_; }
    const std::string& previous() const { return previous_; }

    // Writes one whole pass; false when it could not be committed (the disk then holds what it held).
    bool Commit(const Files& files);
    // A new game: one whole pass as Commit writes it, after which the passes before it are removed,
    // so none of them can come back. A cut anywhere leaves the old passes whole or the new one whole.
    // False when the pass could not be committed, or an old pass could not be removed.
    bool CommitAlone(const Files& files);

    // The folders that may hold a pass, newest first (only those that exist).
    std::vector<std::string> Candidates();
    // Makes the pass in `folder` (one of the siblings) the current one.
    bool Restore(const std::string& folder);

    // Removes every pass: the save folder and both siblings, or in a folder that also holds files
    // of others only our files. False when something could not be removed. (A new game in a folder
    // that cannot take whole passes: its files are then written one by one.)
    bool RemoveAll();

    // True when the save folder and both siblings are missing or hold only save files: only then
    // are whole passes used (a folder shared with other files is never swapped).
    bool Owned();

    // Whether passes can be saved here; `why` says what stands in the way.
    bool CheckUsable(std::string& why);

    static constexpr const char* kSavingSuffix = ".saving";
    static constexpr const char* kPreviousSuffix = ".previous";

  private:
    bool Ours(const std::string& name) const;
    // True when `folder` is missing or holds only our files (checked, never followed through a link).
    bool OnlyOurs(const std::string& folder, std::string* why = nullptr);
    // Removes our files and then the folder; false (nothing foreign touched) if it holds others.
    bool Clear(const std::string& folder);
    // One entry under one of our names: a file, or an empty folder that damage left there.
    bool RemoveOurs(const std::string& path);
    bool CommitPass(const Files& files, bool keepPrevious);
    // Flushes every file of ours in `folder`, then the folder itself.
    bool Flush(const std::string& folder);
    // After a swap: the previous pass (now in .saving) made durable, then kept as .previous.
    void KeepPrevious();

    SaveFileSystem& fs_;
    std::vector<std::string> names_;
    std::string parent_, current_, saving_, previous_;
};
