// The declarative JSON mapping, on small records shaped like the game's level file and game
// configuration: every member kind, maps merged over code defaults, "$type" elements, and the
// error of each kind of bad input naming the file and the JSON pointer.
#include <gtest/gtest.h>

#include <fstream>

#include "data/TempFolder.h"
#include "platform/data/Json.h"

namespace JsonTest {

enum class BlockType { Block1, Block2, Block3, Block4, Block5, Block6, RandomBlock, Empty, Ball, Stone, Stone2, Collectable };
// The list ties member names to values for both reading and writing, so a new member must be added
// here as well as in the enum. A value left out of the list has no name: it is written as a
// number, which the reader refuses.
JSON_ENUM(BlockType, Block1, Block2, Block3, Block4, Block5, Block6, RandomBlock, Empty, Ball, Stone, Stone2,
          Collectable)
enum class BlockerType { None, Ice };
JSON_ENUM(BlockerType, None, Ice)
enum class BoosterType { HorizontalBomb, VerticalBomb, Dynamite, ColorBomb };
// These names also serve as object keys, because BoosterType is the key of several maps below.
JSON_ENUM(BoosterType, HorizontalBomb, VerticalBomb, Dynamite, ColorBomb)
enum class ColorBlockType { ColorBlock1, ColorBlock2, ColorBlock3 };
JSON_ENUM(ColorBlockType, ColorBlock1, ColorBlock2, ColorBlock3)
enum class LimitType { Moves, Time };
JSON_ENUM(LimitType, Moves, Time)
// Unscoped, negative and sparse, like the catalogue's enumerations.
enum eBundlesPack { NONE = -1, STARTER = 0, NO_ADS = 1, MEGA = 5, SURVIVAL = 11 };
JSON_ENUM(eBundlesPack, NONE, STARTER, NO_ADS, MEGA, SURVIVAL)

struct LevelTile {
    // A virtual function makes the type polymorphic. The dynamic_cast checks in the tests need
    // that, and it lets a tile be destroyed correctly through a base pointer.
    virtual ~LevelTile() = default;
    BlockerType blockerType = BlockerType::None;
};
struct BlockTile : LevelTile {
    // Both tile kinds have a member called "type", but of different enums. "ColorBomb" is valid
    // for one and unknown to the other, so "$type" has to be settled before this field can be
    // read.
    BlockType type = BlockType::Block1;
};
struct BoosterTile : LevelTile {
    BoosterType type = BoosterType::HorizontalBomb;
};
// The two tiles show two ways to the same JSON: BlockTile names its base and lists only its own
// field, while BoosterTile lists the inherited blockerType itself. JSON_TYPES then joins the
// prefix and the type name, giving "Ostrevan.Game.Common.BlockTile", the text that "$type" must
// match exactly.
JSON_RECORD(LevelTile, blockerType)
JSON_RECORD_DERIVED(BlockTile, LevelTile, type)
JSON_RECORD(BoosterTile, blockerType, type)
JSON_TYPES(LevelTile, "Ostrevan.Game.Common.", BlockTile, BoosterTile)

struct Goal {
    virtual ~Goal() = default;
    // Pure virtual, so a Goal cannot be created by itself. The reader needs "$type" to choose one
    // of the registered kinds.
    virtual bool IsComplete(int score) const = 0;
};
struct ReachScoreGoal : Goal {
    int score = 0;
    // Reaching the score exactly is enough: with a score of 1500, 1500 completes the goal and 1499
    // does not.
    bool IsComplete(int s) const override { return s >= score; }
};
struct CollectBlockGoal : Goal {
    BlockType blockType = BlockType::Block1;
    int amount = 0;
    // The score plays no part; the goal is complete once amount is zero or below.
    bool IsComplete(int) const override { return amount <= 0; }
};
JSON_RECORD(ReachScoreGoal, score)
JSON_RECORD(CollectBlockGoal, blockType, amount)
JSON_TYPES(Goal, "Ostrevan.Game.Common.", ReachScoreGoal, CollectBlockGoal)

struct TestLevel {
    int id = 0;
    int width = 0;
    int height = 0;
    // Pointers to the base keep the actual kind of each tile, which a vector of LevelTile values
    // would cut off.
    std::vector<std::shared_ptr<LevelTile>> tiles;
    LimitType limitType = LimitType::Moves;
    int limit = 0;
    std::vector<std::shared_ptr<Goal>> goals;
    std::vector<ColorBlockType> availableColors;
    bool canBoostersSpawn = false;
    std::map<BoosterType, bool> availableBoosters;
};
// A field marked JSON_REQUIRED fails the read when its key is absent, and these lists are also
// refused when null. An unmarked field that is absent keeps the value from its declaration, as
// canBoostersSpawn does in the valid level.
JSON_RECORD(TestLevel, id, width, height, JSON_REQUIRED(tiles), limitType, limit, JSON_REQUIRED(goals),
            JSON_REQUIRED(availableColors), canBoostersSpawn, JSON_REQUIRED(availableBoosters))

struct ResolutionOverride {
    std::string name;
    int width = 0;
    int height = 0;
    float zoomLevel = 0.f;
};
JSON_RECORD(ResolutionOverride, name, width, height, zoomLevel)

struct TestConfiguration {
    int maxLives = 0;
    // These entries are the base that a document merges into, so a document that names one booster
    // leaves the other three at these numbers.
    std::map<BoosterType, int> boosterNeededMatches = {{BoosterType::HorizontalBomb, 5},
                                                       {BoosterType::VerticalBomb, 5},
                                                       {BoosterType::Dynamite, 6},
                                                       {BoosterType::ColorBomb, 7}};
    // Unlike the map above, a list in the document replaces this entry completely.
    std::vector<ResolutionOverride> resolutionOverrides = {{"default", 1, 1, 1.f}};
    // Not empty on purpose: an absent key keeps "unset" while a null reads as an empty text, and
    // only a visible default can show the difference.
    std::string adsGameIdIos = "unset";
    float defaultZoomLevel = 0.f;
};
JSON_RECORD(TestConfiguration, maxLives, boosterNeededMatches, resolutionOverrides, adsGameIdIos, defaultZoomLevel)

// One member of every supported kind.
struct AllKinds {
    bool flag = false;
    int count = 0;
    // Needs the full integer range, as a detour through a double would lose the lowest bits of
    // large values.
    int64_t big = 0;
    uint16_t small = 0;
    float ratio = 0.f;
    double precise = 0.0;
    std::string text;
    eBundlesPack pack = NONE;
    BlockType block = BlockType::Block1;
    std::vector<int> numbers;
    // std::vector<bool> packs its elements into bits and hands out proxies instead of bool
    // references, so it cannot be filled in quite the same way as the other lists.
    std::vector<bool> switches;
    std::vector<BlockType> blocks;
    std::vector<std::vector<int>> grid;
    ResolutionOverride nested;
    std::vector<ResolutionOverride> nestedList;
    std::map<BoosterType, int> byBooster;
    std::map<std::string, ResolutionOverride> byName;
    std::vector<std::shared_ptr<LevelTile>> tiles;
    std::shared_ptr<Goal> goal;
    // Stays null in the full record, so that a missing object is carried through writing and
    // reading too.
    std::shared_ptr<Goal> noGoal;
    // Points to a record that is not registered with JSON_TYPES, in contrast to the Goal pointers
    // above.
    std::shared_ptr<ResolutionOverride> plainPointer;
    int renamed_ = 0;
};
// The order here is the order in which Write puts the fields. JSON_KEY gives renamed_ the key
// "renamed" in the JSON, so the member name can differ from the file's.
JSON_RECORD(AllKinds, flag, count, big, small, ratio, precise, text, pack, block, numbers, switches, blocks, grid,
            nested, nestedList, byBooster, byName, tiles, goal, noGoal, plainPointer, JSON_KEY("renamed", renamed_))

}  // namespace JsonTest

