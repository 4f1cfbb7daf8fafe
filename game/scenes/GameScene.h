// The game scene, the first one (build index 0): the camera, the start-up behaviour and the
// inactive root that holds the whole game (clock, board and shelf, witch and cauldron, waste bin,
// brew button, coin and price labels, the customer's counter and letter, the bottom menu and its
// pages, the message popup, the exit key and the tutorial's arrow and hand). Start-up activates the
// root once the save files are loaded.
#pragma once

namespace eng {
class Engine;
class Object;
}  // namespace eng

struct GameScene {
    static constexpr int kBuildIndex = 0;
    static constexpr const char* kRootName = "GameRoot";
    static constexpr const char* kBoardPath = "GameRoot/Workshop";

    // The scene builder registered for build index 0.
    static void Build(eng::Engine& engine);
};
