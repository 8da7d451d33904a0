// The level format: a file using every kind of tile, goal, enumeration and the ice; the files
// that are refused and why; the tally's reset; the goals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/core/FileUtils.h"
#include "game/puzzle/GameState.h"
#include "game/puzzle/Goal.h"
#include "game/puzzle/Level.h"
#include "platform/data/Paths.h"
#include "support/Harness.h"
#include "support/SpecialFiles.h"

namespace {

using namespace Ostrevan::Game::Common;

// Points the harness at the fixture folder the build passes in as the BRAMBIX_FIXTURES macro, so
// the test that uses these options reads a level file kept with the tests instead of one it writes
// itself.
TestSupport::HarnessOptions FixtureAssets() {
    TestSupport::HarnessOptions options;
    options.assetsDir = std::string(BRAMBIX_FIXTURES) + "/assets";
    return options;
}

// Views a tile as one concrete kind. The cast is checked at run time, so a tile of another kind,
// or an empty pointer, comes back as nullptr. The result borrows from the shared pointer and is
// good only while the level that holds the tile lives.
template <class T>
const T* As(const std::shared_ptr<LevelTile>& tile) {
    return dynamic_cast<const T*>(tile.get());
}

// Loads one fixture that uses the whole format and compares it field by field. The expected values
// below are those of that fixture, so a change to the file needs the same change here.
TEST(LevelFormat, ReadsEveryKindOfTileGoalAndSetting) {
    TestSupport::Harness h(FixtureAssets());
    // Checked before the load, so a wrong assets folder shows up as a missing file and not as a
    // parse error. The name carries no extension; the other tests here write "5.json" and load it
    // as level 5.
    ASSERT_TRUE(Ostrevan::Core::FileUtils::FileExists("Levels/1"));
    EXPECT_FALSE(Ostrevan::Core::FileUtils::FileExists("Levels/2"));
    Engine::Result<Level> loaded = Level::Load(1);
    // The assertion has to stop the test here, because the next line dereferences the result, and
    // a failed load has no level to refer to.
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    const Level& level = *loaded;

    EXPECT_EQ(level.id, 7) << "the id inside the file, not the file's number";
    EXPECT_EQ(level.width, 5);
    EXPECT_EQ(level.height, 4);
    ASSERT_EQ(level.tiles.size(), 20u);
    // The kinds in the order the fixture lists them, which is row by row from the left. With a
    // width of 5, entry 11 (Collectable) is the cell at x = 1, y = 2.
    const BlockType blocks[] = {BlockType::Block1, BlockType::Block2, BlockType::Block3, BlockType::Block4,
                                BlockType::Block5, BlockType::Block6, BlockType::RandomBlock, BlockType::Empty,
                                BlockType::Ball, BlockType::Stone, BlockType::Stone2, BlockType::Collectable};
    for (int i = 0; i < 12; ++i) {
        // The cast also tests the tile's class: a cell read as a BoosterTile gives nullptr here.
        // That is why the null check is an ASSERT, as the lines after it read through the pointer.
        const auto* tile = As<BlockTile>(level.tiles[i]);
        ASSERT_NE(tile, nullptr) << "cell " << i;
        EXPECT_EQ(tile->type, blocks[i]) << "cell " << i;
        EXPECT_EQ(tile->blockerType, BlockerType::None) << "cell " << i;
    }
    const BoosterType boosters[] = {BoosterType::HorizontalBomb, BoosterType::VerticalBomb, BoosterType::Dynamite,
                                    BoosterType::ColorBomb};
    // The special blocks follow the twelve block tiles directly, so entry i sits at index 12 + i,
    // up to index 15. A kind added to the list above moves this offset and the indexes used below.
    for (int i = 0; i < 4; ++i) {
        const auto* tile = As<BoosterTile>(level.tiles[12 + i]);
        ASSERT_NE(tile, nullptr) << "cell " << 12 + i;
        EXPECT_EQ(tile->type, boosters[i]);
    }
    // Ice over a special block, a colour block and a random block; a tile without blockerType has none.
    EXPECT_EQ(level.tiles[15]->blockerType, BlockerType::Ice);
    // Indexes 16, 17 and 19 lie in the last row: 16 is x = 1, y = 3 and 19 is x = 4, y = 3, the
    // last of the 20 cells.
    EXPECT_EQ(level.tiles[16]->blockerType, BlockerType::Ice);
    EXPECT_EQ(As<BlockTile>(level.tiles[17])->type, BlockType::RandomBlock);
    EXPECT_EQ(level.tiles[17]->blockerType, BlockerType::Ice);
    EXPECT_EQ(level.tiles[19]->blockerType, BlockerType::None);
    // Cell (x, y) is tiles[x + y * width]: (3, 2) holds the vertical bomb.
    EXPECT_EQ(As<BoosterTile>(level.tiles[3 + 2 * level.width])->type, BoosterType::VerticalBomb);

    EXPECT_EQ(level.limitType, LimitType::Time);
    EXPECT_EQ(level.limit, 90);
    EXPECT_EQ(level.penalty, 5);
    // The size is asserted first because the goals are then taken by index, in the order of the
    // file. Each cast checks that the $type in the file produced the matching Goal subclass.
    ASSERT_EQ(level.goals.size(), 4u);
    const auto* score = dynamic_cast<const ReachScoreGoal*>(level.goals[0].get());
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->score, 1500);
    const auto* block = dynamic_cast<const CollectBlockGoal*>(level.goals[1].get());
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->blockType, BlockType::Block2);
    EXPECT_EQ(block->amount, 10);
    const auto* items = dynamic_cast<const CollectBlockGoal*>(level.goals[2].get());
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->blockType, BlockType::Collectable);
    const auto* ice = dynamic_cast<const CollectBlockerGoal*>(level.goals[3].get());
    ASSERT_NE(ice, nullptr);
    EXPECT_EQ(ice->blockerType, BlockerType::Ice);
    EXPECT_EQ(ice->amount, 3);

    ASSERT_EQ(level.availableColors.size(), 6u);
    // The colours must come in the enumeration's own order with values 0 to 5, so position c holds
    // the colour whose number is c.
    for (int c = 0; c < 6; ++c) EXPECT_EQ(static_cast<int>(level.availableColors[c]), c);
    EXPECT_EQ(level.score1, 1000);
    EXPECT_EQ(level.score2, 2000);
    EXPECT_EQ(level.score3, 3000);
    EXPECT_TRUE(level.awardBoostersWithRemainingMoves);
    EXPECT_EQ(level.awardedBoosterType, BoosterType::ColorBomb);
    EXPECT_TRUE(level.canBoostersSpawn);
    EXPECT_EQ(level.collectableChance, 20);
    // Comparing whole maps catches an extra or a missing key as well as a wrong value. Boosters
    // that are switched off stay in the map as false; they are not dropped.
    EXPECT_EQ(level.availableBoosters, (std::map<BoosterType, bool>{{BoosterType::HorizontalBomb, true},
                                                                    {BoosterType::VerticalBomb, false},
                                                                    {BoosterType::Dynamite, true},
                                                                    {BoosterType::ColorBomb, false}}));
}

