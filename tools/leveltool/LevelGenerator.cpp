/*
 * Builds each level of the pack from its stage in the progression table and a seeded random
 * stream, then tunes, checks and writes it. GenerateBaseLevel settles size, colours, limit and
 * goal kinds, cuts the shape, places obstacles and takes the obstacle goals from what was really
 * placed. All its choices come from one PackRandom, so adding, dropping or moving a single draw
 * changes what follows it in the level. Tuning then adjusts limit, goal amounts and star scores
 * without touching the board. WritePack holds all texts in memory until the whole pack has passed.
 */
#include "tools/leveltool/LevelGenerator.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "tools/leveltool/LevelChecks.h"
#include "tools/leveltool/PackFiles.h"
#include "tools/leveltool/PackRandom.h"
#include "tools/leveltool/ProgressionTable.h"

namespace LevelTool {
namespace {

using namespace Ostrevan::Game::Common;

// The order matters: GenerateBaseLevel sorts the goals by these values, so it is also the order in
// which a level lists them.
enum class GoalKind { Colour, Score, Ice, Stone, Ball, Item };

struct GoalPlan {
    GoalKind kind;
    int amount;
    // Holds the stone kind for a Stone goal; the kinds other than Colour and Stone do not read it.
    BlockType colour = BlockType::Block1;
};

// A span's value at a level: lo on the range's first level, hi on its last.
int Along(const Span& span, const Stage& stage, int number) {
    // A range of one level has no length to divide by, so it takes lo.
    if (stage.last <= stage.first) return span.lo;
    // Multiplying before dividing keeps the steps: a span of 20 to 30 over levels 11 to 21 gives
    // 20 + 10 * 5 / 10 = 25 at level 16. A span that falls from lo to hi works as well.
    return span.lo + (span.hi - span.lo) * (number - stage.first) / (stage.last - stage.first);
}

// Nearest multiple, halves going up, and at least one step: with a step of 50, 124 gives 100, 125
// gives 150 and 10 gives 50 instead of 0.
int RoundTo(int value, int step) { return std::max(step, (value + step / 2) / step * step); }

// A thin view on the level's tiles, stored row by row. It keeps a reference, so the level must
// outlive it and changes land in the level at once.
class Board {
public:
    Board(Level& level) : level_(level) {}