namespace {

using namespace JsonTest;
using Engine::Json::Parse;
using nlohmann::json;

// Builds a new value on each call, so a case may damage its copy without affecting the others. The
// limit of 60 and the single "amount" key are relied on by the number tests, which search for them
// in the dumped text.
json ValidLevel() {
    return json::parse(R"({
        "id": 3, "width": 3, "height": 2,
        "tiles": [
            {"$type": "Ostrevan.Game.Common.BlockTile", "blockerType": "None", "type": "Block1"},
            {"$type": "Ostrevan.Game.Common.BlockTile", "blockerType": "Ice", "type": "RandomBlock"},
            {"$type": "Ostrevan.Game.Common.BoosterTile", "blockerType": "None", "type": "ColorBomb"},
            {"$type": "Ostrevan.Game.Common.BlockTile", "blockerType": "None", "type": "Stone"},
            {"$type": "Ostrevan.Game.Common.BlockTile", "blockerType": "None", "type": "Block2"},
            {"$type": "Ostrevan.Game.Common.BlockTile", "blockerType": "None", "type": "Collectable"}
        ],
        "limitType": "Time", "limit": 60,
        "goals": [
            {"$type": "Ostrevan.Game.Common.ReachScoreGoal", "score": 1500},
            {"$type": "Ostrevan.Game.Common.CollectBlockGoal", "blockType": "Collectable", "amount": 2}
        ],
        "availableColors": ["ColorBlock1", "ColorBlock3"],
        "availableBoosters": {"HorizontalBomb": true, "VerticalBomb": false, "Dynamite": true, "ColorBomb": false},
        "authorNote": "unknown keys are ignored"
    })");
}

