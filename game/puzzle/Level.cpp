#include "game/puzzle/Level.h"

#include <cstdint>

#include "game/core/FileUtils.h"

namespace Ostrevan::Game::Common {
namespace {

Engine::Error Broken(std::string_view fileName, std::string_view rule) {
    return Engine::Err(std::string(fileName) + ": " + std::string(rule));
}

}  // namespace

std::string Level::Path(int levelNumber) { return "Levels/" + std::to_string(levelNumber); }

Engine::Result<Level> Level::Load(int levelNumber) {
    const std::string path = Path(levelNumber);
    Engine::Result<Level> level = Ostrevan::Core::FileUtils::LoadJsonFile<Level>(path);
    if (!level) return Engine::Err(level.error());
    if (auto valid = ValidateLevel(*level, path); !valid) return Engine::Err(valid.error());
    return level;
}

Engine::Result<Level> ParseLevel(std::string_view text, std::string_view fileName) {
    Engine::Result<Level> level = Engine::Json::Parse<Level>(text, fileName);
    if (!level) return Engine::Err(level.error());
    if (auto valid = ValidateLevel(*level, fileName); !valid) return Engine::Err(valid.error());
    return level;
}

Engine::Result<void> ValidateLevel(const Level& level, std::string_view fileName) {
    if (level.width < 1 || level.height < 1)
        return Broken(fileName, "/width, /height: the board needs at least one column and one row (got " +
                                    std::to_string(level.width) + " x " + std::to_string(level.height) + ")");
    // 64-bit so that a huge width and height cannot overflow.
    const int64_t cells = static_cast<int64_t>(level.width) * level.height;
    if (static_cast<int64_t>(level.tiles.size()) != cells)
        return Broken(fileName, "/tiles: " + std::to_string(level.tiles.size()) + " tiles for a " +
                                    std::to_string(level.width) + " x " + std::to_string(level.height) +
                                    " board (width x height = " + std::to_string(cells) + ")");
    for (size_t i = 0; i < level.tiles.size(); ++i) {
        const LevelTile* tile = level.tiles[i].get();
        if (!dynamic_cast<const BlockTile*>(tile) && !dynamic_cast<const BoosterTile*>(tile))
            return Broken(fileName, "/tiles/" + std::to_string(i) +
                                        ": a tile must be a BlockTile or a BoosterTile");
    }
    if (level.availableColors.empty())
        return Broken(fileName, "/availableColors: the level needs at least one colour");
    for (int i = 0; i < kBoosterTypeCount; ++i) {
        const auto type = static_cast<BoosterType>(i);
        if (!level.availableBoosters.count(type))
            return Broken(fileName, "/availableBoosters: missing the key \"" + std::string(Engine::EnumName(type)) +
                                        "\" (all four boosters must be listed)");
    }
    if (level.score3 <= 0)
        return Broken(fileName, "/score3: the three-star score must be above 0 (got " + std::to_string(level.score3) +
                                    ")");
    return Engine::Ok();
}

}  // namespace Ostrevan::Game::Common
