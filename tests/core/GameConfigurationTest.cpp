// The game configuration: code defaults and how the file merges over them, the score and zoom
// rules, what the game refuses to start with, and the shipped file with its shop catalogue.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>

#include "game/core/GameConfiguration.h"
#include "game/puzzle/Booster.h"
#include "game/puzzle/TileEntity.h"
#include "platform/data/Paths.h"
#include "platform/render/Screen.h"
#include "support/Harness.h"

namespace {

using namespace Ostrevan::Game::Common;

// Reads the text through the JSON layer alone, without the start-up rules of
// GameConfiguration::Parse, so tests can use partial texts such as "{}". On bad text it records a
// failure and returns a default configuration, which lets the calling test run on.
GameConfiguration ParseOrFail(const std::string& text) {
    auto parsed = Engine::Json::Parse<GameConfiguration>(text, "game_configuration");
    EXPECT_TRUE(parsed.ok()) << parsed.error();
    return parsed.ok() ? *parsed : GameConfiguration{};
}

TEST(GameConfiguration, BoosterMapsMergeOverTheCodeDefaults) {
    struct Case {
        const char* name;
        const char* json;
        std::map<BoosterType, int> matches;
        std::map<BoosterType, int> cost;
    };
    // The second case names one booster in each of two maps: ColorBomb goes to 9 matches and
    // Dynamite to a cost of 250, while the other entries keep their defaults. A map in the file
    // therefore changes single entries and does not replace the whole map.
    const Case cases[] = {
        {"no maps", "{}",
         {{BoosterType::HorizontalBomb, 5}, {BoosterType::VerticalBomb, 5}, {BoosterType::Dynamite, 6}, {BoosterType::ColorBomb, 7}},
         {{BoosterType::HorizontalBomb, 100}, {BoosterType::VerticalBomb, 100}, {BoosterType::Dynamite, 100}, {BoosterType::ColorBomb, 100}}},
        {"only ColorBomb", R"({"boosterNeededMatches": {"ColorBomb": 9}, "ingameBoosterCost": {"Dynamite": 250}})",
         {{BoosterType::HorizontalBomb, 5}, {BoosterType::VerticalBomb, 5}, {BoosterType::Dynamite, 6}, {BoosterType::ColorBomb, 9}},
         {{BoosterType::HorizontalBomb, 100}, {BoosterType::VerticalBomb, 100}, {BoosterType::Dynamite, 250}, {BoosterType::ColorBomb, 100}}},
        {"all four", R"({"boosterNeededMatches": {"HorizontalBomb": 4, "VerticalBomb": 4, "Dynamite": 8, "ColorBomb": 10}})",
         {{BoosterType::HorizontalBomb, 4}, {BoosterType::VerticalBomb, 4}, {BoosterType::Dynamite, 8}, {BoosterType::ColorBomb, 10}},
         {{BoosterType::HorizontalBomb, 100}, {BoosterType::VerticalBomb, 100}, {BoosterType::Dynamite, 100}, {BoosterType::ColorBomb, 100}}},
    };
    for (const Case& c : cases) {
        GameConfiguration config = ParseOrFail(c.json);
        // Whole maps are compared, so a missing or an extra entry fails as well as a wrong number.
        EXPECT_EQ(config.boosterNeededMatches, c.matches) << c.name;
        EXPECT_EQ(config.ingameBoosterCost, c.cost) << c.name;
        // No case mentions the amounts, so the four default entries must be there each time.
        EXPECT_EQ(config.ingameBoosterAmount.size(), 4u) << c.name;
        EXPECT_EQ(config.ingameBoosterAmount.at(BoosterType::ColorBomb), 1) << c.name;
    }
}

TEST(GameConfiguration, FieldsWithoutCodeDefaultsStayZeroOrEmpty) {
    GameConfiguration config = ParseOrFail("{}");
    // Zero lives and zero regeneration time are values the game refuses to start with, so a real
    // file has to give both.
    EXPECT_EQ(config.maxLives, 0);
    EXPECT_EQ(config.timeToNextLife, 0);
    EXPECT_EQ(config.defaultZoomLevel, 0.0f);
    EXPECT_TRUE(config.tileScoreOverrides.empty());
    EXPECT_TRUE(config.resolutionOverrides.empty());
    EXPECT_TRUE(config.iapItems.empty());
    EXPECT_TRUE(config.adsGameIdAndroid.empty());
}

// A small fixture of pieces to score.
class ScoreTest : public ::testing::Test {
protected:
    // Makes a piece of the given class on an object of its own, in the harness's world. Its type
    // is left for the test to set, since the scores are looked up by it.
    template <class T>
    T* Piece() {
        return Engine::Object::Create("piece")->AddComponent<T>();
    }
    TestSupport::Harness h;
};

TEST_F(ScoreTest, FirstMatchingOverrideOfTheRightKindWins) {
    // The $type of an entry decides which kind of piece it applies to. Stone and Ice are listed
    // twice with different scores, so that a lookup taking the last match would show.
    GameConfiguration config = ParseOrFail(R"({
      "defaultTileScore": 10,
      "tileScoreOverrides": [
        {"$type": "Ostrevan.Game.Common.BlockScore", "type": "Stone", "score": 40},
        {"$type": "Ostrevan.Game.Common.BlockScore", "type": "Stone", "score": 99},
        {"$type": "Ostrevan.Game.Common.BoosterScore", "type": "Dynamite", "score": 75},
        {"$type": "Ostrevan.Game.Common.BlockerScore", "type": "Ice", "score": 20},
        {"$type": "Ostrevan.Game.Common.BlockerScore", "type": "Ice", "score": 21}
      ]})");
    auto* stone = Piece<Block>();
    stone->type = BlockType::Stone;
    auto* red = Piece<Block>();
    red->type = BlockType::Block1;
    auto* dynamite = Piece<Dynamite>();
    dynamite->type = BoosterType::Dynamite;
    auto* bomb = Piece<Bomb>();
    bomb->type = BoosterType::HorizontalBomb;
    auto* ice = Piece<Blocker>();
    ice->type = BlockerType::Ice;

