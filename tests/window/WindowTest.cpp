// The window back end under SDL's display-less video driver: the letterbox, and window, pointer,
// key and text events turned into the game's input and application notices.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/engine/Input.h"
#include "platform/window/GameWindow.h"
#include "platform/window/Letterbox.h"
#include "support/Harness.h"

using namespace Engine;

namespace {

// The scale is the smaller of the two ratios and the spare space is split evenly. For the phone in
// a 1000x960 window the ratios are about 0.93 and 0.5, so the scale is 0.5, the picture is 540
// wide and each side bar is (1000 - 540) / 2 = 230.
TEST(LetterboxTest, FitsTheProfileWithBarsAndMapsPointsBothWays) {
    struct Case {
        const char* name;
        int outW, outH, profileW, profileH;
        float scale, offsetX, offsetY;
    };
    const Case cases[] = {
        {"phone at half size, exact", 540, 960, 1080, 1920, 0.5f, 0, 0},
        {"phone in a wide window: bars left and right", 1000, 960, 1080, 1920, 0.5f, 230, 0},
        {"phone in a tall window: bars above and below", 540, 1200, 1080, 1920, 0.5f, 0, 120},
        {"tablet in a phone-shaped window", 768, 1400, 1536, 2048, 0.5f, 0, 188},
        {"tablet enlarged", 3072, 4096, 1536, 2048, 2.0f, 0, 0},
    };
    for (const Case& c : cases) {
        Letterbox box = Letterbox::Fit(c.outW, c.outH, c.profileW, c.profileH);
        EXPECT_FLOAT_EQ(box.scale, c.scale) << c.name;
        EXPECT_FLOAT_EQ(box.offsetX, c.offsetX) << c.name;
        EXPECT_FLOAT_EQ(box.offsetY, c.offsetY) << c.name;
        // The profile's top-left corner is at the offsets; its bottom-left is the origin.
        Vec2 bottomLeft = box.OutputToProfile({c.offsetX, c.offsetY + c.profileH * c.scale});
        // Output y grows downwards and profile y upwards, so the picture's lower edge in the
        // output, offsetY plus the scaled height, must map to profile y 0.
        EXPECT_NEAR(bottomLeft.x, 0, 1e-3) << c.name;
        EXPECT_NEAR(bottomLeft.y, 0, 1e-3) << c.name;
        Vec2 topRight = box.OutputToProfile({c.offsetX + c.profileW * c.scale, c.offsetY});
        EXPECT_NEAR(topRight.x, c.profileW, 1e-3) << c.name;
        EXPECT_NEAR(topRight.y, c.profileH, 1e-3) << c.name;
        // An arbitrary inner point goes there and back, which catches the two directions
        // disagreeing even where the corners come out right.
        Vec2 there = box.ProfileToOutput({100, 200});
        Vec2 back = box.OutputToProfile(there);
        EXPECT_NEAR(back.x, 100, 1e-3) << c.name;
        EXPECT_NEAR(back.y, 200, 1e-3) << c.name;
        // A clip rectangle in profile pixels lands flipped into output pixels.
        Rect clip = box.ToOutput({0, 0, static_cast<float>(c.profileW), 10});
        // The clip is the lowest 10 profile pixels, so after the flip its yMax is the picture's
        // lower edge. In the tall phone window that is 120 + 1920 * 0.5 = 1080.
        EXPECT_NEAR(clip.yMax(), c.offsetY + c.profileH * c.scale, 1e-3) << c.name;
    }
}

// Records pause and focus notices in one list, in the order they arrive, so a test can check their
// order as well as their number.
class Notices : public Component {
public:
    std::vector<std::string> seen;

protected:
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { seen.push_back(focused ? "focus" : "blur"); }
};

class GameWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 means a driver already set in the environment is kept; dummy is only
        // the default.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        auto opened = GameWindow::Open(DeviceProfile::Phone(), WindowOptions{.title = "test", .width = 540,
                                                                             .height = 1200, .vsync = false});
        ASSERT_TRUE(opened.ok()) << (opened.ok() ? "" : opened.error());
        window = std::move(*opened);
        window->PumpEvents(harness.world());  // whatever SDL queued on opening
        // Together with the pump above, this step uses up the opening events, so each test starts
        // from an empty queue.
        harness.Step();
    }
    // SDL_PushEvent returns 1 only when the event was queued; 0 means a filter dropped it. The
    // ASSERT leaves just this helper, so the calling test runs on with the failure recorded.
    void Push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // SDL_Event is a union, so motion and button events must be filled through their own members.
    // The button argument has no effect on a motion event.
    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(window->sdl());
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = SDL_GetWindowID(window->sdl());
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        }
        Push(e);
    }
    void WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window->sdl());
        e.window.event = what;
        Push(e);
    }
    // Only the key symbol is filled in and the scancode stays zero, so these tests rely on keys
    // being recognised by symbol.
    void Key(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        Push(e);
    }
    // Pumping comes before the step, so events pushed since the last frame belong to the frame the
    // test then inspects.
    void Frame() {
        window->PumpEvents(harness.world());
        harness.Step();
    }

    // Members are destroyed in reverse order, so the window goes before the harness whose world it
    // was pumping into.
    TestSupport::Harness harness;
    std::unique_ptr<GameWindow> window;
};

