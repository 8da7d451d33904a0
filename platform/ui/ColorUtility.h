#pragma once
// Colours written as text: "#RGB", "#RRGGBB", "#RRGGBBAA" (hex digits in either case) and the
// common names red, green, blue, white, black, yellow, cyan, magenta, grey or gray, orange,
// purple and clear (any case).
#include <string_view>

#include "platform/engine/Math.h"

namespace Engine::UI {

class ColorUtility {
public:
    // Reads the colour into `out`; returns false (leaving `out` alone) when the text is not one.
    static bool TryParseHtmlString(std::string_view text, Color& out);
};

}  // namespace Engine::UI