TEST(JsonMapping, ReadsALevelWithAbstractTilesAndGoals) {
    // The second argument is only the name that error messages start with; the content comes from
    // the text.
    Engine::Result<TestLevel> level = Parse<TestLevel>(ValidLevel().dump(), "Levels/3");
    ASSERT_TRUE(level.ok()) << level.error();
    EXPECT_EQ(level->id, 3);
    EXPECT_EQ(level->limitType, LimitType::Time);
    ASSERT_EQ(level->tiles.size(), 6u);
    // dynamic_cast gives null when the reader built the wrong kind, so the ASSERT after it guards
    // the accesses that follow.
    auto* second = dynamic_cast<BlockTile*>(level->tiles[1].get());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->type, BlockType::RandomBlock);
    EXPECT_EQ(second->blockerType, BlockerType::Ice);
    auto* third = dynamic_cast<BoosterTile*>(level->tiles[2].get());
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->type, BoosterType::ColorBomb);
    ASSERT_EQ(level->goals.size(), 2u);
    EXPECT_TRUE(level->goals[0]->IsComplete(1500));
    EXPECT_FALSE(level->goals[0]->IsComplete(1499));
    auto* collect = dynamic_cast<CollectBlockGoal*>(level->goals[1].get());
    ASSERT_NE(collect, nullptr);
    EXPECT_EQ(collect->blockType, BlockType::Collectable);
    EXPECT_EQ(collect->amount, 2);
    EXPECT_EQ(level->availableColors, (std::vector{ColorBlockType::ColorBlock1, ColorBlockType::ColorBlock3}));
    // The size is checked before the lookup because operator[] on a map adds a missing key with
    // the value false. All four keys count, including the two that are false.
    EXPECT_EQ(level->availableBoosters.size(), 4u);
    EXPECT_TRUE(level->availableBoosters[BoosterType::Dynamite]);
    EXPECT_FALSE(level->canBoostersSpawn);  // absent: keeps the default
}

TEST(JsonMapping, ReportsEachKindOfBadInputWithFileAndPointer) {
    struct Case {
        const char* name;
        std::string text;
        std::string expected;  // the whole message, or a prefix when prefixOnly
        bool prefixOnly = false;
    };
    // Takes a change, applies it to a fresh valid level and returns the text. Each such case
    // therefore has exactly one thing wrong, and the error can only come from that.
    auto with = [](auto change) {
        json j = ValidLevel();
        change(j);
        return j.dump();
    };
    const Case cases[] = {
        {"malformed text", "{\"id\": 3,\n  \"width\": }", "Levels/3: malformed JSON: parse error at line 2, column 12",
         true},
        {"empty text", "", "Levels/3: malformed JSON: ", true},
        {"wrong type of a number", with([](json& j) { j["id"] = "three"; }), "Levels/3: /id: expected integer, got string"},
        {"fraction into an int", with([](json& j) { j["width"] = 1.5; }), "Levels/3: /width: expected integer, got 1.5"},
        {"int out of range", with([](json& j) { j["limit"] = 3000000000LL; }),
         "Levels/3: /limit: value 3000000000 out of range for int"},
        {"wrong type of a bool", with([](json& j) { j["canBoostersSpawn"] = 1; }),
         "Levels/3: /canBoostersSpawn: expected boolean, got 1"},
        {"list given an object", with([](json& j) { j["availableColors"] = json::object(); }),
         "Levels/3: /availableColors: expected array, got object"},
        {"unknown enum member", with([](json& j) { j["tiles"][4]["type"] = "Block9"; }),
         "Levels/3: /tiles/4/type: unknown BlockType member \"Block9\""},
        {"enum given a number", with([](json& j) { j["limitType"] = 1; }),
         "Levels/3: /limitType: expected a LimitType member name, got 1"},
        {"enum member in a list", with([](json& j) { j["availableColors"][1] = "ColorBlock7"; }),
         "Levels/3: /availableColors/1: unknown ColorBlockType member \"ColorBlock7\""},
        {"unknown map key", with([](json& j) { j["availableBoosters"]["Rocket"] = true; }),
         "Levels/3: /availableBoosters/Rocket: unknown BoosterType member \"Rocket\""},
        {"wrong map value", with([](json& j) { j["availableBoosters"]["Dynamite"] = 2; }),
         "Levels/3: /availableBoosters/Dynamite: expected boolean, got 2"},
        {"unknown $type", with([](json& j) { j["tiles"][1]["$type"] = "Ostrevan.Game.Common.IceTile"; }),
         "Levels/3: /tiles/1/$type: unknown LevelTile type \"Ostrevan.Game.Common.IceTile\""},
        {"$type of the wrong base", with([](json& j) { j["goals"][0]["$type"] = "Ostrevan.Game.Common.BlockTile"; }),
         "Levels/3: /goals/0/$type: unknown Goal type \"Ostrevan.Game.Common.BlockTile\""},
        {"$type not a string", with([](json& j) { j["tiles"][0]["$type"] = 7; }),
         "Levels/3: /tiles/0/$type: expected string, got 7"},
        {"missing $type", with([](json& j) { j["goals"][0].erase("$type"); }),
         "Levels/3: /goals/0: missing \"$type\" naming the kind of Goal"},
        {"abstract element not an object", with([](json& j) { j["tiles"][2] = "Block1"; }),
         "Levels/3: /tiles/2: expected object, got string"},
        {"error inside a typed element", with([](json& j) { j["goals"][1]["amount"] = "two"; }),
         "Levels/3: /goals/1/amount: expected integer, got string"},
        {"missing required list", with([](json& j) { j.erase("availableColors"); }),
         "Levels/3: /availableColors: missing required field"},
        {"required list given null", with([](json& j) { j["tiles"] = nullptr; }),
         "Levels/3: /tiles: expected array, got null"},
        {"root not an object", "[1, 2]", "Levels/3: expected object, got array"},
    };
    for (const Case& c : cases) {
        Engine::Result<TestLevel> level = Parse<TestLevel>(c.text, "Levels/3");
        ASSERT_FALSE(level.ok()) << c.name;
        // The end of a syntax error is the parser library's own wording, so only the beginning is
        // compared. Searching backwards from position 0 can match nowhere but at the start, which
        // makes rfind a prefix test.
        if (c.prefixOnly)
            EXPECT_EQ(level.error().rfind(c.expected, 0), 0u) << c.name << ": " << level.error();
        else
            EXPECT_EQ(level.error(), c.expected) << c.name;
    }
}