    // Gives null for a cell that holds a special, because the cast fails there. Coordinates are
    // not checked.
    BlockTile* Block(int x, int y) { return dynamic_cast<BlockTile*>(level_.tiles[x + y * level_.width].get()); }
    // Free means still an untouched random block without ice. The placing steps pick their cells
    // through this test, which keeps one from overwriting another.
    bool IsFree(int x, int y) {
        BlockTile* tile = Block(x, y);
        return tile && tile->type == BlockType::RandomBlock && tile->blockerType == BlockerType::None;
    }
    // Needs a block tile at the cell, so it must not be called where SetSpecial has been.
    void Set(int x, int y, BlockType type) { Block(x, y)->type = type; }
    void SetSpecial(int x, int y, BoosterType type) {
        auto special = std::make_shared<BoosterTile>();
        special->type = type;
        level_.tiles[x + y * level_.width] = special;
    }
    // The free cells of a band of rows, in a seeded order.
    std::vector<std::pair<int, int>> FreeCells(PackRandom& rng, int firstRow, int lastRow) {
        // The band is clamped to the board, so callers may pass rows beyond either edge; an empty
        // band gives an empty list.
        std::vector<std::pair<int, int>> cells;
        for (int y = std::max(0, firstRow); y <= std::min(level_.height - 1, lastRow); ++y)
            for (int x = 0; x < level_.width; ++x)
                if (IsFree(x, y)) cells.emplace_back(x, y);
        // A Fisher-Yates shuffle written out on PackRandom, since std::shuffle may order the same
        // seed differently from one standard library to another. It draws once per cell after the
        // first, so the number of free cells affects the later draws too.
        for (size_t i = cells.size(); i > 1; --i)
            std::swap(cells[i - 1], cells[static_cast<size_t>(rng.Between(0, static_cast<int>(i) - 1))]);
        return cells;
    }

private:
    Level& level_;
};

// Empty cells shaping the board, mirrored left to right: cut corners, a diamond, a hole in the
// middle, or notches in the sides.
void CutShape(Level& level, Board& board, PackRandom& rng, bool gentle) {
    const int w = level.width, h = level.height;
    // A gentle cut is the smallest corner cut and takes no draws at all.
    const int kind = gentle ? 0 : rng.Between(0, 3);
    // Larger cuts only on the widest boards, so that most of the board stays in play.
    const int size = gentle || w < kMaxColumns ? 1 : rng.Between(1, 2);
    // On the middle column of an odd board both calls hit the same cell, which does no harm.
    auto cut = [&](int x, int y) {
        board.Set(x, y, BlockType::Empty);
        board.Set(w - 1 - x, y, BlockType::Empty);
    };
    switch (kind) {
        case 0:  // the top corners (and, when larger, the bottom ones)
            // Size 1 cuts one cell from each top corner; size 2 cuts three cells from each of the
            // four corners, 12 in all.
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size - y; ++x) {
                    cut(x, y);
                    if (size > 1) cut(x, h - 1 - y);
                }
            break;
        case 1:  // a diamond: every corner cut along a diagonal
            // The bounds are inclusive here, so each corner loses 3 cells at size 1 and 6 at size
            // 2. The latter is 24 cells, out of 72 on a 9 x 8 board.
            for (int y = 0; y <= size; ++y)
                for (int x = 0; x <= size - y; ++x) {
                    cut(x, y);
                    cut(x, h - 1 - y);
                }
            break;
        case 2: {  // a hole in the middle
            const int top = h / 2 - 1;
            // The hole is size + 1 rows high, and one column wide on an odd board or two on an
            // even one.
            for (int y = top; y < top + 1 + size; ++y)
                for (int x = (w - 1) / 2; x <= w / 2; ++x) cut(x, y);
            break;
        }
        default: {  // notches in both sides
            const int top = h / 2 - 1;
            for (int y = top; y < top + 1 + size; ++y) cut(0, y);
            break;
        }
    }
}

// Tries cells from the third row down and keeps a stone if the level still passes StonesReachable.
// It may return fewer than wanted, so the goal must come from the returned count.
int PlaceStones(Level& level, Board& board, PackRandom& rng, int wanted, BlockType kind) {
    int placed = 0;
    for (auto [x, y] : board.FreeCells(rng, 2, level.height - 1)) {
        if (placed == wanted) break;
        board.Set(x, y, kind);
        // The whole board is asked again, because a new stone can take away the last fed neighbour
        // of one placed earlier.
        if (StonesReachable(level)) {
            ++placed;
        } else {
            // FreeCells gave out this cell as a random block, so this restores it exactly.
            board.Set(x, y, BlockType::RandomBlock);
        }
    }
    return placed;
}

// Ice in mirrored pairs (a single cell on the middle column of an odd board); on an easy level
// in one patch around the middle, where pops and blasts reach it easily.
int PlaceIce(Level& level, Board& board, PackRandom& rng, int wanted, bool compact) {
    int placed = 0;
    const int w = level.width;
    auto cells = board.FreeCells(rng, 1, level.height - 1);
    if (compact) {
        // Doubling avoids halves: 8 columns have their middle at 3.5, which becomes 7.
        const int cx2 = w - 1, cy2 = level.height - 1;  // twice the middle
        // Ties fall back to the cell's index, so the order is complete and the shuffle no longer
        // shows: the patch depends on which cells are free and not on the seed. The shuffle's
        // draws have still been taken from the stream.
        std::stable_sort(cells.begin(), cells.end(), [&](auto a, auto b) {
            auto distance = [&](std::pair<int, int> c) { return std::abs(2 * c.first - cx2) + std::abs(2 * c.second - cy2); };
            return distance(a) != distance(b) ? distance(a) < distance(b) : a.second * w + a.first < b.second * w + b.first;
        });
    }
    for (auto [x, y] : cells) {
        if (placed >= wanted) break;
        const int mirror = w - 1 - x;
        // The left half leads; a cell on the right gets its ice together with its partner.
        if (x > mirror) continue;
        if (x == mirror) {
            board.Block(x, y)->blockerType = BlockerType::Ice;
            ++placed;
        } else if (wanted - placed >= 2 && board.IsFree(mirror, y)) {
            // A pair goes down whole or not at all. With one cell left to place, pairs are passed
            // over until a middle cell turns up; an even board has none, so 7 wanted gives 6.
            board.Block(x, y)->blockerType = BlockerType::Ice;
            board.Block(mirror, y)->blockerType = BlockerType::Ice;
            placed += 2;
        }
    }
    return placed;
}

// Places without any reachability test, and returns fewer than wanted when the band runs out of
// free cells.
int PlaceOnFree(Board& board, PackRandom& rng, int firstRow, int lastRow, int wanted, BlockType type) {
    int placed = 0;
    for (auto [x, y] : board.FreeCells(rng, firstRow, lastRow)) {
        if (placed == wanted) break;
        board.Set(x, y, type);
        ++placed;
    }
    return placed;
}

// Goals that put the new feature in front of the player. Features that are not goals themselves,
// such as shapes or colours, get a plain colour goal. Both stone features give Stone, and
// GenerateBaseLevel picks which stone is used.
std::vector<GoalKind> IntroductionGoals(Feature f) {
    switch (f) {
        case Feature::ScoreGoal: return {GoalKind::Score};
        case Feature::Ice: return {GoalKind::Ice};
        case Feature::Stones:
        case Feature::Stone2: return {GoalKind::Stone};
        case Feature::Balls: return {GoalKind::Ball};
        case Feature::Items: return {GoalKind::Item};
        case Feature::TwoGoals: return {GoalKind::Colour, GoalKind::Score};
        case Feature::ThreeGoals: return {GoalKind::Colour, GoalKind::Colour, GoalKind::Score};
        default: return {GoalKind::Colour};
    }
}

std::vector<GoalKind> MixedGoals(const Stage& stage, int colours, bool timed, PackRandom& rng) {
    auto has = [&](Feature f) { return (stage.features & Bit(f)) != 0; };
    const int most = 1 + (has(Feature::TwoGoals) ? 1 : 0) + (has(Feature::ThreeGoals) ? 1 : 0);
    // Drawn for timed levels as well, although they draw their own count below; skipping it there
    // would shift their later draws.
    const int count = rng.Between(1, most);
    std::vector<GoalKind> pool;
    if (has(Feature::ColourGoal)) pool.push_back(GoalKind::Colour);
    if (has(Feature::ScoreGoal)) pool.push_back(GoalKind::Score);
    // A level against the clock asks for colours and points, amounts its tuning can lengthen to a
    // limit a player can read; obstacles are gone in a few taps.
    if (timed) {
        pool.resize(std::min<size_t>(pool.size(), 2));
        // With neither colour nor score goals in the stage, the choice falls through to the
        // untimed one. The flag is a copy, so the level itself stays against the clock.
        timed = !pool.empty();
    }
    if (timed) {
        std::vector<GoalKind> goals;
        const int count = rng.Between(1, std::min(most, 2));
        // Drawn with replacement: two colour goals may stand, while two score goals shrink to one
        // on the next line.
        for (int i = 0; i < count; ++i) goals.push_back(pool[static_cast<size_t>(rng.Between(0, static_cast<int>(pool.size()) - 1))]);
        if (goals.size() == 2 && goals[0] == GoalKind::Score && goals[1] == GoalKind::Score) goals.pop_back();
        return goals;
    }
    // Ice under six colours hardly ever joins a group: no ice goals there.
    if (has(Feature::Ice) && colours < 6) pool.push_back(GoalKind::Ice);
    if (has(Feature::Stones)) pool.push_back(GoalKind::Stone);
    if (has(Feature::Balls)) pool.push_back(GoalKind::Ball);
    // With six colours groups are too small to bring items down reliably.
    if (has(Feature::Items) && colours < 6) pool.push_back(GoalKind::Item);
    std::vector<GoalKind> goals;
    // The pool can run dry before count is reached, so fewer goals may come back, or none.
    // GenerateBaseLevel has a colour goal ready for that case.
    while (static_cast<int>(goals.size()) < count && !pool.empty()) {
        const size_t pick = static_cast<size_t>(rng.Between(0, static_cast<int>(pool.size()) - 1));
        const GoalKind kind = pool[pick];
        goals.push_back(kind);
        // A second colour goal may follow; everything else appears once, and items never share a
        // board with stones (a stone would hold them above the bottom).
        if (kind != GoalKind::Colour || std::count(goals.begin(), goals.end(), GoalKind::Colour) >= 2)
            pool.erase(pool.begin() + static_cast<long>(pick));
        if (kind == GoalKind::Item) std::erase(pool, GoalKind::Stone);
        if (kind == GoalKind::Stone) std::erase(pool, GoalKind::Item);
    }
    return goals;
}

// A score goal sets the first star, so meeting it earns one: 1000 gives 1000, 1300 and 1600.
// Without one the scores follow the limit: 20 moves give a top of 900 and stars at 300, 600 and
// 900.
void SetStarScores(Level& level) {
    // With several score goals the largest counts, so the first star is not below any of them.
    int scoreGoal = 0;
    for (const auto& goal : level.goals)
        if (auto* score = dynamic_cast<const ReachScoreGoal*>(goal.get())) scoreGoal = std::max(scoreGoal, score->score);
    if (scoreGoal > 0) {
        level.score1 = scoreGoal;
        level.score2 = RoundTo(scoreGoal * 13 / 10, 50);
        level.score3 = RoundTo(scoreGoal * 16 / 10, 50);
    } else {
        const int top = RoundTo(level.limit * (level.limitType == LimitType::Moves ? 45 : 15), 50);
        level.score1 = RoundTo(top / 3, 50);
        level.score2 = RoundTo(top * 2 / 3, 50);
        level.score3 = top;
    }
    // Rounding can make small scores equal, and CheckLevel wants a strict rise: a goal of 50 gives
    // 50, 50 and 100 before these lines and 50, 100 and 150 after them.
    if (level.score2 <= level.score1) level.score2 = level.score1 + 50;
    if (level.score3 <= level.score2) level.score3 = level.score2 + 50;
}

}  // namespace

