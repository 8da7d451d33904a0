// Feeds arbitrary bytes to the JSON mapping of a record shaped like a level file: nested records,
// enumerations by name, maps keyed by enumeration names, abstract "$type" elements, required
// lists. Bad input must come back as an error, never a crash; input that reads must write and
// read back to the same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/data/Json.h"

namespace FuzzData {

enum class BlockType { Block1, Block2, RandomBlock, Empty, Stone, Collectable };
JSON_ENUM(BlockType, Block1, Block2, RandomBlock, Empty, Stone, Collectable)
enum class BoosterType { HorizontalBomb, VerticalBomb, Dynamite, ColorBomb };
JSON_ENUM(BoosterType, HorizontalBomb, VerticalBomb, Dynamite, ColorBomb)
enum eBundlesPack { NONE = -1, STARTER = 0, MEGA = 5, SURVIVAL = 11 };
JSON_ENUM(eBundlesPack, NONE, STARTER, MEGA, SURVIVAL)

struct LevelTile {
    virtual ~LevelTile() = default;
    int blockerType = 0;
};
struct BlockTile : LevelTile {
    BlockType type = BlockType::Block1;
};
struct BoosterTile : LevelTile {
    BoosterType type = BoosterType::HorizontalBomb;
    std::vector<float> weights;
};
JSON_RECORD(LevelTile, blockerType)
JSON_RECORD_DERIVED(BlockTile, LevelTile, type)
JSON_RECORD_DERIVED(BoosterTile, LevelTile, type, weights)
JSON_TYPES(LevelTile, "Ostrevan.Game.Common.", BlockTile, BoosterTile)

struct Override {
    std::string name;
    int width = 0;
    double zoomLevel = 0.0;
    eBundlesPack pack = NONE;
};
JSON_RECORD(Override, name, width, zoomLevel, pack)

struct Level {
    int id = 0;
    int64_t big = 0;
    bool flag = false;
    std::string title;
    std::vector<std::shared_ptr<LevelTile>> tiles;
    std::shared_ptr<LevelTile> special;
    Override nested;
    std::vector<Override> overrides;
    std::map<BoosterType, int> matches = {{BoosterType::Dynamite, 6}};
    std::map<std::string, std::vector<BlockType>> byName;
    std::vector<std::vector<int>> grid;
};
JSON_RECORD(Level, id, big, flag, title, JSON_REQUIRED(tiles), special, nested, overrides, matches, byName, grid)

}  // namespace FuzzData

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Engine::Result<FuzzData::Level> level = Engine::Json::Parse<FuzzData::Level>(text, "fuzz");
    if (!level.ok()) {
        if (level.error().rfind("fuzz: ", 0) != 0) __builtin_trap();  // every error names the file
        return 0;
    }
    const std::string written = Engine::Json::Write(*level);
    Engine::Result<FuzzData::Level> again = Engine::Json::Parse<FuzzData::Level>(written, "fuzz");
    if (!again.ok()) __builtin_trap();
    if (Engine::Json::Write(*again) != written) __builtin_trap();
    return 0;
}
