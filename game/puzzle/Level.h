#pragma once
// A level as read from its file "Levels/<n>": the board's size and tiles, the limit, the goals,
// the colours in play, the star scores and the in-level boosters offered.
//
// Cells are addressed by column x (0 at the left) and row y (0 at the top); the cell index is
// x + y * width, so every per-cell list runs row by row from the top, each row from the left.
// A tile's cell comes only from its position in `tiles`.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/puzzle/BoardTypes.h"
#include "game/puzzle/Goal.h"
#include "platform/data/Json.h"
#include "platform/engine/Result.h"

namespace Ostrevan::Game::Common {

// What a cell holds. Only the two kinds below are placed on a board; blockerType Ice puts ice
// over the cell, whatever the piece.
class LevelTile {
public:
    virtual ~LevelTile() = default;
    BlockerType blockerType = BlockerType::None;
};

// A block, an obstacle, an item or a gap.
class BlockTile : public LevelTile {
public:
    BlockType type = BlockType::Block1;
};

// A special block placed by the level's author.
class BoosterTile : public LevelTile {
public:
    BoosterType type = BoosterType::HorizontalBomb;
};

// A cell coordinate, for neighbour lists.
struct TileDef {
    int x = 0;
    int y = 0;
    TileDef() = default;
    TileDef(int x_, int y_) : x(x_), y(y_) {}
    bool operator==(const TileDef&) const = default;
};

class Level {
public:
    int id = 0;
    int width = 0;
    int height = 0;
    std::vector<std::shared_ptr<LevelTile>> tiles;
    LimitType limitType = LimitType::Moves;
    int limit = 0;
    int penalty = 0;
    std::vector<std::shared_ptr<Goal>> goals;
    std::vector<ColorBlockType> availableColors;
    int score1 = 0;
    int score2 = 0;
    int score3 = 0;
    bool awardBoostersWithRemainingMoves = false;
    BoosterType awardedBoosterType = BoosterType::HorizontalBomb;
    // A popped group leaves a special block only when this is false.
    bool canBoostersSpawn = false;
    int collectableChance = 0;
    std::map<BoosterType, bool> availableBoosters;

    // The resource path of a level's file: "Levels/12".
    static std::string Path(int levelNumber);
    // Reads and checks the level's file; the error names the file and what is wrong with it.
    static Engine::Result<Level> Load(int levelNumber);
};

// The largest level file read; a larger one is refused before it is read.
inline constexpr size_t kLevelFileLimit = Engine::FileLimits::kMiB;
// The most columns and rows a board has (the pack's largest is 9 x 10).
inline constexpr int kMaxBoardSide = 12;

// The rules a level must follow to be playable, beyond what reading the file checks: 1 to
// kMaxBoardSide columns and rows, exactly width x height tiles, none null and each of a concrete
// kind, two side-by-side cells that can hold colour blocks (cells that are not gaps), a limit
// above 0, no null goal and every goal asking for more than 0, at least one colour, all four
// booster keys in availableBoosters, and a three-star score above 0. The error names the file
// and the rule broken.
Engine::Result<void> ValidateLevel(const Level& level, std::string_view fileName);

// Parses the text of a level file and checks it (the file name is only for the messages).
Engine::Result<Level> ParseLevel(std::string_view text, std::string_view fileName);

JSON_RECORD(LevelTile, blockerType)
JSON_RECORD_DERIVED(BlockTile, LevelTile, type)
JSON_RECORD_DERIVED(BoosterTile, LevelTile, type)
JSON_TYPES(LevelTile, "Ostrevan.Game.Common.", BlockTile, BoosterTile)

JSON_RECORD(Level, id, width, height, JSON_REQUIRED(tiles), limitType, limit, penalty, JSON_REQUIRED(goals),
            JSON_REQUIRED(availableColors), score1, score2, score3, awardBoostersWithRemainingMoves,
            awardedBoosterType, canBoostersSpawn, collectableChance, JSON_REQUIRED(availableBoosters))

}  // namespace Ostrevan::Game::Common
