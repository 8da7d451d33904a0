#pragma once
// The missions popup's month calendar: the month's name and a grid of day cells running Sunday to
// Saturday, the month's first day in the column of its weekday. Days that may be played take
// taps; yesterday, when it was neither played out nor unlocked, offers a video to unlock it.
#include <string>
#include <vector>

#include "platform/data/DateTime.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace Engine::UI {
class Text;
}

class DateHandler;

class MonthHandler : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Text> monthName;
    // The day cells in layout order (seven a row, from Sunday); at start, every cell under
    // datesContainer.
    std::vector<Engine::Ref<DateHandler>> dates;
    Engine::Ref<Engine::Object> datesContainer;
    // The monthly pack of this month was bought: every day is playable.
    bool UnlockAllMissionRewardForThatMonth = false;
    // Today on the missions' clock.
    Engine::DateTime currentDate;
    // The cells that show a day.
    std::vector<Engine::Ref<DateHandler>> activeDatesOfThatMonth;

    // The lower-case English name of a month (1..12); empty for any other number.
    static std::string MonthName(int month);

    void UpdateDatePerMonth();

protected:
    void Start() override;
    void OnEnable() override;
};
