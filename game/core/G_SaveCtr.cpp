#include "game/core/G_SaveCtr.h"

#include <type_traits>
#include <variant>
#include <vector>

#include "engine/Engine.h"
#include "game/core/BackgroundSaveWork.h"
#include "game/core/G_CommonData.h"
#include "game/core/NrbfReader.h"
#include "game/core/NrbfWriter.h"
#include "game/core/SaveFileSystem.h"
#include "game/core/SaveGenerations.h"

G_SaveCtr* G_SaveCtr::me = nullptr;
std::string G_SaveCtr::folderOverride_;

namespace {

using Potions = std::vector<G_CommonData::SavePotionData>;

// One saved field: its file, the member it maps to, and for arrays the length the game indexes and
// the first-start value that pads a shorter stored array.
struct SaveRow {
    const char* file;
    std::variant<int64_t G_CommonData::*, int32_t G_CommonData::*, bool G_CommonData::*,
                 std::vector<int32_t> G_CommonData::*, std::vector<int64_t> G_CommonData::*,
                 Potions G_CommonData::*>
        field;
    size_t length = 0;
    int32_t pad = 0;
};

// Both passes handle the files in this order.
const SaveRow kRows[] = {
    {"Coin.df", &G_CommonData::nCoin},
    {"Price.df", &G_CommonData::nMakePrice},
    {"QLastPotion.df", &G_CommonData::nLastPotionLevel, G_Defines::MAX::POTION_TYPE,
     G_CommonData::kFirstLastPotionLevel},
    {"GarbageLevel.df", &G_CommonData::nGarbageLevel},
    {"GarbageCount.df", &G_CommonData::nGarbageCount},
    {"Pot.df", &G_CommonData::nNowPotType},
    {"PotLvl.df", &G_CommonData::nPotLevel, G_Defines::MAX::POT_TYPE, 0},
    {"QProgress.df", &G_CommonData::nQuestProgress, G_Defines::MAX::QUEST_TYPE, 0},
    {"HartPoint.df", &G_CommonData::nHartPoint, G_Defines::MAX::QUEST_TYPE, G_CommonData::kFirstHartPoint},
    {"QState.df", &G_CommonData::nSaveData_QuestState},
    {"QEnable.df", &G_CommonData::nSaveData_EnableQuest},
    {"QNormalIdx.df", &G_CommonData::nSaveData_NormalQuest},
    {"AutoTime.df", &G_CommonData::nAutoPlayTime},
    {"Guide_Quest.df", &G_CommonData::bQuestGuideEnd},
    {"Guide_Make.df", &G_CommonData::bMakeGuideEnd},
    {"Guide_Merge.df", &G_CommonData::bMergeGuideEnd},
    {"Guide_Bin.df", &G_CommonData::bBinGuideEnd},
    {"PotionData.df", &G_CommonData::cPotionData, G_Defines::MAX::MAX_INVEN, 0},
    {"CoinUpTime.df", &G_CommonData::nCoinUpDelayTime, G_Defines::MAX::MAX_INVEN, 0},
};

// Quest manager states EMPTY 0 .. END 4; anything else in a file is damage.
constexpr int32_t kQuestStateEmpty = 0;
constexpr int32_t kQuestStateLast = 4;

std::vector<std::string> FileNames() {
    std::vector<std::string> names;
    for (const SaveRow& row : kRows) names.emplace_back(row.file);
    return names;
}

template <class T>
std::string Serialize(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return NrbfWriter::WriteBool(value);
    } else if constexpr (std::is_same_v<T, int32_t>) {
        return NrbfWriter::WriteInt32(value);
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return NrbfWriter::WriteInt64(value);
    } else if constexpr (std::is_same_v<T, std::vector<int32_t>>) {
        return NrbfWriter::WriteInt32Array(value);
    } else if constexpr (std::is_same_v<T, std::vector<int64_t>>) {
        return NrbfWriter::WriteInt64Array(value);
    } else {
        static_assert(std::is_same_v<T, Potions>, "not a kind the save files hold");
        return NrbfWriter::WritePotionArray(value);
    }
}

// Cuts or pads a loaded array to the length the rest of the game indexes.
template <class V, class E>
void FitLength(V& values, size_t length, const E& pad) {
    values.resize(length, pad);
}

}  // namespace

G_SaveCtr* G_SaveCtr::Instance() {
    if (!me) me = new G_SaveCtr();
    return me;
}

void G_SaveCtr::SetSaveFolder(const std::string& folder) {
    folderOverride_ = folder;
}

bool G_SaveCtr::CheckSaveFolder(const std::string& folder, std::string& why) {
    BackgroundSaveWork::Instance().Wait();
    return SaveGenerations(folder, FileNames()).CheckUsable(why);
}

