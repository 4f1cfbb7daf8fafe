// The save store: copies 19 fields of G_CommonData to 19 files, one MS-NRBF value each, and back.
// Load runs once at start-up; SaveAll on every app pause notification and when the board goes.
//
// Beyond the plain file-per-field format, the store keeps the files consistent:
//  - a pass is all or nothing across the 19 files (SaveGenerations): written into a sibling folder
//    and swapped in, with the previous pass kept as a fallback; loading takes the newest pass that
//    reads whole. Where the folder is shared with other files (Android's app data folder, or a
//    --save-dir that holds other things) each file is replaced on its own instead;
//  - the save folder is created when it is missing;
//  - loaded arrays are padded (with first-start values) or cut to the lengths the game indexes, and
//    a quest state outside 0..4 reads as 0 (EMPTY).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class G_SaveCtr final {
  public:
    static G_SaveCtr* Instance();

    // Automation override of the save folder (the headless runner's --save-dir); call it before the
    // first Instance(). An empty string restores the platform's own folder.
    static void SetSaveFolder(const std::string& folder);

    // Whether `folder` can take save passes; `why` says what stands in the way.
    static bool CheckSaveFolder(const std::string& folder, std::string& why);

    // The 19 file names of a pass, in the order the passes handle them.
    static std::vector<std::string> SaveFileNames();

    // Test support only: drops the instance so the next Instance() starts afresh (bLoad false, the
    // folder chosen again), as a new process would.
    static void ResetInstanceForTests();

    G_SaveCtr(const G_SaveCtr&) = delete;
    G_SaveCtr& operator=(const G_SaveCtr&) = delete;

    // Kinds: bool, int32_t, int64_t, std::vector<int32_t>, std::vector<int64_t>,
    // std::vector<G_CommonData::SavePotionData>. False when the file could not be written.
    template <class T>
    static bool BinarySerialize(const T& value, const std::string& path);
    // The file's root value when it is one well-formed stream of kind T; nothing otherwise.
    template <class T>
    static std::optional<T> BinaryDeserialize(const std::string& path);

    // Writes all 19 files in order; stops at the first file that cannot be written (false).
    bool SaveAll();
    // Reads all 19 files in order into G_CommonData, each applied as soon as it is read; stops at the
    // first failing file (false). After one full success it reads nothing more and returns true.
    bool Load();

    // A new game: the state as it is now (the first-start values) saved as the only pass, the passes
    // before it removed, so none of them comes back. All or nothing like a pass: after a cut at any
    // point the next start has the old game whole or the new one whole. In a folder shared with other
    // files only the save files are replaced. Afterwards Load reads again. False when the new pass
    // could not be saved or an old one could not be removed.
    bool SaveNewGame();

    // Save passes made by this store so far (the browser stores the folder after each).
    int64_t Passes() const { return passes_; }

    bool bLoad = false;
    std::string t_FilePath;  // the save folder, ending in '/'

    // Largest file the store reads; its files are far smaller, anything bigger is not one of them.
    static constexpr size_t kMaxFileSize = 1 << 20;

  private:
    G_SaveCtr();
    bool SaveInPlace();        // each file replaced on its own, in order
    bool wholePasses_ = true;  // false in Android's app data folder, which is not ours to swap
    int64_t passes_ = 0;
    static G_SaveCtr* me;
    static std::string folderOverride_;
};
