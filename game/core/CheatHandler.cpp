/*
 * Maps a button number to a direct write into the saved preferences, a change of the panel's
 * visibility or a Purchaser call. The currency writes bypass the wallet's methods, so none of its
 * events is raised.
 */
#include "game/core/CheatHandler.h"

#ifdef BRAMBIX_DEVELOPER

#include "game/core/PlayerKeys.h"
#include "game/core/VarnockManager.h"
#include "game/services/Purchaser.h"
#include "platform/data/Prefs.h"

namespace Keys = Ostrevan::Game::Common::Keys;
using Engine::Prefs;

void CheatHandler::Cheats(int index) {
    switch (index) {
        case 0: Prefs::SetInt(Keys::IAP_NoAds, 1); break;
        case 1: Prefs::SetInt(Keys::Data_Currency_Coins, 999999); break;
        case 2: Prefs::SetInt(Keys::Data_Currency_Bonus, 999999); break;
        case 3: Prefs::SetInt(Keys::next_level, 1000); break;
        case 4: Prefs::SetInt(Keys::Data_Lives, 999999); break;
        case 5:
            if (CheatsPanel) CheatsPanel->SetActive(false);
            break;
        case 6:
            if (CheatsPanel) CheatsPanel->SetActive(true);
            break;
        case 7:
            // Cases 7 and 8 do nothing while no Purchaser exists.
            if (Purchaser::Instance) Purchaser::Instance->RevokeSubscriptionProduct();
            break;
        case 8:
            if (Purchaser::Instance) Purchaser::Instance->GrantWeeklyReward();
            break;
        case 9: {
            // The same ten levels as every other ten-level skip: the level reached and the nine
            // after it get three stars, and play goes on at the level after them.
            const int reached = Prefs::GetInt(Keys::next_level);
            // With level 25 reached, levels 25 to 34 get three stars and next_level becomes 35.
            // The level is read once beforehand, so the loop and the later writes share the same
            // start.
            for (int level = reached; level < reached + 10; ++level) Prefs::SetInt(Keys::level_stars_(level), 3);
            if (auto* manager = Ostrevan::Game::Common::VarnockManager::instance.get()) {
                manager->lastSelectedLevel = reached + 10;
                manager->unlockedNextLevel = true;
            }
            Prefs::SetInt(Keys::next_level, reached + 10);
            // Adds to the running total instead of replacing it, so 3 becomes 13.
            Prefs::SetInt(Keys::IAP_skip_level, Prefs::GetInt(Keys::IAP_skip_level) + 10);
            break;
        }
        default: break;
    }
}

#endif  // BRAMBIX_DEVELOPER
