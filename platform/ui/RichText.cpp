/*
 * Turns label markup into styled runs in one left-to-right scan. Parse tries each candidate
 * between '<' and '>' on a throwaway State; if it is accepted, the plain text before it is added
 * under the old style, and only then does the tag change the real State. State holds the open
 * colours and sizes as stacks and bold and italic as counters, and Current reads the style in
 * force from them. Rejected candidates are left in the pending text and come out with the next
 * piece added.
 */
#include "platform/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <ostream>

#include "platform/ui/ColorUtility.h"

namespace Engine::UI {
namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// "name=value" with the name compared without case; the value without surrounding quotes.
bool SplitValue(std::string_view tag, std::string_view name, std::string_view& value) {
    // The length test ensures that '=' and at least one value character are there, so the index is
    // in range and "color=" is refused.
    if (tag.size() <= name.size() + 1 || !EqualsNoCase(tag.substr(0, name.size()), name) || tag[name.size()] != '=')
        return false;
    value = tag.substr(name.size() + 1);
    // Only a matching pair of quotes is removed. The length test keeps a single quote from serving
    // as both ends, and a value of two quotes alone becomes empty and fails below.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return !value.empty();
}

bool ReadNumber(std::string_view s, float& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // Conversion stops at the first character it cannot use, so comparing the end refuses "12px"
    // as a whole instead of reading 12.
    return ec == std::errc() && end == s.data() + s.size() && out >= 0;
}

bool ReadIndex(std::string_view s, int& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && out >= 0;
}

struct State {
    const TextStyle& base;
    std::vector<Color> colors;
    std::vector<float> sizes;
    // Counters make nesting work: after two "<b>" tags, one "</b>" still leaves the text bold.
    int bold = 0, italic = 0;
    std::vector<TextRun> runs;

    TextRun Current() const {
        TextRun r;
        r.color = colors.empty() ? base.color : colors.back();
        r.size = sizes.empty() ? base.size : sizes.back();
        r.bold = base.bold || bold > 0;
        r.italic = base.italic || italic > 0;
        return r;
    }
    void AddText(std::string_view text) {
        if (text.empty()) return;
        TextRun r = Current();
        if (!runs.empty()) {
            TextRun& last = runs.back();
            // Text that returns to the same style joins the previous run, so "a<b></b>b" gives one
            // run "ab". A sprite run is never extended with text.
            if (last.sprite < 0 && last.color == r.color && last.size == r.size && last.bold == r.bold &&
                last.italic == r.italic) {
                last.text += text;
                return;
            }
        }
        r.text = std::string(text);
        runs.push_back(std::move(r));
    }
    // Applies a tag; false when it is not one (the caller shows it as text).
    bool Apply(std::string_view tag) {
        std::string_view value;
        if (EqualsNoCase(tag, "b")) return ++bold, true;
        if (EqualsNoCase(tag, "i")) return ++italic, true;
        // Stopping at zero keeps a stray closing tag from cancelling a later opening one.
        if (EqualsNoCase(tag, "/b")) return bold = bold > 0 ? bold - 1 : 0, true;
        if (EqualsNoCase(tag, "/i")) return italic = italic > 0 ? italic - 1 : 0, true;
        if (EqualsNoCase(tag, "/color")) {
            if (!colors.empty()) colors.pop_back();
            return true;
        }
        if (EqualsNoCase(tag, "/size")) {
            if (!sizes.empty()) sizes.pop_back();
            return true;
        }
        if (SplitValue(tag, "color", value)) {
            Color c;
            if (!ColorUtility::TryParseHtmlString(value, c)) return false;
            // The two alphas multiply: a tag alpha of 0.5 on a label alpha of 0.5 gives 0.25.
            c.a *= base.color.a;
            colors.push_back(c);
            return true;
        }
        if (SplitValue(tag, "size", value)) {
            bool percent = value.back() == '%';
            float n = 0;
            if (!ReadNumber(percent ? value.substr(0, value.size() - 1) : value, n)) return false;
            // A percentage refers to the label's size, not the enclosing tag's: with a base of 20,
            // "<size=50%>" inside "<size=40>" gives 10.
            sizes.push_back(percent ? base.size * n / 100.0f : n);
            return true;
        }
        if (SplitValue(tag, "sprite", value)) {
            int index = 0;
            if (!ReadIndex(value, index)) return false;
            TextRun r = Current();
            r.sprite = index;
            runs.push_back(std::move(r));
            return true;
        }
        return false;
    }
};

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view text, const TextStyle& base) {
    State state{base, {}, {}, 0, 0, {}};
    // plainStart marks the first character not yet put into a run.
    size_t plainStart = 0, i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        size_t close = text.find('>', i + 1);
        size_t nextOpen = text.find('<', i + 1);
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            ++i;  // a lone '<' is text
            continue;
        }
        std::string_view tag = text.substr(i + 1, close - i - 1);
        // Text before the tag keeps the style in force up to here.
        State probe{base, {}, {}, 0, 0, {}};
        // Empty stacks are enough for the trial, because acceptance depends on the tag alone and
        // closing tags pass with nothing open.
        if (probe.Apply(tag)) {
            state.AddText(text.substr(plainStart, i - plainStart));
            state.Apply(tag);
            plainStart = i = close + 1;
        } else {
            ++i;  // not a tag: it stays part of the text
        }
    }
    // The text after the last tag has no later tag to trigger its output; AddText drops it when
    // empty.
    state.AddText(text.substr(plainStart));
    return state.runs;
}

std::vector<TextRun> RichText::Plain(std::string_view text, const TextStyle& base) {
    std::vector<TextRun> runs;
    if (text.empty()) return runs;
    TextRun r;
    r.text = std::string(text);
    r.color = base.color;
    r.size = base.size;
    r.bold = base.bold;
    r.italic = base.italic;
    runs.push_back(std::move(r));
    return runs;
}

std::ostream& operator<<(std::ostream& out, const TextRun& r) {
    out << '{';
    if (r.sprite >= 0)
        out << "sprite " << r.sprite;
    else
        out << '"' << r.text << '"';
    return out << ' ' << r.color << " size " << r.size << (r.bold ? " bold" : "") << (r.italic ? " italic" : "") << '}';
}

}  // namespace Engine::UI
