// The bot in-process through App::RunAutoplay, on level packs of the tests' own: how it ends a
// level it cannot win, and how it gets past a level that does not end in time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Autoplay.h"
#include "support/Harness.h"

namespace {

namespace fs = std::filesystem;

class AutoplayRunTest : public ::testing::Test {
protected:
    // A copy of the shipped configuration and levels 1 and 2, with changes to the levels' files.
    std::string Pack(const std::function<void(nlohmann::json&)>& change) {
        const fs::path assets = h.tempDir() / "assets";
        fs::create_directories(assets / "Levels");
        const fs::path shipped = BRAMBIX_SOURCE_ASSETS;
        fs::copy_file(shipped / "game_configuration.json", assets / "game_configuration.json",
                      fs::copy_options::overwrite_existing);
        fs::copy(shipped / "Wheels", assets / "Wheels", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        for (int level : {1, 2}) {
            const std::string file = std::to_string(level) + ".json";
            nlohmann::json json = nlohmann::json::parse(std::ifstream(shipped / "Levels" / file));
            change(json);
            std::ofstream(assets / "Levels" / file) << json.dump(2);
        }
        return assets.string();
    }

    App::AutoplayOptions Options(const std::string& assets) {
        App::AutoplayOptions o;
        o.levelsFrom = 1;
        o.levelsTo = 2;
        o.seed = 5;
        o.assetsDir = assets;
        o.dataDir = (h.tempDir() / "data").string();
        o.onResult = [this](const App::LevelResult& r) { seen.push_back(r); };
        return o;
    }

    TestSupport::Harness h;
    std::vector<App::LevelResult> seen;
};

TEST_F(AutoplayRunTest, ALevelOutOfMovesIsGivenUpWithoutPaying) {
    // One move for a goal no move can reach: the continue offer comes, and the bot gives up.
    const std::string assets = Pack([](nlohmann::json& level) {
        level["limitType"] = "Moves";
        level["limit"] = 1;
        level["goals"] =
            nlohmann::json::parse(R"([{"$type": "Ostrevan.Game.Common.ReachScoreGoal", "score": 1000000}])");
    });
    App::AutoplayOptions options = Options(assets);
    options.runs = 2;
    auto report = App::RunAutoplay(options);
    ASSERT_TRUE(report.ok()) << report.error();
    ASSERT_EQ(report->results.size(), 4u);
    ASSERT_EQ(seen.size(), 4u) << "each result is handed over as it comes";
    for (size_t i = 0; i < report->results.size(); ++i) {
        const App::LevelResult& r = report->results[i];
        EXPECT_EQ(App::FormatResult(seen[i]), App::FormatResult(r)) << i;
        EXPECT_EQ(r.level, 1 + static_cast<int>(i) / 2) << i;
        EXPECT_EQ(r.run, 1 + static_cast<int>(i) % 2) << i;
        EXPECT_FALSE(r.won) << App::FormatResult(r);
        EXPECT_FALSE(r.stuck) << "the lose popup was reached: " << App::FormatResult(r);
        EXPECT_EQ(r.used, 1) << "no extra moves were bought: " << App::FormatResult(r);
        EXPECT_EQ(r.limit, 1);
        EXPECT_GT(r.score, 0) << "the one move scored";
        EXPECT_EQ(r.stars, 0);
    }
    EXPECT_EQ(report->summary.levels, 4);
    EXPECT_EQ(report->summary.won, 0);
    EXPECT_TRUE(h.Logged("autoplay: LosePopup answered with MapButton"));
}

TEST_F(AutoplayRunTest, AWonLevelGoesThroughTheWinAndRewardPopupsToTheMap) {
    const std::string assets = Pack([](nlohmann::json&) {});
    App::AutoplayOptions options = Options(assets);
    auto report = App::RunAutoplay(options);
    ASSERT_TRUE(report.ok()) << report.error();
    ASSERT_EQ(report->results.size(), 2u);
    for (const App::LevelResult& r : report->results) {
        EXPECT_TRUE(r.won) << App::FormatResult(r);
        EXPECT_FALSE(r.stuck) << App::FormatResult(r);
    }
    // The reward is taken (no video can be shown here: the alert says so and is closed), then the
    // win popup's continue leads to the map.
    EXPECT_TRUE(h.Logged("autoplay: RewardPopup_MREC answered with AcceptButton"));
    EXPECT_TRUE(h.Logged("autoplay: AlertPopup answered with CloseButton"));
    EXPECT_TRUE(h.Logged("autoplay: WinPopup answered with MapButton"));
}

TEST_F(AutoplayRunTest, ALevelPastItsFrameBudgetIsStuckAndTheNextOneStillPlays) {
    const std::string assets = Pack([](nlohmann::json&) {});
    App::AutoplayOptions options = Options(assets);
    options.frameBudget = 200;  // the goals alone show for 144 frames
    auto report = App::RunAutoplay(options);
    ASSERT_TRUE(report.ok()) << report.error();
    ASSERT_EQ(report->results.size(), 2u);
    for (const App::LevelResult& r : report->results) {
        EXPECT_TRUE(r.stuck) << App::FormatResult(r);
        EXPECT_FALSE(r.won) << App::FormatResult(r);
        EXPECT_LE(r.used, r.limit) << App::FormatResult(r);
    }
    EXPECT_EQ(report->results[1].level, 2) << "the run went on after the stuck level";
    EXPECT_EQ(report->summary.won, 0);
}

}  // namespace
