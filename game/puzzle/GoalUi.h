#pragma once
// The goal panel's counters: GoalUi holds the grid of goal elements, each GoalUiElement shows one
// collection goal (its picture and the amount still to collect) and ticks when it is met.
#include <memory>
#include <string>
#include <string_view>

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
    // The grid that holds the goal elements (on the goal panel's object).
    Engine::Ref<Engine::UI::GridLayoutGroup> group;

    // Refreshes every goal element under the group from the level's tally.
    void UpdateGoals(const Ostrevan::Game::Common::GameState& gameState);
};

class GoalUiElement : public Engine::Component {
public:
    // The bump played on the amount at each step of progress, and on the picture and the tick
    // when the goal is met.
    static constexpr std::string_view kAchievedTrigger = "GoalAchieved";
    static constexpr std::string_view kReachedGoalSound = "ReachedGoal";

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

    // Shows a collection goal: its piece's picture ("Game/" and the member name of its block or
    // blocker type) and the amount to collect.
    virtual void Fill(std::shared_ptr<Ostrevan::Game::Common::Goal> goal);
    // Shows the amount still to collect from the tally; meeting the goal ticks it (once) and plays
    // "ReachedGoal".
    virtual void UpdateGoal(const Ostrevan::Game::Common::GameState& gameState);
    // true: met (the tick replaces the amount, with a bump and the shine); false: failed (the
    // cross replaces the amount).
    void SetCompletedTick(bool completed);

    // The picture path of a collection goal ("Game/Block2", "Game/Ice"); empty for other goals.
    static std::string PicturePath(const Ostrevan::Game::Common::Goal& goal);

    // The tick and the cross start hidden.
    void Awake() override;
};

}  // namespace Ostrevan::Game::UI
