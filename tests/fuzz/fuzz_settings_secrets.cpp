// Feeds arbitrary bytes to the settings reader as the data folder's settings.json, with secrets
// planted in it: every "@K@" in the input becomes an offerwall key and every "@S@" an offerwall
// secret of distinctive text, so that the fuzzer moves secrets through every path of the reader
// (valid values, values of the wrong form, keys, broken files). No secret in force or shipped may
// reach the log.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/data/Settings.h"

namespace {

constexpr const char* kPlantedKey = "PLANTED-key-7f3a91c2e0";
constexpr const char* kPlantedSecret = "PLANTED-secret-b84d06e5f1";

std::string Plant(std::string text) {
    for (auto [mark, value] : {std::pair{"@K@", kPlantedKey}, std::pair{"@S@", kPlantedSecret}})
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + std::string(value).size()))
            text.replace(at, 3, value);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::SetUp("fuzz-settings-secrets");
    FuzzSupport::PutOnly("settings.json", Plant(std::string(reinterpret_cast<const char*>(data), size)));
    Engine::Log::StartCapture();
    Engine::Settings::Load();
    std::vector<std::string> secrets = Engine::Settings::SecretValues();
    // Short secrets would match ordinary words of the log; the planted and shipped ones are long.
    std::erase_if(secrets, [](const std::string& s) { return s.size() < 8; });
    for (const auto& line : Engine::Log::Captured())
        for (const auto& secret : secrets)
            if (line.text.find(secret) != std::string::npos) std::abort();
    Engine::Log::StopCapture();
    return 0;
}
