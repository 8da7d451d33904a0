/*
 * Turns level data, from a file or from text in memory, into a Level that has passed the
 * playability rules. Load and ParseLevel differ only in where the text comes from: both parse
 * first, then hand the result to ValidateLevel, and return either the whole level or the first
 * error met. The order of the checks matters, because later ones lean on earlier ones: the size is
 * bounded, then the tile count is matched to it, then each tile's kind is checked, and only then
 * does the neighbour scan index the tiles by cell.
 */
#include "game/puzzle/Level.h"

#include <cstdint>
#include <utility>

#include "game/core/FileUtils.h"

namespace Ostrevan::Game::Common {
namespace {

// The rules passed in start with the key at fault, so a message reads like "Levels/12: /limit:
// ...".
Engine::Error Broken(std::string_view fileName, std::string_view rule) {
    return Engine::Err(std::string(fileName) + ": " + std::string(rule));
}

}  // namespace

std::string Level::Path(int levelNumber) { return "Levels/" + std::to_string(levelNumber); }

Engine::Result<Level> Level::Load(int levelNumber) {
    const std::string path = Path(levelNumber);
    Engine::Result<Level> level = Ostrevan::Core::FileUtils::LoadJsonFile<Level>(path, kLevelFileLimit);
    if (!level) return Engine::Err(level.error());
    // The check yields a Result<void>, so its error has to be wrapped again to leave as a
    // Result<Level>.
    if (auto valid = ValidateLevel(*level, path); !valid) return Engine::Err(valid.error());
    return level;
}

Engine::Result<Level> ParseLevel(std::string_view text, std::string_view fileName) {
    Engine::Result<Level> level = Engine::Json::Parse<Level>(text, fileName);
    if (!level) return Engine::Err(level.error());
    if (auto valid = ValidateLevel(*level, fileName); !valid) return Engine::Err(valid.error());
    return level;
}

namespace {

// A cell where colour blocks can stand: every cell but a gap. Obstacles, items and special blocks
// make way in play (popped, collected or set off), and the refill brings colour blocks in.
bool HoldsColourBlocks(const LevelTile* tile) {
    // A BoosterTile fails this cast and so counts as a cell for colour blocks. A null tile would
    // count too, which is why ValidateLevel refuses nulls before this is asked.
    const auto* block = dynamic_cast<const BlockTile*>(tile);
    return !block || block->type != BlockType::Empty;
}

// True when two side-by-side cells can both hold colour blocks, so that a group can ever form.
bool HasAdjacentColourCells(const Level& level) {
    // Looking only right and down still tests each pair once, since the left and upper neighbours
    // have already looked this way. On a 3 x 2 board cell 1 is compared with cells 2 and 4. The x
    // + 1 < width test keeps cell 2, the end of the top row, from being paired with cell 3, the
    // start of the next.
    for (int y = 0; y < level.height; ++y)
        for (int x = 0; x < level.width; ++x) {
            const size_t cell = static_cast<size_t>(x + y * level.width);
            if (!HoldsColourBlocks(level.tiles[cell].get())) continue;
            if (x + 1 < level.width && HoldsColourBlocks(level.tiles[cell + 1].get())) return true;
            if (y + 1 < level.height && HoldsColourBlocks(level.tiles[cell + static_cast<size_t>(level.width)].get()))
                return true;
        }
    return false;
}

// The amount a goal asks for, and the key that holds it.
std::pair<int, const char*> GoalAmount(const Goal& goal) {
    if (const auto* score = dynamic_cast<const ReachScoreGoal*>(&goal)) return {score->score, "score"};
    if (const auto* block = dynamic_cast<const CollectBlockGoal*>(&goal)) return {block->amount, "amount"};
    if (const auto* blocker = dynamic_cast<const CollectBlockerGoal*>(&goal)) return {blocker->amount, "amount"};
    // A goal of another kind passes the amount check, as 1 is above 0, so the empty key never
    // reaches a message.
    return {1, ""};
}

}  // namespace

Engine::Result<void> ValidateLevel(const Level& level, std::string_view fileName) {
    const std::string size = std::to_string(level.width) + " x " + std::to_string(level.height);
    if (level.width < 1 || level.height < 1)
        return Broken(fileName, "/width, /height: the board needs at least one column and one row (got " + size + ")");
    if (level.width > kMaxBoardSide || level.height > kMaxBoardSide)
        return Broken(fileName, "/width, /height: the board can be at most " + std::to_string(kMaxBoardSide) +
                                    " cells wide and tall (got " + size + ")");
    // The neighbour scan reads up to index width x height - 1 with no check against the list's
    // size, so the count must match exactly before it runs.
    const int64_t cells = static_cast<int64_t>(level.width) * level.height;
    if (static_cast<int64_t>(level.tiles.size()) != cells)
        return Broken(fileName, "/tiles: " + std::to_string(level.tiles.size()) + " tiles for a " + size +
                                    " board (width x height = " + std::to_string(cells) + ")");
    // The index in the message gives the cell: on a board 9 wide, "/tiles/13" is column 4, row 1
    // (4 + 1 x 9).
    for (size_t i = 0; i < level.tiles.size(); ++i) {
        const LevelTile* tile = level.tiles[i].get();
        if (!tile)
            return Broken(fileName, "/tiles/" + std::to_string(i) +
                                        ": a tile must be a BlockTile or a BoosterTile, not null");
        // A plain LevelTile is refused here, because it has no type to say what stands in the
        // cell.
        if (!dynamic_cast<const BlockTile*>(tile) && !dynamic_cast<const BoosterTile*>(tile))
            return Broken(fileName, "/tiles/" + std::to_string(i) +
                                        ": a tile must be a BlockTile or a BoosterTile");
    }
    // A 1 x 1 board ends here, having no pair at all, and so does a single row that alternates
    // blocks and gaps.
    if (!HasAdjacentColourCells(level))
        return Broken(fileName, "/tiles: no two side-by-side cells can hold colour blocks, so no group can ever "
                                "be popped");
    if (level.limit <= 0)
        return Broken(fileName, "/limit: the limit must be above 0 moves or seconds (got " +
                                    std::to_string(level.limit) + ")");
    // An empty goal list passes, as the loop has nothing to refuse.
    for (size_t i = 0; i < level.goals.size(); ++i) {
        const std::string at = "/goals/" + std::to_string(i);
        if (!level.goals[i]) return Broken(fileName, at + ": a goal is null");
        const auto [amount, key] = GoalAmount(*level.goals[i]);
        if (amount <= 0)
            return Broken(fileName, at + "/" + key + ": a goal asks for nothing; it must ask for more than 0 (got " +
                                        std::to_string(amount) + ")");
    }
    if (level.availableColors.empty())
        return Broken(fileName, "/availableColors: the level needs at least one colour");
    for (int i = 0; i < kBoosterTypeCount; ++i) {
        const auto type = static_cast<BoosterType>(i);
        // Only the key's presence counts: a booster listed as false passes. The cast relies on the
        // booster types being numbered from 0 without gaps.
        if (!level.availableBoosters.count(type))
            return Broken(fileName, "/availableBoosters: missing the key \"" + std::string(Engine::EnumName(type)) +
                                        "\" (all four boosters must be listed)");
    }
    if (level.score3 <= 0)
        return Broken(fileName, "/score3: the three-star score must be above 0 (got " + std::to_string(level.score3) +
                                    ")");
    return Engine::Ok();
}

}  // namespace Ostrevan::Game::Common
