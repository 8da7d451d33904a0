/*
 * Judges a finished level against the pack's rules and names the features it shows. The tiles are
 * tallied once by CountBoard, and both the feature bits and the goal checks work from that tally.
 * Questions about refills and pops go to a game Board laid out from the level, so the game's own
 * refill rule gives the answer. CheckLevel ties these together and stops at the first broken rule,
 * so its order decides which reason is reported. The level itself is read and not changed.
 */
#include "tools/leveltool/LevelChecks.h"

#include <set>

#include "game/puzzle/Board.h"
#include "tools/leveltool/ProgressionTable.h"

namespace LevelTool {
namespace {

using namespace Ostrevan::Game::Common;

Engine::Error Broken(int number, const std::string& rule) {
    return Engine::Err("level " + std::to_string(number) + ": " + rule);
}

}  // namespace

// A null tile adds to cells and to nothing else. Random and coloured blocks are not tallied
// either, so the separate counts need not add up to cells.
BoardCounts CountBoard(const Level& level) {
    BoardCounts counts;
    counts.cells = static_cast<int>(level.tiles.size());
    for (const auto& tile : level.tiles) {
        if (!tile) continue;
        // Ice is counted before the kind of tile is looked at, so an iced special or an iced Empty
        // cell shows in both counts.
        if (tile->blockerType == BlockerType::Ice) ++counts.ice;
        if (dynamic_cast<const BoosterTile*>(tile.get())) {
            ++counts.specials;
            continue;
        }
        const auto* block = dynamic_cast<const BlockTile*>(tile.get());
        if (!block) continue;
        switch (block->type) {
            case BlockType::Empty: ++counts.empties; break;
            case BlockType::Stone: ++counts.stones; break;
            case BlockType::Stone2: ++counts.stones2; break;
            case BlockType::Ball: ++counts.balls; break;
            case BlockType::Collectable: ++counts.items; break;
            default: break;
        }
    }
    return counts;
}

namespace {

// The level's board as the game lays it out; which colour a random block takes does not matter to
// the checks.
Board LayoutOf(const Level& level) {
    // A fixed piece instead of a random one makes the layout the same on each call.
    return Board::FromLevel(level, [] { return PieceKind::Block1; });
}

// The bounds test comes first, so callers may ask about neighbours past the edge and get false,
// and Index is not reached with such coordinates.
bool IsFed(const Board& board, int x, int y) { return board.OnBoard(x, y) && board.RefillReaches(board.Index(x, y)); }

}  // namespace

// Lays out a whole board for a single answer; for many cells, keep one layout as StonesReachable
// does.
bool IsFedCell(const Level& level, int x, int y) { return IsFed(LayoutOf(level), x, y); }

bool StonesReachable(const Level& level) {
    const Board board = LayoutOf(level);
    for (int y = 0; y < board.height(); ++y)
        for (int x = 0; x < board.width(); ++x) {
            if (!IsStone(board.At(x, y))) continue;
            // The cell below is not asked: refill stops at a stone, so this same stone cuts it
            // off. A stone in row 0 has no cell above and depends on its two sides.
            if (!IsFed(board, x, y - 1) && !IsFed(board, x - 1, y) && !IsFed(board, x + 1, y)) return false;
        }
    return true;
}

// Reads the level itself and not its stage in the table, so the bits tell what is really there
// after generation and tuning.
uint32_t FeaturesOf(const Level& level) {
    uint32_t bits = 0;
    const BoardCounts counts = CountBoard(level);
    int goals = 0;
    for (const auto& goal : level.goals) {
        ++goals;
        if (auto* collect = dynamic_cast<const CollectBlockGoal*>(goal.get())) {
            if (IsColorBlock(collect->blockType)) bits |= Bit(Feature::ColourGoal);
            if (collect->blockType == BlockType::Collectable) bits |= Bit(Feature::Items);
        }
        if (dynamic_cast<const ReachScoreGoal*>(goal.get())) bits |= Bit(Feature::ScoreGoal);
    }
    // The flag is inverted: the feature is present when boosters may not spawn. GenerateBaseLevel
    // writes it the same way round.
    if (!level.canBoostersSpawn) bits |= Bit(Feature::GroupSpecials);
    for (const auto& [type, offered] : level.availableBoosters)
        if (offered) bits |= Bit(Feature::BoosterButtons);
    const size_t colours = level.availableColors.size();
    // The colour bits add up: six colours set the four, five and six bits together. The goal-count
    // bits below work alike, three goals setting both.
    if (colours >= 4) bits |= Bit(Feature::FourColours);
    if (colours >= 5) bits |= Bit(Feature::FiveColours);
    if (colours >= 6) bits |= Bit(Feature::SixColours);
    if (counts.ice > 0) bits |= Bit(Feature::Ice);
    if (counts.empties > 0) bits |= Bit(Feature::Shapes);
    if (level.awardBoostersWithRemainingMoves) bits |= Bit(Feature::AwardMoves);
    if (counts.specials > 0) bits |= Bit(Feature::PlacedSpecials);
    if (counts.stones > 0) bits |= Bit(Feature::Stones);
    if (counts.stones2 > 0) bits |= Bit(Feature::Stone2);
    if (counts.balls > 0) bits |= Bit(Feature::Balls);
    // Items may show in three ways: as a goal (set above), on the starting board, or through the
    // drop chance alone.
    if (counts.items > 0 || level.collectableChance > 0) bits |= Bit(Feature::Items);
    if (level.limitType == LimitType::Time) bits |= Bit(Feature::TimeLimit);
    if (goals >= 2) bits |= Bit(Feature::TwoGoals);
    if (goals >= 3) bits |= Bit(Feature::ThreeGoals);
    return bits;
}

Engine::Result<void> CheckLevel(const Level& level, int number) {
    if (level.id != number) return Broken(number, "its id is " + std::to_string(level.id));
    // The label goes in with the level, and the returned error is passed on as it is instead of
    // through Broken.
    if (auto valid = ValidateLevel(level, "level " + std::to_string(number)); !valid) return Engine::Err(valid.error());
    // Rows are bounded by the columns as well: 7 columns allow 7 or 8 rows, 8 allow 7 to 9, and 9
    // allow 7 to 10.
    if (level.width < kMinColumns || level.width > kMaxColumns || level.height < kMinRows ||
        level.height > kMaxRows || level.height > level.width + 1)
        return Broken(number, "a " + std::to_string(level.width) + " x " + std::to_string(level.height) +
                                  " board does not fit the level display");
    if (level.limit <= 0) return Broken(number, "the limit must be above 0");
    // The set drops repeats, so a smaller size gives a duplicate away. It is used again below to
    // look up the goal colours.
    std::set<ColorBlockType> colours(level.availableColors.begin(), level.availableColors.end());
    if (colours.size() != level.availableColors.size()) return Broken(number, "a colour is listed twice");
    if (level.goals.empty()) return Broken(number, "the level has no goal");
    if (!(level.score1 > 0 && level.score1 < level.score2 && level.score2 < level.score3))
        return Broken(number, "the star scores must rise from above 0");

    const BoardCounts counts = CountBoard(level);
    // Amounts are summed per kind because two goals of one kind draw on the same obstacles on the
    // board.
    int iceGoal = 0, stoneGoal = 0, stone2Goal = 0, ballGoal = 0, itemGoal = 0;
    for (const auto& goal : level.goals) {
        if (auto* collect = dynamic_cast<const CollectBlockGoal*>(goal.get())) {
            if (collect->amount <= 0) return Broken(number, "a goal asks for nothing");
            switch (collect->blockType) {
                case BlockType::Stone: stoneGoal += collect->amount; break;
                case BlockType::Stone2: stone2Goal += collect->amount; break;
                case BlockType::Ball: ballGoal += collect->amount; break;
                case BlockType::Collectable: itemGoal += collect->amount; break;
                default:
                    if (!IsColorBlock(collect->blockType))
                        return Broken(number, "a goal asks for blocks that never appear");
                    // The lookup relies on a colour having the same value in BlockType and
                    // ColorBlockType.
                    if (!colours.count(static_cast<ColorBlockType>(collect->blockType)))
                        return Broken(number, "a goal asks for a colour the level does not use");
            }
        } else if (auto* blocker = dynamic_cast<const CollectBlockerGoal*>(goal.get())) {
            if (blocker->blockerType != BlockerType::Ice || blocker->amount <= 0)
                return Broken(number, "a blocker goal must ask for some ice");
            iceGoal += blocker->amount;
        } else if (auto* score = dynamic_cast<const ReachScoreGoal*>(goal.get())) {
            if (score->score <= 0) return Broken(number, "a score goal must ask for points");
        } else {
            return Broken(number, "a goal of no known kind");
        }
    }
    // With 10 on the board the slack is 2, so goals of 8 to 10 pass while 7 and 11 fail. With 4
    // the goal must be exactly 4. A goal of 0 passes on an empty count alone, so obstacles that no
    // goal asks for are refused too.
    auto match = [&](int goal, int board, const char* what) -> Engine::Result<void> {
        if (goal <= board && board - goal <= ObstacleSlack(board)) return Engine::Ok();
        return Broken(number, std::string("the goals ask for ") + std::to_string(goal) + " " + what +
                                  " and the board holds " + std::to_string(board));
    };
    if (auto m = match(iceGoal, counts.ice, "ice"); !m) return m;
    if (auto m = match(stoneGoal, counts.stones, "stones"); !m) return m;
    if (auto m = match(stone2Goal, counts.stones2, "second stones"); !m) return m;
    if (auto m = match(ballGoal, counts.balls, "balls"); !m) return m;

    for (int i = 0; i < counts.cells; ++i) {
        const auto* block = dynamic_cast<const BlockTile*>(level.tiles[i].get());
        if (block && block->type == BlockType::Empty && level.tiles[i]->blockerType == BlockerType::Ice)
            return Broken(number, "ice over an Empty cell can never break");
    }
    // The half rounds down: a board of 49 cells needs at least 24 in play.
    if (counts.cells - counts.empties < counts.cells / 2) return Broken(number, "too few cells are in play");
    if (!StonesReachable(level)) return Broken(number, "a stone no pop can reach");

    if (itemGoal > 0) {
        // Items fall and are collected at the lowest piece of their column: nothing fixed may stand
        // in their way, and refills must be able to bring the rest.
        if (counts.stones + counts.stones2 > 0) return Broken(number, "stones would hold items above the bottom");
        // Fewer items than the goal is fine, since the rest drop in during play; that is why the
        // chance must be above 0 even when the board already holds them all.
        if (counts.items > itemGoal) return Broken(number, "more items on the board than the goals ask for");
        if (level.collectableChance <= 0 || level.collectableChance > 100)
            return Broken(number, "items must be able to drop in (collectableChance 1-100)");
    } else if (counts.items > 0 || level.collectableChance != 0) {
        return Broken(number, "items without an item goal");
    }
    return Engine::Ok();
}

}  // namespace LevelTool
