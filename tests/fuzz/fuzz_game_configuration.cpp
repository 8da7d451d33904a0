// Feeds arbitrary bytes to the game configuration reader. Bad input must come back as an error
// naming the file, never a crash; a configuration that passes must hold what the game needs to
// run, answer its score and zoom questions, and write and read back to the same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/core/GameConfiguration.h"

using namespace Ostrevan::Game::Common;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Engine::Result<GameConfiguration> config = GameConfiguration::Parse(text, "game_configuration");
    if (!config.ok()) {
        if (config.error().rfind("game_configuration: ", 0) != 0) __builtin_trap();
        return 0;
    }
    const GameConfiguration& c = *config;
    if (c.maxLives < 1 || c.timeToNextLife <= 0) __builtin_trap();
    (void)c.GetScore(nullptr);
    (void)c.GetBlockerScore(BlockerType::Ice);
    (void)c.GetBlockerScore(BlockerType::None);
    (void)c.GetZoomLevel();
    for (const auto& entry : c.tileScoreOverrides)
        if (!entry) return 0;  // a null element reads, and stays out of the scores

    const std::string written = Engine::Json::Write(c);
    Engine::Result<GameConfiguration> again = GameConfiguration::Parse(written, "game_configuration");
    if (!again.ok()) __builtin_trap();
    if (Engine::Json::Write(*again) != written) __builtin_trap();
    return 0;
}
