#pragma once
// Test harness: boots the engine headless with fixed clocks and seed and captured log lines, the
// game's identity, the shipped settings (with the game's rules) and the platform service doubles
// (Sdk::Fakes, Net::FakeHttp); steps frames, moves clocks, injects pointer and key input through
// the platform input layer and finds objects by path.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "support/TempFolder.h"

namespace TestSupport {

struct HarnessOptions {
    uint64_t seed = 12345;
    // Wall clock at boot: 2026-03-02 10:00:00 UTC.
    int64_t clockUtcMicros = 1772445600LL * 1000000;
    bool quietLog = true;  // keep stderr clean; lines are still captured
    std::string assetsDir;  // packaged data; the source tree's assets/ when empty
};

class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Engine::World& world() { return *world_; }

    // Ends this world as a quitting game does (the application-quit notice, then every object
    // destroyed) and starts a new one on the same preferences store, clocks and folders, as the
    // next launch of the game would find them. Templates are cleared, as in a new process.
    void Restart();

    // Frames of dt seconds (1/60 by default).
    void Step(int frames = 1, float dt = kFrame);
    // Frames of dt until the given real time has passed.
    void RunFor(double seconds, float dt = kFrame);
    void AdvanceWallClock(double seconds);
    void AdvanceRealTime(double seconds);

    // Pointer input in profile pixels (origin bottom-left), sampled at the next frame.
    void Press(Engine::Vec2 at, int button = 0);
    void Move(Engine::Vec2 to);
    void Release(Engine::Vec2 at, int button = 0);
    // Press, one frame, release, one frame.
    void Tap(Engine::Vec2 at, int button = 0);
    void KeyDown(Engine::KeyCode key);
    void KeyUp(Engine::KeyCode key);
    // Key down for one frame, then up.
    void PressKey(Engine::KeyCode key);

    // Finds an object by a path from a root object ("Canvas/Popup/Close"), active or not.
    Engine::Object* Find(std::string_view path) const;
    // Taps the centre of an interface object found by its path, with the canvases' layout
    // brought up to date first; false (and no tap) when nothing is there.
    bool TapOn(std::string_view path);

    bool Logged(std::string_view fragment) const { return Engine::Log::CapturedContains(fragment); }
    int ErrorCount() const;

    // A fresh temporary folder for this test, removed at the end.
    const std::filesystem::path& tempDir() const { return tempDir_.Path(); }

    static constexpr float kFrame = 1.0f / 60.0f;

private:
    HarnessOptions options_;
    TempFolder tempDir_;  // removed after the world and the services are gone
    std::unique_ptr<Engine::World> world_;
};

}  // namespace TestSupport
