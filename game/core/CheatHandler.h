#pragma once
// The developers' cheat panel: each button writes one value straight into the player's state.
// Screens show the values the next time they read their keys. Developer builds only.
#ifdef BRAMBIX_DEVELOPER

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

class CheatHandler : public Engine::Component {
public:
    Engine::Ref<Engine::Object> CheatsPanel;

    // 0 no ads; 1 999999 coins; 2 999999 bonus coins; 3 level 1000 unlocked; 4 999999 lives;
    // 5 hide the panel; 6 show it; 7 revoke the VIP perks; 8 grant the weekly VIP reward;
    // 9 skip ten levels (three stars for the level reached and the nine after it); others nothing.
    void Cheats(int index);
};

#endif  // BRAMBIX_DEVELOPER
