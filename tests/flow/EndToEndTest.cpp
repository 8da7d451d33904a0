// Whole levels through the game's own "GameScene", booted headless as the app boots: taps at the
// pieces' places on screen win one level (its remaining moves awarded) and lose another (its one
// move spent, the continue declined). The levels are tests/fixtures/flow/Levels/1.json (two
// Block1 at the top left to collect, three moves) and 2.json (the same board, fifty Block1 to
// collect in one move).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/content/Boot.h"
#include "game/core/PlayerKeys.h"
#include "game/core/SceneTransition.h"
#include "game/core/VarnockManager.h"
#include "game/puzzle/GameScene.h"
#include "game/puzzle/GameUi.h"
#include "game/puzzle/WinPopup.h"
#include "platform/data/Paths.h"
#include "platform/data/Prefs.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Scene.h"
#include "platform/sdk/Fakes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/Harness.h"

namespace {

using Engine::Prefs;
using Engine::SceneManager;
using Ostrevan::Game::Scenes::GameScene;
namespace Keys = Ostrevan::Game::Common::Keys;

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        // The shipped configuration and settings, with the fixture's levels.
        const std::filesystem::path assets = h.tempDir() / "assets";
        std::filesystem::create_directories(assets);
        const std::filesystem::path shipped = BRAMBIX_SOURCE_ASSETS;
        std::filesystem::copy_file(shipped / "settings.json", assets / "settings.json");
        std::filesystem::copy_file(shipped / "game_configuration.json", assets / "game_configuration.json");
        std::filesystem::copy(std::filesystem::path(BRAMBIX_FIXTURES) / "flow" / "Levels", assets / "Levels");
        std::filesystem::copy(shipped / "Wheels", assets / "Wheels");
        Engine::Paths::SetAssetsFolder(assets.string());
    }
    void TearDown() override { Game::SetLaunchRequest({}); }

    // Boots into the level and lets its goals popup close, which starts play.
    GameScene* PlayLevel(int number) {
        Game::SetLaunchRequest({"", number, "", {}, {}});
        EXPECT_TRUE(Game::RegisterGame().ok());
        h.world().LoadSceneNow("LoadingScene");
        for (int frame = 0; frame < 600; ++frame) {
            if (SceneManager::GetActiveSceneName() == "GameScene" && !Ostrevan::Core::Transition::canvasObject) break;
            h.Step();
        }
        GameScene* level = GameScene::instance.get();
        if (!level) return nullptr;
        EXPECT_EQ(level->level.id, number);
        h.RunFor(2.6);
        EXPECT_TRUE(level->gameStarted);
        return level;
    }

    // Taps the piece in a cell where it shows on screen.
    void TapCell(GameScene* level, int x, int y) {
        const Engine::Vec2 at = level->tilePositions[x + y * level->level.width];
        const Engine::Vec3 screen = level->mainCamera->WorldToScreenPoint({at.x, at.y, 0});
        h.Tap({screen.x, screen.y});
    }
    // Taps the centre of an object of the interface, found by its path.
    void TapOn(const std::string& path) { ASSERT_TRUE(h.TapOn(path)) << path; }
    std::string TopPopup(GameScene* level) const {
        if (level->currentPopups.empty() || !level->currentPopups.back()) return "";
        return level->currentPopups.back()->name();
    }
    bool RunUntilPopup(GameScene* level, const std::string& name, double seconds) {
        for (double t = 0; t < seconds && TopPopup(level) != name; t += TestSupport::Harness::kFrame) h.Step();
        return TopPopup(level) == name;
    }

    TestSupport::Harness h;
};

