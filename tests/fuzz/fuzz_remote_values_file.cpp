// Feeds arbitrary bytes to the local analytics as remote_values.json, read when it starts. Any
// input must start it without a crash and with at most one error line about the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "platform/engine/World.h"
#include "platform/sdk/LocalAnalytics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::SetUp("fuzz-remote-values");
    // One world for the whole run, never destroyed: it must outlive the engine's own statics.
    static Engine::World& world = *new Engine::World();
    FuzzSupport::PutOnly(Engine::Sdk::LocalAnalytics::kRemoteValuesFile, {reinterpret_cast<const char*>(data), size});
    Engine::Log::StartCapture();
    {
        Engine::Sdk::LocalAnalytics analytics;
        analytics.Start();
        world.Step(0);
        for (const char* key : {"interstitial-ad-cooldown-time", "special-popup-json", "a", ""})
            (void)analytics.RemoteValue(key, "default");
    }
    int fileErrors = 0;
    for (const auto& line : Engine::Log::Captured())
        if (line.level == Engine::LogLevel::Error && line.text.find("remote_values.json") != std::string::npos) ++fileErrors;
    Engine::Log::ClearCaptured();
    Engine::Log::StopCapture();
    if (fileErrors > 1) std::abort();
    return 0;
}
