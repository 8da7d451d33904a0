#include "app/AutoplayPolicy.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "game/core/SceneTransition.h"
#include "game/puzzle/Booster.h"
#include "game/puzzle/GameScene.h"
#include "game/puzzle/TileEntity.h"
#include "platform/engine/World.h"

namespace App {
namespace {

using namespace Ostrevan::Game::Common;
using Ostrevan::Game::Scenes::GameScene;

// How far a piece may be from its cell and still count as resting there (world units).
constexpr float kRestDistance = 1e-3f;

const Block* BlockOf(const Engine::Object* piece) { return piece ? piece->GetComponent<Block>() : nullptr; }
const Booster* BoosterOf(const Engine::Object* piece) { return piece ? piece->GetComponent<Booster>() : nullptr; }

bool IsObstacle(BlockType type) {
    return type == BlockType::Ball || type == BlockType::Stone || type == BlockType::Stone2;
}

// What the level still asks for, by kind.
struct Needs {
    std::array<int, kBlockTypeCount> blocks{};
    int ice = 0;

    bool Any() const {
        return ice > 0 || std::any_of(blocks.begin(), blocks.end(), [](int n) { return n > 0; });
    }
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

// A read-only view of the board by cell.
class Board {
public:
    explicit Board(const GameScene& scene)
        : scene_(scene), width_(scene.level.width), height_(scene.level.height), needs_(NeedsOf(scene)) {}

    int width() const { return width_; }
    int height() const { return height_; }
    int cells() const { return std::min<int>(width_ * height_, static_cast<int>(scene_.tileEntities.size())); }
    bool OnBoard(int x, int y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_ && x + y * width_ < cells();
    }
    Engine::Object* Piece(int cell) const { return scene_.tileEntities[static_cast<size_t>(cell)]; }
    bool Iced(int cell) const {
        return static_cast<size_t>(cell) < scene_.blockers.size() && scene_.blockers[static_cast<size_t>(cell)];
    }
    const Block* BlockAt(int cell) const { return BlockOf(Piece(cell)); }
    bool ColourAt(int cell, BlockType& colour) const {
        const Block* block = BlockAt(cell);
        if (!block || !IsColorBlock(block->type)) return false;
        colour = block->type;
        return true;
    }
    const Needs& needs() const { return needs_; }
    const GameScene& scene() const { return scene_; }

