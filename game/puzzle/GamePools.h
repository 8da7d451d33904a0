#pragma once
// The level scene's pools: one per kind of piece and of effect, each filled from its template, and
// the one table that ties every kind of piece to its pools.
#include <array>
#include <string_view>
#include <vector>

#include "game/core/ObjectPool.h"
#include "game/puzzle/Board.h"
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
    // The kind of piece a tile puts on the board; a RandomBlock draws its colour from the level's
    // availableColors (a hole when there is none to draw).
    static PieceKind PieceKindOfTile(const Level& level, const LevelTile* tile);
    // A new piece of a kind from its pool, or null (a hole, or a pool not set).
    TileEntity* GetPiece(PieceKind kind);
    // The pool of a kind's pieces, or null.
    Ostrevan::Core::ObjectPool* PoolOf(PieceKind kind) const;
    // A new effect object for a destroyed piece, or null: coloured blocks, balls, stones and items
    // have one; gaps, random blocks and special blocks (which have their own) have none.
    Engine::Object* GetParticles(const TileEntity* piece);
    // Every pool that is set, each once.
    std::vector<Ostrevan::Core::ObjectPool*> AllPools() const;

protected:
    void Awake() override;

private:
    static TileEntity* Take(const PoolRef& pool);
};

// Every kind of piece once, in PieceKind order: its name (as the level files name it, and the
// stem of its templates' and pools' names), the pool of its pieces and the pool of its effect (the
// break of a block, the blast of a special block; a gap has none).
struct PieceKindPools {
    PieceKind kind;
    std::string_view name;
    GamePools::PoolRef GamePools::* pieces;
    GamePools::PoolRef GamePools::* effects;
};
inline constexpr std::array<PieceKindPools, kPieceKindCount - 1> kPieceKinds{{
    {PieceKind::Block1, "Block1", &GamePools::block1Pool, &GamePools::block1ParticlesPool},
    {PieceKind::Block2, "Block2", &GamePools::block2Pool, &GamePools::block2ParticlesPool},
    {PieceKind::Block3, "Block3", &GamePools::block3Pool, &GamePools::block3ParticlesPool},
    {PieceKind::Block4, "Block4", &GamePools::block4Pool, &GamePools::block4ParticlesPool},
    {PieceKind::Block5, "Block5", &GamePools::block5Pool, &GamePools::block5ParticlesPool},
    {PieceKind::Block6, "Block6", &GamePools::block6Pool, &GamePools::block6ParticlesPool},
    {PieceKind::Empty, "Empty", &GamePools::emptyTilePool, nullptr},
    {PieceKind::Ball, "Ball", &GamePools::ballPool, &GamePools::ballParticlesPool},
    {PieceKind::Stone, "Stone", &GamePools::stonePool, &GamePools::stoneParticlesPool},
    {PieceKind::Stone2, "Stone2", &GamePools::stone2Pool, &GamePools::stone2ParticlesPool},
    {PieceKind::Collectable, "Collectable", &GamePools::collectablePool, &GamePools::collectableParticlesPool},
    {PieceKind::HorizontalBomb, "HorizontalBomb", &GamePools::horizontalBombPool,
     &GamePools::horizontalBombParticlesPool},
    {PieceKind::VerticalBomb, "VerticalBomb", &GamePools::verticalBombPool, &GamePools::verticalBombParticlesPool},
    {PieceKind::Dynamite, "Dynamite", &GamePools::dynamitePool, &GamePools::dynamiteParticlesPool},
    {PieceKind::ColorBomb, "ColorBomb", &GamePools::colorBombPool, &GamePools::colorBombParticlesPool},
}};
// The pools that hold no kind of piece: the ice, its break, and the sparkle of a new special block.
inline constexpr std::string_view kIceName = "Ice";
inline constexpr std::string_view kBoosterSpawnName = "BoosterSpawn";

// The table's entry of a kind (a hole has none: null).
const PieceKindPools* PoolsOfKind(PieceKind kind);

}  // namespace Ostrevan::Game::Common
