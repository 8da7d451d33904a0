/*
 * Opens an SDL window with its renderer, turns SDL events into game input and application notices,
 * and shows finished draw lists. Open does the steps that can fail and builds the object only when
 * all have succeeded. After that PumpEvents and WaitEvents pass each event to HandleEvent, which
 * keeps the minimised, focus and finger state that decides pausing and which touch counts. Pointer
 * positions and drawing share the same letterbox, so a press lands on what is seen there.
 */
#include "platform/window/GameWindow.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/engine/Input.h"
#include "platform/engine/Log.h"

namespace Engine {
namespace {

// The three range checks rely on KeyCode listing its letters, digits and function keys
// consecutively, as SDL does: SDLK_c is SDLK_a + 2 and becomes KeyCode::A + 2. Reordering those
// enum values would silently remap keys. A key with no mapping gives None, which HandleEvent
// drops.
KeyCode MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        default: return KeyCode::None;
    }
}

// SDL numbers the buttons left 1, middle 2, right 3, while the game's input has left 0, right 1,
// middle 2, so the value can't simply be shifted. Other buttons give -1 and are ignored.
int MapButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

// Each failure after the subsystem has started undoes the earlier steps before returning. The SDL
// error text is copied first, because the cleanup calls may replace it.
Result<std::unique_ptr<GameWindow>> GameWindow::Open(const DeviceProfile& profile, WindowOptions options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return Err(std::string("cannot start the display: ") + SDL_GetError());
    // Without a display SDL falls back to drivers that show nothing; a window nobody can see is
    // an error unless those drivers were asked for by name (tests do).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    std::string name = driver ? driver : "";
    // A variable that is set but empty counts as not asked for.
    if ((name == "offscreen" || name == "dummy") && !(asked && *asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return Err("cannot open a window: no display found");
    }
    int w = options.width, h = options.height;
    // If either dimension is zero or negative, both are replaced. A 1080x1920 profile starts at
    // 540x960; on a display with 800 usable rows the limit is 720, so k is 0.75 and the window
    // becomes 405x720. If the bounds can't be read, the halved size stays.
    if (w <= 0 || h <= 0) {
        // About half the profile, and no taller than most of the display.
        w = profile.width / 2;
        h = profile.height / 2;
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && h > usable.h * 9 / 10) {
            float k = usable.h * 0.9f / h;
            w = static_cast<int>(w * k);
            h = static_cast<int>(h * k);
        }
    }
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return Err("cannot open a window: " + why);
    }
    Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
    // The software renderer is the second choice, asked for without vsync.
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return Err("cannot draw in the window: " + why);
    }
    // The flags are read back because the renderer obtained may differ from the one requested.
    // FrameLoop paces itself by this answer, so it has to describe the real renderer. Zeroing the
    // struct makes a failed query read as no vsync and no name.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Log::Info(Log::Join("window ", w, "x", h, " for the ", profile.name, " profile, drawing with ",
                        info.name ? info.name : "?", vsync ? " (vsync)" : ""));
    SDL_StartTextInput();
    return std::unique_ptr<GameWindow>(
        new GameWindow(profile, window, std::make_unique<SdlRenderer>(r), vsync, options.pauseOnFocusLoss));
}

GameWindow::GameWindow(const DeviceProfile& profile, SDL_Window* window, std::unique_ptr<SdlRenderer> renderer,
                       bool vsync, bool pauseOnFocusLoss)
    : profile_(profile), window_(window), renderer_(std::move(renderer)), vsync_(vsync),
      pauseOnFocusLoss_(pauseOnFocusLoss) {}

GameWindow::~GameWindow() {
    SDL_StopTextInput();
    // Released explicitly while the window still exists; left to the member's own destruction, it
    // would go only after SDL_DestroyWindow.
    renderer_.reset();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Worked out on every call rather than cached, so a resize takes effect at once. If the output
// size can't be read, the window size stands in for it.
Letterbox GameWindow::letterbox() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_->sdl(), &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
    return Letterbox::Fit(w, h, profile_.width, profile_.height);
}

Vec2 GameWindow::WindowToProfile(Vec2 p) const {
    // Mouse positions are in window points; the drawable may have more pixels (high density).
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (SDL_GetRendererOutputSize(renderer_->sdl(), &dw, &dh) != 0 || ww <= 0 || wh <= 0) {
        dw = ww;
        dh = wh;
    }
    // For a 400x800 window with an 800x1600 drawable, both factors are 2, so the point (100, 200)
    // becomes output pixel (200, 400) before the letterbox maps it. A window without size uses a
    // factor of 1 to avoid dividing by zero.
    float kx = ww > 0 ? static_cast<float>(dw) / ww : 1.0f, ky = wh > 0 ? static_cast<float>(dh) / wh : 1.0f;
    return letterbox().OutputToProfile({p.x * kx, p.y * ky});
}

// Empties the queue, even after a quit request. The count includes events HandleEvent ignores, and
// FrameLoop treats a nonzero count as activity that keeps it from idling.
int GameWindow::PumpEvents(World& world) {
    SDL_Event e;
    int handled = 0;
    while (SDL_PollEvent(&e)) {
        HandleEvent(e, world);
        ++handled;
    }
    return handled;
}