    struct Case {
        const char* name;
        const TileEntity* piece;
        int score;
    };
    const Case cases[] = {
        {"no piece", nullptr, 10},
        {"two Stone overrides: the first", stone, 40},
        {"a block without an override", red, 10},
        // A BlockScore never applies to a special block, nor a BoosterScore to a block.
        {"special block with an override", dynamite, 75},
        {"special block without one", bomb, 10},
        {"a blocker piece is neither", ice, 10},
    };
    for (const Case& c : cases) EXPECT_EQ(config.GetScore(c.piece), c.score) << c.name;
    // Blockers are scored by type through their own lookup: Ice gives 20 here, the first of its
    // two entries, although the Ice piece passed to GetScore above got the default 10. A type
    // without an entry falls back to the default too.
    EXPECT_EQ(config.GetBlockerScore(BlockerType::Ice), 20);
    EXPECT_EQ(config.GetBlockerScore(BlockerType::None), 10);
}

TEST(GameConfiguration, ZoomNeedsBothSidesOfTheScreenToMatch) {
    TestSupport::Harness h;
    // The phone is 1080x1920, so it shares just its width with the first entry and gets the
    // default 1.5. The tablet fits two entries completely and takes the earlier one, 1.1.
    GameConfiguration config = ParseOrFail(R"({
      "defaultZoomLevel": 1.5,
      "resolutionOverrides": [
        {"name": "width only", "width": 1080, "height": 2400, "zoomLevel": 2.0},
        {"name": "tablet", "width": 1536, "height": 2048, "zoomLevel": 1.1},
        {"name": "tablet again", "width": 1536, "height": 2048, "zoomLevel": 3.0}
      ]})");
    struct Case {
        const char* name;
        Engine::DeviceProfile profile;
        float zoom;
    };
    const Case cases[] = {
        {"phone: only the width matches", Engine::DeviceProfile::Phone(), 1.5f},
        {"tablet: the first full match", Engine::DeviceProfile::Tablet(), 1.1f},
    };
    // The profile is shared by all tests in the process, so it is saved here and put back after
    // the loop. The checks in between are EXPECTs, which do not leave the test early.
    const Engine::DeviceProfile before = Engine::Screen::profile();
    for (const Case& c : cases) {
        Engine::Screen::SetProfile(c.profile);
        EXPECT_FLOAT_EQ(config.GetZoomLevel(), c.zoom) << c.name;
    }
    Engine::Screen::SetProfile(before);
}

