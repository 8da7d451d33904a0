#pragma once
// One cell of the missions calendar: the day's number on a tile (yellow today, blue otherwise;
// greyed when the day may not be played), a tick when all of its missions were claimed, a ring
// on the day whose missions are loaded, and, for yesterday, a video badge that unlocks it.
#include "game/core/AnimatedButton.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"

namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI

class DailyMissionPopUp;

class DateHandler : public Engine::Component {
public:
    // What the cell shows when it holds a day.
    Engine::Ref<Engine::Object> DateObject;
    Engine::Ref<Engine::UI::Text> date;
    int dayIndex = 0;
    Engine::Ref<DailyMissionPopUp> myPopUp;
    // The cell's button, the video badge (with its own button), the claimed mark.
    Engine::Ref<Ostrevan::Core::AnimatedButton> currentDate;
    Engine::Ref<Engine::Object> watchAdsToUnlock;
    Engine::Ref<Engine::Object> calimedStatus;
    bool forClaimOnly = false;
    // The ring on the day whose missions are loaded.
    Engine::Ref<Engine::Object> highlighted;
    // The tile, and its two faces.
    Engine::Ref<Engine::UI::Image> selectedDay;
    Engine::SpritePtr yellowButton;
    Engine::SpritePtr blueButton;

    bool ActiveMission() const { return activeMission_; }
    void ActiveMission(bool active);

    void ShowDate(int dateValue, bool dayBefore, bool collected, bool interactable, bool claimOnly);
    void HideDate();
    // The cell's button: loads the day's missions and shows them.
    void ShowRewardForThatDay();
    // The video badge's button: a watched video unlocks the day.
    void ShowRvVideo();
    void GiveRVReward();

protected:
    void Start() override;

private:
    DailyMissionPopUp* Popup();
    bool activeMission_ = false;
};