TEST_F(EndToEnd, APairTappedOnScreenWinsTheLevelAndItsMovesAreAwarded) {
    GameScene* level = PlayLevel(1);
    ASSERT_NE(level, nullptr);
    Engine::Sdk::Fakes::Analytics().events.clear();
    EXPECT_EQ(level->gameUi->limitText->text(), "3");

    TapCell(level, 1, 0);
    EXPECT_EQ(level->currentLimit, 2) << "the tap reached the pair";
    ASSERT_TRUE(RunUntilPopup(level, "BoosterAwardPopup", 2.5));
    ASSERT_TRUE(RunUntilPopup(level, "WinPopup", 8.0));
    EXPECT_TRUE(level->achivedGoal);
    EXPECT_TRUE(level->currentlyAwardingBoosters);
    EXPECT_EQ(level->gameUi->limitText->text(), "0") << "both remaining moves were awarded";

    EXPECT_EQ(Prefs::GetInt(Keys::next_level), 2);
    EXPECT_TRUE(Ostrevan::Game::Common::VarnockManager::instance->unlockedNextLevel);
    EXPECT_EQ(Prefs::GetInt(Keys::level_stars_(1)), 1);
    EXPECT_EQ(Prefs::GetInt(Keys::level_score_(1)), level->gameState.score);
    EXPECT_EQ(Prefs::GetInt("tutorial_done"), 1);
    auto* win = level->currentPopups.back()->GetComponent<Ostrevan::Game::Popups::WinPopup>();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->levelText->text(), "Level 1");
    EXPECT_EQ(win->stars, 1);
    EXPECT_EQ(win->goalGroup->childCount(), 1) << "a copy of the one goal marker";
    size_t completed = 0;
    for (const auto& e : Engine::Sdk::Fakes::Analytics().events)
        completed += e.kind == "progression" && e.name == "level_1" && e.fields.at("status") == "Completed";
    EXPECT_EQ(completed, 1u);
    EXPECT_EQ(Engine::Sdk::Fakes::Analytics().Count("level_completed"), 1u);

    // The wheel lands the reward, offered in the reward popup; taken, the coins are the wheel's.
    ASSERT_TRUE(RunUntilPopup(level, "RewardPopup_MREC", 8.0));
    EXPECT_TRUE(win->PanelButtons->activeSelf());
    const int coins = Prefs::GetInt(Keys::Data_Currency_Coins);
    h.RunFor(0.5);
    TapOn("Canvas/RewardPopup_MREC/Panel/SimpleButtons/AcceptButton");
    ASSERT_TRUE(RunUntilPopup(level, "AlertPopup", 1.0)) << "no video can be shown here";
    EXPECT_EQ(Prefs::GetInt(Keys::Data_Currency_Coins), coins + win->prize) << "the single prize all the same";
    h.RunFor(0.5);
    TapOn("Canvas/AlertPopup/Panel/OkButton");
    ASSERT_TRUE(RunUntilPopup(level, "WinPopup", 1.0));

    // The way out: back to the level map.
    h.RunFor(0.5);
    TapOn("Canvas/WinPopup/Panel/PanelButtons/MapButton");
    h.RunFor(3.0);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "LevelScene");
}

TEST_F(EndToEnd, TheLastMoveSpentAndTheContinueDeclinedLosesTheLevel) {
    GameScene* level = PlayLevel(2);
    ASSERT_NE(level, nullptr);
    const int lives = Prefs::GetInt(Keys::Data_Lives);

    TapCell(level, 0, 0);
    EXPECT_EQ(level->currentLimit, 0);
    ASSERT_TRUE(RunUntilPopup(level, "NoMovesOrTimePopup", 2.0));
    h.RunFor(0.5);
    TapOn("Canvas/NoMovesOrTimePopup/Panel/NoThanksButton");
    ASSERT_TRUE(RunUntilPopup(level, "LosePopup", 1.0));
    EXPECT_EQ(Prefs::GetInt(Keys::Data_Lives), lives - 1);
    EXPECT_EQ(Prefs::GetInt("Data_Level_Normal_Lose"), 1);
    EXPECT_EQ(Prefs::GetInt(Keys::next_level), 0) << "nothing unlocked";
    EXPECT_FALSE(level->achivedGoal);

    // The replay builds the level again; its goals start play once more.
    h.RunFor(0.5);
    TapOn("Canvas/LosePopup/Panel/ReplayButton");
    ASSERT_TRUE(RunUntilPopup(level, "LevelGoalsPopup", 1.0));
    EXPECT_FALSE(level->gameFinished);
    h.RunFor(2.6);
    EXPECT_TRUE(level->gameStarted);
    EXPECT_EQ(level->currentLimit, 1);
    EXPECT_EQ(TopPopup(level), "");
}

}  // namespace
