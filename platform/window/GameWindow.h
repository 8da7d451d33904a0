#pragma once
// The desktop window back end: a resizable SDL window showing the device profile letterboxed
// (aspect kept, bars around), drawn at the window's own resolution. It turns window events into
// the game's input and application notices:
//   mouse and touch -> Input::InjectPointer in profile pixels (origin bottom-left); presses on the
//                      bars still report their position, outside the profile
//   keys            -> Input::InjectKey (Escape, Space, Return, Backspace, arrows, letters, digits,
//                      ...); the Android back key is Escape
//   typed text      -> Input::InjectText
//   close           -> the world's quit request (the app then sends the quit notices and exits)
//   focus loss      -> World::SendApplicationFocus(false), then SendApplicationPause(true)
//   minimise        -> SendApplicationPause(true)
//   restore / focus -> SendApplicationPause(false) once the window is neither minimised nor out of
//                      focus, then SendApplicationFocus(true)
// Each notice is sent once per change. It is also the frame loop's host (FrameLoop.h): its clock,
// its event waits and whether the application is paused.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Result.h"
#include "platform/engine/World.h"
#include "platform/render/DrawList.h"
#include "platform/render/Screen.h"
#include "platform/window/FrameLoop.h"
#include "platform/window/Letterbox.h"
#include "platform/window/SdlRenderer.h"

struct SDL_Window;
union SDL_Event;

namespace Engine {

struct WindowOptions {
    std::string title;  // the app passes its name
    int width = 0, height = 0;  // 0: about half the profile's size, kept within the display
    bool vsync = true;
    // Out of focus counts as paused (as an app sent to the background), not only minimised.
    bool pauseOnFocusLoss = true;
};

class GameWindow final : public FrameHost {
public:
    static Result<std::unique_ptr<GameWindow>> Open(const DeviceProfile& profile, WindowOptions options = {});
    ~GameWindow() override;
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Feeds every waiting event to the world (call once per frame, before World::Step); the number
    // of events handled.
    int PumpEvents(World& world) override;
    void HandleEvent(const SDL_Event& event, World& world);

    // The frame loop's host.
    double Now() override;
    int WaitEvents(World& world, double seconds) override;
    void Sleep(double seconds) override;
    bool applicationPaused() const override { return minimised_ || (pauseOnFocusLoss_ && !focused_); }
    bool visible() const override { return !minimised_; }
    bool vsync() const override { return vsync_; }
    double refreshRate() const override;

    // Draws a frame and shows it.
    Result<void> Present(const DrawList& list);

    // The profile's placement in the window's drawable pixels.
    Letterbox letterbox() const;
    // Window coordinates (as the mouse reports them) -> profile pixels.
    Vec2 WindowToProfile(Vec2 windowPoint) const;
    bool minimised() const { return minimised_; }
    bool focused() const { return focused_; }
    SDL_Window* sdl() const { return window_; }

private:
    GameWindow(const DeviceProfile& profile, SDL_Window* window, std::unique_ptr<SdlRenderer> renderer, bool vsync,
               bool pauseOnFocusLoss);
    void SendPointer(PointerEventType type, Vec2 windowPoint, int button);
    // Sends the pause notice when minimised or focus changed whether the application is paused.
    void UpdatePause(World& world, bool wasPaused);

    DeviceProfile profile_;
    SDL_Window* window_;
    std::unique_ptr<SdlRenderer> renderer_;
    bool vsync_;
    bool pauseOnFocusLoss_;
    bool minimised_ = false, focused_ = true;
    int64_t finger_ = -1;  // the touch that acts as the primary pointer
};

}  // namespace Engine
