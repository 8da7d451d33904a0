/*
 * Numbers the page's level buttons from the chosen world's offset and has each one repaint itself.
 */
#include "game/puzzle/LevelHelper.h"

#include "game/core/PlayerKeys.h"
#include "game/puzzle/LevelButton.h"
#include "platform/data/Prefs.h"

namespace Ostrevan::Game::Scenes {

std::optional<int> LevelHelper::WorldOffset(int story) {
    if (story == 0 || story == 1) return 0;
    // World 3 starts after level 200, so its first button is 201.
    if (story >= 2 && story <= kWorlds) return kLevelsPerWorld * (story - 1);
    return std::nullopt;
}

void LevelHelper::SetLevel() {
    const std::optional<int> offset =
        WorldOffset(Engine::Prefs::GetInt(Ostrevan::Game::Common::Keys::CurrentStory));
    if (!offset) return;
    int i = 0;
    for (Engine::Object* child : gameObject()->children()) {
        if (i >= kLevelsPerWorld) break;
        if (auto* button = child->GetComponent<LevelButton>()) {
            button->numLevel = *offset + i + 1;
            button->FakeStart();
        }
        // Children without a button use up a number too: in world 3 the fifth child is level 205
        // whatever stands before it.
        ++i;
    }
}

}  // namespace Ostrevan::Game::Scenes