// A level file that reads; each case below breaks one thing in it.
constexpr const char* kGood = R"({
  "id": 3, "width": 2, "height": 1,
  "tiles": [
    {"$type": "Ostrevan.Game.Common.BlockTile", "blockerType": "None", "type": "Block1"},
    {"$type": "Ostrevan.Game.Common.BoosterTile", "blockerType": "Ice", "type": "Dynamite"}
  ],
  "limitType": "Moves", "limit": 20,
  "goals": [{"$type": "Ostrevan.Game.Common.ReachScoreGoal", "score": 100}],
  "availableColors": ["ColorBlock1"],
  "score1": 10, "score2": 20, "score3": 30,
  "availableBoosters": {"HorizontalBomb": true, "VerticalBomb": true, "Dynamite": true, "ColorBomb": true}
})";

// Changes the first occurrence only and works on its own copy, so kGood stays as it is for the
// next case. A text that is not found fails the test, since the case would otherwise run on an
// unbroken file. It uses EXPECT because gtest's ASSERT macros cannot be used in a function that
// returns a value.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The tile, then `count` more copies of it, for boards built from the small file.
std::string Repeat(const std::string& tile, int count) {
    // The result holds count + 1 tiles, since the first one is not counted. A count of 142 gives
    // 143 block tiles, and with the dynamite that follows them in kGood the board has the 144
    // tiles of 12 x 12.
    std::string out = tile;
    for (int i = 0; i < count; ++i) out += ", " + tile;
    return out;
}

