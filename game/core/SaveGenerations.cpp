#include "game/core/SaveGenerations.h"

#include "engine/EchoText.h"
#include "game/core/BackgroundSaveWork.h"

#include <algorithm>
#include <filesystem>

namespace {

constexpr const char* kLeftoverSuffix = ".tmp";  // per-file temporaries of single-file writes

}  // namespace

SaveGenerations::SaveGenerations(const std::string& folder, std::vector<std::string> names)
    : fs_(SaveFileSystem::Current()), names_(std::move(names)) {
    namespace fs = std::filesystem;
    const std::string resolved = fs_.resolve(folder);
    if (resolved.empty()) return;
    fs::path p(resolved);
    if (!p.has_filename()) p = p.parent_path();
    const std::string name = p.filename().string();
    if (name.empty() || name == "." || name == ".." || p == p.root_path()) return;
    current_ = p.string();
    parent_ = p.parent_path().string();
    saving_ = current_ + kSavingSuffix;
    previous_ = current_ + kPreviousSuffix;
}

bool SaveGenerations::Ours(const std::string& name) const {
    for (const std::string& n : names_)
        if (name == n || name == n + kLeftoverSuffix) return true;
    return false;
}

bool SaveGenerations::OnlyOurs(const std::string& folder, std::string* why) {
    const SaveFileSystem::Kind kind = fs_.kindOf(folder);
    if (kind == SaveFileSystem::Kind::Missing) return true;
    if (kind != SaveFileSystem::Kind::Folder) {
        if (why) *why = "'" + eng::EchoText(folder) + "' is not a folder";
        return false;
    }
    const auto entries = fs_.list(folder);
    if (!entries) {
        if (why) *why = "'" + eng::EchoText(folder) + "' cannot be listed";
        return false;
    }
    for (const std::string& e : *entries) {
        if (!Ours(e)) {
            if (why)
                *why = "'" + eng::EchoText(folder) + "' holds '" + eng::EchoText(e) +
                       "', which is not a save file";
            return false;
        }
    }
    return true;
}

bool SaveGenerations::Clear(const std::string& folder) {
    const SaveFileSystem::Kind kind = fs_.kindOf(folder);
    if (kind == SaveFileSystem::Kind::Missing) return true;
    if (kind != SaveFileSystem::Kind::Folder) return false;
    // Only what the folder holds, and only when all of it is ours.
    const auto entries = fs_.list(folder);
    if (!entries) return false;
    for (const std::string& e : *entries)
        if (!Ours(e)) return false;
    for (const std::string& e : *entries)
        if (!RemoveOurs(folder + "/" + e)) return false;
    return fs_.removeFolder(folder);
}

bool SaveGenerations::RemoveOurs(const std::string& path) {
    // Damage may leave an empty folder under one of our names; a folder with anything in it is not ours.
    return fs_.removeFile(path) ||
           (fs_.kindOf(path) == SaveFileSystem::Kind::Folder && fs_.removeFolder(path));
}

bool SaveGenerations::Flush(const std::string& folder) {
    const auto entries = fs_.list(folder);
    if (!entries) return false;
    for (const std::string& e : *entries)
        if (Ours(e) && !fs_.syncFile(folder + "/" + e)) return false;
    return fs_.syncFolder(folder);
}

bool SaveGenerations::Commit(const Files& files) {
    return CommitPass(files, true);
}

bool SaveGenerations::CommitAlone(const Files& files) {
    // Until the swap the old passes stand whole; from it on the new one does. No flush is needed
    // before the old ones go: a new pass cut by a power loss reads as first-start values, which is
    // the new game.
    if (!CommitPass(files, false)) return false;
    const bool removed = Clear(saving_) && Clear(previous_);
    fs_.syncFolder(parent_);
    return removed;
}

bool SaveGenerations::CommitPass(const Files& files, bool keepPrevious) {
    if (!valid() || !OnlyOurs(current_) || !OnlyOurs(saving_) || !OnlyOurs(previous_)) return false;
    const bool hasCurrent = fs_.kindOf(current_) == SaveFileSystem::Kind::Folder;

    // A .saving left by a cut pass may hold the previous pass (cut right after its swap): the
    // current one must be durable before that goes.
    if (fs_.kindOf(saving_) != SaveFileSystem::Kind::Missing) {
        if (hasCurrent && (!Flush(current_) || !fs_.syncFolder(parent_))) return false;
        if (!Clear(saving_)) return false;
    }

    if (!fs_.makeFolders(parent_) || !fs_.makeFolder(saving_)) return false;
    for (const auto& [name, bytes] : files)
        if (!fs_.writeFile(saving_ + "/" + name, bytes)) return false;

    if (!hasCurrent) {
        if (!fs_.rename(saving_, current_)) return false;
        fs_.syncFolder(parent_);
        return true;
    }

    switch (fs_.exchange(saving_, current_)) {
        case SaveFileSystem::Exchange::Done:
            // Committed. The rest, the slow part, may run on the worker: the next pass waits for it.
            if (keepPrevious)
                BackgroundSaveWork::Instance().Run(
                    [generations = *this]() mutable { generations.KeepPrevious(); });
            return true;
        case SaveFileSystem::Exchange::Unsupported:
            // Two renames: between them the save folder is missing and loading takes .saving.
            if (!Flush(current_) || !fs_.syncFolder(parent_)) return false;
            if (!Clear(previous_) || !fs_.rename(current_, previous_)) return false;
            if (!fs_.rename(saving_, current_)) return false;  // loading finds the pass in .saving
            fs_.syncFolder(parent_);
            return true;
        case SaveFileSystem::Exchange::Failed:
            break;
    }
    return false;
}