TEST_F(GameWindowTest, PointerPositionsArriveInProfilePixelsFromTheBottomLeft) {
    // 540x1200 shows the phone at half size with 120 px bars above and below.
    Letterbox box = window->letterbox();
    // The expected positions below are worked out for this scale and offset, so the test stops
    // here if either differs.
    ASSERT_FLOAT_EQ(box.scale, 0.5f);
    ASSERT_FLOAT_EQ(box.offsetY, 120);
    struct Case {
        const char* name;
        int x, y;
        Vec2 profile;
    };
    // For the point on the top bar, x is 100 / 0.5 = 200 and y is (1080 - 60) / 0.5 = 2040. That
    // is above the profile's 1920, so positions on the bars are passed on without clamping.
    const Case cases[] = {
        {"centre", 270, 600, {540, 960}},
        {"bottom-left of the picture", 0, 1080, {0, 0}},
        {"top-right of the picture", 540, 120, {1080, 1920}},
        {"on the top bar", 100, 60, {200, 2040}},
    };
    for (const Case& c : cases) {
        Mouse(SDL_MOUSEBUTTONDOWN, c.x, c.y);
        // Press and release get a frame each, so the down and up edges can be checked separately.
        Frame();
        EXPECT_TRUE(Input::GetMouseButtonDown(0)) << c.name;
        EXPECT_NEAR(Input::mousePosition().x, c.profile.x, 0.01) << c.name;
        EXPECT_NEAR(Input::mousePosition().y, c.profile.y, 0.01) << c.name;
        Mouse(SDL_MOUSEBUTTONUP, c.x, c.y);
        Frame();
        EXPECT_TRUE(Input::GetMouseButtonUp(0)) << c.name;
        EXPECT_FALSE(Input::GetMouseButton(0)) << c.name;
    }
    // SDL's right button must arrive as index 1 and leave index 0 alone.
    Mouse(SDL_MOUSEBUTTONDOWN, 270, 600, SDL_BUTTON_RIGHT);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    // Motion alone must move the pointer. The right button has not been released at this point.
    Mouse(SDL_MOUSEMOTION, 0, 120);
    Frame();
    EXPECT_NEAR(Input::mousePosition().x, 0, 0.01);
    EXPECT_NEAR(Input::mousePosition().y, 1920, 0.01);
}

