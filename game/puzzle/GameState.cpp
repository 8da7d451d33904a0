/*
 * Restarts a level's tally, emptying both maps first so that no key outside the two counted ranges
 * survives.
 */
#include "game/puzzle/GameState.h"

namespace Ostrevan::Game::Common {

void GameState::Reset() {
    score = 0;
    collectedBlocks.clear();
    collectedBlockers.clear();
    for (int i = 0; i < kBlockTypeCount; ++i) collectedBlocks[static_cast<BlockType>(i)] = 0;
    for (int i = 0; i < kBlockerTypeCount; ++i) collectedBlockers[static_cast<BlockerType>(i)] = 0;
}

}  // namespace Ostrevan::Game::Common
