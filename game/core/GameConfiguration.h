#pragma once
// The game's tuning record, read from the packaged file "game_configuration": lives and their
// regeneration, start coins, continues, scores per piece, the group sizes that leave special
// blocks, in-level booster prices, board zoom per screen, and the shop catalogue.
//
// Keys are the field names; a key left out keeps the field's code default. Only the three booster
// maps and the lists have code defaults; everything else is 0, false or empty until the file sets
// it. A booster map given in the file replaces the entries it names and keeps the others.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/IapItem.h"
#include "game/puzzle/BoardTypes.h"
#include "platform/data/Json.h"
#include "platform/engine/Result.h"

namespace Ostrevan::Game::Common {

class TileEntity;

// A score for one kind of piece; the file names the kind in "$type".
class TileScoreOverride {
public:
    virtual ~TileScoreOverride() = 0;
    int score = 0;
};

class BlockScore : public TileScoreOverride {
public:
    BlockType type = BlockType::Block1;
};

class BlockerScore : public TileScoreOverride {
public:
    BlockerType type = BlockerType::None;
};

class BoosterScore : public TileScoreOverride {
public:
    BoosterType type = BoosterType::HorizontalBomb;
};

// Zoom and layout match for one screen size in pixels.
struct ResolutionOverride {
    std::string name;  // a label for the author
    int width = 0;
    int height = 0;
    float zoomLevel = 0;
    float canvasScalingMatch = 0;
};

class GameConfiguration {
public:
    static constexpr const char* kFile = "game_configuration";

    int maxLives = 0;
    int timeToNextLife = 0;  // seconds to regenerate one life
    int livesRefillCost = 0;
    int initialCoins = 0;
    int numExtraMoves = 0;
    int extraMovesCost = 0;
    int numExtraTime = 0;  // seconds
    int extraTimeCost = 0;
    int defaultTileScore = 0;
    std::vector<std::shared_ptr<TileScoreOverride>> tileScoreOverrides;  // first match wins
    std::map<BoosterType, int> boosterNeededMatches = {{BoosterType::HorizontalBomb, 5},
                                                       {BoosterType::VerticalBomb, 5},
                                                       {BoosterType::Dynamite, 6},
                                                       {BoosterType::ColorBomb, 7}};
    std::map<BoosterType, int> ingameBoosterAmount = {{BoosterType::HorizontalBomb, 1},
                                                      {BoosterType::VerticalBomb, 1},
                                                      {BoosterType::Dynamite, 1},
                                                      {BoosterType::ColorBomb, 1}};
    std::map<BoosterType, int> ingameBoosterCost = {{BoosterType::HorizontalBomb, 100},
                                                    {BoosterType::VerticalBomb, 100},
                                                    {BoosterType::Dynamite, 100},
                                                    {BoosterType::ColorBomb, 100}};
    float defaultZoomLevel = 0;
    float defaultCanvasScalingMatch = 0;
    std::vector<ResolutionOverride> resolutionOverrides;
    std::string adsGameIdIos;
    std::string adsGameIdAndroid;
    bool adsTestMode = false;
    int rewardedAdCoins = 0;
    std::vector<IapItem> iapItems;

    // Score of a destroyed piece: the first matching BlockScore of a block or BoosterScore of a
    // special block, else defaultTileScore (also for no piece).
    int GetScore(const TileEntity* tile) const;
    // Score of a destroyed blocker: the first matching BlockerScore, else defaultTileScore.
    int GetBlockerScore(BlockerType type) const;
    // Board zoom for the screen: the first override whose width and height both equal the
    // screen's, else defaultZoomLevel.
    float GetZoomLevel() const;

    // Reads "game_configuration" and checks what the game cannot run without (see Validate).
    static Engine::Result<GameConfiguration> Load();
    // Parses configuration text and checks it (the file name is only for the messages).
    static Engine::Result<GameConfiguration> Parse(std::string_view text, std::string_view fileName);
    // A life must take more than 0 seconds to come back, and there must be at least one life.
    // The error names the file and the field.
    Engine::Result<void> Validate(std::string_view fileName) const;
};

JSON_RECORD(TileScoreOverride, score)
JSON_RECORD_DERIVED(BlockScore, TileScoreOverride, type)
JSON_RECORD_DERIVED(BlockerScore, TileScoreOverride, type)
JSON_RECORD_DERIVED(BoosterScore, TileScoreOverride, type)
JSON_TYPES(TileScoreOverride, "Ostrevan.Game.Common.", BlockScore, BlockerScore, BoosterScore)
JSON_RECORD(ResolutionOverride, name, width, height, zoomLevel, canvasScalingMatch)
JSON_RECORD(GameConfiguration, maxLives, timeToNextLife, livesRefillCost, initialCoins, numExtraMoves, extraMovesCost,
            numExtraTime, extraTimeCost, defaultTileScore, tileScoreOverrides, boosterNeededMatches,
            ingameBoosterAmount, ingameBoosterCost, defaultZoomLevel, defaultCanvasScalingMatch, resolutionOverrides,
            adsGameIdIos, adsGameIdAndroid, adsTestMode, rewardedAdCoins, iapItems)

}  // namespace Ostrevan::Game::Common
