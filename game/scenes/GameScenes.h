// Registers the game's scenes and templates with an engine: scene 0 is the game scene (start-up and
// the whole game), scene 1 the title screen the exit key leads to.
#pragma once

namespace eng {
class Engine;
}

void RegisterGameScenes(eng::Engine& engine);
