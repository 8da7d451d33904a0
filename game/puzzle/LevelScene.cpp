/*
 * Prepares the level map and, after a fresh unlock, plays the move to the new level. Start numbers
 * the buttons, scrolls to the current one, then places the avatar on it or walks it there from the
 * level last selected, in that order because the searches go by number. Hand scrolling is off
 * until the avatar has arrived. After a walk the new level's button is pressed automatically,
 * unless the rating prompt reports through levelButton that it was shown.
 */
#include "game/puzzle/LevelScene.h"

#include <vector>

#include "game/core/PlayerKeys.h"
#include "game/core/VarnockManager.h"
#include "game/features/SkipItPopup.h"
#include "game/features/SkipItToggleHandler.h"
#include "game/puzzle/AppReview.h"
#include "game/puzzle/LevelAvatar.h"
#include "game/puzzle/LevelButton.h"
#include "game/puzzle/LevelHelper.h"
#include "platform/data/Prefs.h"
#include "platform/engine/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace Ostrevan::Game::Scenes {
namespace {

namespace Keys = Ostrevan::Game::Common::Keys;
using Ostrevan::Game::Common::VarnockManager;

// A missing page gives an empty list, so FindButton and LastButton need no check of their own.
std::vector<LevelButton*> ButtonsUnder(Engine::Object* page) {
    std::vector<LevelButton*> buttons;
    if (page) buttons = page->GetComponentsInChildren<LevelButton>(true);
    return buttons;
}

}  // namespace

void LevelScene::Awake() {
    BaseScene::Awake();
    Engine::Prefs::SetInt(Keys::FirstTry, 1);
}

LevelButton* LevelScene::FindButton(int level) const {
    for (LevelButton* button : ButtonsUnder(scrollView.get()))
        if (button->numLevel == level) return button;
    return nullptr;
}

LevelButton* LevelScene::LastButton() const {
    std::vector<LevelButton*> buttons = ButtonsUnder(scrollView.get());
    return buttons.empty() ? nullptr : buttons.back();
}

Engine::Vec3 LevelScene::AvatarSpot(const LevelButton& button) const {
    // The avatar is a child of scrollView, so the spot is worked out in that object's space and
    // stays right when the map is scrolled.
    Engine::Vec3 spot = scrollView->transform().InverseTransformPoint(button.transform().position());
    spot.y += kAvatarRaise * kMapUnit;
    return spot;
}

void LevelScene::ScrollTo(const LevelButton& button) {
    auto* content = Engine::UI::RectTransform::Of(scrollView.get());
    if (!content || !scrollRect) return;
    const Engine::Transform& view = scrollRect->transform();
    const float contentY = view.InverseTransformPoint(content->position()).y;
    const float buttonY = view.InverseTransformPoint(button.transform().position()).y;
    // Both heights are taken in the scroll view's space, so their difference is the position that
    // brings the button to the view's origin. With the content at 0 and the button at 900 the
    // target is -900. The content is only ever lowered: a button at -300 gives 300, which is not
    // below 0, and the map stays put.
    const float target = contentY - buttonY;
    const Engine::Vec2 now = content->anchoredPosition();
    if (target < now.y) content->SetAnchoredPosition({now.x, target});
}

