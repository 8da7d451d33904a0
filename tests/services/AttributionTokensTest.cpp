// The attribution event tokens (one setting per event) and the level scene's milestone helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>

#include "game/services/AttributionEvents.h"
#include "platform/data/Settings.h"
#include "support/Harness.h"

namespace {

// Compares the attribution event fields with the settings that hold their tokens, and checks which
// events a level number leads to. AllEvents gives the fields in a fixed order, and each one looks
// up its token under its own name. MilestoneEvent yields at most one event for a level, while
// FirstWinEvents yields a list that may be empty.
class AttributionTokensTest : public ::testing::Test {
protected:
    TestSupport::Harness h;
};

TEST_F(AttributionTokensTest, EveryEventHasItsOwnSixCharacterTokenFromTheSettings) {
    // The 41 events in their order: the six named ones, then one per milestone level.
    std::vector<std::string> names = {"appInstall", "iap", "rewardedImpressions", "dailyreward", "every10level",
                                      "every20level"};
    for (int level : {5, 10, 20, 30, 50, 70, 100, 130, 160, 180, 200, 240, 270, 300, 340, 380, 400, 440,
                      480, 500, 540, 580, 600, 640, 680, 700, 740, 780, 800, 840, 880, 900, 940, 980, 1000})
        names.push_back("level" + std::to_string(level));
    const auto& all = AttributionEvents::AllEvents();
    // Must stop the test on a mismatch, because the loop below indexes names by the size of the
    // other list.
    ASSERT_EQ(all.size(), names.size());
    // regex_match has to cover the whole token, so five or seven characters fail, as does a
    // capital letter.
    const std::regex form("[a-z0-9]{6}");
    std::set<std::string> tokens;
    for (size_t i = 0; i < all.size(); ++i) {
        const std::string name(all[i]->name());
        EXPECT_EQ(name, names[i]) << "field " << i;
        const std::string token = all[i]->token();
        EXPECT_TRUE(std::regex_match(token, form)) << name << ": \"" << token << "\"";
        EXPECT_EQ(token, Engine::Settings::Text("attribution.events." + name)) << name;
        tokens.insert(token);
    }
    // The set drops duplicates, so a shared token makes it smaller than the list.
    EXPECT_EQ(tokens.size(), all.size()) << "two events share a token";
}

TEST_F(AttributionTokensTest, AFieldFollowsAnOverrideOfItsSetting) {
    ASSERT_TRUE(Engine::Settings::SetOverride("attribution.events.level5", "abc123"));
    EXPECT_EQ(AttributionEvents::level5.token(), "abc123");
    // The field converts to the event that is sent, carrying the overridden token and no revenue.
    const Engine::Sdk::AttributionEvent event = AttributionEvents::level5;
    EXPECT_EQ(event.token, "abc123");
    EXPECT_FALSE(event.revenue.has_value());
}

TEST_F(AttributionTokensTest, MilestonesAreExactlyTheListedLevels) {
    const std::set<int> milestones = {5,   10,  20,  30,  50,  70,  100, 130, 160, 180, 200, 240,
                                      270, 300, 340, 380, 400, 440, 480, 500, 540, 580, 600, 640,
                                      680, 700, 740, 780, 800, 840, 880, 900, 940, 980, 1000};
    // Catches a level typed twice above, which the set would silently merge.
    ASSERT_EQ(milestones.size(), 35u);
    // Runs past both ends of the list, so zero, a negative level and levels above 1000 are covered
    // too.
    for (int level = -1; level <= 1100; ++level) {
        const auto event = AttributionEvents::MilestoneEvent(level);
        if (milestones.count(level)) {
            // Has to end the test when there is no event, since the next line dereferences it.
            ASSERT_TRUE(event.has_value()) << "level " << level;
            EXPECT_EQ(event->name(), "level" + std::to_string(level));
        } else {
            EXPECT_FALSE(event.has_value()) << "level " << level << " is no milestone";
        }
    }
}

TEST_F(AttributionTokensTest, FirstWinsOfMultiplesOfTenAndTwenty) {
    struct Case {
        int level;
        std::vector<std::string> events;
    };
    // Level 30 divides by 10 only and gives one event; 40 divides by both and gives two. 0 and -20
    // also divide evenly but give none, so the level must be positive.
    const Case cases[] = {
        {1, {}}, {15, {}}, {10, {"every10level"}}, {30, {"every10level"}}, {40, {"every10level", "every20level"}},
        {20, {"every10level", "every20level"}}, {1000, {"every10level", "every20level"}}, {0, {}}, {-20, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        for (const auto& event : AttributionEvents::FirstWinEvents(c.level)) names.emplace_back(event.name());
        // Comparing vectors checks the order as well: every10level comes before every20level.
        EXPECT_EQ(names, c.events) << "level " << c.level;
    }
    EXPECT_FALSE(AttributionEvents::MilestoneEvent(15).has_value());
    // 40 has first-win events but is no milestone, so the two helpers do not follow from each
    // other.
    EXPECT_FALSE(AttributionEvents::MilestoneEvent(40).has_value());
}

}  // namespace
