// The few file-system calls the save store makes, behind one small interface so that a platform
// without POSIX folders (the browser build) or a test layer (failure injection, simulated power loss)
// can stand in. The game holds one current instance; PosixFileSystem is the default.
//
// Paths are plain strings handed through unchanged; every call reports failure instead of throwing.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SaveFileSystem {
  public:
    enum class Kind { Missing, Folder, Other };
    enum class Exchange { Done, Unsupported, Failed };

    virtual ~SaveFileSystem() = default;

    // What lies at `path`, not following a final link (a link is Other).
    virtual Kind kindOf(const std::string& path) = 0;
    // The entries of a folder (names only); nothing when it cannot be listed.
    virtual std::optional<std::vector<std::string>> list(const std::string& folder) = 0;
    // A whole regular file of at most maxSize bytes; false when missing, unreadable, bigger, or not a
    // regular file (never blocks on a FIFO).
    virtual bool readFile(const std::string& path, size_t maxSize, std::string& out) = 0;
    // Creates `path` anew (whatever lay there is removed first), writes `bytes`, closes it.
    virtual bool writeFile(const std::string& path, std::string_view bytes) = 0;
    // Flushes a file's data, or a folder's entries, to the disk.
    virtual bool syncFile(const std::string& path) = 0;
    virtual bool syncFolder(const std::string& path) = 0;
    virtual bool makeFolder(const std::string& path) = 0;    // one level; false if it exists
    virtual bool makeFolders(const std::string& path) = 0;   // with missing parents; true if it exists
    virtual bool removeFile(const std::string& path) = 0;    // true when it is gone (or was not there)
    virtual bool removeFolder(const std::string& path) = 0;  // an empty folder; true when gone
    virtual bool rename(const std::string& from, const std::string& to) = 0;
    // Swaps two existing entries in one step, where the file system offers it.
    virtual Exchange exchange(const std::string& a, const std::string& b) = 0;
    // An absolute path with links, "." and ".." resolved as far as the path exists; empty on failure.
    virtual std::string resolve(const std::string& path) = 0;

    // The instance the save store uses.
    static SaveFileSystem& Current();
    // Installs another instance (tests, other platforms); nullptr restores the default.
    static void Install(SaveFileSystem* fs);
};
