/*
 * Keeps the ticket switch in the preferences as 1 or 0, with a static copy that is refreshed by
 * each read and write.
 */
#include "game/features/SkipItToggleHandler.h"

#include "game/core/PlayerKeys.h"
#include "platform/data/Prefs.h"

bool SkipItToggleHandler::IsSkipItToggleEnabled() {
    // A key that was never stored reads as 0, so the switch starts off.
    isSkipItToggleEnabled = Engine::Prefs::GetInt(Ostrevan::Game::Common::Keys::EnabledSkipIt, 0) == 1;
    return isSkipItToggleEnabled;
}

void SkipItToggleHandler::SetIsSkipItToggleEnabled(bool value) {
    isSkipItToggleEnabled = value;
    Engine::Prefs::SetInt(Ostrevan::Game::Common::Keys::EnabledSkipIt, value ? 1 : 0);
    Engine::Prefs::Save();
}
