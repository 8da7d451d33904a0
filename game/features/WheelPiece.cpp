/*
 * Turns a packaged wheel table into pieces, checking each entry in turn; the first bad one ends
 * the load with an error, so a caller never gets a partly filled wheel.
 */
#include "game/features/WheelPiece.h"

#include "game/core/FileUtils.h"
#include "platform/render/Sprites.h"

namespace Ostrevan::PickerWheelUI {

Engine::Result<std::vector<WheelPiece>> LoadWheelTable(std::string_view path) {
    Engine::Result<WheelTable> table = Ostrevan::Core::FileUtils::LoadJsonFile<WheelTable>(path);
    if (!table) return Engine::Err(table.error());
    std::vector<WheelPiece> pieces;
    for (size_t i = 0; i < table->pieces.size(); ++i) {
        const WheelPieceData& data = table->pieces[i];
        const std::string where = std::string(path) + ": /pieces/" + std::to_string(i);
        if (data.Amount < 0) return Engine::Err(where + "/Amount: an amount is 0 or more");
        // Written as a negated comparison so that a chance that is not a number is refused as well
        // as a negative one.
        if (!(data.Chance >= 0)) return Engine::Err(where + "/Chance: a chance is 0 or more");
        Engine::SpritePtr icon = Engine::Sprites::Find(data.Icon);
        if (!icon) return Engine::Err(where + "/Icon: no picture \"" + data.Icon + "\"");
        // The two zeros are Index and _weight, which the wheel's set-up fills in.
        pieces.push_back(WheelPiece{icon, data.Label, data.Amount, data.Chance, 0, 0});
    }
    return pieces;
}

}  // namespace Ostrevan::PickerWheelUI
