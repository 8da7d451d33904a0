#pragma once
// The goals of a level. All of a level's goals must be met to win; each is tested against the
// level's tally. Level files name the kind of each goal in "$type".
#include <memory>
#include <string>

#include "game/puzzle/BoardTypes.h"
#include "game/puzzle/GameState.h"
#include "platform/data/Json.h"

namespace Ostrevan::Game::Common {

class Goal {
public:
    virtual ~Goal() = default;
    virtual bool IsComplete(const GameState& state) const = 0;
};

// Reach a score.
class ReachScoreGoal : public Goal {
public:
    int score = 0;

    bool IsComplete(const GameState& state) const override;
    // "Reach 1500 points".
    std::string ToString() const;
};

// Destroy or collect an amount of one kind of block. A goal on Collectable is the goal of
// collecting items: the level lets the sum of such amounts fall onto the board.
class CollectBlockGoal : public Goal {
public:
    BlockType blockType = BlockType::Block1;
    int amount = 0;

    bool IsComplete(const GameState& state) const override;
};

// Break an amount of ice.
class CollectBlockerGoal : public Goal {
public:
    BlockerType blockerType = BlockerType::None;
    int amount = 0;

    bool IsComplete(const GameState& state) const override;
};

JSON_RECORD(ReachScoreGoal, score)
JSON_RECORD(CollectBlockGoal, blockType, amount)
JSON_RECORD(CollectBlockerGoal, blockerType, amount)
JSON_TYPES(Goal, "Ostrevan.Game.Common.", ReachScoreGoal, CollectBlockGoal, CollectBlockerGoal)

}  // namespace Ostrevan::Game::Common
