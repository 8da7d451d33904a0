#pragma once
// The break effect of a piece: the board plays its fragment particles where the piece was.
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace Engine {
class ParticleSystem;
}

namespace Ostrevan::Game::UI {

class TileParticles : public Engine::Component {
public:
    Engine::Ref<Engine::ParticleSystem> fragmentParticles;
};

}  // namespace Ostrevan::Game::UI