// Packaged data and records have no default to fall back on: a number no type can hold, or a
// value out of its member's range, fails the read at its pointer; nesting beyond the limit fails
// the file. Text is spliced into the valid level at "limit" unless the case gives its own.
TEST(JsonMapping, NumbersAndNestingBeyondWhatTheReadersHoldAreErrors) {
    // The cases below edit text because a json value could not carry a number like 1e400.
    const std::string level = ValidLevel().dump();
    // Finds "limit":60 in the compact dump, which has no space after the colon. The quotes in the
    // key keep "limitType" from matching. The value is pasted in unchecked, so a case can add
    // further keys after it.
    auto limitOf = [&](const std::string& value) {
        std::string text = level;
        const std::string key = "\"limit\":60";
        text.replace(text.find(key), key.size(), "\"limit\":" + value);
        return text;
    };
    // 63 opening brackets around an empty pair make exactly 64 levels, the deepest text that is
    // still accepted.
    const std::string deep64 = std::string(63, '[') + "[]" + std::string(63, ']');
    struct Case {
        const char* name;
        std::string text;
        // The message has to match in full.
        std::string expected;  // the message; empty when the text reads
    };
    // The cases separate three limits. 1e400 fits no type and is caught for the document as a
    // whole, which is why several can be counted in one message. 1e300 fits a double, so it fails
    // only at the int member. 1e-400 is merely too small and becomes 0, which is accepted. The
    // array with 64 levels passes the nesting check and fails later, because a level must be an
    // object; one more bracket changes the message to the nesting error.
    const Case cases[] = {
        {"a number beyond any type", limitOf("1e400"), "Levels/3: /limit: value 1e400 out of range for any number"},
        {"a negative one", limitOf("-1e400"), "Levels/3: /limit: value -1e400 out of range for any number"},
        {"four hundred digits, shortened in the message", limitOf(std::string(400, '9')),
         "Levels/3: /limit: value 999999999999999999999999... out of range for any number"},
        {"beyond any type inside a list and a typed element",
         [&] {
             // Sets amount to 0 first so that the text to replace is known: "amount":0 is 10
             // characters long, the count passed to replace. The lambda is called on the spot and
             // yields the finished text.
             json j = ValidLevel();
             j["goals"][1]["amount"] = 0;
             std::string t = j.dump();
             t.replace(t.find("\"amount\":0"), 10, "\"amount\":2e999");
             return t;
         }(),
         "Levels/3: /goals/1/amount: value 2e999 out of range for any number"},
        {"several: the first is named and the rest counted",
         limitOf("1e400, \"penalty\": 1e401, \"score1\": 1e402"),
         "Levels/3: /limit: value 1e400 out of range for any number (and 2 more)"},
        {"a double but not an int", limitOf("1e300"), "Levels/3: /limit: value 1e+300 out of range for int"},
        {"a number too small to hold reads as 0", limitOf("1e-400"), ""},
        {"nesting of 64 levels reads", deep64, "Levels/3: expected object, got array"},
        {"nesting of 65 is refused", "[" + deep64 + "]", "Levels/3: nested deeper than 64 levels (line 1)"},
        {"a hundred thousand levels are refused without recursion",
         std::string(100000, '[') + std::string(100000, ']'), "Levels/3: nested deeper than 64 levels (line 1)"},
        {"brackets inside texts are not nesting", limitOf("60, \"authorNote\": \"" + std::string(200, '[') + "\\\"{\""),
         ""},
    };
    for (const Case& c : cases) {
        Engine::Result<TestLevel> read = Parse<TestLevel>(c.text, "Levels/3");
        // An empty expectation means the text must read without an error, so there is no message
        // to compare.
        if (c.expected.empty()) {
            EXPECT_TRUE(read.ok()) << c.name << ": " << read.error();
            continue;
        }
        ASSERT_FALSE(read.ok()) << c.name;
        EXPECT_EQ(read.error(), c.expected) << c.name;
    }
}

