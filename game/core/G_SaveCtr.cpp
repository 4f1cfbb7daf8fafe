#include "game/core/G_SaveCtr.h"

#include <filesystem>
#include <system_error>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/Engine.h"
#include "game/core/G_CommonData.h"
#include "game/core/NrbfReader.h"
#include "game/core/NrbfWriter.h"
#include "game/core/SaveFile.h"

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

void G_SaveCtr::ResetInstanceForTests() {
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
    } else {
        t_FilePath = "." + t_FilePath;
    }
}

template <class T>
bool G_SaveCtr::BinarySerialize(const T& value, const std::string& path) {
    std::string bytes;
    if constexpr (std::is_same_v<T, bool>) {
        bytes = NrbfWriter::WriteBool(value);
    } else if constexpr (std::is_same_v<T, int32_t>) {
        bytes = NrbfWriter::WriteInt32(value);
    } else if constexpr (std::is_same_v<T, int64_t>) {
        bytes = NrbfWriter::WriteInt64(value);
    } else if constexpr (std::is_same_v<T, std::vector<int32_t>>) {
        bytes = NrbfWriter::WriteInt32Array(value);
    } else if constexpr (std::is_same_v<T, std::vector<int64_t>>) {
        bytes = NrbfWriter::WriteInt64Array(value);
    } else {
        static_assert(std::is_same_v<T, Potions>, "not a kind the save files hold");
        bytes = NrbfWriter::WritePotionArray(value);
    }
    return SaveFile::Replace(path, bytes);
}

template <class T>
std::optional<T> G_SaveCtr::BinaryDeserialize(const std::string& path) {
    std::string bytes;
    if (!SaveFile::Read(path, kMaxFileSize, bytes)) return std::nullopt;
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

bool G_SaveCtr::SaveAll() {
    const bool android = eng::Engine::hasCurrent() &&
                         eng::Engine::current().platform().platformId() == eng::PlatformId::Android;
    if (!android || !folderOverride_.empty()) {
        // A missing folder would fail every write; create it (a failure shows at the first file).
        std::error_code ec;
        std::filesystem::create_directories(t_FilePath, ec);
    }
    G_CommonData* data = G_CommonData::Instance();
    for (const SaveRow& row : kRows) {
        const std::string path = t_FilePath + row.file;
        const bool ok =
            std::visit([&](auto member) { return BinarySerialize(data->*member, path); }, row.field);
        if (!ok) return false;  // the pass ends at the file that could not be written
    }
    return true;
}

bool G_SaveCtr::Load() {
    if (bLoad) return true;
    G_CommonData* data = G_CommonData::Instance();
    for (const SaveRow& row : kRows) {
        const std::string path = t_FilePath + row.file;
        const bool ok = std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(data->*member)>;
                std::optional<T> value = BinaryDeserialize<T>(path);
                if (!value) return false;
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
                data->*member = std::move(*value);  // applied at once: a later failure keeps it
                return true;
            },
            row.field);
        if (!ok) return false;
    }
    bLoad = true;
    return true;
}
