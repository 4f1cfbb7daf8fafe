/*
 * Registers the six layer names with the engine, back to front.
 */
#include "game/scenes/SortingLayers.h"

#include "engine/Engine.h"

void SortingLayers::Install(eng::Engine& engine) {
    engine.setSortingLayers({kDefault, kUI, kUITop, kSelectPotion, kPopup, kMessage});
}
