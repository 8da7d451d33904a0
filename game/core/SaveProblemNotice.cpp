/*
 * Polls the preferences store each frame and holds its notice in due_ until a scene can show the
 * alert.
 */
#include "game/core/SaveProblemNotice.h"

#include "game/core/CountDownMeterManager.h"
#include "game/core/PopupTable.h"
#include "game/puzzle/AlertPopup.h"
#include "platform/data/Prefs.h"

namespace Ostrevan::Game::Common {

void SaveProblemNotice::Update() {
    if (!due_) due_ = Engine::Prefs::TakeCannotSaveNotice();
    if (!due_ || !CountDownMeterManager::CurrentScene()) return;
    // Cleared before the request, so one notice asks for one alert, even if the callback gets
    // null.
    due_ = false;
    CountDownMeterManager::OpenPopup(PopupTable::AlertPopup, [](Popups::AlertPopup* alert) {
        if (!alert) return;
        alert->SetTitle(kTitle);
        alert->SetText(kText);
    });
}

}  // namespace Ostrevan::Game::Common
