#include "app/RecordedSaves.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/EchoText.h"
#include "game/core/G_SaveCtr.h"
#include "game/core/SaveGenerations.h"

namespace {

const char* const kFolders[] = {"", SaveGenerations::kSavingSuffix, SaveGenerations::kPreviousSuffix};

// The save folder as the save store resolves it ("" when it cannot hold passes).
std::string Resolved(const std::string& saveDir) {
    SaveGenerations generations(saveDir.empty() ? "./SaveData" : saveDir, G_SaveCtr::SaveFileNames());
    return generations.valid() ? generations.current() : std::string();
}

}  // namespace

std::vector<RecordedSaveFile> RecordedSaves::Snapshot(const std::string& saveDir) {
    std::vector<RecordedSaveFile> files;
    const std::string base = Resolved(saveDir);
    if (base.empty()) return files;
    for (const char* folder : kFolders) {
        for (const std::string& name : G_SaveCtr::SaveFileNames()) {
            const std::filesystem::path path = std::filesystem::path(base + folder) / name;
            std::error_code ec;
            if (!std::filesystem::is_regular_file(path, ec)) continue;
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
    namespace fs = std::filesystem;
    const std::string base = Resolved(saveDir);
    if (base.empty()) {
        error = "cannot restore the saves into '" + eng::EchoText(saveDir) + "'";
        return false;
    }
    for (const char* folder : kFolders) {
        const fs::path dir(base + folder);
        std::error_code ec;
        for (const std::string& name : G_SaveCtr::SaveFileNames()) {
            // Removing a file that does not exist is no error. Clearing every known name first
            // keeps a file that the recording lacks from surviving into the replay.
            fs::remove(dir / name, ec);
            if (ec) {
                error = "cannot remove '" + eng::EchoText((dir / name).string()) + "': " + ec.message();
                return false;
            }
        }
        bool any = false;
        for (const RecordedSaveFile& f : files) any = any || f.folder == folder;
        if (!any) {
            // A sibling the played session did not have: gone, if nothing else lives in it.
            if (*folder && fs::is_directory(dir, ec) && fs::is_empty(dir, ec)) fs::remove(dir, ec);
            continue;
        }
        // A folder that could not be made shows up below, when the file in it fails to open.
        fs::create_directories(dir, ec);
        for (const RecordedSaveFile& f : files) {
            if (f.folder != folder) continue;
            std::ofstream out(dir / f.name, std::ios::binary | std::ios::trunc);
            out.write(f.bytes.data(), static_cast<std::streamsize>(f.bytes.size()));
            // Closing flushes the buffer, so the check that follows also sees a write that failed
            // late, as on a full disk.
            out.close();
            if (!out) {
                error = "cannot write '" + eng::EchoText((dir / f.name).string()) + "'";
                return false;
            }
        }
    }
    return true;
}
