#pragma once
// Carried by every scene the game may open first, so that the game manager exists whichever
// scene that is: when its object is made and no manager exists yet, it makes one from its
// template (one object with VarnockManager, CoinsSystem and LivesSystem).
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"

namespace Ostrevan::Game::Common {

class Loader : public Engine::Component {
public:
    Engine::Template gameManager;

protected:
    void Awake() override;
};

}  // namespace Ostrevan::Game::Common
