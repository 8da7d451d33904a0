#include "game/features/PickerWheel.h"

#include <cmath>

#include "game/core/PlayerKeys.h"
#include "platform/data/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Ostrevan::PickerWheelUI {

namespace {

// Caps of the last piece's wins: 2 to 4.
int DrawCap() { return Engine::Random::Range(2, 5); }

// An opaque colour of a hue, saturation and value (each 0..1).
Engine::Color FromHsv(float h, float s, float v) {
    const float sector = std::fmod(h * 6.0f, 6.0f);
    const int i = static_cast<int>(std::floor(sector));
    const float f = sector - static_cast<float>(i);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0: return {v, t, p, 1};
        case 1: return {q, v, p, 1};
        case 2: return {p, v, t, 1};
        case 3: return {p, q, v, 1};
        case 4: return {t, p, v, 1};
        default: return {v, p, q, 1};
    }
}

}  // namespace

void PickerWheel::SetUpMore() { maxTimeXAllowed = DrawCap(); }

void PickerWheel::WeighPiece(int index) {
    Engine::Object* panel = itemPanel.get();
    if (!panel || index >= static_cast<int>(panel->children().size())) return;
    Engine::Object* item = panel->children()[static_cast<size_t>(index)];
    item->SetActive(true);
    const float chance = wheelPieces[static_cast<size_t>(index)].Chance;
    if (auto* rect = Engine::UI::RectTransform::Of(item)) rect->SetSizeDelta({chance, chance});
    const float h = Engine::Random::value(), s = Engine::Random::value(), v = Engine::Random::value();
    if (auto* image = item->GetComponent<Engine::UI::Image>()) image->SetColor(FromHsv(h, s, v));
}

int PickerWheel::GetRandomPieceIndex() {
    // The cap reached: the first piece, and a new cap. The draw of the spin is made and dropped.
    if (noOfTimeGotX >= maxTimeXAllowed) {
        (void)Engine::Random::value();
        noOfTimeGotX = 0;
        maxTimeXAllowed = DrawCap();
        return 0;
    }
    const int index = PickerWheelBase::GetRandomPieceIndex();
    // Wins of the last piece count in total since the cap was last reached, not in a row.
    if (!wheelPieces.empty() && index == static_cast<int>(wheelPieces.size()) - 1) ++noOfTimeGotX;
    return index;
}

bool PickerWheel::TickIsHeard() const {
    return Engine::Prefs::GetInt(Ostrevan::Game::Common::Keys::sound_enabled) == 1;
}

}  // namespace Ostrevan::PickerWheelUI
