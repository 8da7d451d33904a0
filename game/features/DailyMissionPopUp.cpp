/*
 * Draws the picked day's missions as rows and keeps the calendar and the monthly pack's button in
 * step with stored state. UpdateUI does the central work: Start, missionUpdated, ShowMission and
 * the developer clock steps all go through it. It throws the old rows away, builds new ones from
 * the manager's selectedMissions, then refreshes the month, the pack flag and the calendar in that
 * order. Update only copies the countdown text. Scene references are tested before use, so a
 * layout without one of them skips that part.
 */
#include "game/features/DailyMissionPopUp.h"

#include "game/features/DailyMissionManager.h"
#include "game/features/MissionHolderHandler.h"
#include "game/features/MissionsUi.h"
#include "game/features/MonthHandler.h"
#include "game/services/Purchaser.h"
#include "platform/data/Prefs.h"
#include "platform/ui/Text.h"

namespace {

constexpr const char* kUnlocked = "Unlocked";

DailyMissionManager* MissionsEngine() { return DailyMissionManager::dailyMissionManageInstance.get(); }

}  // namespace

void DailyMissionPopUp::Start() {
    Popup::Start();
    ShowCallender();
    UpdateUI();
}

void DailyMissionPopUp::Update() {
    if (DailyMissionManager* missions = MissionsEngine())
        if (Engine::UI::Text* time = timeDisplay.get()) time->SetText(missions->formattedTs);
}

void DailyMissionPopUp::OnEnable() {
    // The token is kept because OnDisable needs it to end the subscription; the callback holds a
    // bare `this`, so it must not outlive the popup.
    updates_ = DailyMissionManager::missionUpdated.Subscribe(this, [this] { UpdateUI(); });
    // The store's price, once the store knows the product; until then the layout's text stays.
    if (Purchaser* store = Purchaser::Instance.get())
        if (auto localized = store->GetPrice(kMonthPackProduct)) {
            price = *localized;
            // A layout without the purchase button counts as open and shows the price. UpdateUI
            // later sets the same label from the stored unlock flag, using the price kept here.
            const bool open = !unlock || unlock->interactable;
            if (Engine::UI::Text* text = currency.get()) text->SetText(open ? price : kUnlocked);
        }
}

void DailyMissionPopUp::OnDisable() { DailyMissionManager::missionUpdated.Unsubscribe(updates_); }

void DailyMissionPopUp::ShowCallender() {
    if (Engine::Object* list = showMissionsRewards.get()) list->SetActive(false);
    if (MonthHandler* calendar = showCallender.get()) calendar->gameObject()->SetActive(true);
}

void DailyMissionPopUp::ShowMission() {
    // The rows are rebuilt while the list is still to be shown, so the switch from the calendar
    // reveals the new day's rows.
    UpdateUI();
    if (MonthHandler* calendar = showCallender.get()) calendar->gameObject()->SetActive(false);
    if (Engine::Object* list = showMissionsRewards.get()) list->SetActive(true);
}

void DailyMissionPopUp::ShowRewardPopUp() {
    if (Engine::Object* panel = rewards.get()) panel->SetActive(true);
}

void DailyMissionPopUp::UnLockAllChallenges() {
    if (Purchaser* store = Purchaser::Instance.get()) store->BuyProductID(kMonthPackProduct);
}

void DailyMissionPopUp::CheckPackageUnlockStatus() {
    // The key is built from currentMonth, so that field has to be current before this call. The
    // result is also copied to the calendar, which has to have it before it redraws.
    UnlockedForThatMonth = Engine::Prefs::GetInt(DailyMissionManager::PackageUnlockedKey(currentMonth)) == 1;
    if (MonthHandler* calendar = showCallender.get()) calendar->UnlockAllMissionRewardForThatMonth = UnlockedForThatMonth;
}

void DailyMissionPopUp::unlockAllDaysOfThatMonth() {
    if (MonthHandler* calendar = showCallender.get()) calendar->UpdateDatePerMonth();
}

void DailyMissionPopUp::UpdateUI() {
    // The whole row object is destroyed, not just its handler. Clearing the list afterwards drops
    // the stale references and lets the row names start again at Mission1.
    for (const auto& row : allMissions)
        if (MissionHolderHandler* r = row.get()) Engine::Destroy(r->gameObject());
    allMissions.clear();

    DailyMissionManager* missions = MissionsEngine();
    if (missions && missionHolder) {
        // `i` stays the mission's index in selectedMissions even when an entry is skipped. With a
        // NONE entry at 1 among three, the rows are Mission1 with index 0 and Mission2 with index
        // 2, and the progress and collected lookups still reach the right mission.
        for (size_t i = 0; i < missions->selectedMissions.size(); ++i) {
            const MissionWrapper& m = missions->selectedMissions[i];
            if (m.type == eMissionType::NONE) continue;  // an index the catalogue no longer holds
            const SubMission* sub = m.FirstSubMission();
            // A sub-mission decides both the template and the last arguments of SetUp; without
            // one, its target and progress are passed as 0.
            Engine::Object* made = Engine::Instantiate(sub ? subMissions : singleMission, missionHolder.get());
            MissionHolderHandler* row = made ? made->GetComponent<MissionHolderHandler>() : nullptr;
            if (!row) continue;
            made->SetName("Mission" + std::to_string(allMissions.size() + 1));
            const int index = static_cast<int>(i);
            row->SetUp(index, m.missionDescription, m.reward, missions->GetMissionValues(index), m.value,
                       missions->GetMissionCollectedStatus(index), sub != nullptr, sub ? sub->value : 0,
                       sub ? missions->GetSubMissionValues(index) : 0, m.checkType == eType::PUNCTUAL);
            allMissions.push_back(row);
        }
    }

    // The next three steps depend on each other: the pack flag is looked up by this month key, and
    // the calendar redraws with the flag just handed to it.
    currentMonth = missions ? missions->CurrentMonthKey() : "";
    CheckPackageUnlockStatus();
    unlockAllDaysOfThatMonth();
    // The button follows a different stored flag from the monthly one read in
    // CheckPackageUnlockStatus. While it is open and no price is known, the label is left as it
    // is.
    const bool open = Engine::Prefs::GetInt(DailyMissionManager::UNLOCK_ALL_MISSIONS) != 1;
    Missions::SetButtonEnabled(unlock.get(), open);
    if (Engine::UI::Text* text = currency.get()) {
        if (!open)
            text->SetText(kUnlocked);
        else if (!price.empty())
            text->SetText(price);
    }
}

#ifdef BRAMBIX_DEVELOPER
void DailyMissionPopUp::Advance_1_Day() {
    // The four-argument span starts at days; the three-argument one used for the hour step starts
    // at hours.
    if (DailyMissionManager* missions = MissionsEngine()) missions->debugTime += Engine::TimeSpan(1, 0, 0, 0);
    UpdateUI();
}

void DailyMissionPopUp::Advance_1_Hour() {
    if (DailyMissionManager* missions = MissionsEngine()) missions->debugTime += Engine::TimeSpan(1, 0, 0);
    UpdateUI();
}
#endif
