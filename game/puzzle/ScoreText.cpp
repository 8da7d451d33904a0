/*
 * Animates a score number with two independent coroutines, one moving it up and one fading it out.
 * Awake must have found the rect and the label before StartAnimation is called, and OnEnable
 * restores the opacity that an earlier fade took away.
 */
#include "game/puzzle/ScoreText.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Ostrevan::Game::UI {

namespace {

// 3t² − 2t³ of the elapsed fraction, clamped to 0..1: starts and ends gently.
float SmoothStep(float elapsed, float duration) {
    // A duration of 0 or less counts as finished. A quarter of the way through, t = 0.25 gives
    // 0.0625 x 2.5, about 0.16.
    const float t = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
    return t * t * (3 - 2 * t);
}

}  // namespace

void ScoreText::Awake() {
    rect = Engine::UI::RectTransform::Of(gameObject());
    text = GetComponent<Engine::UI::Text>();
}

void ScoreText::OnEnable() {
    if (Engine::UI::Text* label = text.get()) label->SetColor(label->color().WithAlpha(1.0f));
}

void ScoreText::StartAnimation() {
    // A reused number starts its rise and fade afresh.
    StopAllCoroutines();
    StartCoroutine(Rise());
    StartCoroutine(Fade());
}

Engine::Routine ScoreText::Rise() {
    Engine::UI::RectTransform* moved = rect;
    if (!moved) co_return;
    const Engine::Vec2 from = moved->anchoredPosition();
    const Engine::Vec2 to = from + Engine::Vec2{0, kRiseDistance};
    float elapsed = 0;
    // The last step may overshoot kRiseTime, but the clamp in SmoothStep makes the number land
    // exactly on its end point.
    while (elapsed < kRiseTime) {
        co_await Engine::Wait::NextFrame();
        elapsed += Engine::Time::deltaTime();
        const float s = SmoothStep(elapsed, kRiseTime);
        moved->SetAnchoredPosition(from + (to - from) * s);
    }
}

Engine::Routine ScoreText::Fade() {
    co_await Engine::Wait::RealSeconds(kFadeDelay);
    Engine::UI::Text* label = text.get();
    if (!label) co_return;
    // The fade scales the alpha found after the delay, so it starts without a jump.
    const float from = label->color().a;
    float elapsed = 0;
    while (elapsed < kFadeTime) {
        co_await Engine::Wait::NextFrame();
        elapsed += Engine::Time::deltaTime();
        label->SetColor(label->color().WithAlpha(from * (1 - SmoothStep(elapsed, kFadeTime))));
    }
}

}  // namespace Ostrevan::Game::UI
