#pragma once
// Every preferences key the game uses: the keys of the player's shared state, which several parts
// of the game read and write directly, and each feature's own. Each constant is named exactly as
// the key it holds, because the stored data must survive updates. Absent integer keys read as 0
// and absent text keys as empty; switches are 1 (on) and 0 (off); every value is written the
// moment it changes.
#include <string>

namespace Ostrevan::Game::Common::Keys {

// Balances (integers, never negative when written through the wallet).
inline constexpr const char* Data_Currency_Coins = "Data_Currency_Coins";
inline constexpr const char* Data_Currency_Bonus = "Data_Currency_Bonus";
inline constexpr const char* Data_Currency_Skipit = "Data_Currency_Skipit";
inline constexpr const char* Data_Currency_LevelSkipIt = "Data_Currency_LevelSkipIt";
inline constexpr const char* Data_Currency_Spin = "Data_Currency_Spin";
// Rewarded videos counted for the piggy bank; deleted when it pays out.
inline constexpr const char* CoinBankRewardedAds = "CoinBankRewardedAds";

// Lives.
inline constexpr const char* Data_Lives = "Data_Lives";
// When the next life is due: the decimal text of a 64-bit date value (local time).
inline constexpr const char* next_life_time = "next_life_time";
// End of the infinite-lives period as date text ("MM/dd/yyyy HH:mm:ss"); deleted when it passes.
inline constexpr const char* InfiniteLivesExpiration = "InfiniteLivesExpiration";

// Stocks. "Data_Boosters_0" to "Data_Boosters_3": the digit is the BoosterType value.
inline constexpr const char* Data_Boosters_0 = "Data_Boosters_0";
inline constexpr const char* Data_Boosters_1 = "Data_Boosters_1";
inline constexpr const char* Data_Boosters_2 = "Data_Boosters_2";
inline constexpr const char* Data_Boosters_3 = "Data_Boosters_3";
inline std::string Data_Boosters(int boosterType) { return "Data_Boosters_" + std::to_string(boosterType); }
inline constexpr const char* Game_Hints = "Game_Hints";
inline constexpr const char* Game_Freeze = "Game_Freeze";
inline constexpr const char* InfiniteHint = "InfiniteHint";
inline constexpr const char* InfiniteFreeze = "InfiniteFreeze";

// Progress. "next_level" is the newest unlocked level (0, never written, stands for level 1).
inline constexpr const char* next_level = "next_level";
inline std::string level_stars_(int level) { return "level_stars_" + std::to_string(level); }
inline std::string level_score_(int level) { return "level_score_" + std::to_string(level); }
// 1 once level 1 was won for the first time.
inline constexpr const char* tutorial_done = "tutorial_done";
// The game mode; 0, the normal game, is the only one (nothing writes another).
inline constexpr const char* CurrentGameMode = "CurrentGameMode";
// Set to 1 whenever the level map is made; read at every level build.
inline constexpr const char* FirstTry = "FirstTry";
// The world the level map shows, 1 to 10 (0, never written, stands for 1); each world is a page of
// 100 levels.
inline constexpr const char* CurrentStory = "CurrentStory";
// 1 once the map has told the player that the worlds after the first are open.
inline constexpr const char* CurrentStoryFirstOpen = "CurrentStoryFirstOpen";

// Level statistics, counted up as levels start, are won and are lost; the last level won.
inline constexpr const char* Data_Level_Normal_Played = "Data_Level_Normal_Played";
inline constexpr const char* Data_Level_Normal_Played_Total = "Data_Level_Normal_Played_Total";
inline constexpr const char* Data_Level_Normal_Win = "Data_Level_Normal_Win";
inline constexpr const char* Data_Level_Normal_Win_Total = "Data_Level_Normal_Win_Total";
inline constexpr const char* Data_Level_Normal_Lose = "Data_Level_Normal_Lose";
inline constexpr const char* Data_Level_Normal_Lose_Total = "Data_Level_Normal_Lose_Total";
inline constexpr const char* Data_Level_Normal_Last = "Data_Level_Normal_Last";
// Uses of the in-level regenerate offer in the current level (reset at every level start).
inline constexpr const char* IAP_ResetPool_Count = "IAP_ResetPool_Count";

// Purchased perks.
inline constexpr const char* IAP_NoAds = "IAP_NoAds";
inline constexpr const char* IAP_LifeMore = "IAP_LifeMore";    // 1, 2, 3: maxLives 15, 20, 25
inline constexpr const char* IAP_LifeQuick = "IAP_LifeQuick";  // 1, 2: timeToNextLife 900, 600 s
inline constexpr const char* IAP_skip_level = "IAP_skip_level";
inline constexpr const char* IAP_Game_Step = "IAP_Game_Step";
inline constexpr const char* IAP_Game_Time = "IAP_Game_Time";
inline constexpr const char* IAP_Game_StepTime = "IAP_Game_StepTime";
inline constexpr const char* IAP_Highlight = "IAP_Highlight";
inline constexpr const char* IAP_Fallspeed = "IAP_Fallspeed";
inline constexpr const char* IAP_Fallspeed_Settings = "IAP_Fallspeed_Settings";  // float
inline constexpr const char* IAP_ResetPool = "IAP_ResetPool";

// Identity and switches.
inline constexpr const char* User_Name = "User_Name";
// The name the level display greets the player with, and the avatar the goals popup shows (0 the
// girl, otherwise the boy).
inline constexpr const char* Data_Username = "Data_Username";
inline constexpr const char* avatar_selected = "avatar_selected";
// First launch in universal time, "dd/MM/yyyy HH:mm:ss".
inline constexpr const char* Data_Date_Registration = "Data_Date_Registration";
inline constexpr const char* sound_enabled = "sound_enabled";
inline constexpr const char* music_enabled = "music_enabled";
inline constexpr const char* notifications_enabled = "notifications_enabled";

// Launch counters, increased on every start.
inline constexpr const char* DataUser_GameOpened = "DataUser_GameOpened";
inline constexpr const char* DataUser_GameOpened_Total = "DataUser_GameOpened_Total";

// The 24-hour lock-outs of the free boosters won by video, as date text; booster N is the
// BoosterType of value N - 1.
inline constexpr const char* Booster_1_Expiration = "Booster_1_Expiration";
inline constexpr const char* Booster_2_Expiration = "Booster_2_Expiration";
inline constexpr const char* Booster_3_Expiration = "Booster_3_Expiration";
inline constexpr const char* Booster_4_Expiration = "Booster_4_Expiration";

// The rating prompt: asked once (1) per milestone level, once after a purchase, and opened.
inline std::string Data_AppReview_Level_(int level) { return "Data_AppReview_Level_" + std::to_string(level); }
inline constexpr const char* Data_AppReview_Open_IAP = "Data_AppReview_Open_IAP";
inline constexpr const char* Data_AppReview_Open = "Data_AppReview_Open";

// Skip tickets may replace rewarded videos (the switch).
inline constexpr const char* EnabledSkipIt = "EnabledSkipIt";

// Services: the install event was sent (present once it was); the player's attribution key, the
// network and the campaign joined by "_".
inline constexpr const char* FirstInstall = "FirstInstall";
inline constexpr const char* attribution_network = "attribution_network";
// The VIP subscription: its end and last renewal dates, and whether it runs.
inline constexpr const char* SubscriptionEndDate = "SubscriptionEndDate";
inline constexpr const char* LastRenewalDate = "LastRenewalDate";
inline constexpr const char* VIP_Subscribed = "VIP_Subscribed";

// The promo codes redeemed on this install, in lower case, each followed by "*".
inline constexpr const char* PromoCode_Used = "PromoCode_Used";

// A developers' setting field's text (nothing reads it).
inline constexpr const char* transition = "transition";

}  // namespace Ostrevan::Game::Common::Keys
