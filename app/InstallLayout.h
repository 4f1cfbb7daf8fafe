// Where an installed potion-shop (cmake --install, the .deb) finds its files: the binary in
// PREFIX/bin, the assets in PREFIX/share/potion-shop/assets. An installed game keeps its saves in
// the player's data folder ($XDG_DATA_HOME, else ~/.local/share) rather than wherever it was
// started from; a binary run from its build tree is not installed and keeps the usual defaults.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

class InstallLayout {
  public:
    // PREFIX/share/potion-shop/assets beside the running binary, when it is there.
    static std::optional<std::string> installedAssetsDir();
    // The installed game's save folder; nullopt when no home folder is known.
    static std::optional<std::string> installedSaveDir();

    // The same, for a binary at `executable` and the given environment values (null: unset).
    static std::optional<std::string> assetsDirFor(const std::filesystem::path& executable);
    static std::optional<std::string> saveDirFor(const char* xdgDataHome, const char* home);
};
