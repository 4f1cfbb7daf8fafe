/*
 * Prepares an engine for the game: sorting layers first, then the two object templates in its
 * resources, then the two scene builders, each under its scene's own kBuildIndex.
 */
#include "game/scenes/GameScenes.h"

#include "engine/Engine.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/InputItemCtrTemplate.h"
#include "game/scenes/PotionObjTemplate.h"
#include "game/scenes/SortingLayers.h"
#include "game/scenes/TitleScene.h"

void RegisterGameScenes(eng::Engine& engine) {
    SortingLayers::Install(engine);
    RegisterPotionObjTemplate(engine.resources());
    RegisterInputItemCtrTemplate(engine.resources());
    engine.registerScene(GameScene::kBuildIndex, GameScene::Build);
    engine.registerScene(TitleScene::kBuildIndex, TitleScene::Build);
}
