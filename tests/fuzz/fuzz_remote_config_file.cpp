// Feeds arbitrary bytes to the local remote configuration as remote_config.json, fetched as the
// game fetches it. Any input must complete the fetch without a crash, with at most one error
// line, and every typed value read back must be one the type holds (a float finite, an int in
// range), falling back to the default otherwise.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "platform/engine/World.h"
#include "platform/sdk/LocalRemoteConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::SetUp("fuzz-remote-config");
    // One world for the whole run, never destroyed: it must outlive the engine's own statics.
    static Engine::World& world = *new Engine::World();
    FuzzSupport::PutOnly(Engine::Sdk::LocalRemoteConfig::kFileName, {reinterpret_cast<const char*>(data), size});
    Engine::Log::StartCapture();
    {
        Engine::Sdk::LocalRemoteConfig config;
        config.RegisterDefault("a", 1);
        int answers = 0;
        config.FetchCompleted.Subscribe([&](Engine::Sdk::ConfigResponse) { ++answers; });
        config.FetchConfigs(nlohmann::json::object(), nlohmann::json::object());
        world.AdvanceRealTime(120);
        world.Step(0);
        if (answers != 1) std::abort();
        for (const char* key : {"a", "b", "", "known", "0"}) {
            if (!std::isfinite(config.GetFloat(key, 0.5f))) std::abort();
            (void)config.GetInt(key, 7);
            (void)config.GetBool(key, false);
            (void)config.GetString(key, "x");
            (void)config.GetJson(key, "{}");
        }
    }
    if (FuzzSupport::TakeErrorLines() > 1) std::abort();
    Engine::Log::StopCapture();
    return 0;
}