// Runs many small variations of kGood through one file, Levels/5.json in the harness's temporary
// folder. It checks first what is refused and with which message, then what is still allowed at
// the edges, then paths that are no regular file, and last a good file and a missing one.
TEST(LevelFormat, RefusesFilesThatBreakTheRules) {
    TestSupport::Harness h;
    const std::filesystem::path assets = h.tempDir() / "assets";
    // The folders must exist before the first write, because an ofstream does not create them.
    // Without them the write would fail silently, and the load would report a missing file instead
    // of the broken rule.
    std::filesystem::create_directories(assets / "Levels");
    Engine::Paths::SetAssetsFolder(assets.string());
    // These strings must match the tiles in kGood character for character, spaces included,
    // because Replace searches for the exact text. A change to the tiles in kGood has to be made
    // here too.
    const std::string blockTile = R"({"$type": "Ostrevan.Game.Common.BlockTile", "blockerType": "None", "type": "Block1"})";
    const std::string boosterTile = R"({"$type": "Ostrevan.Game.Common.BoosterTile", "blockerType": "Ice", "type": "Dynamite"})";
    // A cell that holds no colour block, used to separate the other two tiles. It leaves out
    // blockerType, which the format allows.
    const std::string emptyTile = R"({"$type": "Ostrevan.Game.Common.BlockTile", "type": "Empty"})";

    struct Case {
        const char* name;
        std::string text;
        const char* fragment;  // the rule or the place, besides the file's name
    };
    // Each fragment pins the place or the rule, so a file refused for some other reason still
    // fails its case. Some worked values: 64 nested arrays inside the outer object make 65 levels;
    // 2000000000 fits an int, but the product of two of them does not; 1 << 20 spaces after kGood
    // pass 1 MiB while the JSON stays valid. For the corner case the tiles are block, gap, gap,
    // dynamite on a 2 x 2 board, so the two usable cells meet only diagonally.
    const Case cases[] = {
        {"malformed JSON", std::string(kGood).substr(0, 60), "Levels/5"},
        {"an unknown enumeration member", Replace(kGood, "\"Block1\"", "\"Block9\""), "/tiles/0/type"},
        {"an unknown $type", Replace(kGood, "Common.BoosterTile", "Common.LaserTile"), "/tiles/1/$type"},
        {"a tile without $type", Replace(kGood, "\"$type\": \"Ostrevan.Game.Common.BlockTile\", ", ""), "/tiles/0"},
        {"a tile of no kind (null)", Replace(kGood, blockTile, "null"), "/tiles/0: a tile must be a BlockTile or a BoosterTile"},
        {"an unknown goal", Replace(kGood, "ReachScoreGoal", "WinGoal"), "/goals/0/$type"},
        {"too few tiles", Replace(kGood, "\"width\": 2", "\"width\": 3"), "/tiles: 2 tiles for a 3 x 1 board"},
        {"too many tiles", Replace(kGood, "\"width\": 2, \"height\": 1", "\"width\": 1, \"height\": 1"),
         "/tiles: 2 tiles for a 1 x 1 board"},
        {"huge board", Replace(kGood, "\"width\": 2, \"height\": 1", "\"width\": 2000000000, \"height\": 2000000000"),
         "/width, /height: the board can be at most 12 cells wide and tall (got 2000000000 x 2000000000)"},
        {"no width", Replace(kGood, "\"width\": 2, ", ""), "at least one column and one row"},
        {"zero height", Replace(kGood, "\"height\": 1", "\"height\": 0"), "at least one column and one row"},
        {"negative width", Replace(kGood, "\"width\": 2", "\"width\": -2"), "at least one column and one row"},
        {"no colours", Replace(kGood, "[\"ColorBlock1\"]", "[]"), "/availableColors"},
        {"a booster key missing", Replace(kGood, "\"Dynamite\": true, ", ""), "missing the key \"Dynamite\""},
        {"availableBoosters missing", Replace(kGood, R"(,
  "availableBoosters": {"HorizontalBomb": true, "VerticalBomb": true, "Dynamite": true, "ColorBomb": true})", ""),
         "/availableBoosters: missing required field"},
        {"tiles missing", Replace(kGood, "\"tiles\"", "\"cells\""), "/tiles: missing required field"},
        {"goals missing", Replace(kGood, "\"goals\"", "\"aims\""), "/goals: missing required field"},
        {"availableColors missing", Replace(kGood, "\"availableColors\"", "\"colours\""),
         "/availableColors: missing required field"},
        {"score3 of 0", Replace(kGood, "\"score3\": 30", "\"score3\": 0"), "/score3: the three-star score must be above 0"},
        {"score3 left out", Replace(kGood, ", \"score3\": 30", ""), "/score3"},
        {"score3 negative", Replace(kGood, "\"score3\": 30", "\"score3\": -30"), "/score3"},
        // Nulls where an entry must be.
        {"a null goal", Replace(kGood, "[{\"$type\": \"Ostrevan.Game.Common.ReachScoreGoal\", \"score\": 100}]", "[null]"),
         "/goals/0: a goal is null"},
        {"a null booster entry", Replace(kGood, "\"Dynamite\": true", "\"Dynamite\": null"),
         "/availableBoosters/Dynamite: expected boolean, got null"},
        {"a null colour", Replace(kGood, "[\"ColorBlock1\"]", "[null]"), "/availableColors/0: expected a ColorBlockType"},
        // Goals that ask for nothing are met before the first move.
        {"a score goal of 0", Replace(kGood, "\"score\": 100", "\"score\": 0"), "/goals/0/score: a goal asks for nothing"},
        {"a block goal of 0", Replace(kGood, "ReachScoreGoal\", \"score\": 100", "CollectBlockGoal\", \"blockType\": \"Block1\", \"amount\": 0"),
         "/goals/0/amount: a goal asks for nothing"},
        {"an ice goal below 0", Replace(kGood, "ReachScoreGoal\", \"score\": 100", "CollectBlockerGoal\", \"blockerType\": \"Ice\", \"amount\": -3"),
         "/goals/0/amount: a goal asks for nothing; it must ask for more than 0 (got -3)"},
        // Limits that end the level before it starts.
        {"a limit of 0", Replace(kGood, "\"limit\": 20", "\"limit\": 0"), "/limit: the limit must be above 0"},
        {"a negative limit", Replace(kGood, "\"limit\": 20", "\"limit\": -5"), "/limit: the limit must be above 0"},
        {"no limit", Replace(kGood, ", \"limit\": 20", ""), "/limit: the limit must be above 0"},
        // Boards the display cannot hold, or where no group can ever form.
        {"13 columns", Replace(Replace(kGood, "\"width\": 2", "\"width\": 13"), blockTile, Repeat(blockTile, 12)),
         "at most 12 cells wide and tall (got 13 x 1)"},
        {"13 rows", Replace(Replace(kGood, "\"width\": 2, \"height\": 1", "\"width\": 1, \"height\": 13"), blockTile, Repeat(blockTile, 12)),
         "at most 12 cells wide and tall (got 1 x 13)"},
        {"one cell", Replace(Replace(kGood, "\"width\": 2", "\"width\": 1"), ",\n    " + boosterTile, ""),
         "/tiles: no two side-by-side cells can hold colour blocks"},
        {"cells kept apart by a gap", Replace(Replace(kGood, "\"width\": 2", "\"width\": 3"), blockTile, blockTile + ", " + emptyTile),
         "/tiles: no two side-by-side cells can hold colour blocks"},
        {"cells that touch only at a corner",
         Replace(Replace(kGood, "\"width\": 2, \"height\": 1", "\"width\": 2, \"height\": 2"), blockTile, blockTile + ", " + emptyTile + ", " + emptyTile),
         "/tiles: no two side-by-side cells can hold colour blocks"},
        // Numbers, nesting and size past what the reader takes.
        {"a limit no number type holds", Replace(kGood, "\"limit\": 20", "\"limit\": 1e400"),
         "/limit: value 1e400 out of range for any number"},
        {"a limit out of the int's range", Replace(kGood, "\"limit\": 20", "\"limit\": 99999999999"),
         "/limit: value 99999999999 out of range for int"},
        {"nesting of 65 levels", Replace(kGood, "\"score1\": 10", "\"note\": " + std::string(64, '[') + std::string(64, ']') + ", \"score1\": 10"),
         "nested deeper than 64 levels"},
        {"a file past 1 MiB", std::string(kGood) + std::string(1 << 20, ' '), "larger than 1 MiB"},
    };
    for (const Case& c : cases) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the load opens the file. Opening it also truncates, so nothing of a longer
        // earlier case is left behind a shorter one.
        std::ofstream(assets / "Levels" / "5.json") << c.text;
        Engine::Result<Level> level = Level::Load(5);
        ASSERT_FALSE(level.ok()) << c.name;
        // Searching backwards from position 0 can only match at the very start, so this means
        // "begins with". A message must name the level file first, and the fragment may then stand
        // anywhere in it.
        EXPECT_EQ(level.error().rfind("Levels/5", 0), 0u) << c.name << ": " << level.error();
        EXPECT_NE(level.error().find(c.fragment), std::string::npos) << c.name << ": " << level.error();
    }

    // What the rules allow at their edges: a board of 12 x 12, two cells beside a gap, stones that
    // make way for colour blocks once popped.
    struct Edge {
        const char* name;
        std::string text;
    };
    // Files that differ from refused ones by a single step. The pair beside a gap holds the same
    // three tiles as the refused case with a gap, but in the order gap, block, dynamite, so the
    // last two touch. This also shows that a special block's cell counts as one that can hold
    // colour blocks later.
    const Edge allowed[] = {
        {"the file as it is", kGood},
        {"12 x 12", Replace(Replace(kGood, "\"width\": 2, \"height\": 1", "\"width\": 12, \"height\": 12"), blockTile,
                            Repeat(blockTile, 142))},
        {"a pair beside a gap", Replace(Replace(kGood, "\"width\": 2", "\"width\": 3"), blockTile, emptyTile + ", " + blockTile)},
        {"stones", Replace(kGood, "\"type\": \"Block1\"", "\"type\": \"Stone\"")},
        {"one goal of 1", Replace(kGood, "\"score\": 100", "\"score\": 1")},
        {"no goal at all", Replace(kGood, "[{\"$type\": \"Ostrevan.Game.Common.ReachScoreGoal\", \"score\": 100}]", "[]")},
    };
    for (const Edge& e : allowed) {
        std::ofstream(assets / "Levels" / "5.json") << e.text;
        Engine::Result<Level> level = Level::Load(5);
        // The text after the check is evaluated only when the check fails, so error() is not
        // called on a level that loaded.
        EXPECT_TRUE(level.ok()) << e.name << ": " << level.error();
    }
    // Puts something other than a regular file at the level's path, one kind per pass, and expects
    // an error that names the kind. The guard is created before the load so that it is alive while
    // the load runs, and it ends with the pass.
    for (TestSupport::SpecialFile kind : TestSupport::kSpecialFiles) {
        ASSERT_TRUE(TestSupport::MakeSpecialFile(assets / "Levels" / "5.json", kind));
        TestSupport::BlockingGuard guard;
        Engine::Result<Level> level = Level::Load(5);
        ASSERT_FALSE(level.ok()) << TestSupport::KindText(kind);
        EXPECT_NE(level.error().find(TestSupport::KindText(kind)), std::string::npos) << level.error();
        // Clears the path for the next kind and for the good file written after the loop.
        // remove_all also deletes a folder with contents, which a plain remove would refuse.
        std::filesystem::remove_all(assets / "Levels" / "5.json");
    }
    // Loads a good file from the path that was refused until now, so the refusals above came from
    // the contents and not from the path or the folder. Level 6 is never written in this test and
    // stands for a missing file.
    std::ofstream(assets / "Levels" / "5.json") << kGood;
    Engine::Result<Level> good = Level::Load(5);
    EXPECT_TRUE(good.ok()) << good.error();
    Engine::Result<Level> missing = Level::Load(6);
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("Levels/6"), std::string::npos) << missing.error();
}

