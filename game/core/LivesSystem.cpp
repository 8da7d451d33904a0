/*
 * Keeps the stored number of lives and the countdown towards the next one. The count and the due
 * moment in the preferences are the lasting state, while timeSpan, accTime and runningCountdown
 * are the working copy that Update counts down. CheckLives rebuilds that copy from the stored
 * moment on start and on resume. Methods that add or take lives write the count first and then
 * start or stop the countdown, because its events read the count afresh.
 */
#include "game/core/LivesSystem.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "game/core/CoinsSystem.h"
#include "game/core/CountDownMeterManager.h"
#include "game/core/PlayerKeys.h"
#include "game/core/VarnockManager.h"
#include "game/puzzle/GameScene.h"
#include "game/services/AnalyticsEvents.h"
#include "platform/data/Prefs.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Ostrevan::Game::Common {
namespace {

using Engine::DateTime;
using Engine::Prefs;
using Engine::TimeSpan;

// The live configuration: the cap and the regeneration time (with the lives perks applied).
const GameConfiguration* Config() {
    // Looked up on every call; null while no manager exists, and callers then leave the lives
    // untouched.
    VarnockManager* manager = VarnockManager::instance.get();
    return manager ? &manager->gameConfig : nullptr;
}

bool InfiniteLivesActive() {
    CountDownMeterManager* timers = CountDownMeterManager::instance.get();
    return timers && timers->infiniteLivesActive;
}

// Whole seconds of a span, cut towards zero.
int WholeSeconds(TimeSpan span) {
    // The clamp comes before the cast, so a span too long for an int becomes the nearest int
    // limit.
    return static_cast<int>(std::clamp<int64_t>(span.Ticks() / TimeSpan::TicksPerSecond, INT32_MIN, INT32_MAX));
}

}  // namespace

int LivesSystem::Lives() const { return Prefs::GetInt(Keys::Data_Lives); }

void LivesSystem::Start() { CheckLives(); }

void LivesSystem::OnApplicationPause(bool paused) {
    if (!paused) CheckLives();
}

void LivesSystem::OnApplicationQuit() {
    // Quitting while a won level is on screen takes two lives; quitting anywhere else changes
    // nothing.
    Engine::Object* level = Engine::Object::FindByName("GameScene");
    auto* scene = level ? level->GetComponent<Scenes::GameScene>() : nullptr;
    if (scene && scene->achivedGoal) RemoveLifeExtra(2);
}

void LivesSystem::Update() {
    if (!runningCountdown) return;
    accTime += Engine::Time::deltaTime();
    if (accTime >= 1.0f) {
        accTime = 0;
        timeSpan -= TimeSpan::FromSeconds(1);
        // Moves the due moment along with the time left, so CheckLives can later carry on from the
        // last tick.
        SetTimeToNextLife(WholeSeconds(timeSpan));
        onCountdownUpdated.Invoke(timeSpan, Lives());
    }
    // Stands outside the tick, so a countdown started with 0 seconds ends on the next Update.
    if (WholeSeconds(timeSpan) <= 0) {
        // Must come before AddLife, which starts the following countdown only when none is
        // running. The event raised here still carries the count without the new life.
        StopCountdown();
        AddLife();
    }
}

void LivesSystem::SetTimeToNextLife(int seconds) {
    Prefs::SetString(Keys::next_life_time, DateTime::Now().AddSeconds(seconds).ToBinaryString());
}

void LivesSystem::StartCountdown(int seconds) {
    SetTimeToNextLife(seconds);
    timeSpan = TimeSpan::FromSeconds(seconds);
    runningCountdown = true;
    onCountdownUpdated.Invoke(timeSpan, Lives());
}

void LivesSystem::StopCountdown() {
    runningCountdown = false;
    onCountdownFinished.Invoke(Lives());
}

