#pragma once
// The persistent game manager: it loads the game configuration once when the game starts, applies
// the lives perks the player bought, writes the first-run defaults of the player's state, counts
// launches, and from then on is the one place through which every scene reaches the
// configuration, the wallet, the lives and the store.
//
// It lives on the game-manager object that a Loader makes, together with CoinsSystem and
// LivesSystem, and is reached as VarnockManager::instance. It becomes the instance only once the
// configuration has loaded: the game cannot run without a configuration that loads, where a life
// takes more than 0 seconds to come back and there is at least one life. Otherwise the manager
// reports a fatal error (the game ends with exit code 1) and its object goes away.
#include <functional>
#include <string>

#include "game/core/GameConfiguration.h"
#include "platform/data/DateTime.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

class Purchaser;

namespace Ostrevan::Game::Common {

class CoinsSystem;
class LivesSystem;

class VarnockManager : public Engine::Component {
public:
    using FatalErrorHandler = std::function<void(const std::string& message)>;

    static inline Engine::Ref<VarnockManager> instance;

    // The configuration loaded at start, with the lives perks applied.
    GameConfiguration gameConfig;
    Engine::Ref<LivesSystem> livesSystem;
    Engine::Ref<CoinsSystem> coinsSystem;
    // The level the player chose; the level scene loads "Levels/" followed by it.
    int lastSelectedLevel = 0;
    // The last win (or a level skip) unlocked a new level; the level map reads and clears it.
    bool unlockedNextLevel = false;
    Engine::Ref<Purchaser> iapManager;
    // When the last interstitial was shown (local time).
    Engine::DateTime previousDateTime = Engine::DateTime::MinValue;
    // When the win popup last paid a rewarded video.
    Engine::DateTime previousDateTimeRewarded = Engine::DateTime::MinValue;

    // Where a configuration the game cannot run with is reported, with one line naming the file
    // and the field. The app ends with exit code 1; with no handler the line is logged as an
    // error. An empty handler goes back to logging.
    static void SetFatalErrorHandler(FatalErrorHandler handler);

protected:
    void Awake() override;

private:
    void ApplyLivesPerks();
    void WriteFirstRunDefaults();
};

// The game manager's wallet, or null while there is no game manager; and the level chosen (0 then).
CoinsSystem* Wallet();
int SelectedLevel();

}  // namespace Ostrevan::Game::Common
