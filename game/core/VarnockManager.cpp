/*
 * Awake does all the start-up work in one pass: it loads the configuration, adjusts it from the
 * purchase keys, seeds missing preferences, counts the launch and finally looks up the systems it
 * works with. The order matters, because some seeded values are copied out of the adjusted
 * gameConfig. Perks change only the copy in memory, so they are derived again from the stored keys
 * at each start. Wallet and SelectedLevel read through the static instance, which a failed load
 * leaves unset.
 */
#include "game/core/VarnockManager.h"

#include "game/core/CoinsSystem.h"
#include "game/core/LivesSystem.h"
#include "game/core/PlayerKeys.h"
#include "game/services/Purchaser.h"
#include "platform/data/Prefs.h"
#include "platform/engine/Math.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace Ostrevan::Game::Common {
namespace {

using Engine::Prefs;

// A function-local static is built on first use, so a handler can be set before any manager
// exists.
VarnockManager::FatalErrorHandler& FatalHandler() {
    static VarnockManager::FatalErrorHandler handler;
    return handler;
}

// Takes the object out of play at once (nothing more on it wakes, starts or updates) and
// destroys it at the end of the frame.
void Discard(Engine::Object* object) {
    object->SetActive(false);
    Engine::Destroy(object);
}

}  // namespace

void VarnockManager::SetFatalErrorHandler(FatalErrorHandler handler) { FatalHandler() = std::move(handler); }

void VarnockManager::Awake() {
    // A stray second manager goes and does nothing else.
    if (instance) {
        Discard(gameObject());
        return;
    }

    Engine::Result<GameConfiguration> config = GameConfiguration::Load();
    if (!config) {
        if (FatalHandler())
            FatalHandler()(config.error());
        else
            Engine::Log::Error(config.error());
        Discard(gameObject());
        return;
    }

    // From here other code can reach this manager with gameConfig loaded, but its system
    // references are assigned only at the end of Awake.
    instance = this;
    Engine::DontDestroyOnLoad(gameObject());
    gameConfig = std::move(*config);
    // Must come before the defaults: with IAP_LifeMore at 2 and no lives stored yet, the player
    // starts with 20 lives.
    ApplyLivesPerks();
    WriteFirstRunDefaults();

    // Counted up to the int's limit, where they stay.
    Prefs::SetInt(Keys::DataUser_GameOpened, Engine::SaturatingAdd(Prefs::GetInt(Keys::DataUser_GameOpened), 1));
    Prefs::SetInt(Keys::DataUser_GameOpened_Total,
                  Engine::SaturatingAdd(Prefs::GetInt(Keys::DataUser_GameOpened_Total), 1));

    livesSystem = GetComponent<LivesSystem>();
    coinsSystem = GetComponent<CoinsSystem>();
    iapManager = Engine::FindObjectOfType<Purchaser>();
}

void VarnockManager::ApplyLivesPerks() {
    switch (Prefs::GetInt(Keys::IAP_LifeMore)) {
        case 1: gameConfig.maxLives = 15; break;
        case 2: gameConfig.maxLives = 20; break;
        case 3: gameConfig.maxLives = 25; break;
        default: break;
    }
    // A tier replaces the configured seconds outright: 1 gives 15 minutes, 2 gives 10, and other
    // values keep the loaded time.
    switch (Prefs::GetInt(Keys::IAP_LifeQuick)) {
        case 1: gameConfig.timeToNextLife = 900; break;
        case 2: gameConfig.timeToNextLife = 600; break;
        default: break;
    }
}

// Tests for the key rather than its value, so a stored 0, such as sound switched off, survives the
// next start.
void VarnockManager::WriteFirstRunDefaults() {
    if (!Prefs::HasKey(Keys::Data_Date_Registration)) {
        Prefs::SetString(Keys::Data_Date_Registration, Engine::DateTime::UtcNow().ToString("dd/MM/yyyy HH:mm:ss"));
        Engine::Log::Info("DataUser_Date_Registration - " + Prefs::GetString(Keys::Data_Date_Registration));
    }
    if (!Prefs::HasKey(Keys::User_Name))
        Prefs::SetString(Keys::User_Name, "Player_" + std::to_string(Engine::Random::Range(10000, 1000000)));
    if (!Prefs::HasKey(Keys::Data_Lives)) Prefs::SetInt(Keys::Data_Lives, gameConfig.maxLives);
    if (!Prefs::HasKey(Keys::Data_Currency_Coins)) Prefs::SetInt(Keys::Data_Currency_Coins, gameConfig.initialCoins);
    if (!Prefs::HasKey(Keys::sound_enabled)) Prefs::SetInt(Keys::sound_enabled, 1);
    if (!Prefs::HasKey(Keys::music_enabled)) Prefs::SetInt(Keys::music_enabled, 1);
    if (!Prefs::HasKey(Keys::notifications_enabled)) Prefs::SetInt(Keys::notifications_enabled, 1);
}

CoinsSystem* Wallet() {
    VarnockManager* manager = VarnockManager::instance.get();
    return manager ? manager->coinsSystem.get() : nullptr;
}

int SelectedLevel() {
    VarnockManager* manager = VarnockManager::instance.get();
    return manager ? manager->lastSelectedLevel : 0;
}

}  // namespace Ostrevan::Game::Common
