/*
 * Applies the scene's switches once in Start, then leaves Update to watch for the quit key. The
 * frame rate and sleep settings are touched only when their switches are on, while the log is set
 * either way.
 */
#include "game/offerwall/AndroidSettings.h"

#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/sdk/Services.h"

namespace {
#if defined(__ANDROID__)
constexpr bool kAndroid = true;
#else
constexpr bool kAndroid = false;
#endif
}  // namespace

void AndroidSettings::Start() {
    Engine::Sdk::Device& device = Engine::Sdk::Services::device();
    if (force60Fps) device.SetTargetFrameRate(60);
    if (NeverSleepScreen) device.SetScreenNeverSleeps(true);
    // Without the quit option the component turns itself off, so Update is not run.
    if (!BackButtonQuit) SetEnabled(false);
    if (DisableDebugger) {
        // Logged before the log is switched off, or the line would be lost.
        Engine::Log::Info("Debugger disabled for performance boost!");
        device.SetLogEnabled(false);
    } else {
        Engine::Log::Info("Please, disable debugger for performance boost!");
        device.SetLogEnabled(true);
    }
}

void AndroidSettings::Update() {
    if (kAndroid && Engine::Input::GetKey(Engine::KeyCode::Escape)) Engine::Sdk::Services::device().Quit();
}
