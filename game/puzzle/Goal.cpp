#include "game/puzzle/Goal.h"

namespace Ostrevan::Game::Common {
namespace {

// A kind missing from the tally counts as none collected (a tally that was never reset).
template <class K>
int CountOf(const std::map<K, int>& counts, K kind) {
    auto it = counts.find(kind);
    return it == counts.end() ? 0 : it->second;
}

}  // namespace

bool ReachScoreGoal::IsComplete(const GameState& state) const { return state.score >= score; }

std::string ReachScoreGoal::ToString() const { return "Reach " + std::to_string(score) + " points"; }

bool CollectBlockGoal::IsComplete(const GameState& state) const {
    return CountOf(state.collectedBlocks, blockType) >= amount;
}

bool CollectBlockerGoal::IsComplete(const GameState& state) const {
    return CountOf(state.collectedBlockers, blockerType) >= amount;
}

}  // namespace Ostrevan::Game::Common
