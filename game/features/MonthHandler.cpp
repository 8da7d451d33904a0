/*
 * Lays the current month out over a fixed grid of day cells. Start collects the cells, and
 * UpdateDatePerMonth redraws them all from the clock, the manager's month plan and its selected
 * day, both at start and whenever the component is enabled.
 */
#include "game/features/MonthHandler.h"

#include "game/features/DailyMissionManager.h"
#include "game/features/DateHandler.h"
#include "platform/ui/Text.h"

std::string MonthHandler::MonthName(int month) {
    static const char* const kNames[] = {"january", "feburary", "march",     "april",   "may",      "june",
                                         "july",    "august",   "september", "october", "november", "december"};
    return month >= 1 && month <= 12 ? kNames[month - 1] : "";
}

void MonthHandler::Start() {
    if (Engine::Object* container = datesContainer.get()) {
        dates.clear();
        for (DateHandler* cell : container->GetComponentsInChildren<DateHandler>(true)) dates.push_back(cell);
    }
    UpdateDatePerMonth();
}

void MonthHandler::OnEnable() { UpdateDatePerMonth(); }

void MonthHandler::UpdateDatePerMonth() {
    activeDatesOfThatMonth.clear();
    const DailyMissionManager* missions = DailyMissionManager::dailyMissionManageInstance.get();
    // The manager's debug offset shifts the whole calendar; without a manager the real date is
    // used.
    const Engine::TimeSpan offset = missions ? missions->debugTime : Engine::TimeSpan::Zero;
    currentDate = Engine::DateTime::Today() + offset;
    if (Engine::UI::Text* name = monthName.get()) name->SetText(MonthName(currentDate.Month()));
    const int today = currentDate.Day();
    // On the 1st this is the last day of the previous month, which is why the comparison with it
    // is made only from the 2nd on.
    const int yesterday = (currentDate - Engine::TimeSpan(1, 0, 0, 0)).Day();
    // Sunday is 0, so this is also the number of blank cells before day 1. In a 30-day month that
    // starts on a Wednesday, cells 0 to 2 are hidden, cell 3 shows day 1 and cell 32 shows day 30.
    const int firstColumn = static_cast<int>(Engine::DateTime(currentDate.Year(), currentDate.Month(), 1).DayOfWeek());
    const int days = Engine::DateTime::DaysInMonth(currentDate.Year(), currentDate.Month());

    int day = 0;
    for (size_t cell = 0; cell < dates.size(); ++cell) {
        DateHandler* date = dates[cell].get();
        if (!date) continue;
        if (static_cast<int>(cell) < firstColumn || day >= days) {
            date->HideDate();
            continue;
        }
        ++day;
        if (today >= 2) {
            // Null when the plan has no such day; it then counts as neither collected nor
            // unlocked.
            const MissionIndexPerDay* plan = missions ? missions->thisMonthMissions.Day(day) : nullptr;
            const bool collected = plan && plan->collected;
            const bool unlocked = plan && plan->interactable;
            const bool dayBefore = !collected && !unlocked && day == yesterday;
            const bool interactable = UnlockAllMissionRewardForThatMonth || day == today || unlocked;
            date->ShowDate(day, dayBefore, collected, interactable, today != day);
        } else {
            // The 1st: only today is playable, and last month's marks and badges do not show.
            date->ShowDate(day, false, false, day == today, today != day);
        }
        activeDatesOfThatMonth.push_back(date);
        date->ActiveMission(missions && day == missions->SelectedMission);
    }
}
