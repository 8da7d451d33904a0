#pragma once
// The desktop window back end: a resizable SDL window showing the device profile letterboxed
// (aspect kept, bars around), drawn at the window's own resolution. It turns window events into
// the game's input and application notices:
//   mouse and touch -> Input::InjectPointer in profile pixels (origin bottom-left); presses on the
//                      bars still report their position, outside the profile
//   keys            -> Input::InjectKey (Escape, Space, Return, Backspace, arrows, letters, digits,
//                      ...); the Android back key is Escape
//   typed text      -> Input::InjectText
//   close           -> the world's quit request
//   minimise / focus loss -> World::SendApplicationPause(true) / SendApplicationFocus(false), and
//                      the matching notices when restored
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Result.h"
#include "platform/engine/World.h"
#include "platform/render/DrawList.h"
#include "platform/render/Letterbox.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlRenderer.h"

struct SDL_Window;
union SDL_Event;

namespace Engine {

struct WindowOptions {
    std::string title = "Brambix";
    int width = 0, height = 0;  // 0: about half the profile's size, kept within the display
    bool vsync = true;
};

class GameWindow {
public:
    static Result<std::unique_ptr<GameWindow>> Open(const DeviceProfile& profile, WindowOptions options = {});
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Feeds every waiting event to the world (call once per frame, before World::Step).
    void PumpEvents(World& world);
    void HandleEvent(const SDL_Event& event, World& world);

    // Draws a frame and shows it.
    Result<void> Present(const DrawList& list);

    // The profile's placement in the window's drawable pixels.
    Letterbox letterbox() const;
    // Window coordinates (as the mouse reports them) -> profile pixels.
    Vec2 WindowToProfile(Vec2 windowPoint) const;
    bool vsync() const { return vsync_; }
    bool minimised() const { return minimised_; }
    bool focused() const { return focused_; }
    SDL_Window* sdl() const { return window_; }

private:
    GameWindow(const DeviceProfile& profile, SDL_Window* window, std::unique_ptr<SdlRenderer> renderer, bool vsync);
    void SendPointer(PointerEventType type, Vec2 windowPoint, int button);

    DeviceProfile profile_;
    SDL_Window* window_;
    std::unique_ptr<SdlRenderer> renderer_;
    bool vsync_;
    bool minimised_ = false, focused_ = true;
    int64_t finger_ = -1;  // the touch that acts as the primary pointer
};

}  // namespace Engine
