#pragma once
// The resource paths of every picture the game draws. Generated art registers under exactly
// these paths (see GameArt.h); templates and components load them from the sprite registry
// (Engine::Sprites::Get) by the same constants, so a path is spelled in one place only.
#include <array>
#include <string_view>

namespace Game::Art {

// Board pieces. The six colours in block order: blue circle, green leaf, orange square, purple
// star, red heart, yellow diamond (each colour has its own symbol, so they can be told apart
// without colour vision). Goal pictures are found as "Game/" + the member name of the goal's
// block or blocker type, which these paths follow.
inline constexpr std::array<std::string_view, 6> kBlocks = {"Game/Block1", "Game/Block2", "Game/Block3",
                                                            "Game/Block4", "Game/Block5", "Game/Block6"};
inline constexpr std::string_view kEmpty = "Game/Empty";
inline constexpr std::string_view kBall = "Game/Ball";
inline constexpr std::string_view kStone = "Game/Stone";
inline constexpr std::string_view kStone2 = "Game/Stone2";
inline constexpr std::string_view kCollectable = "Game/Collectable";
inline constexpr std::string_view kIce = "Game/Ice";
// Special blocks, in booster order (horizontal bomb, vertical bomb, dynamite, colour bomb).
inline constexpr std::array<std::string_view, 4> kSpecials = {"Game/HorizontalBomb", "Game/VerticalBomb",
                                                              "Game/Dynamite", "Game/ColorBomb"};
// One board cell's backing, drawn tinted and scaled down under the pieces.
inline constexpr std::string_view kBackgroundTile = "Game/BackgroundTile";
// Full-screen level backdrops, by backdrop index.
inline constexpr std::array<std::string_view, 7> kBackdrops = {"Game/Backdrop0", "Game/Backdrop1", "Game/Backdrop2",
                                                               "Game/Backdrop3", "Game/Backdrop4", "Game/Backdrop5",
                                                               "Game/Backdrop6"};

// Particle pictures, white so that a particle system's colours tint them.
inline constexpr std::string_view kParticleDot = "Particles/Dot";
inline constexpr std::string_view kParticleShard = "Particles/Shard";
inline constexpr std::string_view kParticleStar = "Particles/Star";
inline constexpr std::string_view kParticleSpark = "Particles/Spark";

// Interface kit. Panels, bars and buttons carry 9-slice borders.
inline constexpr std::string_view kPanel = "UI/Panel";
inline constexpr std::string_view kPanelInner = "UI/PanelInner";
inline constexpr std::string_view kProgressBar = "UI/ProgressBar";
inline constexpr std::string_view kProgressFill = "UI/ProgressFill";
inline constexpr std::string_view kButtonGreen = "UI/Button_Green";
inline constexpr std::string_view kButtonBlue = "UI/Button_Blue";
inline constexpr std::string_view kButtonOrange = "UI/Button_Orange";
inline constexpr std::string_view kButtonRed = "UI/Button_Red";
inline constexpr std::string_view kButtonPurple = "UI/Button_Purple";
inline constexpr std::string_view kButtonGrey = "UI/Button_Grey";
// A switch's round handle.
inline constexpr std::string_view kKnob = "UI/Knob";
inline constexpr std::string_view kClose = "UI/Close";
inline constexpr std::string_view kCoin = "UI/Coin";
inline constexpr std::string_view kCoinPile = "UI/CoinPile";
inline constexpr std::string_view kHeart = "UI/Heart";
inline constexpr std::string_view kStarOn = "UI/StarOn";
inline constexpr std::string_view kStarOff = "UI/StarOff";
inline constexpr std::string_view kTick = "UI/Tick";
inline constexpr std::string_view kCross = "UI/Cross";
// The player's boosters as shop and button icons, in booster order.
inline constexpr std::array<std::string_view, 4> kBoosterIcons = {"UI/Booster_HorizontalBomb", "UI/Booster_VerticalBomb",
                                                                  "UI/Booster_Dynamite", "UI/Booster_ColorBomb"};
inline constexpr std::string_view kHint = "UI/Hint";
inline constexpr std::string_view kFreeze = "UI/Freeze";
inline constexpr std::string_view kSkipTicket = "UI/SkipTicket";
inline constexpr std::string_view kSettings = "UI/Settings";
inline constexpr std::string_view kShop = "UI/Shop";
inline constexpr std::string_view kLock = "UI/Lock";
// Level map buttons: the current level, a played one and a locked one; the player's avatars.
inline constexpr std::string_view kLevelButtonCurrent = "UI/LevelButton_Current";
inline constexpr std::string_view kLevelButtonPlayed = "UI/LevelButton_Played";
inline constexpr std::string_view kLevelButtonLocked = "UI/LevelButton_Locked";
inline constexpr std::string_view kAvatarGirl = "UI/Avatar_Girl";
inline constexpr std::string_view kAvatarBoy = "UI/Avatar_Boy";
inline constexpr std::string_view kLoadingScreen = "UI/LoadingScreen";
// Home, the world chooser, the daily missions, the notifications, a pointing hand.
inline constexpr std::string_view kHome = "UI/Home";
inline constexpr std::string_view kWorlds = "UI/Worlds";
inline constexpr std::string_view kMissions = "UI/Missions";
inline constexpr std::string_view kBell = "UI/Bell";
inline constexpr std::string_view kPointer = "UI/Pointer";
// The level map: two scenery tiles of each world theme, stacked up a page in turn (worlds 1 to 10
// take the five themes in turn), the shine behind the current level and the pin that carries the
// avatar.
inline constexpr std::array<std::string_view, 10> kMapTiles = {
    "Map/World1", "Map/World1B", "Map/World2", "Map/World2B", "Map/World3",
    "Map/World3B", "Map/World4", "Map/World4B", "Map/World5", "Map/World5B"};
inline constexpr std::string_view MapTile(int world, int tile = 0) {
    const int theme = (world < 1 ? 0 : world - 1) % 5;
    return kMapTiles[static_cast<size_t>(theme * 2 + (tile < 0 ? 0 : tile % 2))];
}
inline constexpr std::string_view kMapShine = "UI/MapShine";
inline constexpr std::string_view kAvatarPin = "UI/AvatarPin";
// The offerwall currency's icon until the offers' own has been downloaded.
inline constexpr std::string_view kOfferwallPoints = "Offerwall/QV_points";
// Icons of the level's popups: the switches' on and off faces, replay, leaving the level, the
// board reset, moves, the clock of a time level and the video offer.
inline constexpr std::string_view kSoundOn = "UI/SoundOn";
inline constexpr std::string_view kSoundOff = "UI/SoundOff";
inline constexpr std::string_view kMusicOn = "UI/MusicOn";
inline constexpr std::string_view kMusicOff = "UI/MusicOff";
inline constexpr std::string_view kReplay = "UI/Replay";
inline constexpr std::string_view kExit = "UI/Exit";
inline constexpr std::string_view kRefresh = "UI/Refresh";
inline constexpr std::string_view kMoves = "UI/Moves";
inline constexpr std::string_view kClock = "UI/Clock";
inline constexpr std::string_view kVideo = "UI/Video";
// The missions calendar: a day's tile, today's, the ring on the day shown, the calendar icon.
inline constexpr std::string_view kDayTile = "UI/DayTile";
inline constexpr std::string_view kDayTileToday = "UI/DayTileToday";
inline constexpr std::string_view kDayRing = "UI/DayRing";
inline constexpr std::string_view kCalendar = "UI/Calendar";
// The prize wheel: its disc (eight wedges, the top one centred under the pointer), a separator
// drawn upward from the centre, the hub and the pointer. The removal of ads.
inline constexpr std::string_view kWheelDisc = "UI/WheelDisc";
inline constexpr std::string_view kWheelLine = "UI/WheelLine";
inline constexpr std::string_view kWheelHub = "UI/WheelHub";
inline constexpr std::string_view kWheelPointer = "UI/WheelPointer";
inline constexpr std::string_view kNoAds = "UI/NoAds";

// The daily reward: a day's card and the card of the day to claim now (9-sliced), the big gift of
// day 7 and the gift of the other days, every booster at once and the skip of a level.
inline constexpr std::string_view kDayCard = "UI/DayCard";
inline constexpr std::string_view kDayCardToday = "UI/DayCardToday";
inline constexpr std::string_view kGiftBox = "UI/GiftBox";
inline constexpr std::string_view kGift = "UI/Gift";
inline constexpr std::string_view kAllBoosters = "UI/AllBoosters";
inline constexpr std::string_view kSkipLevel = "UI/SkipLevel";
// The picture of each reward kind, by eRewardType (COINS 0 to SKIP_LAST_LEVEL 10).
inline constexpr std::array<std::string_view, 11> kRewardIcons = {
    kCoinPile, kBoosterIcons[0], kBoosterIcons[1], kBoosterIcons[2], kBoosterIcons[3], kHeart,
    kAllBoosters, kHint,         kFreeze,          kSkipTicket,      kSkipLevel};

}  // namespace Game::Art
