#pragma once
// The components of the pieces on the board. Every visible piece is an object taken from a pool
// that carries one of these and a sprite; the level scene keeps the objects.
#include "game/puzzle/BoardTypes.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace Ostrevan::Game::Common {

// Base of all pieces. The template objects attach their animations and sounds to onSpawn and
// onExplode.
class TileEntity : public Engine::Component {
public:
    Engine::Event<> onSpawn;
    Engine::Event<> onExplode;

protected:
    // A reused piece never keeps the state a previous animation left: whenever it becomes active,
    // and again when it is deactivated, its sprite is opaque, its scale 1 and its rotation none.
    void OnEnable() override;
    void OnDisable() override;

public:
    // The level scene calls this whenever it puts a new piece on the board.
    virtual void Spawn();
    // The level scene calls this when the piece is destroyed or collected, just before returning
    // it to its pool.
    virtual void Explode();

private:
    void ResetLook();
};

// Colour blocks, gaps, balls, stones and collectable items.
class Block : public TileEntity {
public:
    BlockType type = BlockType::Block1;
};

// Ice over a cell.
class Blocker : public TileEntity {
public:
    BlockerType type = BlockerType::None;
};

}  // namespace Ostrevan::Game::Common
