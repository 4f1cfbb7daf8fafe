// SaveFileSystem on POSIX calls: the default on Linux and Android.
#pragma once
#include "game/core/SaveFileSystem.h"

// Keeps no fields: each call takes full paths and closes what it opens, so calls affect one
// another only through the disk.
class PosixFileSystem final : public SaveFileSystem {
  public:
    Kind kindOf(const std::string& path) override;
    std::optional<std::vector<std::string>> list(const std::string& folder) override;
    bool readFile(const std::string& path, size_t maxSize, std::string& out) override;
    bool writeFile(const std::string& path, std::string_view bytes) override;
    // A step of its own after writeFile, which closes the file without flushing it.
    bool syncFile(const std::string& path) override;
    bool syncFolder(const std::string& path) override;
    bool makeFolder(const std::string& path) override;
    bool makeFolders(const std::string& path) override;
    bool removeFile(const std::string& path) override;
    bool removeFolder(const std::string& path) override;
    bool rename(const std::string& from, const std::string& to) override;
    // Callers need a fallback: builds without Linux's SYS_renameat2 report Unsupported every time.
    Exchange exchange(const std::string& a, const std::string& b) override;
    std::string resolve(const std::string& path) override;
};
