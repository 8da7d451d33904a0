#include "app/AutoplayPolicy.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "game/core/SceneTransition.h"
#include "game/puzzle/Board.h"
#include "game/puzzle/GameScene.h"
#include "platform/engine/World.h"

namespace App {
namespace {

using namespace Ostrevan::Game::Common;
using Ostrevan::Game::Scenes::GameScene;

// How far a piece may be from its cell and still count as resting there (world units).
constexpr float kRestDistance = 1e-3f;

// What the level still asks for, by kind.
struct Needs {
    std::array<int, kBlockTypeCount> blocks{};
    int ice = 0;
};

Needs NeedsOf(const GameScene& scene) {
    Needs needs;
    for (const auto& goal : scene.level.goals) {
        if (const auto* collect = dynamic_cast<const CollectBlockGoal*>(goal.get())) {
            const auto done = scene.gameState.collectedBlocks.find(collect->blockType);
            const int have = done == scene.gameState.collectedBlocks.end() ? 0 : done->second;
            needs.blocks[static_cast<size_t>(collect->blockType)] += std::max(collect->amount - have, 0);
        } else if (const auto* blocker = dynamic_cast<const CollectBlockerGoal*>(goal.get())) {
            if (blocker->blockerType != BlockerType::Ice) continue;
            const auto done = scene.gameState.collectedBlockers.find(BlockerType::Ice);
            const int have = done == scene.gameState.collectedBlockers.end() ? 0 : done->second;
            needs.ice += std::max(blocker->amount - have, 0);
        }
    }
    return needs;
}

// The board the bot weighs moves on: the level scene's board value and what the goals still ask.
class Judge {
public:
    explicit Judge(const GameScene& scene) : board_(scene.board()), needs_(NeedsOf(scene)) {}

    const Board& board() const { return board_; }