// The same number and variant give the same level as long as the table and the order of draws stay
// as they are. An introducing level mostly takes the low end of its spans and skips the percentage
// rolls, so that its new feature is sure to be tried.
Level GenerateBaseLevel(int number, int variant) {
    const Stage& stage = StageOf(number);
    const bool intro = IsIntroduction(number);
    auto has = [&](Feature f) { return (stage.features & Bit(f)) != 0; };
    auto introduces = [&](Feature f) { return intro && stage.introduces == f; };
    // The variant sits in the upper 32 bits and the number in the lower ones, so no variant of one
    // level shares a stream number with another level.
    PackRandom rng(kPackSeed, static_cast<uint64_t>(number) + (static_cast<uint64_t>(variant) << 32));

    Level level;
    level.id = number;
    level.width = rng.Between(stage.width.lo, stage.width.hi);
    // Stays within the rows CheckLevel accepts: at width 7 the draw gives 6, 7 or 8 rows, and 6 is
    // raised to 7.
    level.height = std::clamp(level.width + rng.Between(-1, 1), kMinRows, std::min(kMaxRows, level.width + 1));
    // Each cell gets a tile object of its own, since later steps change tiles in place. All start
    // as plain random blocks, which is what IsFree looks for.
    for (int i = 0; i < level.width * level.height; ++i) {
        auto tile = std::make_shared<BlockTile>();
        tile->type = BlockType::RandomBlock;
        level.tiles.push_back(tile);
    }
    Board board(level);

    // Colours: a seeded choice of the six; an introducing level takes the range's fewest, unless
    // it introduces a colour.
    const bool newColours = introduces(Feature::FourColours) || introduces(Feature::FiveColours) ||
                            introduces(Feature::SixColours);
    const int colourCount = newColours ? stage.colours.hi
                            : intro    ? stage.colours.lo
                                       : rng.Between(stage.colours.lo, stage.colours.hi);
    // Shuffled to choose, cut to the count, then sorted, so the seed decides which colours are
    // used but not the order in which they are listed.
    std::vector<int> palette = {0, 1, 2, 3, 4, 5};
    for (size_t i = palette.size(); i > 1; --i)
        std::swap(palette[i - 1], palette[static_cast<size_t>(rng.Between(0, static_cast<int>(i) - 1))]);
    palette.resize(static_cast<size_t>(colourCount));
    std::sort(palette.begin(), palette.end());
    for (int c : palette) level.availableColors.push_back(static_cast<ColorBlockType>(c));

    // The roll is taken only when the stage has time limits and the level introduces nothing, so
    // changing a stage's features also shifts the draws after this line.
    const bool timed = has(Feature::TimeLimit) && (introduces(Feature::TimeLimit) || (!intro && rng.Percent(stage.timeShare)));
    level.limitType = timed ? LimitType::Time : LimitType::Moves;
    level.limit = timed ? Along(stage.seconds, stage, number) : Along(stage.moves, stage, number);

    std::vector<GoalKind> kinds = intro ? IntroductionGoals(stage.introduces) : MixedGoals(stage, colourCount, timed, rng);
    // Goals progress side by side, so each of several asks for a little less.
    const int share = kinds.size() == 1 ? 100 : kinds.size() == 2 ? 85 : 70;
    // Outside introductions each call takes a draw, so the order of calls is part of the result. A
    // span value of 40 with a roll of 105 gives 42, and as one of two goals 42 * 85 / 100 = 35.
    auto amount = [&](const Span& span) {
        const int base = intro ? span.lo : Along(span, stage, number) * rng.Between(90, 110) / 100;
        return std::max(1, base * share / 100);
    };
    // Colour amounts are for four colours in play: larger groups with fewer colours.
    const int colourScale = colourCount <= 3 ? 160 : colourCount == 4 ? 100 : colourCount == 5 ? 60 : 45;
    // Obstacles are placed whole: their goals ask for exactly what the board holds. With more
    // colours groups are smaller and obstacles slower to clear: fewer of them.
    const int obstacleScale = colourCount <= 4 ? 100 : colourCount == 5 ? 80 : 65;
    // With six colours, 20 stones become 20 * 65 / 100 = 13.
    auto obstacle = [&](const Span& span) { return std::max(1, amount(span) * obstacleScale / 100); };

    // The shape must come before anything is placed: CutShape sets its cells without asking
    // whether they are free.
    if (has(Feature::Shapes) && (introduces(Feature::Shapes) || (!intro && rng.Percent(stage.shapeShare))))
        CutShape(level, board, rng, introduces(Feature::Shapes));

    std::vector<GoalPlan> goals;
    // Colour goals take neighbouring colours from a random start, wrapping at the end, so two of
    // them ask for different colours when the level has at least two.
    int nextColour = rng.Between(0, colourCount - 1);
    for (GoalKind kind : kinds) {
        switch (kind) {
            case GoalKind::Colour: {
                const BlockType colour = ToBlockType(level.availableColors[static_cast<size_t>(nextColour)]);
                nextColour = (nextColour + 1) % colourCount;
                // An amount of 30 becomes 48 with three colours in play and 18 with five.
                goals.push_back({kind, std::max(1, amount(stage.colourAmount) * colourScale / 100), colour});
                break;
            }
            case GoalKind::Score: goals.push_back({kind, RoundTo(amount(stage.score), 50)}); break;
            case GoalKind::Stone: {
                const bool second = introduces(Feature::Stone2) ||
                                    (!intro && has(Feature::Stone2) && rng.Percent(50));
                const BlockType stone = second ? BlockType::Stone2 : BlockType::Stone;
                const int placed = PlaceStones(level, board, rng, obstacle(stage.stones), stone);
                // Follows what was placed, not what was wanted: 10 stones give a goal of 8, the
                // lowest CheckLevel accepts for that board. If no stone found a place, the goal is
                // dropped.
                if (placed > 0) goals.push_back({kind, placed - ObstacleSlack(placed), stone});
                break;
            }
            default: break;  // ice, balls and items are placed after the stones
        }
    }
    // Stones have had first choice of the cells. The rest are placed in the order their kinds were
    // drawn, each taking from what is still free.
    for (GoalKind kind : kinds) {
        if (kind == GoalKind::Ice) {
            // At most two fifths of the cells, which is 25 on an 8 x 8 board.
            const int wanted = std::min(obstacle(stage.ice), level.width * level.height * 2 / 5);
            if (const int placed = PlaceIce(level, board, rng, wanted, intro); placed > 0)
                goals.push_back({kind, placed - ObstacleSlack(placed)});
        } else if (kind == GoalKind::Ball) {
            if (const int placed = PlaceOnFree(board, rng, 0, level.height - 1, obstacle(stage.balls), BlockType::Ball);
                placed > 0)
                goals.push_back({kind, placed - ObstacleSlack(placed)});
        } else if (kind == GoalKind::Item) {
            const int wanted = intro ? stage.items.lo : Along(stage.items, stage, number);
            // Most items start on the board, the rest drop in often: a level of luck otherwise.
            const int atStart = intro ? 1 : std::max(1, wanted - rng.Between(1, 2));
            // Halfway down, so that their way to the bottom is not the whole board.
            PlaceOnFree(board, rng, level.height / 2 - 2, level.height / 2, atStart, BlockType::Collectable);
            // Unlike the obstacles, the goal asks for the full number however many were placed,
            // since the rest drop in. Of 4 wanted, 2 or 3 are meant to start on the board.
            goals.push_back({kind, wanted});
            // Must be above 0 on a level with an item goal, or CheckLevel refuses it.
            level.collectableChance = timed ? 40 : 30;
        }
    }
    // Reached when no kind was chosen or no obstacle could be placed; a level without a goal would
    // not pass CheckLevel.
    if (goals.empty())
        goals.push_back({GoalKind::Colour, std::max(1, amount(stage.colourAmount) * colourScale / 100),
                         ToBlockType(level.availableColors[0])});

    // Goals in a fixed order of kinds, so the display lists them alike from level to level.
    std::stable_sort(goals.begin(), goals.end(),
                     [](const GoalPlan& a, const GoalPlan& b) { return static_cast<int>(a.kind) < static_cast<int>(b.kind); });
    for (const GoalPlan& plan : goals) {
        switch (plan.kind) {
            case GoalKind::Colour:
            case GoalKind::Stone: {
                auto goal = std::make_shared<CollectBlockGoal>();
                // A colour or the stone kind, whichever the plan carries.
                goal->blockType = plan.colour;
                goal->amount = plan.amount;
                level.goals.push_back(goal);
                break;
            }
            case GoalKind::Score: {
                auto goal = std::make_shared<ReachScoreGoal>();
                goal->score = plan.amount;
                level.goals.push_back(goal);
                break;
            }
            case GoalKind::Ice: {
                auto goal = std::make_shared<CollectBlockerGoal>();
                goal->blockerType = BlockerType::Ice;
                goal->amount = plan.amount;
                level.goals.push_back(goal);
                break;
            }
            case GoalKind::Ball:
            case GoalKind::Item: {
                auto goal = std::make_shared<CollectBlockGoal>();
                goal->blockType = plan.kind == GoalKind::Ball ? BlockType::Ball : BlockType::Collectable;
                goal->amount = plan.amount;
                level.goals.push_back(goal);
                break;
            }
        }
    }

    // Specials go last because they replace the tile object, and the steps above expect a block in
    // the cells they change. Taking free cells keeps them off ice, stones and items.
    if (has(Feature::PlacedSpecials)) {
        const int wanted = intro ? stage.specials.lo : rng.Between(stage.specials.lo, stage.specials.hi);
        int placed = 0;
        for (auto [x, y] : board.FreeCells(rng, 1, level.height - 1)) {
            if (placed == wanted) break;
            board.SetSpecial(x, y, static_cast<BoosterType>(rng.Between(0, kBoosterTypeCount - 1)));
            ++placed;
        }
    }

    level.canBoostersSpawn = !has(Feature::GroupSpecials);
    // Leftover moves mean nothing against the clock, so a timed level goes without the award and
    // takes neither of these draws.
    if (!timed && has(Feature::AwardMoves) && (introduces(Feature::AwardMoves) || (!intro && rng.Percent(stage.awardShare)))) {
        level.awardBoostersWithRemainingMoves = true;
        level.awardedBoosterType = static_cast<BoosterType>(rng.Between(0, kBoosterTypeCount - 1));
    }
    for (int i = 0; i < kBoosterTypeCount; ++i)
        level.availableBoosters[static_cast<BoosterType>(i)] = has(Feature::BoosterButtons);
    // Must follow the goals and the limit, as it reads both.
    SetStarScores(level);
    return level;
}

