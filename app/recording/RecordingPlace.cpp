/*
 * Works out where a saved recording goes and how its path is shown to the player. `FolderFor`
 * gives the folder, `FileName` the name, and `FreePath` joins the two into a path that is not
 * taken yet. Nothing is created here, so a path found free stays free only until something else
 * takes it.
 */
#include "app/recording/RecordingPlace.h"

#include <filesystem>
#include <system_error>

#include "app/recording/RecordingWriter.h"

std::string RecordingPlace::FolderFor(const std::string& saveDir) {
    return Beside(saveDir, ".recordings");
}

std::string RecordingPlace::Beside(const std::string& saveDir, const char* suffix) {
    // Trailing slashes must go first: "x/SaveData/" would otherwise give "x/SaveData/.recordings",
    // inside the save folder.
    std::string dir = saveDir.empty() ? std::string("./SaveData") : saveDir;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir + suffix;
}

std::string RecordingPlace::FileName(eng::DateTime at) {
    // "2026-12-24 19:13:17.123" -> "2026-12-24-191317"
    const std::string t = RecordingWriter::FormatWallClock(at);
    return "potion-shop-" + t.substr(0, 10) + "-" + t.substr(11, 2) + t.substr(14, 2) + t.substr(17, 2) +
           ".rec";
}

std::string RecordingPlace::FreePath(const std::string& folder, const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path base = fs::path(folder) / name;
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as taken too.
    if (!fs::exists(fs::symlink_status(base, ec))) return base.string();
    const std::string stem = base.stem().string();
    for (int n = 2;; ++n) {
        const fs::path p = fs::path(folder) / (stem + "-" + std::to_string(n) + ".rec");
        if (!fs::exists(fs::symlink_status(p, ec))) return p.string();
    }
}

std::string RecordingPlace::ForDisplay(const std::string& path, const char* home) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path abs = fs::absolute(path, ec);
    const std::string shown = ec ? path : abs.lexically_normal().string();
    if (!home || home[0] != '/') return shown;
    std::string h = home;
    while (h.size() > 1 && h.back() == '/') h.pop_back();
    // The '/' after the prefix keeps "/home/ab/x" from being shortened for the home "/home/a"; a
    // home of "/" shortens nothing.
    if (h.size() > 1 && shown.size() > h.size() && shown.compare(0, h.size(), h) == 0 &&
        shown[h.size()] == '/')
        return "~" + shown.substr(h.size());
    return shown;
}