void LivesSystem::CheckLives() {
    // Cleared directly rather than through StopCountdown, so listeners are not told of a finish
    // that did not happen.
    runningCountdown = false;
    const GameConfiguration* config = Config();
    if (!config) return;
    const int lives = Lives();
    // A count above the cap is kept, not cut down to it.
    if (lives >= config->maxLives || !Prefs::HasKey(Keys::next_life_time)) return;

    const std::string stored = Prefs::GetString(Keys::next_life_time);
    std::optional<DateTime> due = DateTime::FromBinaryString(stored);
    if (!due) {
        // A due moment that no longer reads: count the next life from now.
        Engine::Log::Error("the stored time of the next life \"" + stored + "\" is not a date; the countdown starts again");
        StartCountdown(config->timeToNextLife);
        return;
    }
    const TimeSpan untilDue = *due - DateTime::Now();
    if (untilDue > TimeSpan::Zero) {
        // With 0.4 seconds left this starts a countdown of 0, and the next Update grants the life.
        StartCountdown(WholeSeconds(untilDue));
        return;
    }
    const int64_t elapsed = (-untilDue).Ticks() / TimeSpan::TicksPerSecond;
    const int64_t period = config->timeToNextLife;
    // One life for the due moment itself and one for each full period since. With a period of 900,
    // 2 lives and a due moment 2000 seconds ago: 2 + 1 + 2000 / 900 = 5, cut to the cap. The sum
    // is 64-bit so that it cannot overflow before the cut.
    const int regained = static_cast<int>(std::min<int64_t>(
        config->maxLives, static_cast<int64_t>(lives) + 1 + elapsed / period));
    Prefs::SetInt(Keys::Data_Lives, regained);
    // The part of the period already served counts: 2000 % 900 = 200, so 700 seconds remain. An
    // exact multiple gives a full period.
    if (regained < config->maxLives) StartCountdown(static_cast<int>(period - elapsed % period));
    onCountdownFinished.Invoke(regained);
}

void LivesSystem::AddLife() {
    const GameConfiguration* config = Config();
    if (!config) return;
    const int current = Lives();
    // Stays at the largest int instead of overflowing.
    const int lives = current < INT32_MAX ? current + 1 : current;
    Prefs::SetInt(Keys::Data_Lives, lives);
    if (lives < config->maxLives) {
        // A countdown already running keeps its time; listeners get the new count with its next
        // tick.
        if (!runningCountdown) StartCountdown(config->timeToNextLife);
    } else {
        // Raises the finished event even when no countdown was running, which is how listeners
        // learn of the new count.
        StopCountdown();
    }
}

void LivesSystem::RemoveLife() {
    if (InfiniteLivesActive()) return;
    const GameConfiguration* config = Config();
    if (!config) return;
    int lives = Lives() - 1;
    // Reached when a life is taken at 0: the event is sent and the count stays 0.
    if (lives < 0) {
        AnalyticsEvents::NewCustomEvent("LifeCount_0");
        lives = 0;
    }
    Prefs::SetInt(Keys::Data_Lives, lives);
    // A running countdown is not restarted, so losing another life does not lengthen the wait.
    if (lives < config->maxLives && !runningCountdown) StartCountdown(config->timeToNextLife);
}

void LivesSystem::RemoveLifeExtra(int n) {
    if (InfiniteLivesActive()) return;
    const GameConfiguration* config = Config();
    if (!config) return;
    // Subtracts in 64 bits and stops at 0: 1 life less 2 leaves 0.
    const int lives = static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(Lives()) - n, 0, INT32_MAX));
    Prefs::SetInt(Keys::Data_Lives, lives);
    if (lives < config->maxLives && !runningCountdown) StartCountdown(config->timeToNextLife);
}

void LivesSystem::RefillLives() {
    const GameConfiguration* config = Config();
    VarnockManager* manager = VarnockManager::instance.get();
    if (!config || !manager) return;
    Prefs::SetInt(Keys::Data_Lives, config->maxLives);
    if (CoinsSystem* wallet = manager->coinsSystem.get()) wallet->SpendCoins(config->livesRefillCost);
    StopCountdown();
}

void LivesSystem::Subscribe(const Engine::EngineObject* owner, UpdatedListener updated, FinishedListener finished) {
    onCountdownUpdated.Subscribe(owner, std::move(updated));
    onCountdownFinished.Subscribe(owner, std::move(finished));
    const GameConfiguration* config = Config();
    const int lives = Lives();
    // The report goes through the shared events, so listeners subscribed earlier receive it too.
    // Without a configuration the finished event is used.
    if (config && lives < config->maxLives)
        onCountdownUpdated.Invoke(timeSpan, lives);
    else
        onCountdownFinished.Invoke(lives);
}

void LivesSystem::Unsubscribe(const Engine::EngineObject* owner) {
    onCountdownUpdated.UnsubscribeOwner(owner);
    onCountdownFinished.UnsubscribeOwner(owner);
}

}  // namespace Ostrevan::Game::Common
