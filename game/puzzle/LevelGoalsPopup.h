#pragma once
// Shows a level's goals before play begins ("Popups/LevelGoalsPopup"): one goal element per
// collection goal, the score to reach when the level has a score goal, and the player's avatar.
// It closes itself after 2.4 seconds of real time and then starts play on the level scene.
#include <memory>
#include <string_view>
#include <vector>

#include "game/core/Popup.h"
#include "game/puzzle/Goal.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"
#include "platform/render/Sprite.h"

namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI

namespace Ostrevan::Game::Popups {

class LevelGoalsPopup : public Ostrevan::Core::Popup {
public:
    // How long the goals show, in seconds of real time (so a paused game does not hold them).
    static constexpr float kShowTime = 2.4f;
    // 0 picks the girl's avatar, anything else the boy's.

    Engine::SpritePtr girlAvatarSprite;
    Engine::SpritePtr boyAvatarSprite;
    Engine::Ref<Engine::UI::Image> avatarImage;
    Engine::Ref<Engine::Object> goalGroup;
    Engine::Template goalTemplate;
    Engine::Ref<Engine::Object> goalHeadline;
    Engine::Ref<Engine::Object> scoreGoalHeadline;
    Engine::Ref<Engine::UI::Text> scoreGoalAmountText;
    // The goals it was given.
    std::vector<std::shared_ptr<Ostrevan::Game::Common::Goal>> goals;

    // One goal element per collection goal under goalGroup; with a score goal the goals header
    // gives way to the score to reach, otherwise the score header is hidden.
    void SetGoals(const std::vector<std::shared_ptr<Ostrevan::Game::Common::Goal>>& levelGoals);

protected:
    // Shows the avatar and starts the countdown to closing.
    void Start() override;

private:
    Engine::Routine CloseAndStartPlay();
};

}  // namespace Ostrevan::Game::Popups
