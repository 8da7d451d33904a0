/*
 * Turns configuration text into a checked record and answers lookups on it. Load and Parse differ
 * only in where the text comes from; both pass the result through Validate, so a record they
 * return has at least one life and a positive regeneration time. The score and zoom lookups scan
 * their override lists in file order and fall back to the default field.
 */
#include "game/core/GameConfiguration.h"

#include "game/core/FileUtils.h"
#include "game/puzzle/Booster.h"
#include "game/puzzle/TileEntity.h"
#include "platform/render/Screen.h"

namespace Ostrevan::Game::Common {

// A pure virtual destructor still needs a body, because each derived score's destructor calls it.
TileScoreOverride::~TileScoreOverride() = default;

namespace {

// The score of the first override of kind S whose type equals the given one.
template <class S, class T>
const S* FirstOverride(const std::vector<std::shared_ptr<TileScoreOverride>>& overrides, T type) {
    for (const auto& entry : overrides) {
        // The cast gives null for another kind of score and for an empty entry, so both are
        // skipped. With two BlockScore entries for Block1, scores 10 and 20, the result is 10.
        const auto* match = dynamic_cast<const S*>(entry.get());
        if (match && match->type == type) return match;
    }
    return nullptr;
}

}  // namespace

int GameConfiguration::GetScore(const TileEntity* tile) const {
    // A null tile fails both casts and ends at the default score, as does a block or booster
    // without an override.
    if (const auto* block = dynamic_cast<const Block*>(tile)) {
        if (const auto* entry = FirstOverride<BlockScore>(tileScoreOverrides, block->type)) return entry->score;
    } else if (const auto* booster = dynamic_cast<const Booster*>(tile)) {
        if (const auto* entry = FirstOverride<BoosterScore>(tileScoreOverrides, booster->type)) return entry->score;
    }
    return defaultTileScore;
}

int GameConfiguration::GetBlockerScore(BlockerType type) const {
    if (const auto* entry = FirstOverride<BlockerScore>(tileScoreOverrides, type)) return entry->score;
    return defaultTileScore;
}

float GameConfiguration::GetZoomLevel() const {
    const int width = Engine::Screen::width();
    const int height = Engine::Screen::height();
    // Both sides must match exactly: an entry for 1080 x 1920 does not serve a 1920 x 1080 screen.
    for (const ResolutionOverride& entry : resolutionOverrides)
        if (entry.width == width && entry.height == height) return entry.zoomLevel;
    return defaultZoomLevel;
}

Engine::Result<void> GameConfiguration::Validate(std::string_view fileName) const {
    const std::string file(fileName);
    // The field's code default is 0, so a file that leaves it out is refused here too; the same
    // holds for maxLives below.
    if (timeToNextLife <= 0)
        return Engine::Err(file + ": /timeToNextLife: a life must take more than 0 seconds to come back (got " +
                           std::to_string(timeToNextLife) + ")");
    if (maxLives < 1)
        return Engine::Err(file + ": /maxLives: the game needs at least 1 life (got " + std::to_string(maxLives) + ")");
    return Engine::Ok();
}

Engine::Result<GameConfiguration> GameConfiguration::Load() {
    Engine::Result<GameConfiguration> config = Ostrevan::Core::FileUtils::LoadJsonFile<GameConfiguration>(kFile);
    if (!config) return Engine::Err(config.error());
    if (auto valid = config->Validate(kFile); !valid) return Engine::Err(valid.error());
    return config;
}

Engine::Result<GameConfiguration> GameConfiguration::Parse(std::string_view text, std::string_view fileName) {
    Engine::Result<GameConfiguration> config = Engine::Json::Parse<GameConfiguration>(text, fileName);
    if (!config) return Engine::Err(config.error());
    if (auto valid = config->Validate(fileName); !valid) return Engine::Err(valid.error());
    return config;
}

}  // namespace Ostrevan::Game::Common
