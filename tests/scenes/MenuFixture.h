#pragma once
// The home scene's and the level map's tests: the game booted through its loading scene on the
// shipped data (settings, configuration, levels 1 to 200) into the home scene, from where a test
// sets the player's state and opens the map as a tap on Play would (the map is loaded on the spot,
// so its start, the avatar's walk and the automatic start can be timed from the first frame). The
// manual clock stands at 2026-03-02 10:00 UTC.
#include <gtest/gtest.h>

#include <string>

#include "game/content/Boot.h"
#include "game/core/CoinsSystem.h"
#include "game/core/PlayerKeys.h"
#include "game/core/SceneTransition.h"
#include "game/core/VarnockManager.h"
#include "game/puzzle/HomeScene.h"
#include "game/puzzle/LevelAvatar.h"
#include "game/puzzle/LevelButton.h"
#include "game/puzzle/LevelScene.h"
#include "platform/data/Prefs.h"
#include "platform/engine/Scene.h"
#include "support/Harness.h"

namespace MenusTest {

namespace Keys = Ostrevan::Game::Common::Keys;
using Engine::Prefs;
using Ostrevan::Game::Common::VarnockManager;
using Ostrevan::Game::Scenes::HomeScene;
using Ostrevan::Game::Scenes::LevelAvatar;
using Ostrevan::Game::Scenes::LevelButton;
using Ostrevan::Game::Scenes::LevelScene;

// Runs frames until `scene` is active and no fade is under way; false when it never comes.
inline bool ReachScene(TestSupport::Harness& h, const std::string& scene, int maxFrames = 900) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (Engine::SceneManager::GetActiveSceneName() == scene && !Ostrevan::Core::Transition::canvasObject)
            return true;
        h.Step();
    }
    return false;
}

// The top popup of a scene, or null.
inline Engine::Object* TopPopup(const Ostrevan::Core::BaseScene* scene) {
    if (!scene || scene->currentPopups.empty()) return nullptr;
    return scene->currentPopups.back().get();
}

class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Game::RegisterGame().ok());
        h.world().LoadSceneNow("LoadingScene");
        ASSERT_TRUE(ReachScene(h, "HomeScene"));
    }
    void TearDown() override { Game::SetLaunchRequest({}); }

    VarnockManager& Manager() { return *VarnockManager::instance; }
    HomeScene* Home() const { return Engine::FindObjectOfType<HomeScene>(); }
    LevelScene* Map() const { return Engine::FindObjectOfType<LevelScene>(); }

    // Loads the map at once and runs its first frame (its start).
    LevelScene* OpenMap() {
        h.world().LoadSceneNow("LevelScene");
        h.Step();
        return Map();
    }
    // The page's button at position `index` (1 to 100) from the bottom.
    LevelButton* ButtonAt(int index) {
        Engine::Object* o = h.Find("Canvas/ScrollView/Content/Levels/Level" + std::to_string(index));
        return o ? o->GetComponent<LevelButton>() : nullptr;
    }
    // The popup on top of the map or the home scene, by its name ("" when none).
    std::string TopName(const Ostrevan::Core::BaseScene* scene) const {
        Engine::Object* top = TopPopup(scene);
        return top ? top->name() : "";
    }

    TestSupport::Harness h;
};

}  // namespace MenusTest
