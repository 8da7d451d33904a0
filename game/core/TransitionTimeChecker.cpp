/*
 * Stores an input field's text under the transition key when the save button is clicked.
 */
#include "game/core/TransitionTimeChecker.h"

#ifdef BRAMBIX_DEVELOPER

#include "game/core/PlayerKeys.h"
#include "platform/data/Prefs.h"

void TransitionTimeChecker::Start() {
    if (saveButton) saveButton->onClick.Subscribe(this, [this](int) { GUI_OnClick(); });
}

void TransitionTimeChecker::GUI_OnClick() {
    if (!inputField) return;
    const std::string& text = inputField->text();
    // An empty field leaves the stored value alone; other text is saved unparsed.
    if (text.empty()) return;
    Engine::Prefs::SetString(Ostrevan::Game::Common::Keys::transition, text);
    Engine::Prefs::Save();
}

#endif  // BRAMBIX_DEVELOPER
