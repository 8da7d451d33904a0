// Rich-text markup read into styled runs, and colours written as text.
#include <gtest/gtest.h>

#include "platform/ui/ColorUtility.h"
#include "platform/ui/RichText.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

// Checks the markup parser and the colour reader against tables of input and expected output.
// Markup rows are compared with whole vectors of runs, so a wrong split, a missed merge or a stray
// empty run fails as surely as a wrong colour. Two small builders write the expected runs, and
// their defaults have to agree with the base style handed to the parser. Colour rows check both
// the returned flag and what is left in the output argument.
const Color kBase{0.2f, 0.2f, 0.2f, 1};
const Color kRed{1, 0, 0, 1};
const Color kYellow{1, 1, 0, 1};

// The defaults repeat the base style used by the markup table, so a row names only what its tags
// change. The last field is the sprite index, and -1 marks a run of text.
TextRun R(std::string text, Color c = kBase, float size = 40, bool bold = false, bool italic = false) {
    return {std::move(text), c, size, bold, italic, -1};
}
// An icon run has empty text and a sprite index of 0 or more, yet it still carries the colour and
// size in force at that point.
TextRun Icon(int index, Color c = kBase, float size = 40) { return {"", c, size, false, false, index}; }

TEST(RichTextRuns, MarkupReadsIntoStyledRuns) {
    struct Case {
        const char* markup;
        std::vector<TextRun> runs;
    };
    const Color kGreen{0, 128 / 255.0f, 0, 1};
    // Sizes in percent scale the base: 70% of 40 is 28. Closing a tag ends only its own kind, so b
    // in the crossed colour and size row keeps size 20. Neighbouring text of equal style joins
    // into one run, which is why the doubled bold row gives "xy". A tag that is unknown or has an
    // unreadable value stays as text, while a stray closing tag of a known kind is dropped.
    const Case cases[] = {
        {"plain", {R("plain")}},
        {"", {}},
        {"a <b>bold</b> word", {R("a "), R("bold", kBase, 40, true), R(" word")}},
        {"<i>lean</i>", {R("lean", kBase, 40, false, true)}},
        {"<color=#ff0000>red</color> and <color=red>red</color>", {R("red", kRed), R(" and "), R("red", kRed)}},
        {"<color=\"yellow\">x</color><color=#F00>y</color>", {R("x", kYellow), R("y", kRed)}},
        {"<color=#00800080>half</color>", {R("half", Color{0, 128 / 255.0f, 0, 128 / 255.0f})}},
        {"<COLOR=GREEN>g</COLOR>", {R("g", kGreen)}},
        {"<size=70>big</size>", {R("big", kBase, 70)}},
        {"Numbers\n<size=70%>12h</size>", {R("Numbers\n"), R("12h", kBase, 28)}},
        {"<sprite=0> 1,250", {Icon(0), R(" 1,250")}},
        {"<color=red><sprite=2></color>", {Icon(2, kRed)}},
        // Forgiving reading.
        {"Break Now <color=yellow>$1.99", {R("Break Now "), R("$1.99", kYellow)}},
        {"<b>open to the end", {R("open to the end", kBase, 40, true)}},
        {"stray</b> close</color>", {R("stray close")}},
        {"<b><i>both</b> lean</i> plain", {R("both", kBase, 40, true, true), R(" lean", kBase, 40, false, true), R(" plain")}},
        {"<color=red><size=20>a</color>b</size>c", {R("a", kRed, 20), R("b", kBase, 20), R("c")}},
        {"<color=red>a<color=yellow>b</color>c</color>", {R("a", kRed), R("b", kYellow), R("c", kRed)}},
        {"<b><b>x</b>y</b>z", {R("xy", kBase, 40, true), R("z")}},
        {"<u>under</u>", {R("<u>under</u>")}},
        {"<color=nocolour>x</color>", {R("<color=nocolour>x")}},
        {"<size=big>x", {R("<size=big>x")}},
        {"a < b and c > d", {R("a < b and c > d")}},
        {"<<b>x", {R("<"), R("x", kBase, 40, true)}},
        {"∞ <b>∞</b>", {R("∞ "), R("∞", kBase, 40, true)}},
    };
    // Must equal the defaults of R and Icon, or the untagged parts of the rows stop matching.
    TextStyle base{kBase, 40, false, false};
    for (const Case& c : cases) EXPECT_EQ(RichText::Parse(c.markup, base), c.runs) << c.markup;
}

TEST(RichTextRuns, TagColoursKeepTheLabelsAlphaAndPlainTextIsOneRun) {
    TextStyle fading{Color{1, 1, 1, 0.5f}, 30, true, false};
    auto runs = RichText::Parse("<color=red>x</color>", fading);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].color, (Color{1, 0, 0, 0.5f}));
    EXPECT_TRUE(runs[0].bold) << "the label's own style applies inside tags";
    // Plain does no parsing: the tags come back as visible characters in a single run with the
    // label's style.
    EXPECT_EQ(RichText::Plain("<b>x</b>", fading), (std::vector<TextRun>{{"<b>x</b>", fading.color, 30, true, false, -1}}));
}

TEST(HtmlColours, TextReadsAsColourOrIsRefused) {
    struct Case {
        const char* text;
        bool ok;
        Color color;
    };
    // Short forms double each digit, so #f80 means ff, 88, 00 and its green is 136 / 255. Eight
    // digits add alpha, 0x40 giving 64 / 255. Names match in either case, but hex digits without
    // the # are refused.
    const Case cases[] = {
        {"#RGB", false, {}},
        {"#f80", true, {1, 136 / 255.0f, 0, 1}},
        {"#FF8800", true, {1, 136 / 255.0f, 0, 1}},
        {"#ff880040", true, {1, 136 / 255.0f, 0, 64 / 255.0f}},
        {"#ff88", false, {}},
        {"#ff8800x", false, {}},
        {"ff8800", false, {}},
        {"", false, {}},
        {"white", true, {1, 1, 1, 1}},
        {"Black", true, {0, 0, 0, 1}},
        {"grey", true, {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
        {"gray", true, {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
        {"cyan", true, {0, 1, 1, 1}},
        {"magenta", true, {1, 0, 1, 1}},
        {"orange", true, {1, 165 / 255.0f, 0, 1}},
        {"purple", true, {128 / 255.0f, 0, 128 / 255.0f, 1}},
        {"blue", true, {0, 0, 1, 1}},
        {"clear", true, {0, 0, 0, 0}},
        {"pink", false, {}},
    };
    for (const Case& c : cases) {
        // No accepted row expects this exact grey, so a reader that reports success without
        // writing the colour is caught, and so is one that writes before refusing.
        Color out{0.5f, 0.5f, 0.5f, 0.5f};
        EXPECT_EQ(ColorUtility::TryParseHtmlString(c.text, out), c.ok) << c.text;
        EXPECT_EQ(out, c.ok ? c.color : Color(0.5f, 0.5f, 0.5f, 0.5f)) << c.text;
    }
}

}  // namespace
