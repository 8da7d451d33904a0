// The game's generated art: every picture registers at the profile's resolution with the same
// world size on every profile, rasterises to its declared size with paint on it, the six blocks
// stay apart in greyscale, a headless start rasterises nothing, and the contact sheet draws.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "app/Launcher.h"
#include "game/content/art/ArtPaths.h"
#include "game/content/art/ContactSheet.h"
#include "game/content/art/GameArt.h"
#include "game/content/sound/GameSounds.h"
#include "platform/engine/Audio.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprites.h"
#include "support/Harness.h"

namespace {

using namespace Engine;

class ProfileScope {
public:
    explicit ProfileScope(const DeviceProfile& p) : saved_(Screen::profile()) { Screen::SetProfile(p); }
    ~ProfileScope() { Screen::SetProfile(saved_); }

private:
    DeviceProfile saved_;
};

struct ArtOnProfile : ::testing::TestWithParam<const char*> {
    void SetUp() override {
        ASSERT_TRUE(DeviceProfile::ByName(GetParam(), profile));
        scope = std::make_unique<ProfileScope>(profile);
        auto registered = Game::Art::RegisterGameArt();
        ASSERT_TRUE(registered.ok()) << registered.error();
    }
    void TearDown() override { Sprites::Clear(); }

    TestSupport::Harness harness;
    DeviceProfile profile;
    std::unique_ptr<ProfileScope> scope;
};

TEST_P(ArtOnProfile, EveryPieceRasterisesToItsSizeWithPaint) {
    const float scale = Screen::ResolutionScale();
    for (const Game::Art::ArtPiece& piece : Game::Art::Catalogue()) {
        const std::string path(piece.path);
        SpritePtr sprite = Sprites::Find(path);
        ASSERT_TRUE(sprite) << path;
        int w = 0, h = 0;
        Game::Art::SizeOnProfile(piece, w, h);
        if (piece.fullScreen) {
            EXPECT_EQ(w, profile.width) << path;
            EXPECT_EQ(h, profile.height) << path;
        }
        EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, Game::Art::kPixelsPerUnit * scale) << path;
        ASSERT_EQ(sprite->texture->width(), w) << path;
        ASSERT_EQ(sprite->texture->height(), h) << path;
        EXPECT_FALSE(sprite->texture->hasPixels()) << path << " was drawn before it was asked for";

        const Image& img = sprite->texture->pixels();
        ASSERT_EQ(img.width(), w) << path;
        ASSERT_EQ(img.height(), h) << path;
        size_t painted = 0;
        for (size_t i = 3; i < img.pixels().size(); i += 4) painted += img.pixels()[i] > 0;
        const double share = static_cast<double>(painted) / (static_cast<double>(w) * h);
        EXPECT_GT(share, 0.04) << path << " is nearly empty";
        // A failed drawing comes back magenta; make sure none did.
        Color mid = img.GetPixel(w / 2, h / 2);
        EXPECT_FALSE(mid.r > 0.99f && mid.g < 0.01f && mid.b > 0.99f && mid.a > 0.99f) << path;

        // 9-slice borders fit inside the picture and leave a middle to stretch.
        const Vec4 b = sprite->border;
        EXPECT_LT(b.x + b.z, w) << path;
        EXPECT_LT(b.y + b.w, h) << path;
    }
    EXPECT_EQ(harness.ErrorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Profiles, ArtOnProfile, ::testing::Values("phone", "tablet"));

TEST(ArtCatalogueTest, WorldSizesMatchAcrossProfiles) {
    TestSupport::Harness harness;
    std::map<std::string, Vec2> phone;
    {
        ProfileScope p(DeviceProfile::Phone());
        ASSERT_TRUE(Game::Art::RegisterGameArt().ok());
        for (const std::string& path : Sprites::Paths()) phone[path] = Sprites::Find(path)->SizeInUnits();
        EXPECT_NEAR(Sprites::Find(Game::Art::kBlocks[0])->texture->width(), 120, 0.5) << "a block is 120 px on a phone";
    }
    ProfileScope t(DeviceProfile::Tablet());
    ASSERT_TRUE(Game::Art::RegisterGameArt().ok()) << "registering again replaces the art";
    EXPECT_EQ(Sprites::Count(), phone.size());
    for (const Game::Art::ArtPiece& piece : Game::Art::Catalogue()) {
        if (piece.fullScreen) continue;  // those fill each profile's own screen
        const std::string path(piece.path);
        Vec2 tablet = Sprites::Find(path)->SizeInUnits();
        // Rounding to whole pixels moves a size by under a pixel.
        EXPECT_NEAR(tablet.x, phone[path].x, 0.01) << path;
        EXPECT_NEAR(tablet.y, phone[path].y, 0.01) << path;
    }
    Sprites::Clear();
}

TEST(ArtCatalogueTest, PathsAreUniqueAndCoverEveryGoalPicture) {
    std::set<std::string> seen;
    for (const auto& piece : Game::Art::Catalogue())
        EXPECT_TRUE(seen.insert(std::string(piece.path)).second) << "listed twice: " << piece.path;
    // Goal pictures are looked up as "Game/" + the member name of a block or blocker type.
    for (const char* member :
         {"Block1", "Block2", "Block3", "Block4", "Block5", "Block6", "Empty", "Ball", "Stone", "Stone2", "Collectable",
          "Ice"})
        EXPECT_TRUE(seen.count(std::string("Game/") + member)) << member;
    for (auto p : Game::Art::kBackdrops) EXPECT_TRUE(seen.count(std::string(p))) << p;
}

// Luminance of a picture laid on mid grey, box-filtered down to n x n.
std::vector<double> GreyThumbnail(const Image& img, int n) {
    std::vector<double> sum(n * n, 0.0), count(n * n, 0.0);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            Color c = img.GetPixel(x, y);
            double lum = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
            double v = lum * c.a + 0.5 * (1 - c.a);
            int cell = (y * n / img.height()) * n + x * n / img.width();
            sum[cell] += v;
            count[cell] += 1;
        }
    for (int i = 0; i < n * n; ++i) sum[i] /= std::max(1.0, count[i]);
    return sum;
}