// A limit or score3 of 0, or a goalPercent of 100, leaves that part as generated. The limit and
// the goals are changed first because SetStarScores works from them.
void ApplyTuning(Level& level, const LevelTuning& tuning) {
    if (tuning.limit > 0) level.limit = tuning.limit;
    if (tuning.goalPercent != 100) {
        for (const auto& goal : level.goals) {
            // Obstacle and item goals are left alone: they are tied to what the board holds, and
            // scaling them could break CheckLevel's match. Colour amounts round to the nearest
            // whole: 25 at 90 percent gives 23.
            if (auto* collect = dynamic_cast<CollectBlockGoal*>(goal.get()); collect && IsColorBlock(collect->blockType))
                collect->amount = std::max(1, (collect->amount * tuning.goalPercent + 50) / 100);
            // Stays a multiple of 50: 1000 at 93 percent is 930 and becomes 950.
            if (auto* score = dynamic_cast<ReachScoreGoal*>(goal.get()))
                score->score = RoundTo(score->score * tuning.goalPercent / 100, 50);
        }
    }
    // Here score3 stands for all three scores, which are taken as given; CheckLevel later sees to
    // it that they rise.
    if (tuning.score3 > 0) {
        level.score1 = tuning.score1;
        level.score2 = tuning.score2;
        level.score3 = tuning.score3;
    } else {
        SetStarScores(level);
    }
}

