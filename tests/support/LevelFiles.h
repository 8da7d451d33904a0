#pragma once
// The packaged data the tests' levels are read from: level files written from a board of tokens
// (support/BoardRows.h) and the few keys a test sets, and a folder of the test's own holding them
// with the game configuration, which the game reads as its packaged data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/puzzle/Board.h"
#include "platform/data/EnumNames.h"
#include "platform/data/Paths.h"
#include "support/BoardRows.h"

namespace TestSupport {

// A level file's content. The board is written as rows of tokens.
struct LevelSpec {
    int id = 1;
    std::vector<std::string> rows;
    std::string limitType = "Moves";
    int limit = 20;
    std::string goals = "[]";  // JSON
    std::vector<std::string> colors = {"ColorBlock1", "ColorBlock2", "ColorBlock3"};
    int score1 = 100, score2 = 200, score3 = 300;
    bool canBoostersSpawn = false;
    int collectableChance = 0;
    std::string availableBoosters =
        R"({"HorizontalBomb": true, "VerticalBomb": true, "Dynamite": true, "ColorBomb": true})";
};

// Every booster offered but the ones marked false, as the level file's "availableBoosters".
inline std::string BoostersOffered(bool horizontal, bool vertical, bool dynamite, bool colorBomb) {
    const auto flag = [](bool offered) { return offered ? "true" : "false"; };
    return std::string(R"({"HorizontalBomb": )") + flag(horizontal) + R"(, "VerticalBomb": )" + flag(vertical) +
           R"(, "Dynamite": )" + flag(dynamite) + R"(, "ColorBomb": )" + flag(colorBomb) + "}";
}

// One tile of a level file from its token.
inline std::string TileJson(std::string token) {
    using namespace Ostrevan::Game::Common;
    const bool ice = !token.empty() && token.back() == '*';
    if (ice) token.pop_back();
    const std::string blocker = ice ? "Ice" : "None";
    const auto tile = [&](const char* kind, std::string_view type) {
        return std::string(R"({"$type": "Ostrevan.Game.Common.)") + kind + R"(", "blockerType": ")" + blocker +
               R"(", "type": ")" + std::string(type) + "\"}";
    };
    if (token == "R") return tile("BlockTile", "RandomBlock");
    PieceKind kind = PieceKind::Hole;
    if (PieceOfToken(token, kind) && IsBlock(kind)) return tile("BlockTile", Engine::EnumName(BlockTypeOf(kind)));
    if (PieceOfToken(token, kind) && IsSpecial(kind))
        return tile("BoosterTile", Engine::EnumName(BoosterTypeOf(kind)));
    ADD_FAILURE() << "no level tile for the board token " << token;
    return "{}";
}

// The level file of a spec.
inline std::string LevelJson(const LevelSpec& spec) {
    std::string tiles;
    int width = 0;
    for (const std::string& row : spec.rows) {
        const auto tokens = Tokens(row);
        width = static_cast<int>(tokens.size());
        for (const std::string& t : tokens) tiles += (tiles.empty() ? "" : ",\n") + TileJson(t);
    }
    std::string colors;
    for (const std::string& c : spec.colors) colors += (colors.empty() ? "\"" : ", \"") + c + "\"";
    std::ostringstream out;
    out << "{\"id\": " << spec.id << ", \"width\": " << width << ", \"height\": " << spec.rows.size()
        << ", \"tiles\": [" << tiles << "], \"limitType\": \"" << spec.limitType << "\", \"limit\": " << spec.limit
        << ", \"goals\": " << spec.goals << ", \"availableColors\": [" << colors << "], \"score1\": " << spec.score1
        << ", \"score2\": " << spec.score2 << ", \"score3\": " << spec.score3
        << ", \"canBoostersSpawn\": " << (spec.canBoostersSpawn ? "true" : "false")
        << ", \"collectableChance\": " << spec.collectableChance
        << ", \"availableBoosters\": " << spec.availableBoosters << "}";
    return out.str();
}

// Goals, as elements of a level file's "goals".
inline std::string CollectGoal(const std::string& blockType, int amount) {
    return R"({"$type": "Ostrevan.Game.Common.CollectBlockGoal", "blockType": ")" + blockType + R"(", "amount": )" +
           std::to_string(amount) + "}";
}
inline std::string IceGoal(int amount) {
    return R"({"$type": "Ostrevan.Game.Common.CollectBlockerGoal", "blockerType": "Ice", "amount": )" +
           std::to_string(amount) + "}";
}
inline std::string ScoreGoal(int score) {
    return R"({"$type": "Ostrevan.Game.Common.ReachScoreGoal", "score": )" + std::to_string(score) + "}";
}

// A folder of packaged data ("<folder>/Levels/<n>.json", "game_configuration.json", ...) that the
// game reads from as long as the test runs.
class LevelAssets {
public:
    explicit LevelAssets(std::filesystem::path folder) : folder_(std::move(folder)) {
        std::filesystem::create_directories(folder_ / "Levels");
        Engine::Paths::SetAssetsFolder(folder_.string());
    }

    const std::filesystem::path& folder() const { return folder_; }

    void Write(const std::string& name, const std::string& text) const { std::ofstream(folder_ / name) << text; }
    void Configuration(const std::string& text) const { Write("game_configuration.json", text); }
    // Copies a file of the shipped packaged data (assets/ of the source tree).
    void Shipped(const std::string& name) const {
        std::filesystem::copy_file(std::filesystem::path(BRAMBIX_SOURCE_ASSETS) / name, folder_ / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // Copies a folder of the shipped packaged data, with all it holds.
    void ShippedFolder(const std::string& name) const {
        std::filesystem::copy(std::filesystem::path(BRAMBIX_SOURCE_ASSETS) / name, folder_ / name,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
    void Level(int number, const std::string& text) const { Write("Levels/" + std::to_string(number) + ".json", text); }
    void Level(int number, const LevelSpec& spec) const { Level(number, LevelJson(spec)); }

private:
    std::filesystem::path folder_;
};

}  // namespace TestSupport
