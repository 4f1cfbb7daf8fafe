// Placeholder until the game's scenes are built: scene 0 holds only the main camera over the
// reference canvas, so the binary runs and dumps its state.
#include "game/scenes/GameScenes.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Object.h"

void RegisterGameScenes(eng::Engine& engine) {
    engine.registerScene(0, [](eng::Engine&) {
        eng::Object* camera = eng::Object::create("Main Camera");
        camera->addComponent<eng::Camera>();
    });
}
