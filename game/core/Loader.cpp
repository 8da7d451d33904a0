/*
 * Creates the manager object from its template unless an instance already exists.
 */
#include "game/core/Loader.h"

#include "game/core/VarnockManager.h"

namespace Ostrevan::Game::Common {

void Loader::Awake() {
    if (!VarnockManager::instance) Engine::Instantiate(gameManager);
}

}  // namespace Ostrevan::Game::Common