// Only differences between two readings mean anything, as the counter's starting point is
// arbitrary. The frequency is fixed while the system runs, so it is asked for once.
double GameWindow::Now() {
    static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

// For example, 0.0101 seconds waits 11 ms. The small subtraction keeps a product that lands a hair
// above a whole number from gaining an extra millisecond. Negative times count as zero.
int GameWindow::WaitEvents(World& world, double seconds) {
    // Whole milliseconds, rounded up: waking a little early would leave a timed wait one frame late.
    int ms = static_cast<int>(std::ceil(std::max(0.0, seconds) * 1000.0 - 1e-6));
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, ms)) return 0;
    HandleEvent(e, world);
    // The wait has already taken one event off the queue, so it is handled and counted here, apart
    // from those PumpEvents finds.
    return 1 + PumpEvents(world);
}

void GameWindow::Sleep(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Returns 0 when the display or its mode can't be read, and FrameLoop then uses its own maximum
// rate.
double GameWindow::refreshRate() const {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

// Callers must read applicationPaused() before changing a flag and pass it in. If focus loss has
// already paused the game, minimising leaves the answer true both times and sends no second
// notice.
void GameWindow::UpdatePause(World& world, bool wasPaused) {
    bool paused = applicationPaused();
    if (paused != wasPaused) world.SendApplicationPause(paused);
}

void GameWindow::SendPointer(PointerEventType type, Vec2 windowPoint, int button) {
    Engine::PointerEvent pe;
    pe.type = type;
    pe.position = WindowToProfile(windowPoint);
    pe.button = button;
    Input::InjectPointer(pe);
}

void GameWindow::HandleEvent(const SDL_Event& e, World& world) {
    switch (e.type) {
        case SDL_QUIT: world.RequestQuit(); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: world.RequestQuit(); break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (!minimised_) {
                        bool was = applicationPaused();
                        minimised_ = true;
                        UpdatePause(world, was);
                    }
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    if (minimised_) {
                        bool was = applicationPaused();
                        minimised_ = false;
                        UpdatePause(world, was);
                    }
                    // Outside the check above, since a window can be maximised or shown without
                    // having been minimised and still needs a redraw.
                    world.MarkVisualChange();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (focused_) {
                        bool was = applicationPaused();
                        focused_ = false;
                        world.SendApplicationFocus(false);
                        UpdatePause(world, was);
                    }
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (!focused_) {
                        bool was = applicationPaused();
                        focused_ = true;
                        // The reverse of losing focus: the pause is lifted before the focus notice
                        // goes out. If the window is still minimised, the game stays paused and
                        // only the focus notice is sent.
                        UpdatePause(world, was);
                        world.SendApplicationFocus(true);
                    }
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: world.MarkVisualChange(); break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches come as finger events
            int b = MapButton(e.button.button);
            if (b < 0) break;
            SendPointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerEventType::Press : PointerEventType::Release,
                        {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, b);
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            SendPointer(PointerEventType::Move, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}, 0);
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            int mx = 0, my = 0;
            // The position is asked for separately, in the same window points that mouse events
            // use.
            SDL_GetMouseState(&mx, &my);
            Engine::PointerEvent pe;
            pe.type = PointerEventType::Scroll;
            pe.position = WindowToProfile({static_cast<float>(mx), static_cast<float>(my)});
            // Flipped devices report the opposite sign, so a preciseY of 1 becomes -1 and the
            // scroll direction stays consistent.
            float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            pe.scroll = {e.wheel.preciseX * dir, e.wheel.preciseY * dir};
            Input::InjectPointer(pe);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The first finger down acts as the primary pointer until it lifts.
            if (e.type == SDL_FINGERDOWN && finger_ < 0) finger_ = e.tfinger.fingerId;
            // Further fingers are ignored while one is tracked, so a second touch can't make the
            // pointer jump or release it early.
            if (e.tfinger.fingerId != finger_) break;
            int ww = 0, wh = 0;
            SDL_GetWindowSize(window_, &ww, &wh);
            // SDL gives touch positions as fractions of the window, so 0.5 across a window 400
            // wide is 200. SendPointer expects window points, like those of the mouse.
            Vec2 at{e.tfinger.x * ww, e.tfinger.y * wh};
            PointerEventType type = e.type == SDL_FINGERDOWN ? PointerEventType::Press
                                    : e.type == SDL_FINGERUP ? PointerEventType::Release
                                                             : PointerEventType::Move;
            SendPointer(type, at, 0);
            // Cleared only after the release has been sent; the next finger to go down then
            // becomes the pointer.
            if (e.type == SDL_FINGERUP) finger_ = -1;
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;  // held keys stay held
            KeyCode k = MapKey(e.key.keysym.sym);
            if (k != KeyCode::None) Input::InjectKey(k, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_TEXTINPUT: Input::InjectText(e.text.text); break;
        default: break;
    }
}

// A minimised window counts as success without drawing. Otherwise the buffer is presented even if
// drawing failed, and the drawing error goes back to the caller.
Result<void> GameWindow::Present(const DrawList& list) {
    if (minimised_) return Ok();
    Result<void> r = renderer_->Draw(list, letterbox());
    SDL_RenderPresent(renderer_->sdl());
    return r;
}

}  // namespace Engine
