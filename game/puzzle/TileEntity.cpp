/*
 * Gives a reused piece a neutral look whenever it is enabled or disabled, and forwards spawning
 * and exploding to event listeners.
 */
#include "game/puzzle/TileEntity.h"

#include "platform/engine/SpriteRenderer.h"

namespace Ostrevan::Game::Common {

void TileEntity::ResetLook() {
    // Only alpha is reset; the sprite's tint stays.
    if (auto* sprite = GetComponent<Engine::SpriteRenderer>()) sprite->SetColor(sprite->color().WithAlpha(1.0f));
    transform().SetLocalScale({1, 1, 1});
    transform().SetLocalEulerAngles({0, 0, 0});
}

void TileEntity::OnEnable() { ResetLook(); }

void TileEntity::OnDisable() { ResetLook(); }

void TileEntity::Spawn() { onSpawn.Invoke(); }

void TileEntity::Explode() { onExplode.Invoke(); }

}  // namespace Ostrevan::Game::Common
