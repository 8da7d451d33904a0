#pragma once
// The player's lives. The count is stored under "Data_Lives" and the moment the next life is due
// under "next_life_time", so that lives come back while the game is closed; while it runs, a
// one-second countdown in game time tells the lives bar and the lives popup about every tick.
// The cap, the regeneration time and the refill price come from the game configuration. While
// infinite lives run no life is taken.
//
// Reached as VarnockManager::instance->livesSystem. Listeners are bound to an owner (a screen);
// once it is destroyed they are never called again.
#include <functional>

#include "platform/data/DateTime.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace Ostrevan::Game::Common {

class LivesSystem : public Engine::Component {
public:
    using UpdatedListener = std::function<void(Engine::TimeSpan, int)>;
    using FinishedListener = std::function<void(int)>;

    Engine::DateTime oldDate;
    // Time left until the next life.
    Engine::TimeSpan timeSpan;
    bool runningCountdown = false;
    // Game time gathered towards the next tick.
    float accTime = 0;
    // Time left and current lives, on every tick and when a countdown starts.
    Engine::Event<Engine::TimeSpan, int> onCountdownUpdated;
    // Current lives, when a countdown stops or lives were recomputed.
    Engine::Event<int> onCountdownFinished;

    // Recomputes the lives from the stored due moment of the next life.
    void CheckLives();
    // One more life, with no cap.
    void AddLife();
    // Takes one life for a lost level.
    void RemoveLife();
    // Takes n lives.
    void RemoveLifeExtra(int n);
    // Full lives for livesRefillCost coins (the caller checks the balance first).
    void RefillLives();

    // Adds one listener to each list, then reports the present state: onCountdownUpdated while
    // lives are below the cap, else onCountdownFinished.
    void Subscribe(const Engine::EngineObject* owner, UpdatedListener updated, FinishedListener finished);
    // Removes the owner's listeners from both lists.
    void Unsubscribe(const Engine::EngineObject* owner);

    void StartCountdown(int seconds);
    void StopCountdown();
    // Stores now plus the seconds as the due moment of the next life.
    void SetTimeToNextLife(int seconds);

protected:
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    int Lives() const;
};

}  // namespace Ostrevan::Game::Common
