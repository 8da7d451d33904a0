/*
 * Runs the game's timed states and opens popups for scenes. A period's end is stored as text;
 * starting a period writes it and then runs the same check as Start, which reads it back into the
 * fields. Update compares those fields with the clock, refreshes the countdown texts and, once a
 * period is over, clears its flag and key. Popup requests without a scene go to the current one,
 * whose OpenPopupByName comes back to ShowPopUpObject with its own stacks and canvas.
 */
#include "game/core/CountDownMeterManager.h"

#include <optional>

#include "game/core/BaseScene.h"
#include "game/core/PlayerKeys.h"
#include "game/core/SingleInstance.h"
#include "platform/data/Format.h"
#include "platform/data/Prefs.h"
#include "platform/engine/Log.h"

namespace Keys = Ostrevan::Game::Common::Keys;
using Engine::DateTime;
using Engine::Prefs;
using Engine::TimeSpan;

namespace {

// Writing and reading share this format, so changing it makes ends already stored unreadable, and
// ReadEnd then deletes them. Fractions of a second are not kept.
constexpr const char* kDateFormat = "MM/dd/yyyy HH:mm:ss";

// The stored end of a period. Text that no longer reads as a date drops the period (it is
// deleted), so that a damaged value can never lock a feature for good.
std::optional<DateTime> ReadEnd(const char* key) {
    const std::string text = Prefs::GetString(key);
    if (auto end = DateTime::TryParseExact(text, kDateFormat)) return end;
    Engine::Log::Error(std::string("the stored end \"") + text + "\" of " + key + " is not a date; it is dropped");
    Prefs::DeleteKey(key);
    return std::nullopt;
}

// Hours, minutes and seconds within the day; whole days are not shown.
std::string Countdown(TimeSpan remaining) {
    // With 25 hours 30 minutes left, the text is 01:30:00.
    return Engine::Format("{0:D2}:{1:D2}:{2:D2}", remaining.Hours(), remaining.Minutes(), remaining.Seconds());
}

}  // namespace

// Every popup is darkened, so darkenBackground changes nothing.
Engine::Object* CountDownMeterManager::ShowPopUpObject(const std::string& popupName,
                                                       std::function<void(Engine::Object*)> onOpened,
                                                       bool /*darkenBackground*/,
                                                       Ostrevan::Core::PopupStack& currentPanels,
                                                       Ostrevan::Core::BaseScene* scene,
                                                       Ostrevan::Core::PopupStack& currentPopups,
                                                       Engine::UI::Canvas* canvas) {
    const size_t slash = popupName.find('/');
    if (slash == std::string::npos) {
        Engine::Log::Error("the popup name \"" + popupName + "\" has no \"/\"; nothing opens");
        return nullptr;
    }
    // The piece after the first "/" (up to a second one, if any) names the template.
    const size_t end = popupName.find('/', slash + 1);
    // In "Popups/WinPopup/x" the slashes are at 6 and 15, so 8 characters from position 7 give
    // "WinPopup". Without a second slash, npos as the length takes the rest.
    const std::string templateName = popupName.substr(slash + 1, end == std::string::npos ? end : end - slash - 1);
    const Engine::Template popupTemplate = popUps ? popUps->Find(templateName) : Engine::Template{};
    if (!popupTemplate) {
        Engine::Log::Error("no popup template named \"" + templateName + "\"");
        return nullptr;
    }
    if (!canvas) {
        Engine::Log::Error("no canvas to open the popup \"" + templateName + "\" on");
        return nullptr;
    }
    return Ostrevan::Core::CreatePopupOnCanvas(popupTemplate, templateName, onOpened, currentPanels, scene,
                                               currentPopups, *canvas);
}

void CountDownMeterManager::OpenPopupObject(std::string_view popupName, std::function<void(Engine::Object*)> onOpened,
                                            Ostrevan::Core::BaseScene* scene) {
    if (!scene) scene = CurrentScene();
    if (!scene) {
        Engine::Log::Error("no scene to open the popup \"" + std::string(popupName) + "\" over");
        return;
    }
    // The prefix supplies the "/" that ShowPopUpObject requires. Going through the virtual method
    // lets a scene's own additions to opening run.
    scene->OpenPopupByName("Popups/" + std::string(popupName), std::move(onOpened), true);
}

Ostrevan::Core::BaseScene* CountDownMeterManager::CurrentScene() {
    Ostrevan::Core::BaseScene* newest = nullptr;
    // The last scene with a canvas, in the order FindObjectsOfType returns them, wins; the result
    // is null when none has one.
    for (Ostrevan::Core::BaseScene* scene : Engine::FindObjectsOfType<Ostrevan::Core::BaseScene>())
        if (scene->canvas) newest = scene;
    return newest;
}

void CountDownMeterManager::TakeOffStacks(Ostrevan::Core::BaseScene& scene, const Ostrevan::Core::Popup& closing) {
    const Engine::Object* top = scene.currentPopups.empty() ? nullptr : scene.currentPopups.back().get();
    // ClosePopup pops by position, not by popup: if A closes while B lies above it, the error is
    // logged and B's entry is the one that leaves.
    if (top != closing.gameObject()) {
        const std::string onTop = top ? "\"" + top->name() + "\"" : "no popup";
        Engine::Log::Error("the popup \"" + closing.gameObject()->name() + "\" closes while " + onTop +
                           " is on top of the scene \"" + scene.gameObject()->name() +
                           "\"; the top entries leave the stacks");
    }
    scene.ClosePopup();
}

std::string CountDownMeterManager::DateText(const DateTime& value) { return value.ToString(kDateFormat); }