// Readers with defaults of their own read the document and decide: a number out of range reads
// as null, and its pointer is listed; positions in parse errors are those of the text as written.
TEST(JsonMapping, TheDocumentListsNumbersOutOfRangeByPointer) {
    // The text holds three lookalikes that must not be listed: 3.5 is ordinary, 1e-999 is too
    // small and not too large, and "1e999" is a string.
    Engine::Result<Engine::Json::Document> doc = Engine::Json::ParseDocument(
        R"({"a/b": {"x~": [1, 2, 1E+999]}, "fine": 3.5, "small": 1e-999, "text": "1e999"})", "values");
    ASSERT_TRUE(doc.ok()) << doc.error();
    ASSERT_EQ(doc->outOfRange.size(), 1u);
    // In a JSON pointer "/" inside a key is written ~1 and "~" is written ~0, so the keys "a/b"
    // and "x~" become a~1b and x~0. The final 2 is the position in the list.
    EXPECT_EQ(doc->outOfRange[0].pointer, "/a~1b/x~0/2");
    // The number is kept as the document spells it, with its capital E and plus sign.
    EXPECT_EQ(doc->outOfRange[0].text, "1E+999");
    // The null holds the place of the number, so the list keeps its length and the other elements
    // keep their positions.
    EXPECT_TRUE(doc->value["a/b"]["x~"][2].is_null());
    EXPECT_EQ(doc->value["fine"], 3.5);
    EXPECT_EQ(doc->value["text"], "1e999");
    // True for a container as well as for the number itself, so a reader can ask whether anything
    // below a pointer was out of range. The match goes by whole segments: "/a~1" is the beginning
    // of the text "/a~1b" but names a different key, so it gives false.
    EXPECT_TRUE(doc->OutOfRangeAt("/a~1b"));
    EXPECT_TRUE(doc->OutOfRangeAt("/a~1b/x~0/2"));
    EXPECT_FALSE(doc->OutOfRangeAt("/a~1"));
    EXPECT_FALSE(doc->OutOfRangeAt("/fine"));

    // The closing brace after the 3 is the error. On the second line it follows a space, the 3 and
    // another space, which puts it at column 4, even though an out of range number comes before
    // it.
    Engine::Result<Engine::Json::Document> broken = Engine::Json::ParseDocument("[1e999, 2,\n 3 }", "values");
    ASSERT_FALSE(broken.ok());
    EXPECT_NE(broken.error().find("line 2, column 4"), std::string::npos) << broken.error();
    // LineOnly keeps the document's content out of the message. The full comparison below shows
    // that neither the value beside the error nor a column appears.
    Engine::Result<Engine::Json::Document> quiet =
        Engine::Json::ParseDocument("{\"key\": \"s3cr3t\" x}", "values", Engine::Json::ErrorText::LineOnly);
    ASSERT_FALSE(quiet.ok());
    EXPECT_EQ(quiet.error(), "values: malformed JSON (near line 1)");
}

