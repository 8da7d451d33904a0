/*
 * Turns the level's tally into the counters of the goal panel. GoalUi hands the GameState to the
 * elements under its grid, and an element looks up the count for its own goal's kind, shows what
 * is left and switches to the tick when nothing is. Fill has to run before UpdateGoal: until it
 * has stored a goal and a target, target and current amount are both 0 and updates return at once.
 */
#include "game/puzzle/GoalUi.h"

#include <string>

#include "game/core/SoundManager.h"
#include "platform/data/EnumNames.h"
#include "platform/engine/Animator.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/render/Sprites.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"

namespace Ostrevan::Game::UI {

namespace {

using Ostrevan::Game::Common::CollectBlockerGoal;
using Ostrevan::Game::Common::CollectBlockGoal;

// Goal pictures are made from the piece art at this density, whatever the profile.
constexpr float kGoalPicturePixelsPerUnit = 100.0f;

void SetShown(Engine::Component* part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}

void Bump(Engine::Component* part) {
    if (!part) return;
    if (auto* animator = part->GetComponent<Engine::Animator>())
        animator->SetTrigger(std::string(GoalUiElement::kAchievedTrigger));
}

template <class K>
int CountOf(const std::map<K, int>& counts, K kind) {
    auto found = counts.find(kind);
    return found == counts.end() ? 0 : found->second;
}

}  // namespace

// ---- GoalUi ----

void GoalUi::UpdateGoals(const Ostrevan::Game::Common::GameState& gameState) {
    Engine::UI::GridLayoutGroup* grid = group.get();
    if (!grid) return;
    for (GoalUiElement* element : grid->gameObject()->GetComponentsInChildren<GoalUiElement>(true))
        element->UpdateGoal(gameState);
}

// ---- GoalUiElement ----

void GoalUiElement::Awake() {
    SetShown(tickImage.get(), false);
    SetShown(crossImage.get(), false);
}

std::string GoalUiElement::PicturePath(const Ostrevan::Game::Common::Goal& goal) {
    if (const auto* block = dynamic_cast<const CollectBlockGoal*>(&goal))
        return "Game/" + std::string(Engine::EnumName(block->blockType));
    if (const auto* blocker = dynamic_cast<const CollectBlockerGoal*>(&goal))
        return "Game/" + std::string(Engine::EnumName(blocker->blockerType));
    return {};
}

void GoalUiElement::Fill(std::shared_ptr<Ostrevan::Game::Common::Goal> goal) {
    currentGoal = std::move(goal);
    if (!currentGoal) return;
    // Only the two collection goals carry an amount. Any other goal is stored but leaves the
    // target, picture and text as they were.
    if (const auto* block = dynamic_cast<const CollectBlockGoal*>(currentGoal.get()))
        targetAmount = block->amount;
    else if (const auto* blocker = dynamic_cast<const CollectBlockerGoal*>(currentGoal.get()))
        targetAmount = blocker->amount;
    else
        return;

    // The goal's picture is the piece's own art, shown whole.
    const std::string path = PicturePath(*currentGoal);
    Engine::SpritePtr art = Engine::Sprites::Find(path);
    Engine::UI::Image* picture = image.get();
    if (art && art->texture && picture)
        picture->SetSprite(Engine::Sprite::Create(path, art->texture, kGoalPicturePixelsPerUnit));
    if (Engine::UI::Text* amount = amountText.get()) amount->SetText(std::to_string(targetAmount));
}

void GoalUiElement::UpdateGoal(const Ostrevan::Game::Common::GameState& gameState) {
    // Equal amounts mean the goal was already met, because the current amount is capped at the
    // target below. This is what keeps the tick and the sound from repeating on later updates.
    if (currentAmount == targetAmount) return;
    int collected = 0;
    if (const auto* block = dynamic_cast<const CollectBlockGoal*>(currentGoal.get()))
        collected = CountOf(gameState.collectedBlocks, block->blockType);
    else if (const auto* blocker = dynamic_cast<const CollectBlockerGoal*>(currentGoal.get()))
        collected = CountOf(gameState.collectedBlockers, blocker->blockerType);
    // Without a change in the count there is nothing to redraw, and the amount must not bump.
    if (collected == currentAmount) return;

    currentAmount = collected;
    // A single move can overshoot: with a target of 10 and a count going from 8 to 12, the current
    // amount becomes 10 and the text 0. Uncapped, the text would read -2 and the next change would
    // tick again.
    if (currentAmount >= targetAmount) {
        currentAmount = targetAmount;
        SetCompletedTick(true);
        if (Ostrevan::Core::SoundManager* sound = Ostrevan::Core::SoundManager::instance.get())
            sound->PlaySound(std::string(kReachedGoalSound), false);
    }
    Engine::UI::Text* amount = amountText.get();
    if (!amount) return;
    amount->SetText(std::to_string(targetAmount - currentAmount));
    // SetCompletedTick has hidden the amount if the goal was just met, so the bump is left to the
    // picture and the tick.
    if (amount->gameObject()->activeInHierarchy()) Bump(amount);
}

void GoalUiElement::SetCompletedTick(bool completed) {
    if (completed) {
        isCompleted = true;
        SetShown(amountText.get(), false);
        SetShown(tickImage.get(), true);
        Bump(image.get());
        Bump(tickImage.get());
        if (Engine::ParticleSystem* shine = shineParticles.get()) shine->Play();
        return;
    }
    // The tick is not hidden and isCompleted is not cleared here, so a call with false on a met
    // goal would show both marks.
    SetShown(amountText.get(), false);
    SetShown(crossImage.get(), true);
}

}  // namespace Ostrevan::Game::UI
