#pragma once
// The level map ("LevelScene", build index 2): one page of 100 level buttons for the world the
// player chose, scrolled to the current level with the player's avatar floating over it. After a
// win that unlocked a level the avatar walks from the level just won to the new one, whose start
// popup then opens by itself (unless the rating prompt took its place). The map also hosts the
// daily reward, daily missions, piggy bank, coin bank and Skip'It popups.
//
// The page lies in a vertical scroll view: `scrollView` is its content, anchored at the middle of
// the view with its pivot at its bottom edge, so that placing the content at (content y - button
// y) brings a button to the middle of the view. Positions on the page are in canvas units; the
// map's world unit (the avatar's raise, its bob) is 100 of them, the board's sprites' unit.
#include <functional>

#include "game/core/BaseScene.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"

namespace Engine::UI {
class ScrollRect;
}

namespace Ostrevan::Game::Scenes {

class LevelAvatar;
class LevelButton;

// Canvas units per world unit on the map's page.
inline constexpr float kMapUnit = 100.0f;
// How far above its level button the avatar stands, in world units.
inline constexpr float kAvatarRaise = 0.75f;
// The avatar's walk: a pause, then the move from the level won to the new one (seconds).
inline constexpr float kAvatarWalkDelay = 0.5f;
inline constexpr float kAvatarWalkTime = 0.8f;
// Real time after the map's start at which the new level's start popup opens by itself.
inline constexpr float kAutoStartDelay = 1.3f;

class LevelScene : public Ostrevan::Core::BaseScene {
public:
    Engine::Ref<Engine::UI::ScrollRect> scrollRect;
    // The scrolled content: the level buttons (through its LevelHelper) and, once started, the avatar.
    Engine::Ref<Engine::Object> scrollView;
    Engine::Template avatarTemplate;
    // The rating prompt took the place of the automatic level start.
    bool levelButton = false;

    // The avatar made at start.
    Engine::Ref<LevelAvatar> avatar;

    // The popups of the map's feature buttons and of other features.
    void OpenDailyRewardPopUp();
    void OpenDailyMissionsPopUp();
    void OpenPiggyBankPopup();
    void OpenCoinBankPopup();
    // The Skip'It offer of a rewarded request (SkipItToggleHandler::OnOpenSkipItPopup): opens
    // "Popups/SkipitPopup" and hands it the request's callback.
    void SkipItToggleHandler_OnOpenSkipItPopup(std::function<void(bool, bool)> callback);

    // The first level button of the page showing `level`, or null.
    LevelButton* FindButton(int level) const;
    // Where the avatar stands over a level button, in the page's space.
    Engine::Vec3 AvatarSpot(const LevelButton& button) const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    LevelButton* LastButton() const;
    // Moves the page so that the button comes to the middle of the view, only ever upwards.
    void ScrollTo(const LevelButton& button);
    // After a level from 3 on the rating prompt is offered; when it opens it takes the place of
    // the automatic start (levelButton) and starts the level itself once it closes.
    void OfferRatingPrompt(LevelButton* current, bool walking);
    Engine::Routine PressAfterWalk(Engine::Ref<LevelButton> button);

    Engine::ListenerToken skipItToken_ = 0;
};

}  // namespace Ostrevan::Game::Scenes
