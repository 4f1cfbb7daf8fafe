// The real file system with the process "killed" at its k-th call: that call and every later one
// fail and change nothing (a write cut there leaves half its bytes), as when the process ends there.
#pragma once
#include "game/core/PosixFileSystem.h"
#include "tests/core/KillSwitch.h"

class FaultyFileSystem final : public SaveFileSystem, public KillSwitch {
  public:
    Kind kindOf(const std::string& p) override { return alive() ? real_.kindOf(p) : Kind::Other; }
    std::optional<std::vector<std::string>> list(const std::string& f) override {
        if (!alive()) return std::nullopt;
        return real_.list(f);
    }
    bool readFile(const std::string& p, size_t max, std::string& out) override {
        return alive() && real_.readFile(p, max, out);
    }
    bool writeFile(const std::string& p, std::string_view bytes) override {
        if (alive()) return real_.writeFile(p, bytes);
        if (dyingNow()) real_.writeFile(p, bytes.substr(0, bytes.size() / 2));
        return false;
    }
    // A kill keeps what the kernel holds: flushing changes nothing for it (and would slow the test).
    bool syncFile(const std::string& p) override { return alive() && real_.kindOf(p) != Kind::Missing; }
    bool syncFolder(const std::string& p) override { return alive() && real_.kindOf(p) == Kind::Folder; }
    bool makeFolder(const std::string& p) override { return alive() && real_.makeFolder(p); }
    bool makeFolders(const std::string& p) override { return alive() && real_.makeFolders(p); }
    bool removeFile(const std::string& p) override { return alive() && real_.removeFile(p); }
    bool removeFolder(const std::string& p) override { return alive() && real_.removeFolder(p); }
    bool rename(const std::string& a, const std::string& b) override { return alive() && real_.rename(a, b); }
    Exchange exchange(const std::string& a, const std::string& b) override {
        if (!alive()) return Exchange::Failed;
        return noExchange ? Exchange::Unsupported : real_.exchange(a, b);
    }
    std::string resolve(const std::string& p) override { return real_.resolve(p); }

    bool noExchange = false;  // as a file system without RENAME_EXCHANGE

  private:
    PosixFileSystem real_;
};
