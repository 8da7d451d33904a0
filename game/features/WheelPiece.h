#pragma once
// One piece of a prize wheel, and the wheel tables packaged with the game (assets/Wheels/*.json):
// each piece's picture (a path of the sprite registry), caption, amount and chance (its weight
// against the others'). The wheels (PickerWheelGame, PickerWheel) number the pieces and add up the
// chances when they are set up.
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Json.h"
#include "platform/engine/Result.h"
#include "platform/render/Sprite.h"

namespace Ostrevan::PickerWheelUI {

struct WheelPiece {
    Engine::SpritePtr Icon;
    std::string Label;
    // Shown as "+" and the number (hidden when 0); the prize.
    int Amount = 0;
    // The piece's weight; a piece of chance 0 never wins while another piece can.
    float Chance = 100;
    // Set by the wheel's set-up: the position on the wheel, and the running total of the chances
    // up to and including this piece.
    int Index = 0;
    double _weight = 0;
};

// A piece as packaged data: the picture by its sprite path.
struct WheelPieceData {
    std::string Icon;
    std::string Label;
    int Amount = 0;
    float Chance = 100;
};
JSON_RECORD(WheelPieceData, JSON_REQUIRED(Icon), Label, JSON_REQUIRED(Amount), Chance)

struct WheelTable {
    std::vector<WheelPieceData> pieces;
};
JSON_RECORD(WheelTable, JSON_REQUIRED(pieces))

// Reads a packaged wheel table ("Wheels/WinFirst") into pieces, their pictures taken from the
// sprite registry. A table that does not read, a negative amount or chance, or a picture that is
// not registered is an error naming the file and the piece.
Engine::Result<std::vector<WheelPiece>> LoadWheelTable(std::string_view path);

}  // namespace Ostrevan::PickerWheelUI
