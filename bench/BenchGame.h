// The real game scene on the headless backend, as the binary runs it, on a save folder of its own
// (removed again at the end). Header-only: every bench/*.cpp is a program of its own.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/Engine.h"
#include "game/core/G_CommonData.h"
#include "game/core/G_SaveCtr.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameScenes.h"
#include "game/workshop/InvenObjCtr.h"
#include "game/workshop/Potion_Merge.h"
#include "platform/headless/HeadlessPlatform.h"

class BenchGame {
  public:
    // `saved` may set the values the scene starts from, as a save folder would hold them.
    explicit BenchGame(const std::string& name, const std::function<void(G_CommonData&)>& saved = {}) {
        saveDir_ =
            (std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))).string() +
            "/";
        std::filesystem::remove_all(saveDir_);
        std::filesystem::create_directories(saveDir_);
        G_CommonData::ResetInstanceForTests();
        G_SaveCtr::ResetInstanceForTests();
        G_SaveCtr::SetSaveFolder(saveDir_);
        if (saved) saved(*G_CommonData::Instance());
        platform_ = std::make_unique<headless::HeadlessPlatform>(std::string(POTION_SOURCE_DIR) + "/assets",
                                                                 saveDir_);
        engine_ = std::make_unique<eng::Engine>(*platform_);
        RegisterGameScenes(*engine_);
        engine_->loadScene(GameScene::kBuildIndex);
        engine_->runFrame();
        board_ = engine_->findObject(GameScene::kBoardPath)->getComponent<Potion_Merge>();
    }
    ~BenchGame() {
        engine_->quit();
        engine_.reset();
        platform_.reset();
        G_SaveCtr::SetSaveFolder("");
        G_CommonData::ResetInstanceForTests();
        G_SaveCtr::ResetInstanceForTests();
        std::filesystem::remove_all(saveDir_);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    eng::Engine& engine() { return *engine_; }
    Potion_Merge& board() { return *board_; }

    // Each pair of slots (2k, 2k+1) merges again once its last merge has landed: the source is
    // refilled to match the target; a pair that reached level 9 starts over at `restartLevel`.
    // True when a merge started.
    bool KeepPairsMerging(int restartLevel) {
        bool started = false;
        for (int k = 0; k < 8; ++k) {
            InvenObjCtr* src = board_->Slot(2 * k);
            InvenObjCtr* dst = board_->Slot(2 * k + 1);
            if (src->nState == InvenObjCtr::STATE_HELD || dst->nState == InvenObjCtr::STATE_HELD) continue;
            if (src->nState == InvenObjCtr::STATE_EMPTY) src->SetItem_Info(dst->nType, dst->nLevel);
            if (dst->nLevel >= 9) {
                src->SetItem_Info(dst->nType, restartLevel);
                dst->SetItem_Info(dst->nType, restartLevel);
            }
            board_->DoMergeItem(2 * k, 2 * k + 1);
            started = true;
        }
        return started;
    }

  private:
    std::string saveDir_;
    std::unique_ptr<headless::HeadlessPlatform> platform_;
    std::unique_ptr<eng::Engine> engine_;
    Potion_Merge* board_ = nullptr;
};