std::vector<std::string> G_SaveCtr::SaveFileNames() {
    return FileNames();
}

void G_SaveCtr::ResetInstanceForTests() {
    BackgroundSaveWork::Instance().Wait();
    delete me;
    me = nullptr;
}

G_SaveCtr::G_SaveCtr() : t_FilePath("/SaveData/") {
    const bool android = eng::Engine::hasCurrent() &&
                         eng::Engine::current().platform().platformId() == eng::PlatformId::Android;
    if (!folderOverride_.empty()) {
        t_FilePath = folderOverride_;
        if (t_FilePath.back() != '/') t_FilePath += '/';
    } else if (android) {
        t_FilePath = eng::Engine::current().platform().persistentDataPath() + "/";
        wholePasses_ = false;
    } else {
        t_FilePath = "." + t_FilePath;
    }
}

template <class T>
bool G_SaveCtr::BinarySerialize(const T& value, const std::string& path) {
    // One file on its own: written beside its name and renamed over it, so it reads old or new.
    SaveFileSystem& fs = SaveFileSystem::Current();
    const std::string temp = path + ".tmp";
    if (!fs.writeFile(temp, Serialize(value)) || !fs.rename(temp, path)) {
        fs.removeFile(temp);
        return false;
    }
    return true;
}

template <class T>
std::optional<T> G_SaveCtr::BinaryDeserialize(const std::string& path) {
    std::string bytes;
    if (!SaveFileSystem::Current().readFile(path, kMaxFileSize, bytes)) return std::nullopt;
    std::optional<NrbfReader::Value> value = NrbfReader::Read(bytes);
    // A root of another kind (an Int32 where an Int64 is expected) is a failure, as a missing file.
    if (!value || !std::holds_alternative<T>(*value)) return std::nullopt;
    return std::get<T>(std::move(*value));
}

template bool G_SaveCtr::BinarySerialize(const bool&, const std::string&);
template bool G_SaveCtr::BinarySerialize(const int32_t&, const std::string&);
template bool G_SaveCtr::BinarySerialize(const int64_t&, const std::string&);
template bool G_SaveCtr::BinarySerialize(const std::vector<int32_t>&, const std::string&);
template bool G_SaveCtr::BinarySerialize(const std::vector<int64_t>&, const std::string&);
template bool G_SaveCtr::BinarySerialize(const Potions&, const std::string&);
template std::optional<bool> G_SaveCtr::BinaryDeserialize(const std::string&);
template std::optional<int32_t> G_SaveCtr::BinaryDeserialize(const std::string&);
template std::optional<int64_t> G_SaveCtr::BinaryDeserialize(const std::string&);
template std::optional<std::vector<int32_t>> G_SaveCtr::BinaryDeserialize(const std::string&);
template std::optional<std::vector<int64_t>> G_SaveCtr::BinaryDeserialize(const std::string&);
template std::optional<Potions> G_SaveCtr::BinaryDeserialize(const std::string&);

namespace {

SaveGenerations::Files PassFiles(const G_CommonData& data);

}  // namespace

bool G_SaveCtr::SaveAll() {
    BackgroundSaveWork::Instance().Wait();  // the last pass's tail touches the same folders
    ++passes_;
    SaveGenerations generations(t_FilePath, FileNames());
    if (wholePasses_ && generations.Owned()) return generations.Commit(PassFiles(*G_CommonData::Instance()));
    return SaveInPlace();
}

bool G_SaveCtr::SaveInPlace() {
    // A folder shared with other files is never swapped: each file is replaced on its own, in order,
    // and the pass ends at the first file that cannot be written.
    G_CommonData* data = G_CommonData::Instance();
    if (!SaveFileSystem::Current().makeFolders(t_FilePath)) return false;
    for (const SaveRow& row : kRows) {
        const std::string path = t_FilePath + row.file;
        const bool ok =
            std::visit([&](auto member) { return BinarySerialize(data->*member, path); }, row.field);
        if (!ok) return false;
    }
    return true;
}

bool G_SaveCtr::SaveNewGame() {
    BackgroundSaveWork::Instance().Wait();  // a pass's tail may still be moving the fallback
    ++passes_;
    bLoad = false;
    SaveGenerations generations(t_FilePath, FileNames());
    if (wholePasses_ && generations.Owned())
        return generations.CommitAlone(PassFiles(*G_CommonData::Instance()));
    // Files replaced one by one: every old file goes first (the first file first, so that a cut
    // leaves no pass but the first-start values), then the new ones are written.
    bool removed = true;
    if (wholePasses_ && generations.valid()) {
        removed = generations.RemoveAll();
    } else {
        SaveFileSystem& fs = SaveFileSystem::Current();
        for (const SaveRow& row : kRows) removed = fs.removeFile(t_FilePath + row.file) && removed;
    }
    return SaveInPlace() && removed;
}

