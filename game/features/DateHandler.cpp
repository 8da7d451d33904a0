/*
 * Fills one calendar cell and handles its two buttons, playing the day and unlocking it with a
 * video. ShowDate stores the day that both buttons later act on, so it must run before either is
 * used. Playing loads the day's missions into the shared mission manager and then shows them in
 * the popup. Unlocking changes the manager's month plan, saves it and raises missionUpdated, which
 * lets the display follow.
 */
#include "game/features/DateHandler.h"

#include "game/core/BaseScene.h"
#include "game/features/DailyMissionManager.h"
#include "game/features/DailyMissionPopUp.h"
#include "game/features/MissionsUi.h"
#include "game/puzzle/HomeScene.h"
#include "game/services/AnalyticsEvents.h"
#include "platform/data/DateTime.h"
#include "platform/data/Format.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

DailyMissionManager* MissionsEngine() { return DailyMissionManager::dailyMissionManageInstance.get(); }

// Unlocks a day of the plan (a watched video), stores it and lets the popup redraw.
void UnlockDay(int day) {
    if (DailyMissionManager* missions = MissionsEngine()) {
        // A day missing from the plan changes nothing here. The plan is saved before the event
        // goes out, so listeners find the stored and the live state in agreement.
        if (MissionIndexPerDay* entry = missions->thisMonthMissions.Day(day)) entry->interactable = true;
        missions->SaveMissions();
    }
    DailyMissionManager::missionUpdated.Invoke();
}

}  // namespace

void DateHandler::Start() { Popup(); }

DailyMissionPopUp* DateHandler::Popup() {
    // The popup is looked up once and remembered. Start calls this to fill the reference early,
    // and later calls search again if it is empty.
    if (!myPopUp) myPopUp = GetComponentInParent<DailyMissionPopUp>(true);
    return myPopUp.get();
}

void DateHandler::ActiveMission(bool active) {
    // The flag is kept even when the cell has no ring.
    activeMission_ = active;
    if (Engine::Object* ring = highlighted.get()) ring->SetActive(active);
}

void DateHandler::ShowDate(int dateValue, bool dayBefore, bool collected, bool interactable, bool claimOnly) {
    dayIndex = dateValue;
    forClaimOnly = claimOnly;
    if (Engine::Object* o = DateObject.get()) o->SetActive(true);
    // The number is padded to two digits, so day 7 reads 07.
    if (Engine::UI::Text* label = date.get()) label->SetText(Engine::Format("{0:00}", dateValue));
    Missions::SetButtonEnabled(currentDate.get(), interactable);
    if (Engine::Object* mark = calimedStatus.get()) mark->SetActive(collected);
    // A claimed day needs no unlocking, so its badge stays hidden even for yesterday.
    if (Engine::Object* badge = watchAdsToUnlock.get()) badge->SetActive(dayBefore && !collected);
    const DailyMissionManager* missions = MissionsEngine();
    // The debug offset is added so that the highlighted day follows the shifted clock. The day of
    // the month alone is compared, which takes the cell to belong to the current month.
    const Engine::DateTime today = Engine::DateTime::Now() + (missions ? missions->debugTime : Engine::TimeSpan::Zero);
    if (Engine::UI::Image* tile = selectedDay.get()) tile->SetSprite(dateValue == today.Day() ? yellowButton : blueButton);
}

void DateHandler::HideDate() {
    if (Engine::Object* o = DateObject.get()) o->SetActive(false);
    // The ring goes off too, so a cell used again for another day does not keep it.
    ActiveMission(false);
}

void DateHandler::ShowRewardForThatDay() {
    // The visible tick doubles as the record that the day was claimed, and such a day does not
    // open.
    if (calimedStatus && calimedStatus->activeSelf()) return;
    // Missions are switched only when another day is selected; a day already loaded is just shown.
    if (DailyMissionManager* missions = MissionsEngine(); missions && !missions->forTesting && dayIndex != missions->SelectedMission)
        missions->ChangeCurrentDayMission(dayIndex);
    if (DailyMissionPopUp* popup = Popup()) popup->ShowMission();
}

void DateHandler::ShowRvVideo() {
    Engine::Ref<DateHandler> self = this;
    // The day is copied because the callback may run after this cell is gone.
    const int day = dayIndex;
    // The alert opens on the missions popup's own scene (the home scene or the map), else on the
    // home scene when one lives.
    DailyMissionPopUp* popup = Popup();
    Engine::Ref<Ostrevan::Core::BaseScene> scene = popup ? popup->parentScene.get() : nullptr;
    if (const DailyMissionManager* missions = MissionsEngine(); !scene && missions) scene = missions->homeScene.get();
    Missions::RequestRewardedVideo([self, day, scene](bool success, bool reward) {
        // A failed video opens the alert, while one that ended without a reward is passed over
        // silently.
        if (!success) {
            Missions::OpenVideoErrorAlert(scene.get());
            return;
        }
        if (!reward) return;
        AnalyticsEvents::NewCustomEvent("UnlockMission_RV", {{"UnlockMissionRewards", "UnlockMission"}});
        // A video watched is a day unlocked, even when the calendar closed meanwhile.
        if (DateHandler* cell = self.get())
            cell->GiveRVReward();
        else
            UnlockDay(day);
    });
}

void DateHandler::GiveRVReward() { UnlockDay(dayIndex); }
