#pragma once
// The level scene's pools: one per kind of piece and of effect, each filled from its template.
#include <vector>

#include "game/core/ObjectPool.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/TileEntity.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace Ostrevan::Game::Common {

class GamePools : public Engine::Component {
public:
    using PoolRef = Engine::Ref<Ostrevan::Core::ObjectPool>;

    // Pieces.
    PoolRef block1Pool, block2Pool, block3Pool, block4Pool, block5Pool, block6Pool;
    PoolRef emptyTilePool;
    PoolRef ballPool, stonePool, stone2Pool, collectablePool;
    PoolRef horizontalBombPool, verticalBombPool, dynamitePool, colorBombPool;
    PoolRef icePool;

    // Effects.
    PoolRef block1ParticlesPool, block2ParticlesPool, block3ParticlesPool, block4ParticlesPool,
        block5ParticlesPool, block6ParticlesPool;
    PoolRef ballParticlesPool, stoneParticlesPool, stone2ParticlesPool, collectableParticlesPool;
    PoolRef horizontalBombParticlesPool, verticalBombParticlesPool, dynamiteParticlesPool, colorBombParticlesPool;
    PoolRef iceParticlesPool;
    // Shown where a special block is created.
    PoolRef boosterSpawnParticlesPool;

    // The pools of the six colours, so that blockPools[c] is the pool of colour c (a ColorBlockType
    // value); filled when the component is created.
    std::vector<PoolRef> blockPools;

    // A new piece for a level's tile, taken from the right pool (the pool activates it), or null
    // for no tile, a tile of neither kind or a kind outside the lists. A RandomBlock draws its
    // colour from the level's availableColors on every call.
    TileEntity* GetTileEntity(const Level& level, const LevelTile* tile);
    // A new effect object for a destroyed piece, or null: coloured blocks, balls, stones and items
    // have one; gaps, random blocks and special blocks (which have their own) have none.
    Engine::Object* GetParticles(const TileEntity* piece);

protected:
    void Awake() override;

private:
    static TileEntity* Take(const PoolRef& pool);
};

}  // namespace Ostrevan::Game::Common