TEST(GameConfiguration, RefusesWhatTheGameCannotRunWith) {
    struct Case {
        const char* name;
        const char* json;
        const char* fragment;  // besides the file name
    };
    // The first five texts fail while being read: bad syntax, a wrong type, an unknown or missing
    // name. The last five read well but hold values the game cannot run with. A missing
    // timeToNextLife ends up there as well, because the field stays 0.
    const Case cases[] = {
        {"not JSON", "{\"maxLives\": 5,", "game_configuration"},
        {"wrong type", R"({"maxLives": "five", "timeToNextLife": 1800})", "/maxLives"},
        {"unknown booster", R"({"maxLives": 5, "timeToNextLife": 1800, "boosterNeededMatches": {"Laser": 3}})",
         "/boosterNeededMatches/Laser"},
        {"override without $type", R"({"maxLives": 5, "timeToNextLife": 1800, "tileScoreOverrides": [{"score": 3}]})",
         "/tileScoreOverrides/0"},
        {"unknown $type", R"({"maxLives": 5, "timeToNextLife": 1800,
           "tileScoreOverrides": [{"$type": "Ostrevan.Game.Common.TileScoreOverride", "score": 3}]})",
         "/tileScoreOverrides/0/$type"},
        {"no regeneration time", R"({"maxLives": 5})", "/timeToNextLife"},
        {"zero regeneration time", R"({"maxLives": 5, "timeToNextLife": 0})", "/timeToNextLife"},
        {"negative regeneration time", R"({"maxLives": 5, "timeToNextLife": -30})", "/timeToNextLife"},
        {"no lives", R"({"maxLives": 0, "timeToNextLife": 1800})", "/maxLives"},
        {"negative lives", R"({"maxLives": -1, "timeToNextLife": 1800})", "/maxLives"},
    };
    for (const Case& c : cases) {
        auto config = GameConfiguration::Parse(c.json, "game_configuration");
        // An ASSERT, because error() is read next and exists only for a refused configuration.
        ASSERT_FALSE(config.ok()) << c.name;
        // rfind with position 0 can only match at the very start, so this checks that the message
        // begins with the name passed to Parse.
        EXPECT_EQ(config.error().rfind("game_configuration: ", 0), 0u) << c.name << ": " << config.error();
        EXPECT_NE(config.error().find(c.fragment), std::string::npos) << c.name << ": " << config.error();
    }
    // 1 and 1 are the smallest values accepted, right next to the zeros refused above.
    EXPECT_TRUE(GameConfiguration::Parse(R"({"maxLives": 1, "timeToNextLife": 1})", "game_configuration").ok());
}

// ---- the shipped configuration ----

// The first run of digits in a store id, which picks a coin or ticket card's picture (0 when none).
int DigitsOf(const std::string& id) {
    // Skips to the first digit, then reads until the digits end: "coinspack6" gives 6 and "noads"
    // gives 0. Later digits are ignored, so "a12b3" would give 12. The casts to unsigned char are
    // needed because isdigit is undefined for negative char values.
    size_t i = 0;
    while (i < id.size() && !std::isdigit(static_cast<unsigned char>(id[i]))) ++i;
    int n = 0;
    while (i < id.size() && std::isdigit(static_cast<unsigned char>(id[i]))) n = n * 10 + (id[i++] - '0');
    return n;
}

// Loads the configuration the game ships with, through the same Load() the game offers, and gives
// each test its own copy. If loading fails, the ASSERT in SetUp keeps the test body from running
// on an empty configuration.
class ShippedConfiguration : public ::testing::Test {
protected:
    void SetUp() override {
        auto loaded = GameConfiguration::Load();
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        config = *loaded;
    }
    // Matches the whole id and returns null when there is none. The pointer leads into
    // config.iapItems, so it holds only while that list is left unchanged.
    const IapItem* Find(const std::string& id) const {
        for (const IapItem& item : config.iapItems)
            if (item.storeId == id) return &item;
        return nullptr;
    }
    TestSupport::Harness h;
    GameConfiguration config;
};

