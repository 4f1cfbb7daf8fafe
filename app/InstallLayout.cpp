/*
 * Works out from the running executable's own path whether the game is installed, and finds its
 * asset and save folders. The asset lookup also serves as the test for being installed: the save
 * folder is derived after it succeeds, so a binary outside the layout gets nullopt for both.
 */
#include "app/InstallLayout.h"

#include <cstdlib>
#include <system_error>

std::optional<std::string> InstallLayout::assetsDirFor(const std::filesystem::path& executable) {
    if (executable.empty() || executable.parent_path().filename() != "bin") return std::nullopt;
    // An executable at /usr/bin/game gives /usr/share/potion-shop/assets.
    const std::filesystem::path assets =
        executable.parent_path().parent_path() / "share" / "potion-shop" / "assets";
    // With an error_code, a failed lookup counts as no folder instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_directory(assets, ec)) return std::nullopt;
    return assets.string();
}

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
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    return assetsDirFor(self);
}

std::optional<std::string> InstallLayout::installedSaveDir() {
    if (!installedAssetsDir()) return std::nullopt;
    return saveDirFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}
