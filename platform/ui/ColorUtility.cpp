/*
 * Turns a colour written as text into a Color with components from 0 to 1. A leading '#' selects
 * hex digits, and anything else is looked up in a fixed table of names. The output is assigned
 * only after the whole text has proved valid.
 */
#include "platform/ui/ColorUtility.h"

#include <cctype>
#include <string>

namespace Engine::UI {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Named {
    const char* name;
    Color color;
};

constexpr Named kNames[] = {
    {"red", {1, 0, 0, 1}},
    {"green", {0, 128 / 255.0f, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"white", {1, 1, 1, 1}},
    {"black", {0, 0, 0, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"grey", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
    {"gray", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
    {"orange", {1, 165 / 255.0f, 0, 1}},
    {"purple", {128 / 255.0f, 0, 128 / 255.0f, 1}},
    {"clear", {0, 0, 0, 0}},
};

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& out) {
    if (text.empty()) return false;
    if (text.front() == '#') {
        std::string_view hex = text.substr(1);
        if (hex.size() != 3 && hex.size() != 6 && hex.size() != 8) return false;
        int v[8];
        for (size_t i = 0; i < hex.size(); ++i)
            if ((v[i] = HexDigit(hex[i])) < 0) return false;
        if (hex.size() == 3) {
            // Multiplying by 17 doubles a hex digit: 8 becomes 0x88, or 136, and F reaches the
            // full 255.
            out = {v[0] * 17 / 255.0f, v[1] * 17 / 255.0f, v[2] * 17 / 255.0f, 1};
            return true;
        }
        // Joins digits 2i and 2i + 1, so "80" gives 8 * 16 + 0 = 128, about 0.502.
        auto byte = [&](int i) { return (v[2 * i] * 16 + v[2 * i + 1]) / 255.0f; };
        out = {byte(0), byte(1), byte(2), hex.size() == 8 ? byte(3) : 1.0f};
        return true;
    }
    std::string lower;
    // The cast matters because tolower is undefined for negative values, which a plain char can
    // hold.
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const Named& n : kNames) {
        if (lower == n.name) {
            out = n.color;
            return true;
        }
    }
    return false;
}

}  // namespace Engine::UI
