#pragma once
// The one way the tests boot a level scene without the loading scene: the packaged data written
// by the test (support/LevelFiles.h), then the game registered and what a level scene leans on
// built around it, as the loading scene and the level map leave it: the popup host with the
// game's popup registry, the game manager with the level selected, a sound service whose voices
// the test can read back, and optionally the daily missions engine and the interface's event
// system. The level scene itself is then the test's own, or the game's "GameScene".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/content/Boot.h"
#include "game/content/PopupRegistry.h"
#include "game/core/CountDownMeterManager.h"
#include "game/core/ObjectPool.h"
#include "game/core/SoundManager.h"
#include "game/core/VarnockManager.h"
#include "game/features/DailyMissionManager.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Template.h"
#include "platform/ui/EventSystem.h"
#include "support/LevelFiles.h"

namespace TestSupport {

struct LevelBootOptions {
    // The clips the sound service plays.
    std::vector<Engine::AudioClipPtr> clips;
    bool missions = false;     // the daily missions engine, whose reports developer builds keep
    bool eventSystem = false;  // the interface's event system, for taps on the display
};

struct LevelServices {
    Ostrevan::Core::SoundManager* sounds = nullptr;
    Ostrevan::Core::ObjectPool* voices = nullptr;  // the sound service's voices
    DailyMissionManager* missions = nullptr;
};

// Builds the services around a level scene for level `levelNumber`, the game registered first
// (Game::RegisterGame).
inline LevelServices BootLevelServices(int levelNumber, const LevelBootOptions& options = {}) {
    LevelServices services;
    auto registry = Game::MakePopupRegistry();
    EXPECT_TRUE(registry.ok()) << (registry.ok() ? "" : registry.error());
    Engine::Object::Create("CountDownMeterManager")->AddComponent<CountDownMeterManager>()->popUps =
        registry.ok() ? *registry : nullptr;
    if (options.eventSystem) Engine::UI::EventSystem::EnsureExists();
    Engine::Instantiate(Engine::Templates::Find(Game::kGameManagerTemplate));
    EXPECT_TRUE(Ostrevan::Game::Common::VarnockManager::instance) << "the game manager did not start";
    if (auto* manager = Ostrevan::Game::Common::VarnockManager::instance.get()) manager->lastSelectedLevel = levelNumber;
    if (options.missions)
        services.missions = Engine::Object::Create("DailyMissionManager")->AddComponent<DailyMissionManager>();

    Engine::Object* service = Engine::Object::Create("SoundManager");
    services.voices = service->AddComponent<Ostrevan::Core::ObjectPool>();
    services.voices->template_ = Engine::Template{"Voice", [](Engine::Object* parent) {
                                                      Engine::Object* voice = Engine::Object::Create("Voice", parent);
                                                      voice->AddComponent<Engine::AudioSource>();
                                                      voice->AddComponent<Ostrevan::Core::SoundFx>();
                                                      return voice;
                                                  }};
    services.sounds = service->AddComponent<Ostrevan::Core::SoundManager>();
    services.sounds->sounds = options.clips;
    return services;
}

}  // namespace TestSupport
