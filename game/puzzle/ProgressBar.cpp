#include "game/puzzle/ProgressBar.h"

#include <algorithm>
#include <cstdint>

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"

namespace Ostrevan::Game::UI {

namespace {

// How long the score-goal bar takes to reach a new score.
constexpr float kGoalBarFillTime = 0.5f;
// Star markers sit this far left of their threshold's point on the bar, so the third one does not
// hang past the bar's end.
constexpr float kMarkerInset = 10.0f;

}  // namespace

// ---- ProgressStar ----

void ProgressStar::Awake() {
    if (!image) image = GetComponent<Engine::UI::Image>();
    if (Engine::UI::Image* picture = image.get()) picture->SetSprite(offSprite);
}

void ProgressStar::Activate() {
    if (Engine::UI::Image* picture = image.get()) picture->SetSprite(onSprite);
}

// ---- ProgressBar ----

int ProgressBar::GetProgressValue(int value) const {
    // A level without a three-star score would divide by zero; its bar stays empty instead.
    if (star3 <= 0) return 0;
    const int64_t percent = static_cast<int64_t>(value) * 100 / star3;
    return static_cast<int>(std::clamp<int64_t>(percent, INT32_MIN, INT32_MAX));
}

void ProgressBar::Fill(int score1, int score2, int score3) {
    star1 = score1;
    star2 = score2;
    star3 = score3;
    if (Engine::UI::Image* bar = progressBarImage.get()) bar->SetFillAmount(0);
    UpdateProgressBar(0);
}

void ProgressBar::UpdateProgressBar(int score) {
    Engine::UI::Image* bar = progressBarImage.get();
    if (bar) bar->SetFillAmount(static_cast<float>(GetProgressValue(score)) / 100.0f);

    const int thresholds[3] = {star1, star2, star3};
    ProgressStar* stars[3] = {star1Image.get(), star2Image.get(), star3Image.get()};
    // Stars light as their thresholds are reached and stay lit for the rest of the level.
    for (int i = 0; i < 3; ++i)
        if (stars[i] && score >= thresholds[i]) stars[i]->Activate();

    auto* barRect = bar ? Engine::UI::RectTransform::Of(bar->gameObject()) : nullptr;
    if (!barRect) return;
    const Engine::Vec3 barPosition = barRect->localPosition();
    const float width = barRect->rect().width;
    for (int i = 0; i < 3; ++i) {
        if (!stars[i]) continue;
        const float x =
            barPosition.x + width * static_cast<float>(GetProgressValue(thresholds[i])) / 100.0f - kMarkerInset;
        stars[i]->transform().SetLocalPosition({x, barPosition.y, barPosition.z});
    }
}

// ---- GoalScoreProgressBar ----

void GoalScoreProgressBar::UpdateGoalProgressBar(int score) {
    Engine::UI::Image* bar = scoreGoalProgressBar.get();
    if (!bar) return;
    // A score goal of 0 or less is met by any score: the bar shows full rather than dividing by zero.
    const float target = goalScore > 0 ? static_cast<float>(score) / static_cast<float>(goalScore) : 1.0f;
    fillTween.Kill();
    fillTween = Engine::UI::UITweens::FillAmount(*bar, target, kGoalBarFillTime);
}

}  // namespace Ostrevan::Game::UI
