#pragma once
// The spin screen's wheel: the prize wheel of PickerWheelGame.h with three differences. The last
// piece may win only so often: once it has won maxTimeXAllowed times (2 to 4, drawn afresh each
// time the cap is reached) the next spin lands on the first piece. Its tick is heard only while
// sound is switched on ("sound_enabled"). And it shows each piece's chance on a panel (itemPanel:
// one child per piece, sized by the chance and tinted at random).
#include "game/features/PickerWheelGame.h"

namespace Ostrevan::PickerWheelUI {

class PickerWheel final : public PickerWheelBase {
public:
    Engine::Ref<Engine::Object> itemPanel;
    // How often the last piece has won since the cap was last reached, and the cap.
    int noOfTimeGotX = 0;
    int maxTimeXAllowed = 0;

    int GetRandomPieceIndex() override;

protected:
    void SetUpMore() override;
    void WeighPiece(int index) override;
    bool TickIsHeard() const override;
};

}  // namespace Ostrevan::PickerWheelUI