// A map can be the root of a document without any record around it. The key a/b~c shows both
// escapes in one segment, a~1b~0c.
TEST(JsonMapping, KeyWithSlashIsEscapedInThePointer) {
    Engine::Result<std::map<std::string, int>> r =
        Parse<std::map<std::string, int>>(R"({"a/b~c": "x"})", "table");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "table: /a~1b~0c: expected integer, got string");
}

TEST(JsonMapping, MapsMergeOverCodeDefaultsAndListsReplaceThem) {
    struct Case {
        const char* name;
        const char* text;
        std::map<BoosterType, int> matches;
    };
    const Case cases[] = {
        {"absent map keeps every default", "{}",
         {{BoosterType::HorizontalBomb, 5}, {BoosterType::VerticalBomb, 5}, {BoosterType::Dynamite, 6}, {BoosterType::ColorBomb, 7}}},
        {"one key replaces one entry", R"({"boosterNeededMatches": {"ColorBomb": 9}})",
         {{BoosterType::HorizontalBomb, 5}, {BoosterType::VerticalBomb, 5}, {BoosterType::Dynamite, 6}, {BoosterType::ColorBomb, 9}}},
        {"empty object keeps every default", R"({"boosterNeededMatches": {}})",
         {{BoosterType::HorizontalBomb, 5}, {BoosterType::VerticalBomb, 5}, {BoosterType::Dynamite, 6}, {BoosterType::ColorBomb, 7}}},
        {"every key given", R"({"boosterNeededMatches": {"HorizontalBomb": 1, "VerticalBomb": 2, "Dynamite": 3, "ColorBomb": 4}})",
         {{BoosterType::HorizontalBomb, 1}, {BoosterType::VerticalBomb, 2}, {BoosterType::Dynamite, 3}, {BoosterType::ColorBomb, 4}}},
    };
    for (const Case& c : cases) {
        Engine::Result<TestConfiguration> config = Parse<TestConfiguration>(c.text, "game_configuration");
        ASSERT_TRUE(config.ok()) << c.name << ": " << config.error();
        // Compares whole maps, so an entry that was lost or added fails the case just like a wrong
        // number. In the second case only ColorBomb changes, from 7 to 9.
        EXPECT_EQ(config->boosterNeededMatches, c.matches) << c.name;
    }

    Engine::Result<TestConfiguration> config = Parse<TestConfiguration>(
        R"({"resolutionOverrides": [{"name": "tablet", "width": 1536, "height": 2048, "zoomLevel": 0.8}],
            "adsGameIdIos": null})",
        "game_configuration");
    ASSERT_TRUE(config.ok()) << config.error();
    ASSERT_EQ(config->resolutionOverrides.size(), 1u);  // replaced, not appended to the default
    EXPECT_EQ(config->resolutionOverrides[0].name, "tablet");
    EXPECT_FLOAT_EQ(config->resolutionOverrides[0].zoomLevel, 0.8f);
    EXPECT_EQ(config->adsGameIdIos, "");  // null reads as empty
}

TEST(JsonMapping, ReadIntoMergesAndLeavesTheTargetAloneOnError) {
    TestConfiguration config;
    // These values differ from the declared defaults of 0, so the checks can tell whether ReadInto
    // starts from the object it is given or from a new one.
    config.maxLives = 5;
    config.defaultZoomLevel = 2.f;
    ASSERT_TRUE(Engine::Json::ReadInto(config, json::parse(R"({"defaultZoomLevel": 1.25})"), "settings").ok());
    EXPECT_EQ(config.maxLives, 5);
    EXPECT_FLOAT_EQ(config.defaultZoomLevel, 1.25f);

    // Two parts of this input are valid, maxLives 9 and ColorBomb 1, and only "Nuke" is wrong. The
    // target must still hold 5 and 7 afterwards: a read that fails applies none of its values, not
    // even those that were read before the error.
    Engine::Result<void> bad = Engine::Json::ReadInto(
        config, json::parse(R"({"maxLives": 9, "boosterNeededMatches": {"ColorBomb": 1, "Nuke": 2}})"), "settings");
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error(), "settings: /boosterNeededMatches/Nuke: unknown BoosterType member \"Nuke\"");
    EXPECT_EQ(config.maxLives, 5);
    EXPECT_EQ(config.boosterNeededMatches[BoosterType::ColorBomb], 7);
}

