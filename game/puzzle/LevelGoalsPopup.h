#pragma once
// Shows a level's goals before play begins ("Popups/LevelGoalsPopup").
// For now the popup keeps the goals the level scene hands it; its contents come with its own
// feature.
#include <memory>
#include <vector>

#include "game/core/Popup.h"
#include "game/puzzle/Goal.h"

namespace Ostrevan::Game::Popups {

class LevelGoalsPopup : public Ostrevan::Core::Popup {
public:
    std::vector<std::shared_ptr<Ostrevan::Game::Common::Goal>> goals;

    // Fills the popup with the level's goals (called when it opens).
    void SetGoals(const std::vector<std::shared_ptr<Ostrevan::Game::Common::Goal>>& levelGoals) { goals = levelGoals; }
};

}  // namespace Ostrevan::Game::Popups