    // Goal progress of removing these cells: the pieces of wanted kinds, the wanted ice over them,
    // and the items that sit above a removed cell in its column (they come down). The ice of every
    // removed cell counts, that of the balls and stones beside a group too, although a pop leaves
    // it in place: an estimate the level tuning has been measured with.
    double GoalUnits(const std::vector<int>& removed) const {
        std::array<int, kBlockTypeCount> taken{};
        int ice = 0;
        std::vector<int> itemsMoved;
        const bool wantItems = needs_.blocks[static_cast<size_t>(BlockType::Collectable)] > 0;
        for (int cell : removed) {
            if (IsBlock(board_.At(cell))) ++taken[static_cast<size_t>(BlockTypeOf(board_.At(cell)))];
            if (board_.Iced(cell)) ++ice;
            if (!wantItems) continue;
            for (int above = cell - board_.width(); above >= 0; above -= board_.width()) {
                const PieceKind piece = board_.At(above);
                if (!IsBlock(piece)) continue;
                if (IsStone(piece)) break;
                if (piece == PieceKind::Collectable) {
                    if (std::find(itemsMoved.begin(), itemsMoved.end(), above) == itemsMoved.end())
                        itemsMoved.push_back(above);
                    break;
                }
            }
        }
        double units = std::min(ice, needs_.ice);
        for (size_t type = 0; type < taken.size(); ++type) units += std::min(taken[type], needs_.blocks[type]);
        units += std::min<int>(static_cast<int>(itemsMoved.size()),
                               needs_.blocks[static_cast<size_t>(BlockType::Collectable)]);
        return units;
    }

private:
    const Board& board_;
    Needs needs_;
};

// The group plus the balls and stones next to it, which a pop breaks too.
std::vector<int> GroupWithObstacles(const Board& board, const std::vector<int>& group) {
    std::vector<int> removed = group;
    for (int cell : group)
        for (int obstacle : board.ObstaclesBeside(cell, group))
            if (std::find(removed.begin(), removed.end(), obstacle) == removed.end()) removed.push_back(obstacle);
    return removed;
}

// What setting off the special block on a cell would do (its own blast; a chain only adds). A
// colour bomb without a combo draws its colour when it goes off: the bot expects the average over
// the level's colours.
AutoplayTap SpecialTap(const Judge& judge, const std::vector<ColorBlockType>& colours, int cell) {
    const Board& board = judge.board();
    const PieceKind special = board.At(cell);
    AutoplayTap tap{cell, true, 0, 0};
    if (special == PieceKind::ColorBomb && !board.Touches(cell, PieceKind::ColorBomb)) {
        if (colours.empty()) return tap;
        for (ColorBlockType drawn : colours) {
            const std::vector<int> hit = board.Pattern(cell, special, PieceOf(drawn));
            tap.goalUnits += judge.GoalUnits(hit);
            tap.cleared += static_cast<double>(hit.size());
        }
        tap.goalUnits /= static_cast<double>(colours.size());
        tap.cleared /= static_cast<double>(colours.size());
        return tap;
    }
    const std::vector<int> hit = board.Pattern(cell, special);
    tap.goalUnits = judge.GoalUnits(hit);
    tap.cleared = static_cast<double>(hit.size());
    return tap;
}

// Better of two group taps: more goal progress, then larger, then the earlier cell.
bool BetterGroup(const AutoplayTap& a, const AutoplayTap& b) {
    if (a.goalUnits != b.goalUnits) return a.goalUnits > b.goalUnits;
    if (a.cleared != b.cleared) return a.cleared > b.cleared;
    return a.cell < b.cell;
}

}  // namespace

bool IsBoardSettled(const GameScene& scene) {
    if (!scene.started() || !scene.gameStarted || scene.gameFinished || scene.currentlyAwardingBoosters ||
        scene.boosterMode || scene.isPopUpOpen || !scene.currentPopups.empty())
        return false;
    if (Ostrevan::Core::Transition::canvasObject) return false;
    Engine::World* world = Engine::World::current();
    if (!world) return false;
    const size_t countdown = scene.countdownRoutine.IsRunning() ? 1 : 0;
    if (world->routineCountOf(&scene) > countdown) return false;
    const size_t cells = std::min(scene.tileEntities.size(), scene.tilePositions.size());
    for (size_t cell = 0; cell < cells; ++cell) {
        const Engine::Object* piece = scene.tileEntities[cell];
        if (!piece) continue;
        const Engine::Vec3 at = piece->transform().position();
        if (std::fabs(at.x - scene.tilePositions[cell].x) > kRestDistance ||
            std::fabs(at.y - scene.tilePositions[cell].y) > kRestDistance)
            return false;
    }
    return true;
}

std::optional<AutoplayTap> ChooseTap(const GameScene& scene) {
    const Judge judge(scene);
    const Board& board = judge.board();
    std::optional<AutoplayTap> group, special;
    std::vector<char> seen(static_cast<size_t>(board.cells()), 0);
    for (int cell = 0; cell < board.cells(); ++cell) {
        const PieceKind piece = board.At(cell);
        if (IsSpecial(piece)) {
            if (board.Iced(cell)) continue;
            const AutoplayTap tap = SpecialTap(judge, scene.level.availableColors, cell);
            if (!special || BetterGroup(tap, *special)) special = tap;
            continue;
        }
        // The bot pops groups of colour blocks only.
        if (seen[static_cast<size_t>(cell)] || !IsColour(piece)) continue;
        seen[static_cast<size_t>(cell)] = 1;
        std::vector<int> members = board.Group(cell);
        for (int member : members) seen[static_cast<size_t>(member)] = 1;
        if (members.size() < 2) continue;
        std::sort(members.begin(), members.end());
        // A tap on an iced cell is refused: the group is tapped on a member without ice.
        const auto free = std::find_if(members.begin(), members.end(), [&](int m) { return !board.Iced(m); });
        if (free == members.end()) continue;
        const AutoplayTap tap{*free, false, judge.GoalUnits(GroupWithObstacles(board, members)),
                              static_cast<double>(members.size())};
        if (!group || BetterGroup(tap, *group)) group = tap;
    }
    if (!special) return group;
    if (!group) return special;
    if (special->goalUnits > group->goalUnits) return special;
    if (special->goalUnits == group->goalUnits && special->cleared > group->cleared) return special;
    return group;
}

}  // namespace App