// Fills the members with values that are easy to lose on the way through text. noGoal is left
// null, and ExpectSame relies on several of the numbers and sizes set here, so the two must change
// together.
AllKinds FullRecord() {
    AllKinds a;
    a.flag = true;
    a.count = -42;
    // This is 2 to the power of 53 plus 1. A double would round it to ...992, so the check fails
    // if the value ever passes through one.
    a.big = 9'007'199'254'740'993LL;  // beyond a double's integers
    // The largest value the type can hold, so the upper end of the range is accepted.
    a.small = 65535;
    a.ratio = 0.1f;
    // One third has no exact decimal form, so the written text needs enough digits to give back
    // the very same double.
    a.precise = 1.0 / 3.0;
    // Contains quotes and a line break, which JSON must escape, and a letter outside ASCII.
    a.text = "Player_\"12345\"\n\u00e9";
    a.pack = NONE;
    a.block = BlockType::Collectable;
    a.numbers = {1, -2, 3};
    a.switches = {true, false, true};
    a.blocks = {BlockType::Stone2, BlockType::Ball};
    // The empty list in the middle must stay in its place and not be skipped.
    a.grid = {{1, 2}, {}, {3}};
    a.nested = {"phone", 1080, 1920, 1.5f};
    a.nestedList = {{"a", 1, 2, 0.25f}, {"b", 3, 4, 0.5f}};
    a.byBooster = {{BoosterType::Dynamite, 6}, {BoosterType::ColorBomb, -1}};
    a.byName = {{"tablet", {"t", 1536, 2048, 0.75f}}};
    auto block = std::make_shared<BlockTile>();
    block->type = BlockType::Block5;
    block->blockerType = BlockerType::Ice;
    auto booster = std::make_shared<BoosterTile>();
    booster->type = BoosterType::VerticalBomb;
    // The null at the end is an element of its own, so three tiles are expected back, not two.
    a.tiles = {block, booster, nullptr};
    auto goal = std::make_shared<CollectBlockGoal>();
    goal->blockType = BlockType::Block3;
    goal->amount = 12;
    a.goal = goal;
    a.plainPointer = std::make_shared<ResolutionOverride>(ResolutionOverride{"p", 7, 8, 9.f});
    a.renamed_ = 77;
    return a;
}

// The first argument is the original and the second the result of reading. Some checks use fixed
// numbers from FullRecord, so the function suits that record only.
void ExpectSame(const AllKinds& a, const AllKinds& b) {
    EXPECT_EQ(b.flag, a.flag);
    EXPECT_EQ(b.count, a.count);
    EXPECT_EQ(b.big, a.big);
    EXPECT_EQ(b.small, a.small);
    // Exact comparison for both the float and the double, with no tolerance: writing and reading
    // must not change a single bit.
    EXPECT_EQ(b.ratio, a.ratio);
    EXPECT_EQ(b.precise, a.precise);
    EXPECT_EQ(b.text, a.text);
    EXPECT_EQ(b.pack, a.pack);
    EXPECT_EQ(b.block, a.block);
    EXPECT_EQ(b.numbers, a.numbers);
    EXPECT_EQ(b.switches, a.switches);
    EXPECT_EQ(b.blocks, a.blocks);
    EXPECT_EQ(b.grid, a.grid);
    EXPECT_EQ(b.nested.name, a.nested.name);
    EXPECT_EQ(b.nested.zoomLevel, a.nested.zoomLevel);
    // The size must hold before an element is accessed. A failed ASSERT returns from this helper
    // only, and the calling test goes on.
    ASSERT_EQ(b.nestedList.size(), a.nestedList.size());
    EXPECT_EQ(b.nestedList[1].height, a.nestedList[1].height);
    EXPECT_EQ(b.byBooster, a.byBooster);
    // Checked first because at() throws on a missing key, which would hide the reason for the
    // failure.
    ASSERT_EQ(b.byName.count("tablet"), 1u);
    EXPECT_EQ(b.byName.at("tablet").width, 1536);
    ASSERT_EQ(b.tiles.size(), 3u);
    auto* block = dynamic_cast<BlockTile*>(b.tiles[0].get());
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->type, BlockType::Block5);
    EXPECT_EQ(block->blockerType, BlockerType::Ice);
    auto* booster = dynamic_cast<BoosterTile*>(b.tiles[1].get());
    ASSERT_NE(booster, nullptr);
    EXPECT_EQ(booster->type, BoosterType::VerticalBomb);
    // The position counts as much as the null: it must still be the third element.
    EXPECT_EQ(b.tiles[2], nullptr);
    auto* goal = dynamic_cast<CollectBlockGoal*>(b.goal.get());
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->amount, 12);
    EXPECT_EQ(b.noGoal, nullptr);
    ASSERT_NE(b.plainPointer, nullptr);
    EXPECT_EQ(b.plainPointer->height, 8);
    EXPECT_EQ(b.renamed_, a.renamed_);
}

