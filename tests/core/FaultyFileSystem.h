// The real file system with the process "killed" at its k-th call: that call and every later one
// fail and change nothing (a write cut there leaves half its bytes), as when the process ends there.
#pragma once
#include "game/core/PosixFileSystem.h"

class FaultyFileSystem final : public SaveFileSystem {
  public:
    // 0: never; k: the k-th call from now on fails and the process counts as gone.
    void killAt(int k) {
        killAt_ = k;
        calls_ = 0;
        dead_ = false;
    }
    int calls() const { return calls_; }
    bool dead() const { return dead_; }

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
        if (calls_ == killAt_) real_.writeFile(p, bytes.substr(0, bytes.size() / 2));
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
    bool alive() {
        ++calls_;
        if (killAt_ > 0 && calls_ >= killAt_) dead_ = true;
        return !dead_;
    }
    PosixFileSystem real_;
    int killAt_ = 0;
    int calls_ = 0;
    bool dead_ = false;
};
