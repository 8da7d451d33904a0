// The popup kit: the pieces templates are made of carry the names, pictures and behaviour popups
// rely on (buttons that press and click, one-line titles, price and counter labels the code can
// change, lists that grow and scroll, tabs of which one is on).
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "game/content/PopupKit.h"
#include "game/content/art/ArtPaths.h"
#include "game/content/art/GameArt.h"
#include "platform/engine/Animator.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/Sprites.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "platform/window/SoftwareRenderer.h"
#include "support/Harness.h"
#include "support/ProfileScope.h"

namespace {

using namespace Game;

// Fixture for the single-piece tests. The harness member is built before SetUp runs, so the canvas
// and the pieces a test adds to it already have an engine to live in.
class PopupKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Art goes in before any piece is made, because the tests compare a piece's picture with
        // the registered sprite. When this ASSERT fails, SetUp returns at once and gtest skips the
        // test body.
        ASSERT_TRUE(Art::RegisterGameArt().ok());
        Engine::UI::EventSystem::EnsureExists();
        canvas = Engine::UI::CreateCanvas("Canvas");
        h.Step();
    }
    void TearDown() override { Engine::Sprites::Clear(); }

    // The centre of an object's rectangle on screen.
    static Engine::Vec2 CentreOf(Engine::Object* o) {
        // Layout is brought up to date first. An object made or moved in this frame may not have
        // its final rectangle yet, and a tap aimed at a stale centre would miss it.
        Engine::UI::Canvas::ForceUpdateCanvases();
        const Engine::Rect r = Engine::UI::RectTransform::Of(o)->WorldRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    TestSupport::Harness h;
    Engine::Object* canvas = nullptr;
};