TEST(ArtCatalogueTest, SixBlocksDifferClearlyInGreyscale) {
    TestSupport::Harness harness;
    ProfileScope p(DeviceProfile::Phone());
    ASSERT_TRUE(Game::Art::RegisterGameArt().ok());
    std::vector<std::vector<double>> thumbs;
    for (auto path : Game::Art::kBlocks) thumbs.push_back(GreyThumbnail(Sprites::Find(path)->texture->pixels(), 16));
    std::ostringstream table;
    double smallest = 1;
    for (size_t a = 0; a < thumbs.size(); ++a)
        for (size_t b = a + 1; b < thumbs.size(); ++b) {
            double diff = 0;
            for (size_t i = 0; i < thumbs[a].size(); ++i) diff += std::fabs(thumbs[a][i] - thumbs[b][i]);
            diff /= thumbs[a].size();
            table << "Block" << a + 1 << "/Block" << b + 1 << " " << diff << "\n";
            smallest = std::min(smallest, diff);
        }
    // One block's picture redrawn in another of the palette's hues differs by 0.01 to 0.03 on
    // this measure; different symbols must stand well clear of that.
    EXPECT_GT(smallest, 0.045) << table.str();
    Sprites::Clear();
}

TEST(ArtContactSheetTest, DrawsEveryPieceOnBothProfiles) {
    TestSupport::Harness harness;
    const char* out = std::getenv("BRAMBIX_ART_SHEET_DIR");
    for (const char* name : {"phone", "tablet"}) {
        DeviceProfile profile;
        ASSERT_TRUE(DeviceProfile::ByName(name, profile));
        ProfileScope scope(profile);
        ASSERT_TRUE(Game::Art::RegisterGameArt().ok());
        auto sheet = Game::Art::RenderContactSheet();
        ASSERT_TRUE(sheet.ok()) << sheet.error();
        EXPECT_EQ(Screen::profile().name, name) << "the profile is restored";
        EXPECT_GT(sheet->width(), 1000);
        if (out && *out) {
            std::string file = std::string(out) + "/art-" + name + ".png";
            auto saved = sheet->SavePNG(file);
            EXPECT_TRUE(saved.ok()) << (saved.ok() ? "" : saved.error());
        }
        Sprites::Clear();
    }
    EXPECT_EQ(harness.ErrorCount(), 0);
}

}  // namespace

namespace {

// A headless start registers every picture and clip with its size and length and makes none of
// them: no rasterising, no synthesis.
TEST(ArtBootTest, AHeadlessStartRasterisesAndSynthesisesNothing) {
    TestSupport::Harness harness;
    auto options = App::ParseCommandLine({"--headless", "--frames", "30", "--data-dir",
                                          (harness.tempDir() / "data").string(), "--seed", "3"});
    ASSERT_TRUE(options.ok()) << options.error();
    ASSERT_EQ(App::Run(*options), 0);
    ASSERT_EQ(Engine::Sprites::Count(), Game::Art::Catalogue().size());
    for (const std::string& path : Engine::Sprites::Paths())
        EXPECT_FALSE(Engine::Sprites::Find(path)->texture->hasPixels()) << path;
    ASSERT_TRUE(Engine::AudioClips::Has(Game::Sound::kBackgroundMusic));
    for (const std::string& name : Engine::AudioClips::Names())
        EXPECT_FALSE(Engine::AudioClips::Find(name)->hasSamples()) << name;
    EXPECT_FALSE(Engine::Audio::backend().audible()) << "no sound device is opened for a headless run";
    Engine::Sprites::Clear();
    Engine::AudioClips::Clear();
}

}  // namespace