TEST_F(ShippedConfiguration, TuningOfACasualGame) {
    EXPECT_EQ(config.maxLives, 5);
    EXPECT_EQ(config.timeToNextLife, 1800);
    // Prices and amounts only have to be positive, so they can be retuned without touching this
    // test; lives and regeneration time above are fixed exactly.
    EXPECT_GT(config.livesRefillCost, 0);
    EXPECT_GT(config.initialCoins, 0);
    EXPECT_GT(config.numExtraMoves, 0);
    EXPECT_GT(config.extraMovesCost, 0);
    EXPECT_GT(config.numExtraTime, 0);
    EXPECT_GT(config.extraTimeCost, 0);
    EXPECT_GT(config.defaultTileScore, 0);
    EXPECT_FALSE(config.tileScoreOverrides.empty());
    // The lookup falls back to the default score, so a higher value also proves that the file has
    // an entry for Ice.
    EXPECT_GT(config.GetBlockerScore(BlockerType::Ice), config.defaultTileScore);
    for (const auto& [type, cost] : config.ingameBoosterCost) EXPECT_GT(cost, 0) << Engine::EnumName(type);
    for (const auto& [type, amount] : config.ingameBoosterAmount) EXPECT_GT(amount, 0) << Engine::EnumName(type);
}

TEST_F(ShippedConfiguration, NineColumnsFillTheWidthWithMarginsOnBothProfiles) {
    // The board camera shows (width - 1) cell pitches x zoom x f across the screen, f being 1.3 on
    // a tablet; nine columns span 9 pitches edge to edge.
    struct Case {
        const char* name;
        Engine::DeviceProfile profile;
        float f;
    };
    const Case cases[] = {{"phone", Engine::DeviceProfile::Phone(), 1.0f},
                          {"tablet", Engine::DeviceProfile::Tablet(), 1.3f}};
    const Engine::DeviceProfile before = Engine::Screen::profile();
    for (const Case& c : cases) {
        Engine::Screen::SetProfile(c.profile);
        // Eight pitches is nine columns minus one. The limits below allow a zoom between 1.15 and
        // 1.5 on the phone (f = 1), and between about 0.88 and 1.15 on the tablet (f = 1.3).
        const float visiblePitches = 8.0f * config.GetZoomLevel() * c.f;
        EXPECT_GT(visiblePitches, 9.2f) << c.name << ": no margins";
        EXPECT_LT(visiblePitches, 12.0f) << c.name << ": the board is lost in the screen";
        // GetZoomLevel falls back to the default zoom without a word, and that value might pass
        // the limits by chance. So the override itself is looked for, with both sides matching.
        bool matched = false;
        for (const auto& o : config.resolutionOverrides) matched |= o.width == c.profile.width && o.height == c.profile.height;
        EXPECT_TRUE(matched) << c.name << " has its own override";
    }
    Engine::Screen::SetProfile(before);
}

TEST_F(ShippedConfiguration, CatalogueOrderThatTheShopAndPopupsRelyOn) {
    // The loops below index entries 0 to 10 directly, so a shorter list has to stop the test here.
    ASSERT_GE(config.iapItems.size(), 11u);
    const CoinIcon coinIcons[] = {CoinIcon::VerySmall, CoinIcon::Small, CoinIcon::MediumSmall,
                                  CoinIcon::MediumLarge, CoinIcon::Large, CoinIcon::VeryLarge};
    // Entries 0 to 5 are the coin packs, smallest first. The digits in each id must equal its
    // position, and each pack must hold more coins than the one before it; the first is compared
    // with 0.
    for (int i = 0; i < 6; ++i) {
        const IapItem& item = config.iapItems[i];
        EXPECT_EQ(item.ProductType, eInAppProductType::COINS) << i;
        EXPECT_EQ(item.coinIcon, coinIcons[i]) << i;
        EXPECT_EQ(DigitsOf(item.storeId), i) << item.storeId << " picks coin picture " << i;
        EXPECT_GT(item.numCoins, i > 0 ? config.iapItems[i - 1].numCoins : 0) << item.storeId;
        EXPECT_NE(item.numCoins, 10000) << "a coin pack of 10000 would lose its card";
    }
    for (int i = 0; i < 5; ++i) {
        // The bonus packs follow straight after the six coin packs, at entries 6 to 10.
        const IapItem& item = config.iapItems[6 + i];
        EXPECT_EQ(item.ProductType, eInAppProductType::BONUS) << i;
        EXPECT_EQ(item.storeId, "bonus" + std::to_string(i));
        // Relies on the bonus icons having consecutive enum values: entry "bonus3" must carry
        // Bonus0 + 3.
        EXPECT_EQ(static_cast<int>(item.coinIcon), static_cast<int>(CoinIcon::Bonus0) + i) << item.storeId;
        EXPECT_GT(item.numCoins, 0) << item.storeId;
    }
}