TEST_F(PopupKitTest, TheFiveColoursAreFiveButtonPicturesAndAButtonClicksAfterItsPress) {
    std::set<std::string_view> sprites;
    // The set drops duplicates, so two colours that shared a picture would leave fewer than five
    // entries. It stores views and not copies, so the names must outlive the loop.
    for (Kit::Colour c :
         {Kit::Colour::Green, Kit::Colour::Blue, Kit::Colour::Orange, Kit::Colour::Red, Kit::Colour::Purple}) {
        sprites.insert(Kit::ButtonSprite(c));
        EXPECT_TRUE(Engine::Sprites::Has(Kit::ButtonSprite(c))) << Kit::ButtonSprite(c);
    }
    EXPECT_EQ(sprites.size(), 5u);

    Kit::AnimatedButton* ok = Kit::Button("OkButton", canvas, Kit::Colour::Green, "OK", {0, 0});
    int clicks = 0;
    // The handler counts into a local by reference, so the button must not click after the test
    // body has ended.
    ok->onClick().Subscribe(ok, [&clicks] { ++clicks; });
    EXPECT_EQ(ok->gameObject()->GetComponent<Engine::UI::Image>()->sprite(), Engine::Sprites::Get(Art::kButtonGreen));
    EXPECT_EQ(ok->gameObject()->Find("Label")->GetComponent<Engine::UI::Text>()->text(), "OK");
    EXPECT_TRUE(ok->gameObject()->GetComponent<Engine::Animator>()->HasState("Pressed"));
    h.Tap(CentreOf(ok->gameObject()));
    // The click is not expected straight after the tap: the button plays its press first, and 0.2
    // s leaves time for both.
    h.RunFor(0.2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PopupKitTest, PriceButtonsAndCountersKeepTheirNumbersInLabelsTheCodeChanges) {
    Kit::PriceButtonParts pay =
        Kit::PriceButton("PlayButton", canvas, Kit::Colour::Green, "Continue", "300", {0, 0}, {640, 180});
    Engine::Object* o = pay.button->gameObject();
    ASSERT_NE(o->Find("Label"), nullptr);
    EXPECT_EQ(o->Find("Coin")->GetComponent<Engine::UI::Image>()->sprite(), Engine::Sprites::Get(Art::kCoin));
    // Comparing pointers shows that the returned handle is the label on the button itself, so
    // setting text through it changes what the player sees.
    EXPECT_EQ(pay.price, o->Find("Cost")->GetComponent<Engine::UI::Text>());
    EXPECT_EQ(pay.price->text(), "300");
    EXPECT_EQ(o->Find("CostShadow"), nullptr) << "a changing label has no shadow to keep the old text";

    Kit::CounterParts coins =
        Kit::Counter("CoinsButton", canvas, Art::kCoin, "1,250", {0, 300}, {440, 104}, Kit::kCoinInk);
    EXPECT_EQ(coins.amount->text(), "1,250");
    EXPECT_NE(coins.button->gameObject()->Find("Plus"), nullptr);
    // The last argument turns the plus sign off. The counter above leaves it out of the call and
    // gets the sign by default.
    Kit::CounterParts lives = Kit::Counter("Lives", canvas, Art::kHeart, "5", {0, 500}, {300, 100}, Kit::kInk, false);
    EXPECT_EQ(lives.button->gameObject()->Find("Plus"), nullptr);

    // The call hands back the moving part and not the bar's root, so a caller can set the amount
    // without searching for the child.
    Engine::UI::Image* fill = Kit::ProgressBar("Bar", canvas, {0, -300}, {600, 50});
    EXPECT_EQ(fill->gameObject()->name(), "Fill");
    EXPECT_EQ(fill->type(), Engine::UI::Image::Type::Filled);
    EXPECT_EQ(fill->fillMethod(), Engine::UI::Image::FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0);
}

TEST_F(PopupKitTest, ATitleStaysOnOneLine) {
    Engine::Object* panel = Kit::Panel(canvas, {900, 820});
    Engine::UI::Text* shortTitle = Kit::Title(panel, "Settings", {0, 300}, {700, 110}, 64);
    // The lines and the font size are worked out during layout, so they are read after a forced
    // update, both here and after the text changes below.
    Engine::UI::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(shortTitle->layout().lines.size(), 1u);
    EXPECT_FLOAT_EQ(shortTitle->layout().fontSize, 64);

    // The same label gets a text too long for its 700 wide box at size 64, which shows that
    // fitting is done again when the code changes a title.
    shortTitle->SetText("DailyFreeGiftPopup and more");
    Engine::UI::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(shortTitle->layout().lines.size(), 1u);
    EXPECT_LT(shortTitle->layout().fontSize, 64);
    // Shrinking has a floor of 64 * 0.6 = 38.4. Below that a title would be kept on its line at
    // the price of being hard to read.
    EXPECT_GE(shortTitle->layout().fontSize, 64 * 0.6f);
}

TEST_F(PopupKitTest, AScrollListGrowsWithItsRowsAndScrollsThemInsideItsWindow) {
    // The returned object is the content that rows are parented to. The window that clips and
    // scrolls it is its parent.
    Engine::Object* rows = Kit::ScrollList("Missions", canvas, {0, 0}, {800, 600}, 20);
    ASSERT_EQ(rows->name(), "Content");
    Engine::Object* view = rows->parent();
    EXPECT_NE(view->GetComponent<Engine::UI::RectMask2D>(), nullptr) << "the rows are clipped to the window";
    // The cards are made 100 wide in an 800 wide window, so the width check below can pass only if
    // the list stretches them. Their height of 150 is kept.
    for (int i = 0; i < 8; ++i) Kit::Card("Row" + std::to_string(i + 1), rows, {0, 0}, {100, 150});
    // No frame passes between adding the rows and measuring them, so the layout has to be rebuilt
    // by hand here.
    Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(Engine::UI::RectTransform::Of(rows));
    auto* content = Engine::UI::RectTransform::Of(rows);
    // Eight rows make 1200 and the seven gaps between them 140, 1340 in total. There is no extra
    // space before the first row or after the last.
    EXPECT_NEAR(content->rect().height, 8 * 150 + 7 * 20, 0.5f);
    EXPECT_NEAR(Engine::UI::RectTransform::Of(rows->Find("Row1"))->rect().width, 800, 0.5f) << "a row fills the width";

    auto* scroll = view->GetComponent<Engine::UI::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_FALSE(scroll->horizontal);
    scroll->SetVerticalNormalizedPosition(0);  // to the last row
    h.Step();
    // The content moves up by the part that does not fit: 1340 - 600 = 740.
    EXPECT_NEAR(content->anchoredPosition().y, 8 * 150 + 7 * 20 - 600, 1.0f);
}

TEST_F(PopupKitTest, OneTabIsOnAtATime) {
    std::vector<Engine::UI::Toggle*> tabs =
        Kit::Tabs("Tabs", canvas, {0, 0}, {240, 110}, {"Coins", "Boosters", "Offers"});
    ASSERT_EQ(tabs.size(), 3u);
    h.Step();
    EXPECT_TRUE(tabs[0]->isOn());
    EXPECT_FALSE(tabs[1]->isOn());
    h.Tap(CentreOf(tabs[1]->gameObject()));
    h.Step();
    // The first tab was not tapped again. It goes off because another tab of its group came on.
    EXPECT_FALSE(tabs[0]->isOn());
    EXPECT_TRUE(tabs[1]->isOn());
    EXPECT_FALSE(tabs[2]->isOn());
    // Object names count from 1 while the vector counts from 0.
    EXPECT_EQ(tabs[1]->gameObject()->name(), "Tab2");
}

}  // namespace

