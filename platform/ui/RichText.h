#pragma once
// Rich-text markup of labels, read into runs of text with one style each:
//   <color=#RGB> <color=#RRGGBB> <color=#RRGGBBAA> <color="name"> <color=name> ... </color>
//   <b> ... </b>   <i> ... </i>   <size=N> or <size=N%> (of the label's size) ... </size>
//   <sprite=N>     an inline icon from the label's sprite list
// The reading is forgiving: a tag left open runs to the end, a closing tag with nothing open is
// dropped, tags may close out of order (each kind keeps its own stack), and anything that is not
// one of these tags (or a tag with a value it cannot read) is shown as text. A tag colour keeps
// the label's alpha, so fading a label fades its coloured words too.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace Engine::UI {

struct TextStyle {
    Color color = Color::Black();
    float size = 14;
    bool bold = false;
    bool italic = false;
};

struct TextRun {
    std::string text;  // UTF-8; empty for an inline sprite
    Color color;
    float size = 14;
    bool bold = false;
    bool italic = false;
    int sprite = -1;   // index into the label's sprite list, or -1 for text
    bool operator==(const TextRun&) const = default;
};

class RichText {
public:
    static std::vector<TextRun> Parse(std::string_view text, const TextStyle& base);
    // The whole text as one run (labels with rich text switched off).
    static std::vector<TextRun> Plain(std::string_view text, const TextStyle& base);
};

std::ostream& operator<<(std::ostream& out, const TextRun& run);

}  // namespace Engine::UI
