#include "game/content/Boot.h"

#include "game/core/CoinsSystem.h"
#include "game/core/CountDownMeterManager.h"
#include "game/core/LivesSystem.h"
#include "game/core/Loader.h"
#include "game/core/VarnockManager.h"
#include "game/content/art/GameArt.h"
#include "game/content/sound/GameSounds.h"
#include "game/services/SDKInitialization.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"

namespace Game {
namespace {
LaunchRequest g_launch;
Engine::Ref<SDKInitialization> g_sdkStarted;

// Until the loading scene's managers exist, it only moves on to the next scene.
class LoadingStep : public Engine::Component {
public:
    void Start() override {
        // The analytics and attribution services start once per launch (the SDKInitialization
        // object kept from an earlier visit of this scene shows that they have).
        if (!g_sdkStarted) {
            g_sdkStarted = SDKInitialization::instance;
            SDKInitialization::Initialize();
        }
        const LaunchRequest& r = GetLaunchRequest();
        std::string next = !r.scene.empty() ? r.scene : r.level > 0 ? "GameScene" : "HomeScene";
        Engine::SceneManager::LoadScene(next);
    }
};
// The persistent game manager: one object with the manager, the wallet and the lives.
Engine::Object* BuildGameManager(Engine::Object* parent) {
    using namespace Ostrevan::Game::Common;
    Engine::Object* manager = Engine::Object::Create("GameManager", parent);
    manager->AddComponent<VarnockManager>();
    manager->AddComponent<CoinsSystem>();
    manager->AddComponent<LivesSystem>();
    return manager;
}

}  // namespace

void SetLaunchRequest(LaunchRequest request) { g_launch = std::move(request); }
const LaunchRequest& GetLaunchRequest() { return g_launch; }

void RegisterGame() {
    // Art and sound are made in code: registered now at the profile's resolution, drawn and
    // synthesised when first needed.
    if (auto art = Art::RegisterGameArt(); !art) Engine::Log::Error("the game's art is incomplete: " + art.error());
    if (auto sounds = Sound::RegisterGameSounds(); !sounds)
        Engine::Log::Error("the game's sounds are incomplete: " + sounds.error());
    if (auto registered = Engine::Templates::Register(kGameManagerTemplate, BuildGameManager); !registered)
        Engine::Log::Error(registered.error());
    // The loading scene holds the persistent managers: the timers and, through its Loader, the
    // game manager.
    Engine::SceneManager::Register("LoadingScene", 0, [] {
        Engine::Object::Create("CountDownMeterManager")->AddComponent<CountDownMeterManager>();
        Engine::Object::Create("SDKInitialization")->AddComponent<SDKInitialization>();
        Engine::Object::Create("Loader")->AddComponent<Ostrevan::Game::Common::Loader>()->gameManager =
            Engine::Templates::Find(kGameManagerTemplate);
        Engine::Object::Create("Loading")->AddComponent<LoadingStep>();
    });
    Engine::SceneManager::Register("HomeScene", 1, [] { Engine::Object::Create("HomeScene"); });
    Engine::SceneManager::Register("LevelScene", 2, [] { Engine::Object::Create("LevelScene"); });
    Engine::SceneManager::Register("GameScene", 3, [] { Engine::Object::Create("GameScene"); });
}

}  // namespace Game
