// An in-memory disk that forgets on power loss whatever was not flushed, the way crash tests of
// databases model a lost disk cache: a file's data survives only as of its last syncFile, a folder's
// entries only as of its last syncFolder. Everything else behaves as POSIX calls do. The process can
// also be "killed" at its k-th call (that call and every later one fail).
#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/core/SaveFileSystem.h"
#include "tests/core/KillSwitch.h"

// Files and folders are nodes in one vector, addressed by index, and a folder maps names to
// indices. Nodes are not erased, so an index stays valid and a name whose removal was not flushed
// can still lead back to its node after power loss.
class SimulatedDisk final : public SaveFileSystem, public KillSwitch {
  public:
    // `durableFolder` exists from the start, flushed (the folder the save folder lives in).
    explicit SimulatedDisk(const std::string& durableFolder) {
        nodes_.push_back(Node(true));
        int at = 0;
        for (const std::string& part : Split(durableFolder)) {
            // Each part becomes a node linked into the one before it, with the link flushed at
            // once: "/a/b" gives root 0, a 1 and b 2. The nodes are reached by index again after
            // the push, because a growing vector may move them.
            nodes_.push_back(Node(true));
            const int id = static_cast<int>(nodes_.size()) - 1;
            nodes_[static_cast<size_t>(at)].entries[part] = id;
            nodes_[static_cast<size_t>(at)].durable = nodes_[static_cast<size_t>(at)].entries;
            at = id;
        }
    }

    // The machine loses power: every unflushed change is gone, and the process with it.
    void powerLoss() {
        for (Node& n : nodes_) {
            // Data and names are flushed apart, so they can be lost apart. A new file whose folder
            // was synced but whose own data was not comes back by name with empty contents.
            n.data = n.durableData;
            n.entries = n.durable;
        }
        killAt(0);
    }

    Kind kindOf(const std::string& p) override {
        // A killed process gets Other rather than Missing, so a dead call cannot pass for proof
        // that nothing is there. A plain file reports Other as well.
        if (!alive()) return Kind::Other;
        const auto id = Find(p);
        return !id ? Kind::Missing : node(*id).folder ? Kind::Folder : Kind::Other;
    }
    std::optional<std::vector<std::string>> list(const std::string& f) override {
        const auto id = alive() ? Find(f) : std::nullopt;
        if (!id || !node(*id).folder) return std::nullopt;
        std::vector<std::string> names;
        for (const auto& e : node(*id).entries) names.push_back(e.first);
        return names;
    }
    bool readFile(const std::string& p, size_t max, std::string& out) override {
        const auto id = alive() ? Find(p) : std::nullopt;
        // A file of exactly max bytes is still read; one byte more fails and leaves out untouched.
        if (!id || node(*id).folder || node(*id).data.size() > max) return false;
        out = node(*id).data;
        return true;
    }
    bool writeFile(const std::string& p, std::string_view bytes) override {
        // Two steps, so a kill can fall between creating the file and writing it.
        if (!alive()) return false;
        const int id = Create(p, false);
        if (id < 0) return false;
        if (!alive()) {
            // The second alive() call failed, so the file exists with only the first half of its
            // bytes: 7 bytes leave 3. The caller sees false but finds a torn file on disk.
            node(id).data = std::string(bytes.substr(0, bytes.size() / 2));
            return false;
        }
        node(id).data = std::string(bytes);
        return true;
    }
    bool syncFile(const std::string& p) override {
        const auto id = alive() ? Find(p) : std::nullopt;
        if (!id) return false;
        // Only the contents become durable here. A new file also needs syncFolder on its parent,
        // or power loss takes its name away.
        node(*id).durableData = node(*id).data;
        return true;
    }
    bool syncFolder(const std::string& p) override {
        const auto id = alive() ? Find(p) : std::nullopt;
        if (!id || !node(*id).folder) return false;
        // This fixes the folder's present set of names, removals and renames included, but not the
        // contents of the files they lead to.
        node(*id).durable = node(*id).entries;
        return true;
    }
    bool makeFolder(const std::string& p) override { return alive() && !Find(p) && Create(p, true) >= 0; }
    bool makeFolders(const std::string& p) override {
        if (!alive()) return false;
        std::string at;
        // Missing parts are created from the root down, since Create needs an existing parent.
        // alive() was asked once, so a kill cannot fall between two of these folders.
        for (const std::string& part : Split(p)) {
            at += "/" + part;
            if (!Find(at) && Create(at, true) < 0) return false;
        }
        return true;
    }
    bool removeFile(const std::string& p) override {
        if (!alive()) return false;
        const auto id = Find(p);
        // A missing file counts as removed, so a cleanup can be repeated after it was cut short.
        if (!id) return true;
        if (node(*id).folder) return false;
        Unlink(p);
        return true;
    }
    bool removeFolder(const std::string& p) override {
        if (!alive()) return false;
        const auto id = Find(p);
        if (!id) return true;
        if (!node(*id).folder || !node(*id).entries.empty()) return false;
        Unlink(p);
        return true;
    }
    bool rename(const std::string& a, const std::string& b) override {
        if (!alive()) return false;
        const auto from = Find(a);
        const auto parent = Find(Parent(b));
        if (!from || !parent) return false;
        if (const auto to = Find(b)) {
            // The target may be replaced only by its own kind, and a target folder only while it
            // is empty.
            if (node(*to).folder != node(*from).folder) return false;
            if (node(*to).folder && !node(*to).entries.empty()) return false;
        }
        // Only the index moves to the new name, so contents and flushed data go with it. The
        // durable maps keep the old links until the folders concerned are synced.
        Unlink(a);
        node(*parent).entries[Name(b)] = *from;
        return true;
    }
    Exchange exchange(const std::string& a, const std::string& b) override {
        if (!alive()) return Exchange::Failed;
        if (noExchange) return Exchange::Unsupported;
        const auto ia = Find(a), ib = Find(b);
        if (!ia || !ib) return Exchange::Failed;
        // Both indices were read before either entry changes, so neither name is ever absent and
        // files and folders swap alike.
        node(*Find(Parent(a))).entries[Name(a)] = *ib;
        node(*Find(Parent(b))).entries[Name(b)] = *ia;
        return Exchange::Done;
    }
    std::string resolve(const std::string& p) override {
        // The path is only tidied as text: "/a/./b/../c" becomes "/a/c". alive() is not asked, so
        // this works after a kill too.
        std::string out;
        for (const std::string& part : Split(p)) out += "/" + part;
        return out.empty() ? "/" : out;
    }

