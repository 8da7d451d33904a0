/*
 * Registers the backdrop at order -10 and the game layer at 10, backdrop underneath.
 */
#include "game/puzzle/SortingLayers.h"

#include "platform/engine/SortingLayer.h"

namespace Ostrevan::Game::Common {

void DefineSortingLayers() {
    (void)Engine::SortingLayer::Define(kBackdropLayer, -10);
    (void)Engine::SortingLayer::Define(kGameLayer, 10);
}

}  // namespace Ostrevan::Game::Common
