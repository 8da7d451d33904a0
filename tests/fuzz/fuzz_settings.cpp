// Feeds arbitrary bytes to the settings reader as the data folder's settings.json (the one file of
// settings a player can edit) and to the reader of the kernel's route table. Any input must load
// without a crash, leave every setting with a value of its kind, and never put a secret in the log.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "platform/data/Settings.h"
#include "platform/engine/Log.h"
#include "platform/sdk/NetworkState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::SetUp("fuzz-settings");
    const std::string text(reinterpret_cast<const char*>(data), size);
    FuzzSupport::PutOnly("settings.json", text);

    Engine::Log::StartCapture();
    Engine::Settings::Load();
    (void)Engine::Settings::Text(Game::SettingKeys::AdsSdkKey);
    (void)Engine::Settings::Number(Engine::SettingKeys::AdsLocalFillRate);
    (void)Engine::Settings::TextList(Game::SettingKeys::ProbeAddresses);
    (void)Engine::Settings::Price("coinspack1");
    for (const auto& line : Engine::Log::Captured())
        for (const auto& secret : Engine::Settings::SecretValues())
            if (line.text.find(secret) != std::string::npos) std::abort();
    Engine::Log::StopCapture();

    (void)Engine::Sdk::IsVpnConnected({{}, Engine::Sdk::ParseRoutes(text)});
    return 0;
}