// Shows where the rules are applied: the generic JSON reader accepts an empty colour list, and
// Level::Load refuses the same file. Code that reads a level through LoadJsonFile therefore does
// not get these checks.
TEST(LevelFormat, TheGenericReaderReadsWhatTheRulesRefuse) {
    TestSupport::Harness h;
    const std::filesystem::path assets = h.tempDir() / "assets";
    std::filesystem::create_directories(assets / "Levels");
    Engine::Paths::SetAssetsFolder(assets.string());
    std::ofstream(assets / "Levels" / "8.json") << Replace(kGood, "[\"ColorBlock1\"]", "[]");
    EXPECT_TRUE(Ostrevan::Core::FileUtils::LoadJsonFile<Level>("Levels/8").ok());
    EXPECT_FALSE(Level::Load(8).ok());
}

// A new tally has empty maps; Reset fills them with a zero for each kind. One count is set to 4
// beforehand, so a Reset that only added the missing kinds would fail.
TEST(GameState, ResetEntersEveryKindWithZero) {
    GameState state;
    EXPECT_TRUE(state.collectedBlocks.empty());
    EXPECT_TRUE(state.collectedBlockers.empty());
    state.score = 900;
    state.collectedBlocks[BlockType::Block3] = 4;
    state.Reset();
    EXPECT_EQ(state.score, 0);
    // The sizes are asserted before the loops, because a loop over an empty map checks nothing and
    // would pass. The two blocker entries are None and Ice.
    ASSERT_EQ(state.collectedBlocks.size(), 12u);
    ASSERT_EQ(state.collectedBlockers.size(), 2u);
    for (const auto& [type, count] : state.collectedBlocks) EXPECT_EQ(count, 0) << Engine::EnumName(type);
    for (const auto& [type, count] : state.collectedBlockers) EXPECT_EQ(count, 0) << Engine::EnumName(type);
    // Uses count() because operator[] would insert the missing key and so hide the very gap being
    // looked for.
    EXPECT_TRUE(state.collectedBlocks.count(BlockType::Collectable));
    EXPECT_TRUE(state.collectedBlockers.count(BlockerType::Ice));
}

