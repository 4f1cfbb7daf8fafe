/*
 * Works out from the running binary's place and the environment where the game's assets and saves
 * belong. An installed game is recognised by its assets folder, and that answer steers the choice
 * of save folder. Nothing here creates or moves a folder; nullopt leaves the choice to the caller.
 */
#include "app/cli/InstallLayout.h"

#include <cstdlib>
#include <system_error>

#include "engine/EchoText.h"
#include "game/core/G_SaveCtr.h"

// For /usr/bin/potion-shop this looks for /usr/share/potion-shop/assets. Both the bin folder and
// the assets must be there, so a build tree that merely has a bin folder does not count.
std::optional<std::string> InstallLayout::assetsDirFor(const std::filesystem::path& executable) {
    if (executable.empty() || executable.parent_path().filename() != "bin") return std::nullopt;
    const std::filesystem::path assets =
        executable.parent_path().parent_path() / "share" / "potion-shop" / "assets";
    std::error_code ec;
    if (!std::filesystem::is_directory(assets, ec)) return std::nullopt;
    return assets.string();
}

// XDG_DATA_HOME=/data gives /data/potion-shop/SaveData. Null is tested before the first character
// is read, and an unusable value falls through to home.
std::optional<std::string> InstallLayout::saveDirFor(const char* xdgDataHome, const char* home) {
    // A relative XDG_DATA_HOME is invalid and is ignored, as the base directory rules say.
    if (xdgDataHome && xdgDataHome[0] == '/')
        return (std::filesystem::path(xdgDataHome) / "potion-shop" / "SaveData").string();
    if (home && home[0] == '/')
        return (std::filesystem::path(home) / ".local" / "share" / "potion-shop" / "SaveData").string();
    return std::nullopt;
}

std::optional<std::string> InstallLayout::installedAssetsDir() {
    std::error_code ec;
    // Linux's link to the running binary, which does not depend on the working folder.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    return assetsDirFor(self);
}

std::optional<std::string> InstallLayout::installedSaveDir() {
    if (!installedAssetsDir()) return std::nullopt;
    return saveDirFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::string InstallLayout::besideBinarySaveDir(const std::filesystem::path& executable) {
    return (executable.parent_path() / "SaveData").string();
}

std::optional<std::string> InstallLayout::defaultSaveDir(bool window) {
    // An installed game without a known home folder keeps the game's own folder, as it always did.
    if (installedAssetsDir()) return installedSaveDir();
    // A headless run from a build tree gets no folder here.
    if (!window) return std::nullopt;
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) return std::nullopt;
    return besideBinarySaveDir(self);
}

std::string InstallLayout::leftBehindNotice(const std::string& workingSaves, const std::string& windowSaves) {
    namespace fs = std::filesystem;
    // Shared by the checks below and not read: a folder that cannot be examined counts as holding
    // no saves.
    std::error_code ec;
    const auto holdsSaves = [&](const std::string& dir) {
        for (const std::string& name : G_SaveCtr::SaveFileNames())
            if (fs::is_regular_file(fs::path(dir) / name, ec)) return true;
        return false;
    };
    if (!holdsSaves(workingSaves)) return "";
    // Compares the folders themselves, so './SaveData' and its absolute path count as one.
    if (fs::equivalent(workingSaves, windowSaves, ec)) return "";
    if (holdsSaves(windowSaves)) return "";
    return "potion-shop: the window keeps its saves in '" + eng::EchoText(windowSaves) +
           "' now; the ones in '" + eng::EchoText(workingSaves) +
           "' are left as they are: play them with --save-dir " + eng::EchoText(workingSaves) + "\n";
}
