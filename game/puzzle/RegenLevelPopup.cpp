/*
 * Shows a notice with animated dots and closes it after a fixed real time, using two coroutines
 * that Start launches side by side.
 */
#include "game/puzzle/RegenLevelPopup.h"

#include "platform/ui/Text.h"

namespace Ostrevan::Game::Popups {

namespace {
constexpr int kMaxCycles = 100;
constexpr const char* kSteps[] = {"Regenerating level.", "Regenerating level..", "Regenerating level..."};
}  // namespace

void RegenLevelPopup::Start() {
    Popup::Start();
    StartCoroutine(AnimateText());
    StartCoroutine(CloseAfterDelay());
}

Engine::Routine RegenLevelPopup::AnimateText() {
    // 100 cycles of three 0.4-second steps last 120 seconds, so the dots are still moving when the
    // 3-second notice closes.
    for (int cycle = 0; cycle < kMaxCycles; ++cycle) {
        for (const char* step : kSteps) {
            if (Engine::UI::Text* t = text.get()) t->SetText(step);
            co_await Engine::Wait::RealSeconds(kRegenDotsStep);
        }
    }
}

Engine::Routine RegenLevelPopup::CloseAfterDelay() {
    co_await Engine::Wait::RealSeconds(kRegenNoticeTime);
    Close();
}

}  // namespace Ostrevan::Game::Popups
