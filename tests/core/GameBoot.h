#pragma once
// Boots the game's loading scene (the timers, the Loader and the game manager) in a test world,
// optionally on a configuration of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/content/Boot.h"
#include "game/core/CoinsSystem.h"
#include "game/core/CountDownMeterManager.h"
#include "game/core/LivesSystem.h"
#include "game/core/SceneTransition.h"
#include "game/core/VarnockManager.h"
#include "platform/data/Paths.h"
#include "platform/data/Prefs.h"
#include "platform/engine/Scene.h"
#include "support/Harness.h"
#include "support/LevelFiles.h"

namespace CoreTest {

using Ostrevan::Game::Common::CoinsSystem;
using Ostrevan::Game::Common::LivesSystem;
using Ostrevan::Game::Common::VarnockManager;

// A configuration with the numbers the tests count with.
inline constexpr const char* kTestConfig = R"({
  "maxLives": 5, "timeToNextLife": 1800, "livesRefillCost": 300, "initialCoins": 200
})";

// Points the packaged data at a folder of the test holding the given configuration text.
inline void UseConfiguration(TestSupport::Harness& h, const std::string& text) {
    TestSupport::LevelAssets(h.tempDir() / "assets").Configuration(text);
}

// Registers the game and builds the loading scene, as the app does before its first frame.
inline void BootGame(TestSupport::Harness& h) {
    ASSERT_TRUE(Game::RegisterGame().ok());
    h.world().LoadSceneNow("LoadingScene");
}

// Runs frames until the loading scene has faded into the next scene and the fade is over.
inline void ReachFirstScene(TestSupport::Harness& h, int maxFrames = 600) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (Engine::SceneManager::GetActiveSceneName() != "LoadingScene" && !Ostrevan::Core::Transition::canvasObject)
            return;
        h.Step();
    }
    ADD_FAILURE() << "the loading scene did not move on";
}

inline VarnockManager& Manager() { return *VarnockManager::instance; }
inline CoinsSystem& Wallet() { return *VarnockManager::instance->coinsSystem; }
inline LivesSystem& Lives() { return *VarnockManager::instance->livesSystem; }
inline CountDownMeterManager& Timers() { return *CountDownMeterManager::instance; }

}  // namespace CoreTest