    bool noExchange = false;

  private:
    struct Node {
        explicit Node(bool isFolder) : folder(isFolder) {}
        bool folder = false;
        std::string data, durableData;
        std::map<std::string, int> entries, durable;
    };

    // Normalising first removes "." and ".." parts, and the root and the empty part after a
    // trailing slash are dropped, so "/a/b/" and "/a/b" name the same node.
    static std::vector<std::string> Split(const std::string& p) {
        std::vector<std::string> parts;
        for (const auto& part : std::filesystem::path(p).lexically_normal())
            if (part != "/" && !part.empty()) parts.push_back(part.string());
        return parts;
    }
    static std::string Parent(const std::string& p) {
        // Parent and Name need a path below the root, because an empty list has no last part to
        // take.
        auto parts = Split(p);
        parts.pop_back();
        std::string out;
        for (const auto& part : parts) out += "/" + part;
        return out.empty() ? "/" : out;
    }
    static std::string Name(const std::string& p) { return Split(p).back(); }

    Node& node(int id) { return nodes_[static_cast<size_t>(id)]; }
    std::optional<int> Find(const std::string& p) {
        int at = 0;
        for (const std::string& part : Split(p)) {
            // A file in the middle of a path ends the search as not found. The root itself has no
            // parts and gives 0.
            if (!node(at).folder) return std::nullopt;
            const auto it = node(at).entries.find(part);
            if (it == node(at).entries.end()) return std::nullopt;
            at = it->second;
        }
        return at;
    }
    int Create(const std::string& p, bool folder) {
        const auto parent = Find(Parent(p));
        if (!parent || !node(*parent).folder) return -1;
        // Only a file over a file may go on. It gets a new node, and the parent's durable map
        // keeps pointing at the old one until syncFolder, so power loss brings the old file back.
        if (const auto old = Find(p); old && (node(*old).folder || folder)) return -1;
        nodes_.push_back(Node(folder));
        const int id = static_cast<int>(nodes_.size()) - 1;
        node(*parent).entries[Name(p)] = id;
        return id;
    }
    // The caller must have found p already, since the parent's lookup is dereferenced unchecked.
    void Unlink(const std::string& p) { node(*Find(Parent(p))).entries.erase(Name(p)); }

    std::vector<Node> nodes_;
};