TEST_F(GameWindowTest, KeysAndTextReachTheInput) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    };
    // Escape and the Back key share one KeyCode. Each key is released before the next is pressed,
    // so the second still produces a fresh down edge.
    const Case cases[] = {{SDLK_ESCAPE, KeyCode::Escape}, {SDLK_AC_BACK, KeyCode::Escape}, {SDLK_SPACE, KeyCode::Space},
                          {SDLK_RETURN, KeyCode::Return}, {SDLK_BACKSPACE, KeyCode::Backspace},
                          {SDLK_LEFT, KeyCode::Left},     {SDLK_DOWN, KeyCode::Down},
                          {SDLK_q, KeyCode::Q},           {SDLK_7, KeyCode::Alpha7}};
    for (const Case& c : cases) {
        Key(c.sdl, true);
        Frame();
        EXPECT_TRUE(Input::GetKeyDown(c.key)) << SDL_GetKeyName(c.sdl);
        Key(c.sdl, false);
        Frame();
        EXPECT_TRUE(Input::GetKeyUp(c.key)) << SDL_GetKeyName(c.sdl);
    }
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The text is a fixed array inside the event, so the copy is bounded by its size. The accented
    // letter takes more than one byte in UTF-8, which checks that text is not handled as
    // single-byte characters.
    SDL_strlcpy(text.text.text, "héllo", sizeof(text.text.text));
    Push(text);
    Frame();
    EXPECT_EQ(Input::inputString(), "héllo");
}

TEST_F(GameWindowTest, MinimiseFocusAndCloseBecomeApplicationNotices) {
    auto* notices = Object::Create("Listener")->AddComponent<Notices>();
    // All five events are handled in one frame and give four notices, in event order. The repeated
    // minimise adds nothing, and neither does the focus loss add a second pause.
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // told once
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frame();
    EXPECT_EQ(notices->seen, (std::vector<std::string>{"pause", "blur", "resume", "focus"}));
    EXPECT_FALSE(harness.world().quitRequested());
    // Closing only raises a quit request on the world; the check above shows that minimising and
    // losing focus do not.
    WindowEvent(SDL_WINDOWEVENT_CLOSE);
    Frame();
    EXPECT_TRUE(harness.world().quitRequested());
}

TEST_F(GameWindowTest, FocusLossAloneAlsoPausesTheApplication) {
    auto* notices = Object::Create("Listener")->AddComponent<Notices>();
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Frame();
    // With the window still showing, blur comes first and the pause follows from it.
    EXPECT_EQ(notices->seen, (std::vector<std::string>{"blur", "pause"}));
    EXPECT_TRUE(window->applicationPaused());
    EXPECT_TRUE(window->visible()) << "still on the screen";
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    // Focus returns while the window is minimised, so the focus notice is sent but the application
    // stays paused. Only the restore brings the resume, which is why it comes last in the list.
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frame();
    EXPECT_TRUE(window->applicationPaused()) << "focused but minimised";
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    Frame();
    EXPECT_EQ(notices->seen, (std::vector<std::string>{"blur", "pause", "focus", "resume"}));
    EXPECT_FALSE(window->applicationPaused());
}

TEST_F(GameWindowTest, WaitingForEventsHandsOverWhatArrives) {
    // SetUp emptied the queue, so the wait runs out after 0.01 seconds and reports 0 events.
    EXPECT_EQ(window->WaitEvents(harness.world(), 0.01), 0);
    Key(SDLK_SPACE, true);
    EXPECT_EQ(window->WaitEvents(harness.world(), 5.0), 1) << "an event waiting ends the wait";
    // A step is enough here, without Frame, because WaitEvents has already handed the key to the
    // world.
    harness.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
}

TEST_F(GameWindowTest, PresentsAFrame) {
    DrawList list;
    // The corners run anticlockwise from the bottom-left origin and cover the whole phone profile.
    // Only the success of presenting is checked, not the pixels.
    Vec2 corners[4] = {{0, 0}, {1080, 0}, {1080, 1920}, {0, 1920}};
    list.AddQuad(nullptr, corners, {0, 0, 1, 1}, {1, 0, 0, 1});
    EXPECT_TRUE(window->Present(list).ok());
}

}  // namespace
