#pragma once
// A small level to open the level popups over: the game booted through its loading scene (the
// popup host, the game manager, the sound service), then a scene holding a level scene component
// with its "Canvas" (where popups open), a "BackgroundCanvas" behind it holding the
// "SettingsButton", and an ads facade whose rewarded-video answer the test scripts. Levels and the
// game configuration are packaged data written by the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "game/content/Boot.h"
#include "game/content/Widgets.h"
#include "game/content/art/ArtPaths.h"
#include "game/core/CoinsSystem.h"
#include "game/core/PlayerKeys.h"
#include "game/core/SceneTransition.h"
#include "game/core/VarnockManager.h"
#include "game/puzzle/GameScene.h"
#include "game/services/InitAds.h"
#include "platform/data/Paths.h"
#include "platform/data/Prefs.h"
#include "platform/engine/Scene.h"
#include "platform/sdk/Fakes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/Harness.h"
#include "support/LevelFiles.h"
#include "support/ScriptedAds.h"

namespace LevelPopupsTest {

using Ostrevan::Game::Common::VarnockManager;
using Ostrevan::Game::Scenes::GameScene;

// The numbers the tests count with.
inline constexpr int kExtraMoves = 5;
inline constexpr int kExtraMovesCost = 300;
inline constexpr int kExtraTime = 15;
inline constexpr int kExtraTimeCost = 250;
inline constexpr int kMovesLevel = 12;  // 99 moves, two collection goals, Dynamite not offered
inline constexpr int kTimeLevel = 13;   // 600 seconds, a score goal, every booster offered

inline std::string ConfigurationJson() {
    return R"({"maxLives": 5, "timeToNextLife": 1800, "livesRefillCost": 300, "initialCoins": 200,
               "numExtraMoves": )" +
           std::to_string(kExtraMoves) + R"(, "extraMovesCost": )" + std::to_string(kExtraMovesCost) +
           R"(, "numExtraTime": )" + std::to_string(kExtraTime) + R"(, "extraTimeCost": )" +
           std::to_string(kExtraTimeCost) + "}";
}

// A level file: a 2 x 1 board, the limit, the goals (JSON elements) and the boosters offered.
inline std::string LevelJson(int id, const std::string& limitType, int limit, const std::string& goals,
                             bool dynamite) {
    TestSupport::LevelSpec spec;
    spec.id = id;
    spec.rows = {"1 2"};
    spec.limitType = limitType;
    spec.limit = limit;
    spec.goals = "[" + goals + "]";
    spec.colors = {"ColorBlock1", "ColorBlock2"};
    spec.availableBoosters = TestSupport::BoostersOffered(true, true, dynamite, true);
    return TestSupport::LevelJson(spec);
}

inline const char* kCollectGoals =
    R"({"$type": "Ostrevan.Game.Common.CollectBlockGoal", "blockType": "Block1", "amount": 20},
       {"$type": "Ostrevan.Game.Common.CollectBlockerGoal", "blockerType": "Ice", "amount": 4})";
inline const char* kScoreGoal = R"({"$type": "Ostrevan.Game.Common.ReachScoreGoal", "score": 5000})";

// A rewarded video answered as the test says.
using TestSupport::ScriptedAds;

// The level scene of the fixture. It notes every popup opened on it and what was open then, so
// that tests can check the order in which popups leave and join the stacks.
class FixtureLevel : public GameScene {
public:
    struct Opening {
        std::string name;
        std::vector<std::string> openBefore;  // names of the popups on the stack at that moment
    };
    std::vector<Opening> openings;

    void OpenPopupByName(const std::string& popupName, std::function<void(Engine::Object*)> onOpened,
                         bool darkenBackground) override {
        Opening o{popupName, {}};
        for (const auto& p : currentPopups)
            if (p) o.openBefore.push_back(p->name());
        openings.push_back(std::move(o));
        GameScene::OpenPopupByName(popupName, std::move(onOpened), darkenBackground);
    }
};

class LevelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        WriteAssets();
        ASSERT_TRUE(Game::RegisterGame().ok());
        Engine::SceneManager::Register("LevelFixture", 10, [this] { BuildLevel(); });
        Game::SetLaunchRequest({"LevelFixture", 0, "", {}, {}});
        h.world().LoadSceneNow("LoadingScene");
        for (int frame = 0; frame < 600; ++frame) {
            if (Engine::SceneManager::GetActiveSceneName() == "LevelFixture" &&
                !Ostrevan::Core::Transition::canvasObject)
                break;
            h.Step();
        }
        ASSERT_EQ(Engine::SceneManager::GetActiveSceneName(), "LevelFixture");
        ASSERT_NE(level, nullptr);
        // The goals popup the level opens at its start would begin play when it closes by itself;
        // the fixture's level has no board to play, so the popup is closed at once (play never
        // starts) and whatever else the start opened has its time.
        if (!level->currentPopups.empty() && level->currentPopups.back() &&
            level->currentPopups.back()->name() == "LevelGoalsPopup")
            level->CloseCurrentPopup();
        h.RunFor(3.0);
        ASSERT_TRUE(level->currentPopups.empty()) << "the fixture starts with no popup open";
        level->openings.clear();
        Engine::Sdk::Fakes::Analytics().events.clear();
    }

    void TearDown() override { Game::SetLaunchRequest({}); }

    // The fixture's packaged data, in its own folder.
    TestSupport::LevelAssets Assets() const { return TestSupport::LevelAssets(h.tempDir() / "assets"); }

    void WriteAssets() {
        const TestSupport::LevelAssets assets = Assets();
        assets.Shipped("settings.json");
        // The win popup's wheel tables.
        assets.ShippedFolder("Wheels");
        assets.Configuration(ConfigurationJson());
        assets.Level(kMovesLevel, LevelJson(kMovesLevel, "Moves", 99, kCollectGoals, false));
        assets.Level(kTimeLevel, LevelJson(kTimeLevel, "Time", 600, kScoreGoal, true));
    }

    // The level scene: its component, the popups' canvas and the settings button behind it.
    void BuildLevel() {
        if (auto* manager = VarnockManager::instance.get()) manager->lastSelectedLevel = levelNumber;
        Engine::Object* ads = Engine::Object::Create("InitAds");
        scriptedAds = ads->AddComponent<ScriptedAds>();

        Engine::Object* root = Engine::Object::Create("GameScene");
        level = root->AddComponent<FixtureLevel>();
        Engine::Object* background = Game::Widgets::SceneCanvas("BackgroundCanvas", 0);
        Game::Widgets::Picture(Game::Widgets::Fill("Backdrop", background), Game::Art::kBackdrops[1])->raycastTarget =
            false;
        settingsButton =
            Game::Widgets::Button("SettingsButton", background, Game::Art::kSettings, "", {1, 1}, {-110, -110},
                                  {150, 150})
                ->gameObject();
        Engine::Object* canvas = Game::Widgets::SceneCanvas("Canvas", 1);
        level->canvas = canvas->GetComponent<Engine::UI::Canvas>();
        UseLevel(levelNumber);
    }

    // Packages one more moves level, like the fixture's own.
    void WriteLevel(int id) const { Assets().Level(id, LevelJson(id, "Moves", 99, kCollectGoals, false)); }

    // Makes the fixture's level the given one (its file and the configuration, as a level start does).
    void UseLevel(int number) {
        auto loaded = Ostrevan::Game::Common::Level::Load(number);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        level->level = *loaded;
        if (auto* manager = VarnockManager::instance.get()) level->gameConfig = manager->gameConfig;
    }

    // Opens a popup of the table on the fixture's level and returns its component.
    template <class T>
    T* Open(const Ostrevan::Core::PopupName<T>& name, std::type_identity_t<std::function<void(T*)>> fill = nullptr) {
        T* opened = nullptr;
        level->OpenPopup(name, [&](T* popup) {
            opened = popup;
            if (fill && popup) fill(popup);
        });
        return opened;
    }

    // Taps the centre of an object, found by its path from a root object.
    void TapOn(const std::string& path) { ASSERT_TRUE(h.TapOn(path)) << path; }
    // A button's delay and a popup's opening or closing.
    void Settle(double seconds = 0.7) { h.RunFor(seconds); }

    std::vector<std::string> OpenPopupNames() const {
        std::vector<std::string> names;
        for (const auto& p : level->currentPopups) names.push_back(p ? p->name() : "<gone>");
        return names;
    }
    // The stacks agree: one backdrop per popup, each named after its popup, none gone.
    void ExpectStacksTrue(const std::string& context) const {
        ASSERT_EQ(level->currentPopups.size(), level->currentPanels.size()) << context;
        for (size_t i = 0; i < level->currentPopups.size(); ++i) {
            ASSERT_TRUE(level->currentPopups[i]) << context << ": popup " << i << " is gone";
            ASSERT_TRUE(level->currentPanels[i]) << context << ": backdrop " << i << " is gone";
            EXPECT_EQ(level->currentPanels[i]->name(), level->currentPopups[i]->name() + "_Dark_BG") << context;
        }
    }
    // The level knows whether a popup is open over it (its countdown waits while one is).
    void ExpectLevelSeesItsPopups(const std::string& context) const {
        EXPECT_EQ(level->isPopUpOpen, !level->currentPopups.empty()) << context;
    }

    int Coins() const { return VarnockManager::instance->coinsSystem->GetCoins(); }

    // The analytics custom events sent with that name.
    std::vector<std::map<std::string, std::string>> Events(const std::string& name) const {
        std::vector<std::map<std::string, std::string>> found;
        for (const auto& e : Engine::Sdk::Fakes::Analytics().events)
            if (e.kind == "custom" && e.name == name) found.push_back(e.fields);
        return found;
    }

    TestSupport::Harness h;
    int levelNumber = kMovesLevel;
    FixtureLevel* level = nullptr;
    ScriptedAds* scriptedAds = nullptr;
    Engine::Object* settingsButton = nullptr;
};

}  // namespace LevelPopupsTest