void CountDownMeterManager::Awake() {
    if (!Ostrevan::Core::ClaimSingleInstance(instance, this)) return;
}

// Restores periods saved by an earlier run: one still running becomes active again, one that ended
// meanwhile loses its key.
void CountDownMeterManager::Start() {
    CheckInfiniteLives();
    CheckBooster_1_Expiry();
    CheckBooster_2_Expiry();
    CheckBooster_3_Expiry();
    CheckBooster_4_Expiry();
}

void CountDownMeterManager::Update() {
    // One reading of the clock serves all five countdowns in the frame.
    const DateTime now = DateTime::Now();
    if (infiniteLivesActive) {
        const TimeSpan remaining = expirationTime - now;
        if (remaining <= TimeSpan::Zero) {
            // Reaching exactly zero counts as over. With the flag cleared, later frames skip this
            // block and the end is announced once.
            infiniteLivesActive = false;
            DeactivateInfiniteLives();
            Prefs::DeleteKey(Keys::InfiniteLivesExpiration);
        } else {
            timer = Countdown(remaining);
        }
    }
    for (int booster = 1; booster <= 4; ++booster) {
        BoosterLock lock = Lock(booster);
        if (!lock.blocked) continue;
        const TimeSpan remaining = lock.end - now;
        if (remaining <= TimeSpan::Zero) {
            lock.blocked = false;
            Prefs::DeleteKey(lock.key);
        } else {
            lock.text = Countdown(remaining);
        }
    }
}

void CountDownMeterManager::ActivateInfiniteLives(float timePeriod) {
    // A new period replaces the old one and does not add to it: 2 hours activated with 1 hour left
    // end 2 hours from now.
    expirationTime = DateTime::Now().AddHours(timePeriod);
    Prefs::SetString(Keys::InfiniteLivesExpiration, DateText(expirationTime));
    Prefs::Save();
    // Reading the stored text back gives the field the same whole-second end that a restart would
    // see, and announces the activation.
    CheckInfiniteLives();
}

void CountDownMeterManager::CheckInfiniteLives() {
    // Without a stored end nothing is announced, so listeners get no initial false.
    if (!Prefs::HasKey(Keys::InfiniteLivesExpiration)) return;
    std::optional<DateTime> end = ReadEnd(Keys::InfiniteLivesExpiration);
    if (!end) return;
    expirationTime = *end;
    if (DateTime::Now() < expirationTime) {
        ActivateInfiniteLives();
    } else {
        Prefs::DeleteKey(Keys::InfiniteLivesExpiration);
        DeactivateInfiniteLives();
    }
}

// Only switches the state on. It needs expirationTime set first, because Update ends the period as
// soon as that time has passed.
void CountDownMeterManager::ActivateInfiniteLives() {
    infiniteLivesActive = true;
    Engine::Log::Info("Infinite lives activated!");
    infiniteLivesStatus.Invoke(true);
}

void CountDownMeterManager::DeactivateInfiniteLives() {
    infiniteLivesActive = false;
    Engine::Log::Info("Infinite lives deactivated.");
    infiniteLivesStatus.Invoke(false);
}

// Maps a booster number to its flag, end, text and key, so that shared code handles all four; a
// number other than 1 to 3 gets booster 4. Callers rely on writes through the result reaching the
// manager's fields: CheckBoosterExpiry sets lock.blocked and then announces booster_1_Blocked.
CountDownMeterManager::BoosterLock CountDownMeterManager::Lock(int booster) {
    switch (booster) {
        case 1: return {booster_1_Blocked, booster_1_Blocked_expirationTime, booster_1_timer, Keys::Booster_1_Expiration};
        case 2: return {booster_2_Blocked, booster_2_Blocked_expirationTime, booster_2_timer, Keys::Booster_2_Expiration};
        case 3: return {booster_3_Blocked, booster_3_Blocked_expirationTime, booster_3_timer, Keys::Booster_3_Expiration};
        default:
            return {booster_4_Blocked, booster_4_Blocked_expirationTime, booster_4_timer, Keys::Booster_4_Expiration};
    }
}

// Blocking again restarts the full 24 hours. The end must be stored before the check, which
// returns at once when the key is missing.
void CountDownMeterManager::BlockBooster(int booster) {
    Prefs::SetString(Lock(booster).key, DateText(DateTime::Now().AddHours(24)));
    Prefs::Save();
    CheckBoosterExpiry(booster);
}

void CountDownMeterManager::CheckBoosterExpiry(int booster) {
    BoosterLock lock = Lock(booster);
    if (!Prefs::HasKey(lock.key)) return;
    std::optional<DateTime> end = ReadEnd(lock.key);
    if (!end) return;
    lock.end = *end;
    lock.blocked = DateTime::Now() < lock.end;
    if (!lock.blocked) Prefs::DeleteKey(lock.key);
    // Only booster 1 announces its state.
    if (booster == 1) ibooster_1_Status.Invoke(booster_1_Blocked);
}

void CountDownMeterManager::BlockBooster_1() { BlockBooster(1); }
void CountDownMeterManager::BlockBooster_2() { BlockBooster(2); }
void CountDownMeterManager::BlockBooster_3() { BlockBooster(3); }
void CountDownMeterManager::BlockBooster_4() { BlockBooster(4); }

void CountDownMeterManager::CheckBooster_1_Expiry() { CheckBoosterExpiry(1); }
void CountDownMeterManager::CheckBooster_2_Expiry() { CheckBoosterExpiry(2); }
void CountDownMeterManager::CheckBooster_3_Expiry() { CheckBoosterExpiry(3); }
void CountDownMeterManager::CheckBooster_4_Expiry() { CheckBoosterExpiry(4); }
