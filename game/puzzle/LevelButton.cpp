/*
 * Paints a map button for its level and answers its press. FakeStart compares numLevel with the
 * saved current level and picks one of three pictures; that picture is also the button's only
 * record of being locked, since IsLocked reads it back on a press. So numLevel must be set before
 * FakeStart, and FakeStart must run before presses are judged correctly. A press then goes through
 * a chain of checks, each of which can end it, before the start popup opens.
 */
#include "game/puzzle/LevelButton.h"

#include <string>

#include "game/core/CountDownMeterManager.h"
#include "game/core/FileUtils.h"
#include "game/core/PlayerKeys.h"
#include "game/features/SlotTutorialManager.h"
#include "game/puzzle/AlertPopup.h"
#include "game/puzzle/LevelScene.h"
#include "game/puzzle/StartGamePopup.h"
#include "platform/data/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Ostrevan::Game::Scenes {
namespace {

namespace Keys = Ostrevan::Game::Common::Keys;
using Engine::Prefs;

void Show(const Engine::Ref<Engine::Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

int MapCurrentLevel() {
    const int next = Prefs::GetInt(Keys::next_level);
    return next == 0 ? 1 : next;
}

bool LevelButton::IsLocked() const {
    // The sprite itself is tested for null so that an image without a picture and an unset locked
    // sprite do not compare as equal and lock the button.
    return buttonImage && lockedButtonSprite && buttonImage->sprite() == lockedButtonSprite;
}

void LevelButton::FakeStart() {
    if (numLevelText) numLevelText->SetText(std::to_string(numLevel));
    const int current = MapCurrentLevel();
    const Engine::Ref<Engine::Object> stars[] = {star1, star2, star3};
    // With level 12 current, button 12 glows, 11 shows as played and 13 is locked.
    if (numLevel == current) {
        if (buttonImage) buttonImage->SetSprite(currentButtonSprite);
        for (const auto& star : stars) Show(star, false);
        Show(shineAnimation, true);
    } else if (numLevel < current) {
        if (buttonImage) buttonImage->SetSprite(playedButtonSprite);
        // 1 to 3 stars light that many from the first; any other count leaves the stars as they are.
        const int won = Prefs::GetInt(Keys::level_stars_(numLevel));
        if (won >= 1 && won <= 3)
            for (int i = 0; i < won; ++i)
                if (stars[i])
                    if (auto* image = stars[i]->GetComponent<Engine::UI::Image>()) image->SetSprite(yellowStarSprite);
    } else {
        if (buttonImage) buttonImage->SetSprite(lockedButtonSprite);
        for (const auto& star : stars) Show(star, false);
    }
}

void LevelButton::OnButtonPressed() {
    if (IsLocked()) return;
    Engine::Object* mapObject = Engine::Object::FindByName("LevelScene");
    LevelScene* map = mapObject ? mapObject->GetComponent<LevelScene>() : nullptr;
    if (!map) return;
    // No life left: the lives popup instead, unless an infinite-lives period runs.
    const CountDownMeterManager* timers = CountDownMeterManager::instance.get();
    // Without a timer manager no infinite period can be running, so the life count alone decides.
    const bool infiniteLives = timers && timers->infiniteLivesActive;
    // Lives are checked before the file, so a player with none gets the lives popup even on a
    // level that does not exist.
    if (Prefs::GetInt(Keys::Data_Lives) <= 0 && !infiniteLives) {
        map->OpenPopup(PopupTable::BuyLivesPopup);
        return;
    }
    if (!Ostrevan::Core::FileUtils::FileExists("Levels/" + std::to_string(numLevel))) {
        map->OpenPopup(PopupTable::AlertPopup, [](Ostrevan::Game::Popups::AlertPopup* alert) {
            if (alert) alert->SetText("This level does not exist.");
        });
        return;
    }
    // The unlock banner of a feature bar lets only its bar be pressed.
    if (auto* banner = Engine::FindObjectOfType<SlotTutorialManager>(); banner && banner->isTutorialRunning) return;
    // The callback keeps a copy of the number and not the button, so it does not depend on the
    // button still being there when it runs.
    const int level = numLevel;
    map->OpenPopup(PopupTable::StartGamePopup, [level](Ostrevan::Game::Popups::StartGamePopup* start) {
        // The mode is saved when the popup opens, not at the press, and before the level data is
        // loaded.
        Prefs::SetInt(Keys::CurrentGameMode, 0);
        if (start) start->LoadLevelData(level);
    });
}

}  // namespace Ostrevan::Game::Scenes
