/*
 * Turns a level's tile into a live piece in three steps: the tile gives a kind, the kind finds its
 * entry in kPieceKinds, and the entry's pool hands out an object. Lookups by kind go through that
 * table, so a kind is tied to its pools in one place. A tile or kind that leads nowhere gives null
 * or a hole, and callers must expect it.
 */
#include "game/puzzle/GamePools.h"

#include <algorithm>

#include "platform/engine/Random.h"

namespace Ostrevan::Game::Common {

const PieceKindPools* PoolsOfKind(PieceKind kind) {
    for (const PieceKindPools& entry : kPieceKinds)
        if (entry.kind == kind) return &entry;
    return nullptr;
}

void GamePools::Awake() {
    // These are copies of the references, in colour order. A pool field set after this point does
    // not reach blockPools.
    blockPools = {block1Pool, block2Pool, block3Pool, block4Pool, block5Pool, block6Pool};
}

TileEntity* GamePools::Take(const PoolRef& pool) {
    if (!pool) return nullptr;
    Engine::Object* object = pool->GetObject();
    return object ? object->GetComponent<TileEntity>() : nullptr;
}

PieceKind GamePools::PieceKindOfTile(const Level& level, const LevelTile* tile) {
    if (const auto* block = dynamic_cast<const BlockTile*>(tile)) {
        if (block->type != BlockType::RandomBlock) return PieceOf(block->type);
        const int count = static_cast<int>(level.availableColors.size());
        // An empty colour list must be caught before the draw, which needs at least one index to
        // choose from.
        if (count == 0) return PieceKind::Hole;
        // The upper bound is excluded: with 4 available colours the index drawn is 0 to 3.
        const int colour = static_cast<int>(level.availableColors[Engine::Random::Range(0, count)]);
        if (colour < 0 || colour >= kColorCount) return PieceKind::Hole;
        return PieceOf(static_cast<ColorBlockType>(colour));
    }
    if (const auto* booster = dynamic_cast<const BoosterTile*>(tile)) {
        const int type = static_cast<int>(booster->type);
        return type >= 0 && type < kBoosterTypeCount ? PieceOf(booster->type) : PieceKind::Hole;
    }
    return PieceKind::Hole;
}

Ostrevan::Core::ObjectPool* GamePools::PoolOf(PieceKind kind) const {
    const PieceKindPools* entry = PoolsOfKind(kind);
    return entry ? (this->*entry->pieces).get() : nullptr;
}

TileEntity* GamePools::GetPiece(PieceKind kind) {
    const PieceKindPools* entry = PoolsOfKind(kind);
    return entry ? Take(this->*entry->pieces) : nullptr;
}

TileEntity* GamePools::GetTileEntity(const Level& level, const LevelTile* tile) {
    return GetPiece(PieceKindOfTile(level, tile));
}

Engine::Object* GamePools::GetParticles(const TileEntity* piece) {
    // Only blocks break into fragments; special blocks play their own blasts.
    const auto* block = dynamic_cast<const Block*>(piece);
    if (!block) return nullptr;
    const PieceKindPools* entry = PoolsOfKind(PieceOf(block->type));
    if (!entry || !entry->effects) return nullptr;
    const PoolRef& pool = this->*entry->effects;
    return pool ? pool->GetObject() : nullptr;
}

std::vector<Ostrevan::Core::ObjectPool*> GamePools::AllPools() const {
    std::vector<Ostrevan::Core::ObjectPool*> all;
    const auto add = [&all](const PoolRef& pool) {
        // A pool that serves two kinds is listed at its first use only, so a caller that resets
        // the whole list resets it once.
        if (pool && std::find(all.begin(), all.end(), pool.get()) == all.end()) all.push_back(pool.get());
    };
    for (const PieceKindPools& entry : kPieceKinds) add(this->*entry.pieces);
    add(icePool);
    for (const PieceKindPools& entry : kPieceKinds)
        if (entry.effects) add(this->*entry.effects);
    add(iceParticlesPool);
    add(boosterSpawnParticlesPool);
    return all;
}

}  // namespace Ostrevan::Game::Common
