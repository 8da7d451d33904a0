#include "game/features/SkipItToggleHandler.h"

#include "platform/data/Prefs.h"

bool SkipItToggleHandler::IsSkipItToggleEnabled() {
    isSkipItToggleEnabled = Engine::Prefs::GetInt(kEnabledKey, 0) == 1;
    return isSkipItToggleEnabled;
}

void SkipItToggleHandler::SetIsSkipItToggleEnabled(bool value) {
    isSkipItToggleEnabled = value;
    Engine::Prefs::SetInt(kEnabledKey, value ? 1 : 0);
    Engine::Prefs::Save();
}