TEST(JsonMapping, WriteThenReadGivesBackEveryKind) {
    const AllKinds original = FullRecord();
    // The text must read back the same whichever indent it was written with. On failure it is
    // printed, since the cause is likely to be visible there.
    for (int indent : {-1, 2}) {
        std::string text = Engine::Json::Write(original, indent);
        Engine::Result<AllKinds> back = Parse<AllKinds>(text, "roundtrip");
        ASSERT_TRUE(back.ok()) << back.error() << "\n" << text;
        ExpectSame(original, *back);
    }
    // Through the json value as well.
    Engine::Result<AllKinds> viaJson = Parse<AllKinds>(Engine::Json::ToJson(original).dump(), "roundtrip");
    ASSERT_TRUE(viaJson.ok()) << viaJson.error();
    ExpectSame(original, *viaJson);
}

TEST(JsonMapping, WritesNamesTypeFirstAndFieldsInDeclarationOrder) {
    const AllKinds a = FullRecord();
    // The json object sorts its keys, so this value serves to check names and values only. The
    // order of fields has to be checked on the text from Write.
    json j = Engine::Json::ToJson(a);
    EXPECT_EQ(j["pack"], "NONE");
    EXPECT_EQ(j["byBooster"]["Dynamite"], 6);
    EXPECT_EQ(j["renamed"], 77);
    EXPECT_EQ(j["ratio"].dump(), "0.1");  // the float's shortest text, not 0.10000000149011612
    EXPECT_TRUE(j["noGoal"].is_null());

    std::string text = Engine::Json::Write(a);
    // Shows the order inside a typed element: "$type" first, then the field of the base, then the
    // tile's own.
    EXPECT_NE(text.find(R"({"$type":"Ostrevan.Game.Common.BlockTile","blockerType":"Ice","type":"Block5"})"),
              std::string::npos)
        << text;
    // Sorted keys would put "big" first, so a text that starts with flag and count proves that the
    // order of the declaration is kept.
    EXPECT_EQ(text.rfind(R"({"flag":true,"count":-42,)", 0), 0u) << text;
}

TEST(JsonMapping, EnumNamesBothWays) {
    EXPECT_EQ(Engine::EnumName(SURVIVAL), "SURVIVAL");
    EXPECT_EQ(Engine::EnumName(NONE), "NONE");
    // 4 lies between NO_ADS and MEGA but belongs to no member. The answer is an empty name, not
    // that of a neighbour.
    EXPECT_EQ(Engine::EnumName(static_cast<eBundlesPack>(4)), "");
    EXPECT_EQ(Engine::EnumFromName<eBundlesPack>("MEGA"), MEGA);
    // Names must match in case as well; otherwise nothing is returned.
    EXPECT_EQ(Engine::EnumFromName<eBundlesPack>("mega"), std::nullopt);
    EXPECT_EQ(Engine::EnumFromName<BlockType>("Stone2"), BlockType::Stone2);
    // A value with no member is written as its number (and refused when read back).
    EXPECT_EQ(Engine::Json::ToJson(static_cast<eBundlesPack>(4)), json(4));
}

TEST(JsonMapping, LoadResourceReadsThroughTheAssetsFolder) {
    TestData::TempFolder assets;
    std::filesystem::create_directories(assets / "Levels");
    std::ofstream(assets / "Levels/3.json") << ValidLevel().dump();
    // The required lists are all present, most of them empty, so "Red" is the only thing left to
    // complain about.
    std::ofstream(assets / "Levels/4.json") << R"({"tiles": [], "goals": [], "availableColors": ["Red"], "availableBoosters": {}})";
    const std::string previous = Engine::Resources::Root();
    Engine::Resources::SetRoot(assets.Path());

    // The resource is named without its extension, and the same name starts the messages below:
    // "Levels/4", not "Levels/4.json".
    Engine::Result<TestLevel> three = Engine::Json::LoadResource<TestLevel>("Levels/3");
    ASSERT_TRUE(three.ok()) << three.error();
    EXPECT_EQ(three->tiles.size(), 6u);

    Engine::Result<TestLevel> four = Engine::Json::LoadResource<TestLevel>("Levels/4");
    ASSERT_FALSE(four.ok());
    EXPECT_EQ(four.error(), "Levels/4: /availableColors/0: unknown ColorBlockType member \"Red\"");

    Engine::Result<TestLevel> missing = Engine::Json::LoadResource<TestLevel>("Levels/5");
    ASSERT_FALSE(missing.ok());
    // A file that is not found gives an error in the same way as a bad one, so a caller has one
    // place to handle both.
    EXPECT_NE(missing.error().find("\"Levels/5\" not found"), std::string::npos) << missing.error();
    Engine::Resources::SetRoot(previous);
}

}  // namespace
