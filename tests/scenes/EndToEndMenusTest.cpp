// The way into a level and back, from a fresh data folder, as a player taps it: the game boots into
// the home scene, Play opens the map, the current level's button opens its start popup, Play there
// opens the level, which is won by taps on its pieces; the win leads back to the map, where the
// avatar walks to the level just unlocked, and home. The next launch on the same data finds level 2
// current. The levels are tests/fixtures/flow/Levels/1.json and 2.json (a pair of Block1 to
// collect at the top left); settings and configuration are the shipped ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "MenuFixture.h"
#include "game/puzzle/GameScene.h"
#include "game/puzzle/StartGamePopup.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Image.h"
#include "support/LevelFiles.h"

namespace {

using namespace MenusTest;
using Engine::SceneManager;
using Ostrevan::Game::Scenes::GameScene;

class MenusEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        const TestSupport::LevelAssets assets(h.tempDir() / "assets");
        for (const char* file : {"settings.json", "game_configuration.json", "DailyRewardData.json"}) assets.Shipped(file);
        for (const auto& level : std::filesystem::directory_iterator(std::filesystem::path(BRAMBIX_FIXTURES) / "flow" / "Levels"))
            std::filesystem::copy_file(level.path(), assets.folder() / "Levels" / level.path().filename());
    }
    void TearDown() override { Game::SetLaunchRequest({}); }

    // Starts the game as a launch does and waits for the home scene.
    void Launch() {
        ASSERT_TRUE(Game::RegisterGame().ok());
        h.world().LoadSceneNow("LoadingScene");
        AnswerConsentIfAsked();
        ASSERT_TRUE(ReachScene(h, "HomeScene"));
    }
    // The hook of the consent screen, which the start-up sequence shows on a first launch before
    // home: this is where the test accepts it. The start-up here goes to home without asking.
    void AnswerConsentIfAsked() {}

    void TapOn(const std::string& path) { ASSERT_TRUE(h.TapOn(path)) << path; }
    LevelScene* Map() const { return Engine::FindObjectOfType<LevelScene>(); }
    LevelButton* Button(int index) {
        Engine::Object* o = h.Find("Canvas/ScrollView/Content/Levels/Level" + std::to_string(index));
        return o ? o->GetComponent<LevelButton>() : nullptr;
    }
    bool IsCurrent(int index) {
        LevelButton* b = Button(index);
        return b && b->buttonImage->sprite() == b->currentButtonSprite;
    }
    void TapCell(GameScene* level, int x, int y) {
        const Engine::Vec2 at = level->tilePositions[x + y * level->level.width];
        const Engine::Vec3 screen = level->mainCamera->WorldToScreenPoint({at.x, at.y, 0});
        h.Tap({screen.x, screen.y});
    }
    // Leaves the end of a won level for the map: whatever the win's popups ask, the player takes
    // the way back to the map ("MapButton") or the offer's plain answer.
    bool BackToTheMap(double seconds) {
        for (double t = 0; t < seconds; t += 0.25) {
            if (SceneManager::GetActiveSceneName() == "LevelScene") return true;
            GameScene* level = GameScene::instance.get();
            Engine::Object* top = level ? TopPopup(level) : nullptr;
            if (top)
                for (const char* answer : {"MapButton", "AcceptButton", "NoThanksButton"})
                    if (Engine::Object* button = FindActive(top, answer)) {
                        TapOn(PathOf(button));
                        break;
                    }
            h.RunFor(0.25);
        }
        return SceneManager::GetActiveSceneName() == "LevelScene";
    }
    static Engine::Object* FindActive(Engine::Object* root, const std::string& name) {
        if (root->name() == name && root->activeInHierarchy()) return root;
        for (Engine::Object* child : root->children())
            if (Engine::Object* found = FindActive(child, name)) return found;
        return nullptr;
    }
    static std::string PathOf(Engine::Object* o) {
        std::string path = o->name();
        for (Engine::Object* p = o->parent(); p; p = p->parent()) path = p->name() + "/" + path;
        return path;
    }

    TestSupport::Harness h;
};

TEST_F(MenusEndToEnd, AFreshPlayerWinsLevelOneFromTheMapAndComesBackToLevelTwo) {
    Launch();
    TapOn("Canvas/SafeArea/PlayButton");
    ASSERT_TRUE(ReachScene(h, "LevelScene"));
    h.Step();
    ASSERT_TRUE(IsCurrent(1));
    ASSERT_TRUE(Map()->currentPopups.empty());

    TapOn("Canvas/ScrollView/Content/Levels/Level1");
    h.RunFor(0.5);
    ASSERT_EQ(TopPopup(Map()) ? TopPopup(Map())->name() : "", "StartGamePopup");
    TapOn("Canvas/StartGamePopup/Panel/PlayButton");
    ASSERT_TRUE(ReachScene(h, "GameScene"));
    GameScene* level = GameScene::instance.get();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->level.id, 1);
    h.RunFor(2.6);  // the goals popup closes and play starts
    ASSERT_TRUE(level->gameStarted);
    TapCell(level, 1, 0);
    for (double t = 0; t < 10 && !level->achivedGoal; t += 0.1) h.RunFor(0.1);
    ASSERT_TRUE(level->achivedGoal);
    EXPECT_EQ(Prefs::GetInt(Keys::next_level), 2);

    ASSERT_TRUE(BackToTheMap(30));
    // The map's first frame: the avatar over level 1, on its way to level 2.
    h.Step();
    LevelScene* map = Map();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->avatar);
    EXPECT_TRUE(IsCurrent(2));
    const Engine::Vec3 from = map->AvatarSpot(*Button(1)), to = map->AvatarSpot(*Button(2));
    EXPECT_NEAR(map->avatar->transform().localPosition().y, from.y, 0.5f);
    h.RunFor(1.4);
    EXPECT_NEAR(map->avatar->transform().localPosition().x, to.x, 0.5f);
    EXPECT_NEAR(map->avatar->transform().localPosition().y, to.y, 1.0f);
    ASSERT_EQ(TopPopup(map) ? TopPopup(map)->name() : "", "StartGamePopup") << "level 2's start opened by itself";
    EXPECT_EQ(TopPopup(map)->GetComponent<Ostrevan::Game::Popups::StartGamePopup>()->numLevel, 2);

    TapOn("Canvas/StartGamePopup/Panel/CloseButton");
    h.RunFor(0.7);
    TapOn("Canvas/SafeArea/BackButton");
    ASSERT_TRUE(ReachScene(h, "HomeScene"));

    // The next launch, on the same data.
    h.Restart();
    Launch();
    TapOn("Canvas/SafeArea/PlayButton");
    ASSERT_TRUE(ReachScene(h, "LevelScene"));
    h.Step();
    EXPECT_TRUE(IsCurrent(2));
    EXPECT_FALSE(Button(1)->IsLocked());
    EXPECT_TRUE(Button(3)->IsLocked());
    map = Map();
    EXPECT_NEAR(map->avatar->transform().localPosition().y, map->AvatarSpot(*Button(2)).y, 0.5f);
    h.RunFor(2);
    EXPECT_TRUE(map->currentPopups.empty()) << "no unlock to tell on this launch";
}

}  // namespace