TEST_F(ShippedConfiguration, EveryPackTheShopSellsIsThere) {
    // One pass over the catalogue checks each item by itself and collects the packs on sale; the
    // sets are compared with the full enums afterwards.
    std::set<eBundlesPack> bundles;
    std::set<eBoosterPack> boosterPacks;
    std::set<std::string> ids;
    int skipPacks = 0;
    for (const IapItem& item : config.iapItems) {
        // insert reports false in second when the id is already in the set.
        EXPECT_TRUE(ids.insert(item.storeId).second) << "duplicate " << item.storeId;
        // Follow-up offers are found by the part of their id before the first "_".
        EXPECT_EQ(item.storeId.find('_'), std::string::npos) << item.storeId;
        EXPECT_FALSE(item.storeName.empty()) << item.storeId;
        // The pack fields count only for items of the matching product type, so a bundlePack on a
        // coin item does not pass for a bundle on sale.
        if (item.ProductType == eInAppProductType::BUNDLE) bundles.insert(item.bundlePack);
        if (item.ProductType == eInAppProductType::BOOSTER) boosterPacks.insert(item.boosterPack);
        if (item.ProductType == eInAppProductType::SKIP_IT) {
            ++skipPacks;
            EXPECT_GT(item.numSkips, 0) << item.storeId;
            // The digits plus 6 must stay below 9, so a skip pack's id may carry 0, 1 or 2, or no
            // digits.
            EXPECT_LT(DigitsOf(item.storeId) + 6, 9) << item.storeId << " picks a ticket picture";
        }
        for (const StackItems& offer : item.stackedItems) {
            EXPECT_TRUE(item.hasStackedItems) << item.storeId;
            // The underscore is part of the prefix, so an offer "pack10_a" does not count as a
            // follow-up of "pack1".
            EXPECT_EQ(offer.storeId.rfind(item.storeId + "_", 0), 0u) << offer.storeId << " follows " << item.storeId;
            EXPECT_EQ(offer.type, item.ProductType) << offer.storeId;
        }
        // Together with the loop above this ties the flag to the list: with the flag there are
        // exactly two offers, without it there are none.
        if (item.hasStackedItems) {
            EXPECT_EQ(item.stackedItems.size(), 2u) << item.storeId;
        }
    }
    // Goes through the enum's own member list, so adding a pack to the enum without an item that
    // sells it fails here. NONE stands for no pack and is skipped.
    for (const Engine::EnumMember& m : Engine::EnumInfo<eBundlesPack>().members) {
        if (m.name == "NONE") continue;
        EXPECT_TRUE(bundles.count(static_cast<eBundlesPack>(m.value))) << "bundle " << m.name;
    }
    for (const Engine::EnumMember& m : Engine::EnumInfo<eBoosterPack>().members) {
        if (m.name == "NONE") continue;
        EXPECT_TRUE(boosterPacks.count(static_cast<eBoosterPack>(m.value))) << "booster pack " << m.name;
    }
    EXPECT_GE(skipPacks, 1);

    // The chest has to come after the first eleven entries: the six coin packs may not hold 10000
    // coins, and the next five are bonus packs.
    const IapItem* chest = Find("coinspack6");
    ASSERT_NE(chest, nullptr) << "the mega chest";
    EXPECT_EQ(chest->ProductType, eInAppProductType::COINS);
    EXPECT_EQ(chest->numCoins, 10000) << "the shop gives the mega chest no card of its own";
    const IapItem* skip = Find("iapsetbooster5");
    ASSERT_NE(skip, nullptr) << "the lose popup's level skip";
    EXPECT_EQ(skip->ProductType, eInAppProductType::BOOSTER);
    EXPECT_EQ(skip->boosterPack, eBoosterPack::SKIP) << "it grants the level-skip ticket the lose popup spends";
    // "noads" is the bundle; the perk list below asks for "iapnoads" as well, which is a separate
    // item.
    const IapItem* noAds = Find("noads");
    ASSERT_NE(noAds, nullptr);
    EXPECT_EQ(noAds->bundlePack, eBundlesPack::NO_ADS);
    for (const char* perk : {"iaphighlight", "iapfallspeed", "iapaddstep", "iapaddtime", "iapaddsteptime", "iaplifemore",
                             "iaplifequick", "iapnoads", "iapresetpool"})
        EXPECT_NE(Find(perk), nullptr) << perk;
    // at(0) makes the order count: LIFE has to be the first of the item's boosters, not just one
    // of them.
    EXPECT_EQ(Find("iaplifemore")->boosters.at(0).type, eBoostersType::LIFE);
}

}  // namespace
