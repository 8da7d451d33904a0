#pragma once
// The goal panel's counters: GoalUi holds the grid of goal elements, each GoalUiElement shows one
// collection goal (its picture and the amount still to collect) and ticks when it is met.
#include <memory>

#include "game/puzzle/GameState.h"
#include "game/puzzle/Goal.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace Engine {
class ParticleSystem;
namespace UI {
class Image;
class Text;
class GridLayoutGroup;
}  // namespace UI
}  // namespace Engine

namespace Ostrevan::Game::UI {

class GoalUi : public Engine::Component {
public:
    Engine::Ref<Engine::UI::GridLayoutGroup> group;

    // Refreshes every goal element under the group from the level's tally.
    void UpdateGoals(const Ostrevan::Game::Common::GameState& gameState);
};

class GoalUiElement : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Image> image;
    Engine::Ref<Engine::UI::Text> amountText;
    Engine::Ref<Engine::UI::Image> tickImage;
    Engine::Ref<Engine::UI::Image> crossImage;
    Engine::Ref<Engine::ParticleSystem> shineParticles;
    Engine::Ref<Engine::ParticleSystem> starParticles;
    bool isCompleted = false;
    std::shared_ptr<Ostrevan::Game::Common::Goal> currentGoal;
    int targetAmount = 0;
    int currentAmount = 0;

    virtual void Fill(std::shared_ptr<Ostrevan::Game::Common::Goal> goal);
    virtual void UpdateGoal(const Ostrevan::Game::Common::GameState& gameState);
    void SetCompletedTick(bool completed);

    void Awake() override;
};

}  // namespace Ostrevan::Game::UI
