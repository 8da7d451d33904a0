// Log lines have a length bound: text from a file or an answer can make a line long, never
// unbounded; a cut keeps whole characters and says how much was left out.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Log.h"

namespace {

using Engine::Log;

TEST(Log, LongLinesAreCutOnACharacterBoundaryAndSaySo) {
    const size_t max = Log::kMaxLineBytes;
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    const std::string euro = "\xE2\x82\xAC";  // three bytes
    const Case cases[] = {
        {"a short line", "lives 3", "lives 3"},
        {"exactly at the bound", std::string(max, 'a'), std::string(max, 'a')},
        {"one byte past it", std::string(max + 1, 'a'), std::string(max, 'a') + "... (1 more bytes)"},
        {"a megabyte", std::string(1 << 20, 'b'), std::string(max, 'b') + "... (" + std::to_string((1 << 20) - max) + " more bytes)"},
        {"a character across the bound", std::string(max - 1, 'c') + euro + "tail",
         std::string(max - 1, 'c') + "... (" + std::to_string(euro.size() + 4) + " more bytes)"},
    };
    Log::StartCapture();
    for (const Case& c : cases) {
        EXPECT_EQ(Log::Bounded(c.text), c.expected) << c.name;
        Log::ClearCaptured();
        Log::Error(c.text);
        ASSERT_EQ(Log::Captured().size(), 1u) << c.name;
        EXPECT_EQ(Log::Captured()[0].text, c.expected) << c.name << ": what is written is what is kept";
    }
    Log::StopCapture();
}

}  // namespace