void LevelScene::Start() {
    BaseScene::Start();
    // AvatarSpot uses scrollView without a check and relies on this one.
    if (!scrollView || !scrollRect) return;
    // The buttons are numbered for the world shown before anything looks for the current one.
    if (auto* page = scrollView->GetComponentInChildren<LevelHelper>(true)) page->SetLevel();

    // Each branch below has to turn this on again, or the map could no longer be dragged.
    scrollRect->vertical = false;
    Engine::Object* made = Engine::Instantiate(avatarTemplate, scrollView.get());
    avatar = made ? made->GetComponent<LevelAvatar>() : nullptr;

    LevelButton* current = FindButton(MapCurrentLevel());
    // A current level on another world's page: the page scrolls to its last level.
    if (LevelButton* target = current ? current : LastButton()) ScrollTo(*target);

    VarnockManager* manager = VarnockManager::instance.get();
    LevelButton* previous = nullptr;
    if (manager) {
        // The last level may lie on another page: going from 100 to 101 with world 2 shown finds
        // no button 100, so the avatar is placed directly on 101.
        if (manager->unlockedNextLevel) previous = FindButton(manager->lastSelectedLevel);
        // The unlock is told once, whether or not it can be walked on this page.
        manager->unlockedNextLevel = false;
    }

    bool walking = false;
    // With nowhere to stand the avatar is hidden, and the map can still be scrolled.
    if (!current || !avatar) {
        if (avatar) avatar->gameObject()->SetActive(false);
        scrollRect->vertical = true;
    } else if (previous) {
        walking = true;
        Engine::Transform& walker = avatar->transform();
        // The walk needs its starting place set first.
        walker.SetLocalPosition(AvatarSpot(*previous));
        Engine::Ref<LevelAvatar> self = avatar;
        Engine::Ref<Engine::UI::ScrollRect> scroll = scrollRect;
        Engine::Tweens::CreateSequence(avatar->gameObject())
            .AppendInterval(kAvatarWalkDelay)
            .Append(Engine::Tweens::LocalMove(walker, AvatarSpot(*current), kAvatarWalkTime))
            .AppendCallback([self, scroll] {
                // Floating waits for the walk to end, because both write the avatar's local
                // position and would disturb each other.
                if (self) self->StartFloatingAnimation();
                if (scroll) scroll->vertical = true;
            });
        // The press runs on its own real-time wait and not on the end of the walk, so a change to
        // the walk's times does not move it.
        StartCoroutine(PressAfterWalk(current));
    } else {
        avatar->transform().SetLocalPosition(AvatarSpot(*current));
        avatar->StartFloatingAnimation();
        scrollRect->vertical = true;
    }

    if (manager && manager->lastSelectedLevel >= 3) OfferRatingPrompt(current, walking);

    // The handler captures this, so the token is kept for OnDestroy to end the subscription before
    // the scene is gone.
    skipItToken_ = SkipItToggleHandler::OnOpenSkipItPopup.Subscribe(
        this, [this](std::function<void(bool, bool)> callback) { SkipItToggleHandler_OnOpenSkipItPopup(callback); });
}

void LevelScene::OfferRatingPrompt(LevelButton* current, bool walking) {
    AppReview* review = AppReview::Instance.get();
    if (!review) return;
    Engine::Ref<LevelScene> self = this;
    // The answer may come after the scene has gone, hence the Ref. It holds back the automatic
    // press only if it arrives before that wait is over.
    review->OpenRatingPopup(current ? current->gameObject() : nullptr, walking, [self](bool shown) {
        if (self) self->levelButton = shown;
    });
}

Engine::Routine LevelScene::PressAfterWalk(Engine::Ref<LevelButton> button) {
    co_await Engine::Wait::RealSeconds(kAutoStartDelay);
    // The flag is read after the wait, so a prompt shown in the meantime still counts. The press
    // goes through the button's usual checks and may end in the lives popup.
    if (!levelButton && button) button->OnButtonPressed();
}

void LevelScene::OnDestroy() { SkipItToggleHandler::OnOpenSkipItPopup.Unsubscribe(skipItToken_); }

void LevelScene::OpenDailyRewardPopUp() { OpenPopup(PopupTable::DailyReward); }
void LevelScene::OpenDailyMissionsPopUp() { OpenPopup(PopupTable::DailyMissions); }
void LevelScene::OpenPiggyBankPopup() { OpenPopup(PopupTable::PiggyBankPopup); }
void LevelScene::OpenCoinBankPopup() { OpenPopup(PopupTable::CoinBankPopup); }

void LevelScene::SkipItToggleHandler_OnOpenSkipItPopup(std::function<void(bool, bool)> callback) {
    OpenPopup(PopupTable::SkipitPopup, [callback](SkipItPopup* popup) {
        // The popup keeps the callback for later; nothing here calls it.
        if (popup) popup->savedcallback = callback;
    });
}

}  // namespace Ostrevan::Game::Scenes