// The tuning's variant picks the base that its percentages are applied to, so a new variant calls
// for the other values to be measured again.
Level GenerateLevel(int number, const Tunings& tunings) {
    const auto it = tunings.find(number);
    if (it == tunings.end()) return GenerateBaseLevel(number);
    Level level = GenerateBaseLevel(number, it->second.variant);
    ApplyTuning(level, it->second);
    return level;
}

// WritePack compares these texts byte for byte, so the same level must give the same text each
// time.
std::string LevelText(const Level& level) { return Engine::Json::Write(level, 2) + "\n"; }

// Works in two passes: a level that fails in the first leaves the folder untouched. A write that
// fails in the second leaves the files before it already replaced.
Engine::Result<void> WritePack(const std::string& assetsDir, const Tunings& tunings) {
    std::vector<std::string> texts;
    for (int number = 1; number <= kLevelCount; ++number) {
        const Level level = GenerateLevel(number, tunings);
        if (auto ok = CheckLevel(level, number); !ok) return ok;
        std::string text = LevelText(level);
        // What the game will read back must be what was meant.
        Engine::Result<Level> reread = ParseLevel(text, Level::Path(number));
        if (!reread) return Engine::Err(reread.error());
        // Comparing texts instead of levels shows a written value that the reader dropped or
        // altered, as it comes out differently the second time.
        if (LevelText(*reread) != text) return Engine::Err(Level::Path(number) + ": does not read back as written");
        texts.push_back(std::move(text));
    }
    const std::filesystem::path folder = std::filesystem::path(assetsDir) / "Levels";
    std::error_code error;
    // The error_code form reports failure without throwing, and a folder that already exists is
    // not an error.
    std::filesystem::create_directories(folder, error);
    if (error) return Engine::Err(folder.string() + ": " + error.message());
    for (int number = 1; number <= kLevelCount; ++number) {
        const std::string path = (folder / (std::to_string(number) + ".json")).string();
        // Levels count from 1 and texts from 0.
        if (auto written = WriteWholeFile(path, texts[static_cast<size_t>(number - 1)]); !written) return written;
    }
    return Engine::Ok();
}

}  // namespace LevelTool
