#include "game/services/AdsBar.h"

#include "game/core/PlayerKeys.h"
#include "game/puzzle/AlertPopup.h"
#include "game/puzzle/LevelScene.h"
#include "platform/data/Prefs.h"
#include "platform/ui/Text.h"

namespace {

namespace Keys = Ostrevan::Game::Common::Keys;
using Engine::Prefs;

// The first world's last level: past it the other worlds are open.
constexpr int kFirstWorldLevels = 100;
constexpr float kNewWorldFontSize = 71;
constexpr const char* kNewWorldText =
    "Congratulations, you have completed the first chapter, now the next levels are available to you.\n"
    "To open other chapters, go to \"World\" Mode.";

}  // namespace

void AdsBar::Awake() {
    const bool pastFirstWorld = Prefs::GetInt(Keys::next_level) > kFirstWorldLevels;
    if (ObjStory) ObjStory->SetActive(pastFirstWorld);
    const bool firstTime = pastFirstWorld && Prefs::GetInt(Keys::CurrentStoryFirstOpen) != 1;
    if (firstTime && levelScene) {
        levelScene->OpenPopup(
            PopupTable::AlertPopup,
            [](Ostrevan::Game::Popups::AlertPopup* alert) {
                if (!alert) return;
                alert->SetTitle("New World");
                alert->SetText(kNewWorldText);
                if (alert->bodyText) alert->bodyText->SetFontSize(kNewWorldFontSize);
            },
            false);
        Prefs::SetInt(Keys::CurrentStoryFirstOpen, 1);
    }
    if (worldSelectionTutorialObj) worldSelectionTutorialObj->SetActive(firstTime && levelScene);
}

void AdsBar::OnButtonPressed_Story() {
    if (levelScene) levelScene->OpenPopup(PopupTable::StoryPopup);
}
