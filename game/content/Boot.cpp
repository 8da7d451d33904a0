#include "game/content/Boot.h"

#include "game/content/PopupRegistry.h"
#include "game/content/SceneTemplates.h"
#include "game/content/art/GameArt.h"
#include "game/content/sound/GameSounds.h"
#include "game/core/CoinsSystem.h"
#include "game/core/LivesSystem.h"
#include "game/core/SaveProblemNotice.h"
#include "game/core/VarnockManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"

namespace Game {
namespace {
LaunchRequest g_launch;

// The persistent game manager: one object with the manager, the wallet, the lives and the notice
// that progress cannot be saved.
Engine::Object* BuildGameManager(Engine::Object* parent) {
    using namespace Ostrevan::Game::Common;
    Engine::Object* manager = Engine::Object::Create("GameManager", parent);
    manager->AddComponent<VarnockManager>();
    manager->AddComponent<CoinsSystem>();
    manager->AddComponent<LivesSystem>();
    manager->AddComponent<SaveProblemNotice>();
    return manager;
}

}  // namespace

void SetLaunchRequest(LaunchRequest request) { g_launch = std::move(request); }
const LaunchRequest& GetLaunchRequest() { return g_launch; }

Engine::Result<void> RegisterGame() {
    // Art and sound are made in code: registered now at the profile's resolution, drawn and
    // synthesised when first needed.
    if (auto art = Art::RegisterGameArt(); !art) Engine::Log::Error("the game's art is incomplete: " + art.error());
    if (auto sounds = Sound::RegisterGameSounds(); !sounds)
        Engine::Log::Error("the game's sounds are incomplete: " + sounds.error());
    if (auto registered = Engine::Templates::Register(kGameManagerTemplate, BuildGameManager); !registered)
        Engine::Log::Error(registered.error());

    auto popups = MakePopupRegistry();
    if (!popups) return Engine::Err("the popup registry: " + popups.error());
    RegisterScenes(*popups);
    return Engine::Ok();
}

}  // namespace Game