// Checks goals against one fixed tally: 1500 points, ten Block2 and two ice. A goal is met once
// the tally is at or above its amount, so the cases sit on the amount and one past it.
TEST(Goals, CompleteAtTheirAmount) {
    GameState state;
    state.Reset();
    state.score = 1500;
    state.collectedBlocks[BlockType::Block2] = 10;
    state.collectedBlockers[BlockerType::Ice] = 2;

    auto score = [](int n) {
        auto g = std::make_shared<ReachScoreGoal>();
        g->score = n;
        return g;
    };
    auto block = [](BlockType t, int n) {
        auto g = std::make_shared<CollectBlockGoal>();
        g->blockType = t;
        g->amount = n;
        return g;
    };
    auto blocker = [](BlockerType t, int n) {
        auto g = std::make_shared<CollectBlockerGoal>();
        g->blockerType = t;
        g->amount = n;
        return g;
    };
    struct Case {
        const char* name;
        std::shared_ptr<Goal> goal;
        bool complete;
    };
    // Block2 stands at 10, so an amount of 10 is met and 11 is not. Stones stand at 0, so 1 is not
    // met while 0 and -1 are; a goal itself does not refuse such amounts, that is left to the
    // loading of the level.
    const Case cases[] = {
        {"score reached exactly", score(1500), true},
        {"score one short", score(1501), false},
        {"blocks at the amount", block(BlockType::Block2, 10), true},
        {"blocks one short", block(BlockType::Block2, 11), false},
        {"stones: none collected", block(BlockType::Stone, 1), false},
        {"stones: an amount of 0 is met at once", block(BlockType::Stone, 0), true},
        {"stones: a negative amount too", block(BlockType::Stone, -1), true},
        {"ice at the amount", blocker(BlockerType::Ice, 2), true},
        {"ice one short", blocker(BlockerType::Ice, 3), false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.goal->IsComplete(state), c.complete) << c.name;

    // A tally never reset counts every kind as none collected.
    GameState fresh;
    // The maps are empty here, so the kind has no entry and must count as 0: 0 falls short of 1
    // but reaches 0.
    EXPECT_FALSE(block(BlockType::Block1, 1)->IsComplete(fresh));
    EXPECT_TRUE(block(BlockType::Block1, 0)->IsComplete(fresh));
}

TEST(Goals, AScoreGoalReadsAsText) {
    ReachScoreGoal goal;
    goal.score = 1500;
    EXPECT_EQ(goal.ToString(), "Reach 1500 points");
}

}  // namespace