void SaveGenerations::KeepPrevious() {
    // .saving holds the previous pass: durable first, then it replaces the one before. When the
    // flush fails both are kept (the next pass clears .saving after flushing the current one).
    if (!Flush(saving_) || !fs_.syncFolder(parent_)) return;
    if (Clear(previous_)) fs_.rename(saving_, previous_);
}

std::vector<std::string> SaveGenerations::Candidates() {
    std::vector<std::string> out;
    if (!valid()) return out;
    for (const std::string* f : {&current_, &saving_, &previous_})
        if (fs_.kindOf(*f) == SaveFileSystem::Kind::Folder) out.push_back(*f);
    return out;
}

bool SaveGenerations::Restore(const std::string& folder) {
    if (!valid() || folder == current_) return true;
    // The save folder's pass is damaged (or missing): the whole pass takes its place in one step, or
    // stays whole where it is. Swapped, the damaged one is cleared from the sibling's name.
    if (fs_.kindOf(current_) == SaveFileSystem::Kind::Folder) {
        switch (fs_.exchange(folder, current_)) {
            case SaveFileSystem::Exchange::Done:
                Clear(folder);
                fs_.syncFolder(parent_);
                return true;
            case SaveFileSystem::Exchange::Unsupported:
                break;
            case SaveFileSystem::Exchange::Failed:
                return false;
        }
        if (!Clear(current_)) return false;
    }
    if (!fs_.rename(folder, current_)) return false;
    fs_.syncFolder(parent_);
    return true;
}

bool SaveGenerations::RemoveAll() {
    if (!valid()) return false;
    bool removed = true;
    // The older passes first, so a cut removal never leaves one of them as the newest pass. In each
    // folder the first file goes first: a pass without it reads as no pass, not as the files after
    // it. A folder that also holds files of others keeps them and loses only ours.
    for (const std::string* folder : {&previous_, &saving_, &current_}) {
        if (fs_.kindOf(*folder) != SaveFileSystem::Kind::Folder) continue;
        removed = fs_.removeFile(*folder + "/" + names_.front()) && removed;
        if (OnlyOurs(*folder)) {
            removed = Clear(*folder) && removed;
            continue;
        }
        for (const std::string& name : names_) removed = fs_.removeFile(*folder + "/" + name) && removed;
    }
    fs_.syncFolder(parent_);
    return removed;
}

bool SaveGenerations::Owned() {
    return valid() && OnlyOurs(current_) && OnlyOurs(saving_) && OnlyOurs(previous_);
}

bool SaveGenerations::CheckUsable(std::string& why) {
    if (!valid()) {
        why = "it must name a folder below another folder";
        return false;
    }
    if (fs_.kindOf(current_) == SaveFileSystem::Kind::Other) {
        why = "'" + eng::EchoText(current_) + "' is not a folder";
        return false;
    }
    if (!Owned()) {
        // A shared folder: files are replaced one by one in it, each through a temporary file.
        const std::string probe = current_ + "/" + names_.front() + kLeftoverSuffix;
        const bool ok = fs_.makeFolders(current_) && fs_.writeFile(probe, "x");
        fs_.removeFile(probe);
        if (!ok) why = "cannot write in '" + eng::EchoText(current_) + "'";
        return ok;
    }
    if (!fs_.makeFolders(parent_)) {
        why = "'" + eng::EchoText(parent_) + "' cannot be created";
        return false;
    }
    // Passes create and swap folders beside the save folder: try that once now.
    if (fs_.kindOf(saving_) == SaveFileSystem::Kind::Missing) {
        const bool ok = fs_.makeFolder(saving_) && fs_.writeFile(saving_ + "/" + names_.front(), "x");
        Clear(saving_);
        if (!ok) {
            why = "cannot write in '" + eng::EchoText(parent_) + "'";
            return false;
        }
    }
    return true;
}