namespace {

// Reads one row's file, fitted to the game's lengths; nothing when the file fails.
std::optional<NrbfReader::Value> ReadRow(const SaveRow& row, const std::string& folder) {
    const std::string path = folder + row.file;
    return std::visit(
        [&](auto member) -> std::optional<NrbfReader::Value> {
            using T = std::remove_reference_t<decltype(std::declval<G_CommonData&>().*member)>;
            std::optional<T> value = G_SaveCtr::BinaryDeserialize<T>(path);
            if (!value) return std::nullopt;
            if constexpr (std::is_same_v<T, Potions>) {
                FitLength(*value, row.length, G_CommonData::SavePotionData{});
            } else if constexpr (std::is_same_v<T, std::vector<int32_t>>) {
                FitLength(*value, row.length, row.pad);
            } else if constexpr (std::is_same_v<T, std::vector<int64_t>>) {
                FitLength(*value, row.length, int64_t{row.pad});
            } else if constexpr (std::is_same_v<T, int32_t>) {
                if (member == &G_CommonData::nSaveData_QuestState &&
                    (*value < kQuestStateEmpty || *value > kQuestStateLast))
                    *value = kQuestStateEmpty;
            }
            return NrbfReader::Value(std::move(*value));
        },
        row.field);
}

SaveGenerations::Files PassFiles(const G_CommonData& data) {
    SaveGenerations::Files files;
    for (const SaveRow& row : kRows)
        files.emplace_back(row.file,
                           std::visit([&](auto member) { return Serialize(data.*member); }, row.field));
    return files;
}

// Said once when a load cannot take the newest pass, so a player learns why the shelf is older.
void Report(const std::string& line) {
    if (eng::Engine::hasCurrent()) eng::Engine::current().log(line);
}

void ApplyRow(const SaveRow& row, NrbfReader::Value&& value, G_CommonData& data) {
    std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(data.*member)>;
            data.*member = std::get<T>(std::move(value));
        },
        row.field);
}

}  // namespace

bool G_SaveCtr::Load() {
    if (bLoad) return true;
    BackgroundSaveWork::Instance().Wait();
    G_CommonData* data = G_CommonData::Instance();
    SaveGenerations generations(t_FilePath, FileNames());

    // The newest pass that reads whole, all of it or nothing.
    const std::vector<std::string> candidates =
        wholePasses_ ? generations.Candidates() : std::vector<std::string>{};
    std::string damaged;  // the save folder's first file that did not read, when it held a pass
    for (const std::string& folder : candidates) {
        std::vector<NrbfReader::Value> values;
        for (const SaveRow& row : kRows) {
            std::optional<NrbfReader::Value> value = ReadRow(row, folder + "/");
            if (!value) {
                if (folder == generations.current()) damaged = row.file;
                break;
            }
            values.push_back(std::move(*value));
        }
        if (values.size() != std::size(kRows)) continue;
        for (size_t i = 0; i < values.size(); ++i) ApplyRow(kRows[i], std::move(values[i]), *data);
        // A save folder that is missing (a pass cut between its two renames) lost nothing; a
        // damaged one did. The line names no path: a replay in another folder must log the same.
        if (!damaged.empty())
            Report("Saves: the newest pass does not read whole (" + damaged +
                   " is damaged or missing); the pass before it was loaded, from the " +
                   (folder == generations.saving() ? SaveGenerations::kSavingSuffix
                                                   : SaveGenerations::kPreviousSuffix) +
                   " folder");
        generations.Restore(folder);  // a damaged save folder gives way to the whole pass
        bLoad = true;
        return true;
    }

    // No whole pass anywhere (a folder damaged by hand, or written by another program without
    // siblings): the save folder's files in order, each applied as soon as it is read, up to the
    // first that fails.
    for (size_t i = 0; i < std::size(kRows); ++i) {
        const SaveRow& row = kRows[i];
        std::optional<NrbfReader::Value> value = ReadRow(row, t_FilePath);
        if (!value) {
            // Nothing at all is a first start; anything else lost progress.
            if (i > 0 ||
                SaveFileSystem::Current().kindOf(t_FilePath + row.file) != SaveFileSystem::Kind::Missing)
                Report(std::string("Saves: no pass reads whole (") + row.file +
                       " is damaged or missing); the files before it were loaded, the rest start afresh");
            return false;
        }
        ApplyRow(row, std::move(*value), *data);
    }
    bLoad = true;
    return true;
}
