// Registers the game's scenes with the engine by build index (0: the first scene, 1: the game scene).
#pragma once

namespace eng {
class Engine;
}

void RegisterGameScenes(eng::Engine& engine);
