#pragma once
// Tells the player, once per run, that progress cannot be saved: when the preferences store finds
// it cannot be written (a read-only file, a full disk), the alert "Error" opens over the current
// scene with one short sentence. The store goes on keeping what the game writes and saves it once
// it can, so the game goes on too.
//
// It sits on the game manager's object (kept across scene loads), looks once a frame, and waits
// for a scene with a canvas to open the alert over.
#include "platform/engine/Object.h"

namespace Ostrevan::Game::Common {

class SaveProblemNotice : public Engine::Component {
public:
    static constexpr const char* kTitle = "Error";
    static constexpr const char* kText = "Your progress cannot be saved.";

protected:
    void Update() override;

private:
    bool due_ = false;
};

}  // namespace Ostrevan::Game::Common
