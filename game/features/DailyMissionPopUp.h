#pragma once
// The daily missions popup ("Popups/DailyMissions") in two views: the month calendar
// (MonthHandler, one DateHandler a day), where the player picks a playable day, and the missions
// of the picked day (one MissionHolderHandler row each) with their progress bars and claim
// buttons. It opens on the calendar and redraws whenever the missions change (missionUpdated).
// Yesterday can be unlocked for a video, the whole month with the store's monthly pack.
#include <string>
#include <vector>

#include "game/core/AnimatedButton.h"
#include "game/core/Popup.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

namespace Engine::UI {
class Text;
}

class MissionHolderHandler;
class MonthHandler;

class DailyMissionPopUp : public Ostrevan::Core::Popup {
public:
    // The store product of the monthly pack.
    static constexpr const char* kMonthPackProduct = "unlock_all_missions";

    // Row templates: a mission without, and with, a sub-mission.
    Engine::Template singleMission;
    Engine::Template subMissions;
    // Where the rows go, and the rows.
    Engine::Ref<Engine::Object> missionHolder;
    std::vector<Engine::Ref<MissionHolderHandler>> allMissions;
    // Time left to the next missions.
    Engine::Ref<Engine::UI::Text> timeDisplay;
    // The missions view and the calendar view.
    Engine::Ref<Engine::Object> showMissionsRewards;
    Engine::Ref<MonthHandler> showCallender;
    // A panel of the day's rewards, shown by ShowRewardPopUp when the layout has one.
    Engine::Ref<Engine::Object> rewards;
    // The monthly pack of this month was bought.
    bool UnlockedForThatMonth = false;
    // The month of the mission clock, "3_2026".
    std::string currentMonth;
    // The pack's price text and its purchase button; the store's price once it is known.
    Engine::Ref<Engine::UI::Text> currency;
    Engine::Ref<Ostrevan::Core::AnimatedButton> unlock;
    std::string price;

    void ShowCallender();
    // Redraws, then shows the missions of the loaded day.
    void ShowMission();
    void ShowRewardPopUp();
    // Buys the monthly pack.
    void UnLockAllChallenges();
    void CheckPackageUnlockStatus();
    // Redraws the calendar.
    void unlockAllDaysOfThatMonth();
    // Rebuilds the rows from the loaded day and redraws the calendar and the pack's button.
    void UpdateUI();
#ifdef BRAMBIX_DEVELOPER
    // Developers: move the missions' clock on by a day or an hour, then redraw.
    void Advance_1_Day();
    void Advance_1_Hour();
#endif

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::ListenerToken updates_ = 0;
};
