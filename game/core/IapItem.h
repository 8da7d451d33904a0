#pragma once
// The shop catalogue held by the game configuration: one IapItem per product the store sells,
// with its contents, its card's look and its follow-up offers. The store facade registers and
// grants them, the shop and the selling popups show them.
#include <string>
#include <vector>

#include "platform/data/Json.h"

namespace Ostrevan::Game::Common {

// Catalogue section and grant rule.
enum class eInAppProductType : int32_t { NONE = -1, BUNDLE = 0, BOOSTER = 1, SKIP_IT = 2, COINS = 3, BONUS = 4 };
JSON_ENUM(eInAppProductType, NONE, BUNDLE, BOOSTER, SKIP_IT, COINS, BONUS)

enum class eBundlesPack : int32_t {
    NONE = -1,
    STARTER = 0,
    NO_ADS = 1,
    MINI = 2,
    STANDARD = 3,
    SUPER = 4,
    MEGA = 5,
    GAINT = 6,
    CHAMPION = 7,
    HIGHLIGHT = 8,
    FALL_SPEED = 9,
    SKIP_LAST_lEVEL = 10,
    SURVIVAL = 11,
};
JSON_ENUM(eBundlesPack, NONE, STARTER, NO_ADS, MINI, STANDARD, SUPER, MEGA, GAINT, CHAMPION, HIGHLIGHT, FALL_SPEED,
          SKIP_LAST_lEVEL, SURVIVAL)

enum class eBoosterPack : int32_t {
    NONE = -1,
    SE_BOOSTER_S = 0,
    SE_BOOSTER_M = 1,
    PACK_BOOSTER = 2,
    MEGA_PACK_BOOSTERS = 3,
    MOVES = 4,
    SEC = 5,
    STEP_SEC = 6,
    LIFE = 7,
    RECOVERY = 8,
    REFRESH = 9,
    SKIP = 10,
    HINT_FREEZE = 11,
    SKIP_10 = 12,
};
JSON_ENUM(eBoosterPack, NONE, SE_BOOSTER_S, SE_BOOSTER_M, PACK_BOOSTER, MEGA_PACK_BOOSTERS, MOVES, SEC, STEP_SEC,
          LIFE, RECOVERY, REFRESH, SKIP, HINT_FREEZE, SKIP_10)

enum class eBoostersType : int32_t {
    HORIZONTAL = 0,
    VERTICAL = 1,
    COLOR = 2,
    DYNAMITE = 3,
    MOVES = 4,
    TIME = 5,
    MOVE_TIME = 6,
    LIFE = 7,
    FAST_LIFE = 8,
    REFRESH_FIELD = 9,
    FREEZE_BOMB = 10,
    HINT = 11,
};
JSON_ENUM(eBoostersType, HORIZONTAL, VERTICAL, COLOR, DYNAMITE, MOVES, TIME, MOVE_TIME, LIFE, FAST_LIFE,
          REFRESH_FIELD, FREEZE_BOMB, HINT)

// Which pack picture a card or row shows.
enum class CoinIcon : int32_t {
    VerySmall = 0,
    Small = 1,
    MediumSmall = 2,
    MediumLarge = 3,
    Large = 4,
    VeryLarge = 5,
    Bonus0 = 6,
    Bonus1 = 7,
    Bonus2 = 8,
    Bonus3 = 9,
    Bonus4 = 10,
    SetBoosterS = 11,
    SetBoosterM = 12,
    PackBoosterS = 13,
    PackBoosterM = 14,
    Highlight = 15,
    FallSpeed = 16,
    SkipLevel = 17,
    Step = 18,
    Time = 19,
    StepTime = 20,
    LifeMore = 21,
    LifeQuick = 22,
    NoAds = 23,
    ResetPool = 24,
};
JSON_ENUM(CoinIcon, VerySmall, Small, MediumSmall, MediumLarge, Large, VeryLarge, Bonus0, Bonus1, Bonus2, Bonus3,
          Bonus4, SetBoosterS, SetBoosterM, PackBoosterS, PackBoosterM, Highlight, FallSpeed, SkipLevel, Step, Time,
          StepTime, LifeMore, LifeQuick, NoAds, ResetPool)

// One entry of a booster pack.
struct BoosterItemWrapper {
    eBoostersType type = eBoostersType::HORIZONTAL;
    int value = 0;
};

// A follow-up offer shown after a purchase; its store id is the catalogue item's followed by "_"
// and a suffix, and it is granted as that item.
struct StackItems {
    eInAppProductType type = eInAppProductType::BUNDLE;
    eBundlesPack bundlePack = eBundlesPack::STARTER;
    eBoosterPack boosterPack = eBoosterPack::SE_BOOSTER_S;
    std::string storeId;
    int discount = 0;
    // Registered with the store as consumable when true, non-consumable when false.
    bool consumable = false;
};

// Like every other field, an enumeration the file leaves out holds its member of value 0.
struct IapItem {
    std::string storeName;  // for coin and ticket packs the amount text shown after "+"
    std::string storeDescription;
    std::string storeId;  // for bundles also the key of the bundle's purchase counter
    int numCoins = 0;     // coins granted (bonus coins for a BONUS entry)
    int numSkips = 0;     // skip tickets of a SKIP_IT entry
    int numOfBooster = 0; // each of the four boosters in a bundle
    int noOfLife = 0;     // hours of infinite lives in a bundle
    int noOfSkipIt = 0;   // skip tickets in a bundle
    int noOfFreeze = 0;   // above 0: the bundle grants unlimited freezes
    int noOfHint = 0;     // above 0: the bundle grants unlimited hints
    int noOfSpin = 0;
    int value = 0;
    int discount = 0;  // percentage shown on the card
    bool mostPopular = false;
    bool bestValue = false;
    bool discount2 = false;
    CoinIcon coinIcon = CoinIcon::VerySmall;
    eBundlesPack bundlePack = eBundlesPack::STARTER;
    eBoosterPack boosterPack = eBoosterPack::SE_BOOSTER_S;
    eInAppProductType ProductType = eInAppProductType::BUNDLE;
    bool hasStackedItems = false;
    std::vector<BoosterItemWrapper> boosters;
    std::vector<StackItems> stackedItems;
};

JSON_RECORD(BoosterItemWrapper, type, value)
JSON_RECORD(StackItems, type, bundlePack, boosterPack, storeId, discount, consumable)
JSON_RECORD(IapItem, storeName, storeDescription, storeId, numCoins, numSkips, numOfBooster, noOfLife, noOfSkipIt,
            noOfFreeze, noOfHint, noOfSpin, value, discount, mostPopular, bestValue, discount2, coinIcon, bundlePack,
            boosterPack, ProductType, hasStackedItems, boosters, stackedItems)

}  // namespace Ostrevan::Game::Common
