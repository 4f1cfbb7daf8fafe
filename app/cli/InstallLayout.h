// Where an installed potion-shop (cmake --install, the .deb) finds its files: the binary in
// PREFIX/bin, the assets in PREFIX/share/potion-shop/assets. An installed game keeps its saves in
// the player's data folder ($XDG_DATA_HOME, else ~/.local/share) rather than wherever it was
// started from. A binary run from its build tree is not installed: its window keeps its saves
// beside the binary (BUILD/app/SaveData), so `make play` finds them again from any folder, apart
// from an installed game's; its headless runs keep the automation default, ./SaveData/.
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
    // The build tree's window saves: SaveData beside the binary at `executable`.
    static std::string besideBinarySaveDir(const std::filesystem::path& executable);

    // The save folder when --save-dir is not given: the installed game's, else for the window the
    // one beside the binary; nullopt: the game's own, ./SaveData/.
    static std::optional<std::string> defaultSaveDir(bool window);
    // Saves that an earlier window left in the working folder's `workingSaves` (./SaveData), which
    // the window no longer reads by itself now that it keeps `windowSaves`: the line that says where
    // they are and how to play them, so a player does not find the game begun again without a word.
    // Empty when there are none, or when they are the window's own.
    static std::string leftBehindNotice(const std::string& workingSaves, const std::string& windowSaves);
};
