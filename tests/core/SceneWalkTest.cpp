// A walk through the game's scenes as a player taps them: the loading scene with its persistent
// managers, the home screen, the level map, a level, the question on leaving it, and back home.
#include <gtest/gtest.h>

#include <string>

#include "GameBoot.h"
#include "game/core/BackgroundMusic.h"
#include "game/core/PlayerKeys.h"
#include "game/core/SoundManager.h"
#include "game/puzzle/ExitGamePopup.h"
#include "game/puzzle/GameScene.h"
#include "game/puzzle/HomeScene.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using namespace CoreTest;
using Engine::SceneManager;

class SceneWalkTest : public ::testing::Test {
protected:
    void TearDown() override { Game::SetLaunchRequest({}); }

    // Taps the centre of an object of the interface, found by its path.
    void TapOn(const std::string& path) { ASSERT_TRUE(h.TapOn(path)) << path; }
    // Lets a button's delay and then a scene fade or a popup's closing play out.
    void Settle() { h.RunFor(0.8); }

    TestSupport::Harness h;
};

TEST_F(SceneWalkTest, FromTheLoadingSceneToALevelAndBackHome) {
    Engine::Prefs::SetInt(Ostrevan::Game::Common::Keys::next_level, 3);
    BootGame(h);
    EXPECT_EQ(SceneManager::GetActiveSceneIndex(), 0);
    ReachFirstScene(h);
    ASSERT_EQ(SceneManager::GetActiveSceneName(), "HomeScene");

    // The loading scene's managers live on.
    EXPECT_TRUE(CountDownMeterManager::instance);
    ASSERT_TRUE(CountDownMeterManager::instance->popUps);
    EXPECT_EQ(CountDownMeterManager::instance->popUps->allPopUps.size(), 38u);
    EXPECT_TRUE(VarnockManager::instance);
    ASSERT_TRUE(Ostrevan::Core::SoundManager::instance);
    EXPECT_EQ(Ostrevan::Core::SoundManager::instance->nameToSound.count("Button"), 1u);
    EXPECT_EQ(Ostrevan::Core::SoundManager::instance->nameToSound.count("CubePress"), 0u)
        << "the board's sounds are the level scene's to lend";
    ASSERT_TRUE(Ostrevan::Core::BackgroundMusic::instance);
    EXPECT_TRUE(Ostrevan::Core::BackgroundMusic::instance->audioSource->isPlaying());
    EXPECT_TRUE(Ostrevan::Core::SoundManager::instance->bgMusic);
    EXPECT_NE(Engine::UI::EventSystem::current(), nullptr);
    EXPECT_FALSE(h.Find("LoadingScreen")) << "the loading picture went with its scene";

    TapOn("Canvas/SafeArea/PlayButton");
    Settle();
    ASSERT_EQ(SceneManager::GetActiveSceneName(), "LevelScene");

    // The current level's button opens its start popup; its Play opens the level.
    TapOn("Canvas/ScrollView/Content/Levels/Level3");
    Settle();
    ASSERT_TRUE(h.Find("Canvas/StartGamePopup"));
    TapOn("Canvas/StartGamePopup/Panel/PlayButton");
    Settle();
    ASSERT_EQ(SceneManager::GetActiveSceneName(), "GameScene");
    EXPECT_EQ(Manager().lastSelectedLevel, 3);
    EXPECT_TRUE(h.Find("Canvas/TopBar"));
    ASSERT_TRUE(Ostrevan::Core::SoundManager::instance);
    EXPECT_EQ(Ostrevan::Core::SoundManager::instance->nameToSound.count("CubePress"), 1u)
        << "lent by the level while it lives";

    // The level opens with its goals, which close by themselves and start play.
    auto* level = Ostrevan::Game::Scenes::GameScene::instance.get();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->level.id, 3);
    ASSERT_EQ(level->currentPopups.size(), 1u);
    EXPECT_EQ(level->currentPopups.back()->name(), "LevelGoalsPopup");
    h.RunFor(2.6);
    EXPECT_TRUE(level->currentPopups.empty());
    EXPECT_TRUE(level->gameStarted);

    // Leaving goes through the settings and asks first; closing the question stays in the level.
    TapOn("BackgroundCanvas/SettingsButton");
    Settle();
    ASSERT_EQ(level->currentPopups.size(), 1u);
    TapOn("Canvas/InGameSettingsPopup/ExitButton");
    Settle();
    ASSERT_EQ(level->currentPopups.size(), 1u);
    EXPECT_NE(level->currentPopups.back()->GetComponent<Ostrevan::Game::Popups::ExitGamePopup>(), nullptr);
    EXPECT_TRUE(h.Find("BackgroundCanvas/SettingsButton")) << "the settings button went back behind the popups";
    TapOn("Canvas/ExitGamePopup/Panel/CloseButton");
    Settle();
    EXPECT_TRUE(level->currentPopups.empty());
    EXPECT_FALSE(h.Find("Canvas/ExitGamePopup"));
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "GameScene");

    TapOn("BackgroundCanvas/SettingsButton");
    Settle();
    TapOn("Canvas/InGameSettingsPopup/ExitButton");
    Settle();
    TapOn("Canvas/ExitGamePopup/Panel/ExitButton");
    Settle();
    ASSERT_EQ(SceneManager::GetActiveSceneName(), "LevelScene");
    EXPECT_EQ(Ostrevan::Core::SoundManager::instance->nameToSound.count("CubePress"), 0u)
        << "taken back with the level";

    TapOn("Canvas/SafeArea/BackButton");
    Settle();
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "HomeScene");
    // The level logs the start of play at error level ("gameStarted 3"); nothing else goes wrong.
    for (const auto& line : Engine::Log::Captured()) {
        if (line.level == Engine::LogLevel::Error) {
            EXPECT_EQ(line.text, "gameStarted 3");
        }
    }
}

TEST_F(SceneWalkTest, APopupOverTheHomeScreenTakesThePressesMeantForTheScreen) {
    BootGame(h);
    ReachFirstScene(h);
    auto* home = Engine::FindObjectOfType<Ostrevan::Game::Scenes::HomeScene>();
    ASSERT_NE(home, nullptr);
    home->OpenPopup(PopupTable::SettingsPopup);
    h.RunFor(0.4);
    TapOn("Canvas/SafeArea/PlayButton");  // under the backdrop
    Settle();
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "HomeScene");
    EXPECT_EQ(home->currentPopups.size(), 1u);
}

TEST_F(SceneWalkTest, ALevelAskedForAtLaunchIsSelectedAndOpened) {
    Game::SetLaunchRequest({"", 5, "", {}, {}});
    BootGame(h);
    ReachFirstScene(h);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "GameScene");
    EXPECT_EQ(Manager().lastSelectedLevel, 5);
    EXPECT_TRUE(h.Find("GameScene/LevelLocation"));
}

TEST_F(SceneWalkTest, ASceneAskedForAtLaunchComesAfterTheLoadingScene) {
    Game::SetLaunchRequest({"LevelScene", 0, "", {}, {}});
    BootGame(h);
    ReachFirstScene(h);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "LevelScene");
}

}  // namespace
