/*
 * Boots a headless world on a fixed clock, seed and set of folders, and turns test calls into
 * input events and frames. The constructor sets state shared by the whole process before it
 * creates the world, and the destructor drops the world first and then takes that state down, so
 * two harnesses must not be alive together. Press, Move, Release and the key calls only inject
 * events; a later Step lets the world act on them, which is why Tap and PressKey follow each event
 * with a frame.
 */
#include "support/Harness.h"

#include <cstdlib>
#include <ctime>
#include <unistd.h>

#include "game/core/GameIdentity.h"
#include "game/core/GameSettings.h"
#include "platform/data/AppIdentity.h"
#include "platform/data/Paths.h"
#include "platform/data/Prefs.h"
#include "platform/data/PrefsStore.h"
#include "platform/data/Settings.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Random.h"
#include "platform/engine/Template.h"
#include "platform/net/Http.h"
#include "platform/sdk/Services.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace TestSupport {

Harness::Harness(HarnessOptions options) : options_(options) {
    // Local time is UTC in tests so that date texts do not depend on the machine.
    setenv("TZ", "UTC", 1);
    // The C library takes up the new TZ here; functions such as localtime_r need not look at the
    // variable by themselves.
    tzset();
    Engine::Log::SetStderr(!options_.quietLog);
    // Capture begins before the settings and the world are set up, so ErrorCount also sees errors
    // logged while booting.
    Engine::Log::StartCapture();
    // The game's identity and the rules of its settings, as the app passes them in at start.
    Engine::AppIdentity::Use(Game::Identity());
    Game::DefineSettings();
    Engine::Clock::UseManual(options_.clockUtcMicros);
    Engine::Random::InitState(options_.seed);

    Engine::Paths::SetDataFolder(tempDir_ / "data");
    Engine::Paths::SetAssetsFolder(options_.assetsDir.empty() ? BRAMBIX_SOURCE_ASSETS : options_.assetsDir);
    Engine::Prefs::Use(std::make_unique<Engine::MemoryPrefsStore>());
    // Shipped settings (and the test's data folder overrides); the service doubles and the scripted
    // HTTP transport, so that no test reaches the network or a real store by accident.
    Engine::Settings::Load();
    Engine::Sdk::Services::InstallDoubles();

    // Created last, when the clock, seed, folders, preferences, settings and services are all in
    // place.
    world_ = std::make_unique<Engine::World>(Engine::WorldOptions{.headless = true});
}

Harness::~Harness() {
    // The world goes while services, settings and preferences are still installed, so objects
    // being destroyed can still use them.
    world_.reset();
    Engine::Sdk::Services::Reset();
    Engine::Net::Http::Use(nullptr);
    Engine::Settings::Unload();
    Engine::Templates::Clear();
    Engine::Prefs::Use(nullptr);
    Engine::Paths::SetDataFolder("");
    Engine::Log::StopCapture();
    Engine::Log::SetStderr(true);
}

void Harness::Restart() {
    // Sent while the objects still exist, so what they save on quitting is there for the next
    // world.
    world_->SendApplicationQuit();
    world_.reset();
    Engine::Templates::Clear();
    world_ = std::make_unique<Engine::World>(Engine::WorldOptions{.headless = true});
}

void Harness::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) world_->Step(dt);
}

void Harness::RunFor(double seconds, float dt) { world_->RunFor(seconds, dt); }

void Harness::AdvanceWallClock(double seconds) { Engine::Clock::Advance(seconds); }

void Harness::AdvanceRealTime(double seconds) { world_->AdvanceRealTime(seconds); }

void Harness::Press(Engine::Vec2 at, int button) {
    Engine::Input::InjectPointer({Engine::PointerEventType::Press, at, button, {}});
}

void Harness::Move(Engine::Vec2 to) { Engine::Input::InjectPointer({Engine::PointerEventType::Move, to, 0, {}}); }

void Harness::Release(Engine::Vec2 at, int button) {
    Engine::Input::InjectPointer({Engine::PointerEventType::Release, at, button, {}});
}

void Harness::Tap(Engine::Vec2 at, int button) {
    Press(at, button);
    Step();
    Release(at, button);
    Step();
}

bool Harness::TapOn(std::string_view path) {
    Engine::Object* target = Find(path);
    if (!target) return false;
    Engine::UI::Canvas::ForceUpdateCanvases();
    const Engine::Rect r = Engine::UI::RectTransform::Of(target)->WorldRect();
    // A rectangle at x 100 with width 200 is tapped at x 200.
    Tap({r.x + r.width / 2, r.y + r.height / 2});
    return true;
}

void Harness::KeyDown(Engine::KeyCode key) { Engine::Input::InjectKey(key, true); }
void Harness::KeyUp(Engine::KeyCode key) { Engine::Input::InjectKey(key, false); }

void Harness::PressKey(Engine::KeyCode key) {
    KeyDown(key);
    Step();
    KeyUp(key);
    Step();
}

Engine::Object* Harness::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    if (path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    // "Canvas/Popup/Close" gives "Canvas" here and "Popup/Close" for the search below that root;
    // without a slash the whole path is the root's name.
    std::string_view first = path.substr(0, slash);
    for (Engine::Object* root : world_->roots()) {
        if (root->name() != first) continue;
        if (slash == std::string_view::npos) return root;
        // Roots may share a name, so a miss under one goes on to the next.
        if (Engine::Object* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

int Harness::ErrorCount() const {
    int n = 0;
    for (const auto& line : Engine::Log::Captured()) n += line.level == Engine::LogLevel::Error ? 1 : 0;
    return n;
}

}  // namespace TestSupport
