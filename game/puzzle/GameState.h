#pragma once
// The tally of one level: the points scored and what was destroyed or collected, by kind. Goals
// are tested against it, and the in-level display and the level popups read it.
#include <map>

#include "game/puzzle/BoardTypes.h"

namespace Ostrevan::Game::Common {

class GameState {
public:
    int score = 0;
    std::map<BlockType, int> collectedBlocks;
    std::map<BlockerType, int> collectedBlockers;

    // Score 0, and every kind of block (all twelve) and of blocker (both) entered with 0, so that
    // every lookup finds a key.
    void Reset();
};

}  // namespace Ostrevan::Game::Common
