// The sprite registry: pictures found by resource path, a missing path reported once, a taken
// path refused.
#include <gtest/gtest.h>

#include "platform/render/Sprites.h"
#include "support/Harness.h"

using namespace Engine;

namespace {

// Exercises the shared sprite registry from registration through lookup and removal to clearing,
// using lazily made 8x8 white squares and counting the errors the harness has logged.
SpritePtr Square(const std::string& name) {
    return Sprite::Create(name, Texture::Lazy(name, 8, 8, [] { return Image(8, 8, Color::White()); }), 100);
}

TEST(SpritesTest, FindsByPathReportsAMissingPathOnceAndRefusesATakenOne) {
    TestSupport::Harness harness;
    // The registry is static and not owned by the harness, so entries from elsewhere must go
    // before the paths are compared.
    Sprites::Clear();
    ASSERT_TRUE(Sprites::Register("Game/Block1", Square("Game/Block1")).ok());
    ASSERT_TRUE(Sprites::Register("UI/Button_Green", Square("UI/Button_Green")).ok());
    EXPECT_FALSE(Sprites::Register("Game/Block1", Square("again")).ok());
    EXPECT_FALSE(Sprites::Register("", Square("nameless")).ok());
    EXPECT_FALSE(Sprites::Register("Game/None", nullptr).ok());

    EXPECT_EQ(Sprites::Get("Game/Block1")->name, "Game/Block1") << "the first registration stays";
    EXPECT_EQ(Sprites::GetTexture("UI/Button_Green")->width(), 8);
    // Exactly two paths remain: the refused duplicate, empty path and null sprite left nothing
    // behind.
    EXPECT_EQ(Sprites::Paths(), (std::vector<std::string>{"Game/Block1", "UI/Button_Green"}));

    EXPECT_EQ(Sprites::Get("Game/Block9"), nullptr);
    EXPECT_EQ(Sprites::Get("Game/Block9"), nullptr);
    // A texture lookup shares the once-per-path report with Get.
    EXPECT_EQ(Sprites::GetTexture("Game/Block9"), nullptr);
    EXPECT_EQ(harness.ErrorCount(), 1) << "one line per missing path";
    EXPECT_TRUE(harness.Logged("\"Game/Block9\""));
    // A path not asked for before, since a repeated one would stay quiet anyway and prove nothing.
    EXPECT_FALSE(Sprites::Has("Game/Block8"));
    EXPECT_EQ(harness.ErrorCount(), 1) << "asking whether a path exists is quiet";

    Sprites::Unregister("Game/Block1");
    EXPECT_FALSE(Sprites::Has("Game/Block1"));
    EXPECT_TRUE(Sprites::Register("Game/Block1", Square("Game/Block1")).ok()) << "a freed path can be taken";
    // Leaves the registry empty for whatever test runs next.
    Sprites::Clear();
    EXPECT_EQ(Sprites::Count(), 0u);
}

}  // namespace