namespace {

// Every piece of the kit on one panel, drawn on both profiles without an error. With
// BRAMBIX_SCREENS_DIR set the pictures are written there (docs/screens/kit-*.png), the kit's
// sampler for whoever builds the next popup.
class PopupKitSampler : public ::testing::TestWithParam<const char*> {};

TEST_P(PopupKitSampler, EveryPieceDraws) {
    TestSupport::Harness h;
    Engine::DeviceProfile profile;
    ASSERT_TRUE(Engine::DeviceProfile::ByName(GetParam(), profile));
    // The profile is in force before the canvas is built and before the renderer below asks for
    // the screen size, so layout and picture agree on one screen.
    TestSupport::ProfileScope scope(profile);
    ASSERT_TRUE(Art::RegisterGameArt().ok());
    Engine::UI::EventSystem::EnsureExists();
    Engine::Object* canvas = Widgets::SceneCanvas("Canvas");
    Widgets::Picture(Widgets::Fill("Backdrop", canvas), Art::kBackdrops[2]);
    // The shade is added after the backdrop picture and before the panel, so it darkens the
    // picture and leaves the panel bright.
    Widgets::Fill("Shade", canvas)
        ->gameObject()
        ->AddComponent<Engine::UI::Image>()
        ->SetColor({0, 0, 0, Ostrevan::Core::kPopupBackdropAlpha});

    Engine::Object* panel = Kit::Panel(canvas, {960, 1500}, {0, -40});
    Kit::Ribbon(panel, "Shop");
    Kit::CloseButton(panel);
    Kit::Counter("Coins", panel, Art::kCoin, "12,500", {-220, 560}, {400, 100}, Kit::kCoinInk);
    Kit::Counter("Lives", panel, Art::kHeart, "5", {230, 560}, {300, 100}, Kit::kInk, false);
    Kit::Tabs("Tabs", panel, {0, 430}, {260, 110}, {"Coins", "Boosters", "Offers"});
    Engine::Object* rows = Kit::ScrollList("Offers", panel, {0, 90}, {840, 500}, 18);
    const char* names[] = {"Rocket", "Dynamite", "Chest"};
    const char* prices[] = {"200", "350", "900"};
    for (int i = 0; i < 3; ++i) {
        Engine::Object* row = Kit::Card("Row" + std::to_string(i + 1), rows, {0, 0}, {840, 150});
        // Rows 0 and 1 take booster icons 1 and 2, and the last row takes the coin pile.
        Kit::Icon("Icon", row, i == 2 ? Art::kCoinPile : Art::kBoosterIcons[i + 1], {-330, 0}, {110, 110});
        Kit::Line("Name", row, names[i], 50, Kit::kInk, {-90, 0}, {340, 80}, Kit::TextAnchor::MiddleLeft);
        Kit::PriceButton("Buy", row, Kit::Colour::Green, "Buy", prices[i], {230, 0}, {320, 120});
        if (i == 2) Kit::Badge("Best", row, Art::kButtonRed, "Best", {-340, 50}, {110, 56}, 30);
    }
    Engine::UI::Image* bar = Kit::ProgressBar("Progress", panel, {0, -240}, {760, 60});
    // A part-filled bar shows both the fill and the empty track behind it.
    bar->SetFillAmount(0.6f);
    Kit::Text("Note", panel, "Every purchase fills the piggy bank.", 44, Kit::kBodyInk, {0, -320}, {800, 80},
              Kit::FontStyle::Normal);
    const Kit::Colour colours[] = {Kit::Colour::Green, Kit::Colour::Blue, Kit::Colour::Orange, Kit::Colour::Red,
                                   Kit::Colour::Purple};
    const char* captions[] = {"Go", "Map", "Replay", "Quit", "Video"};
    // The centres run -344, -172, 0, 172, 344, so the row is centred on the panel, and buttons 160
    // wide leave gaps of 12.
    for (int i = 0; i < 5; ++i)
        Kit::Button(captions[i], panel, colours[i], captions[i], {-344.0f + i * 172, -440}, {160, 110}, 44);
    Kit::IconButton("Watch", panel, Kit::Colour::Purple, Art::kVideo, "Free coins", {0, -600}, {620, 150});
    h.Step(2);

    auto renderer = Engine::SoftwareRenderer::Create(Engine::Screen::width(), Engine::Screen::height());
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    // Collect gathers what is to be drawn as it stands, so the canvases are laid out just before
    // it.
    Engine::UI::Canvas::ForceUpdateCanvases();
    Engine::DrawList list;
    Engine::RenderPipeline::Collect(list);
    ASSERT_TRUE((*renderer)->Draw(list).ok());
    // The count is read after Draw, so errors logged while building, laying out or drawing the
    // pieces are all included.
    EXPECT_EQ(h.ErrorCount(), 0) << "every picture and label draws";
    // An unset variable gives null and an empty one gives "", and both skip the writing. With
    // "out" and the phone profile the file is out/kit-phone.png.
    if (const char* dir = std::getenv("BRAMBIX_SCREENS_DIR"); dir && *dir) {
        const std::string path = std::string(dir) + "/kit-" + GetParam() + ".png";
        ASSERT_TRUE((*renderer)->ReadPixels().SavePNG(path).ok()) << path;
    }
    // This suite has no TearDown of its own, so the sprites it registered are cleared here for the
    // next test.
    Engine::Sprites::Clear();
}

// The value serves twice: as the profile to look up and as the last part of the picture's file
// name.
INSTANTIATE_TEST_SUITE_P(Profiles, PopupKitSampler, ::testing::Values("phone", "tablet"));

}  // namespace