    // Goal progress of removing these cells: the pieces of wanted kinds, the wanted ice, and the
    // items that sit above a removed cell in its column (they come down).
    double GoalUnits(const std::vector<int>& removed) const {
        std::array<int, kBlockTypeCount> taken{};
        int ice = 0;
        std::vector<int> itemsMoved;
        for (int cell : removed) {
            if (const Block* block = BlockAt(cell)) ++taken[static_cast<size_t>(block->type)];
            if (Iced(cell)) ++ice;
            if (needs_.blocks[static_cast<size_t>(BlockType::Collectable)] > 0)
                for (int above = cell - width_; above >= 0; above -= width_) {
                    const Block* block = BlockAt(above);
                    if (!block) continue;
                    if (block->type == BlockType::Stone || block->type == BlockType::Stone2) break;
                    if (block->type == BlockType::Collectable) {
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
    const GameScene& scene_;
    int width_, height_;
    Needs needs_;
};

// The group of same-coloured blocks that holds the cell (four-way neighbours), in cell order.
std::vector<int> GroupAt(const Board& board, int start, std::vector<char>& seen) {
    std::vector<int> group;
    BlockType colour;
    if (!board.ColourAt(start, colour)) return group;
    std::vector<int> open{start};
    seen[static_cast<size_t>(start)] = 1;
    while (!open.empty()) {
        const int cell = open.back();
        open.pop_back();
        group.push_back(cell);
        const int x = cell % board.width(), y = cell / board.width();
        const int next[4][2] = {{x, y - 1}, {x, y + 1}, {x - 1, y}, {x + 1, y}};
        for (const auto& at : next) {
            if (!board.OnBoard(at[0], at[1])) continue;
            const int other = at[0] + at[1] * board.width();
            BlockType otherColour;
            if (seen[static_cast<size_t>(other)] || !board.ColourAt(other, otherColour) || otherColour != colour)
                continue;
            seen[static_cast<size_t>(other)] = 1;
            open.push_back(other);
        }
    }
    std::sort(group.begin(), group.end());
    return group;
}

// The group plus the balls and stones next to it, which a pop breaks too.
std::vector<int> GroupWithObstacles(const Board& board, const std::vector<int>& group) {
    std::vector<int> removed = group;
    for (int cell : group) {
        const int x = cell % board.width(), y = cell / board.width();
        const int next[4][2] = {{x, y - 1}, {x, y + 1}, {x - 1, y}, {x + 1, y}};
        for (const auto& at : next) {
            if (!board.OnBoard(at[0], at[1])) continue;
            const int other = at[0] + at[1] * board.width();
            const Block* block = board.BlockAt(other);
            if (block && IsObstacle(block->type) && std::find(removed.begin(), removed.end(), other) == removed.end())
                removed.push_back(other);
        }
    }
    return removed;
}

// The cells a special block's blast reaches: pieces that are not gaps or items, each once.
class Pattern {
public:
    explicit Pattern(const Board& board) : board_(board) {}
    void Add(int x, int y) {
        if (!board_.OnBoard(x, y)) return;
        const int cell = x + y * board_.width();
        Engine::Object* piece = board_.Piece(cell);
        if (!piece) return;
        if (const Block* block = BlockOf(piece);
            block && (block->type == BlockType::Empty || block->type == BlockType::Collectable))
            return;
        if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
    }
    void Row(int y) {
        for (int x = 0; x < board_.width(); ++x) Add(x, y);
    }
    void Column(int x) {
        for (int y = 0; y < board_.height(); ++y) Add(x, y);
    }
    std::vector<int> cells;

private:
    const Board& board_;
};

template <class T>
bool NeighbourIs(const Board& board, int x, int y, const T& test) {
    const int next[4][2] = {{x, y - 1}, {x, y + 1}, {x - 1, y}, {x + 1, y}};
    for (const auto& at : next)
        if (board.OnBoard(at[0], at[1]) && test(board.Piece(at[0] + at[1] * board.width()))) return true;
    return false;
}

// What setting off the special block on a cell would do (its own blast; a chain only adds).
AutoplayTap SpecialTap(const Board& board, int cell, const Booster& special) {
    const int x = cell % board.width(), y = cell / board.width();
    AutoplayTap tap{cell, true, 0, 0};
    Pattern hit(board);
    if (const auto* bomb = dynamic_cast<const Bomb*>(&special)) {
        const bool horizontal = bomb->direction == Bomb::Direction::Horizontal;
        const auto bombWith = [](bool same, Bomb::Direction direction) {
            return [same, direction](const Engine::Object* piece) {
                const Bomb* other = piece ? piece->GetComponent<Bomb>() : nullptr;
                return other && (other->direction == direction) == same;
            };
        };
        const bool nonMatching = NeighbourIs(board, x, y, bombWith(false, bomb->direction));
        const bool matching = !nonMatching && NeighbourIs(board, x, y, bombWith(true, bomb->direction));
        if (horizontal) {
            hit.Row(y);
            if (matching) hit.Row(y - 1), hit.Row(y + 1);
            if (nonMatching) hit.Column(x);
        } else {
            hit.Column(x);
            if (matching) hit.Column(x - 1), hit.Column(x + 1);
            if (nonMatching) hit.Row(y);
        }
    } else if (dynamic_cast<const Dynamite*>(&special)) {
        const bool combo =
            NeighbourIs(board, x, y, [](const Engine::Object* p) { return p && p->GetComponent<Dynamite>(); });
        const int reach = combo ? 2 : 1;
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) hit.Add(x + dx, y + dy);
    } else if (dynamic_cast<const ColorBomb*>(&special)) {
        const bool combo =
            NeighbourIs(board, x, y, [](const Engine::Object* p) { return p && p->GetComponent<ColorBomb>(); });
        if (combo) {
            BlockType colour;
            for (int c = 0; c < board.cells(); ++c)
                if (board.ColourAt(c, colour)) hit.Add(c % board.width(), c / board.width());
            hit.Add(x, y);
        } else {
            // The colour is drawn when it goes off: expect the average over the level's colours.
            const auto& colours = board.scene().level.availableColors;
            if (colours.empty()) return tap;
            for (ColorBlockType drawn : colours) {
                Pattern one(board);
                BlockType colour;
                for (int c = 0; c < board.cells(); ++c)
                    if (board.ColourAt(c, colour) && colour == ToBlockType(drawn))
                        one.Add(c % board.width(), c / board.width());
                one.Add(x, y);
                tap.goalUnits += board.GoalUnits(one.cells);
                tap.cleared += static_cast<double>(one.cells.size());
            }
            tap.goalUnits /= static_cast<double>(colours.size());
            tap.cleared /= static_cast<double>(colours.size());
            return tap;
        }
    }
    tap.goalUnits = board.GoalUnits(hit.cells);
    tap.cleared = static_cast<double>(hit.cells.size());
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
    const Board board(scene);
    std::optional<AutoplayTap> group, special;
    std::vector<char> seen(static_cast<size_t>(std::max(board.cells(), 0)), 0);
    for (int cell = 0; cell < board.cells(); ++cell) {
        if (const Booster* booster = BoosterOf(board.Piece(cell))) {
            if (board.Iced(cell)) continue;
            const AutoplayTap tap = SpecialTap(board, cell, *booster);
            if (!special || BetterGroup(tap, *special)) special = tap;
            continue;
        }
        if (seen[static_cast<size_t>(cell)]) continue;
        const std::vector<int> members = GroupAt(board, cell, seen);
        if (members.size() < 2) continue;
        // A tap on an iced cell is refused: the group is tapped on a member without ice.
        const auto free = std::find_if(members.begin(), members.end(), [&](int m) { return !board.Iced(m); });
        if (free == members.end()) continue;
        const AutoplayTap tap{*free, false, board.GoalUnits(GroupWithObstacles(board, members)),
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
