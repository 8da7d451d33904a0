#include "game/puzzle/GamePools.h"

#include "platform/engine/Random.h"

namespace Ostrevan::Game::Common {

void GamePools::Awake() {
    blockPools = {block1Pool, block2Pool, block3Pool, block4Pool, block5Pool, block6Pool};
}

TileEntity* GamePools::Take(const PoolRef& pool) {
    if (!pool) return nullptr;
    Engine::Object* object = pool->GetObject();
    return object ? object->GetComponent<TileEntity>() : nullptr;
}

TileEntity* GamePools::GetTileEntity(const Level& level, const LevelTile* tile) {
    if (const auto* block = dynamic_cast<const BlockTile*>(tile)) {
        switch (block->type) {
            case BlockType::Block1: return Take(block1Pool);
            case BlockType::Block2: return Take(block2Pool);
            case BlockType::Block3: return Take(block3Pool);
            case BlockType::Block4: return Take(block4Pool);
            case BlockType::Block5: return Take(block5Pool);
            case BlockType::Block6: return Take(block6Pool);
            case BlockType::RandomBlock: {
                const int count = static_cast<int>(level.availableColors.size());
                if (count == 0) return nullptr;
                const int color = static_cast<int>(level.availableColors[Engine::Random::Range(0, count)]);
                if (color < 0 || color >= static_cast<int>(blockPools.size())) return nullptr;
                return Take(blockPools[color]);
            }
            case BlockType::Empty: return Take(emptyTilePool);
            case BlockType::Ball: return Take(ballPool);
            case BlockType::Stone: return Take(stonePool);
            case BlockType::Stone2: return Take(stone2Pool);
            case BlockType::Collectable: return Take(collectablePool);
        }
        return nullptr;
    }
    if (const auto* booster = dynamic_cast<const BoosterTile*>(tile)) {
        switch (booster->type) {
            case BoosterType::HorizontalBomb: return Take(horizontalBombPool);
            case BoosterType::VerticalBomb: return Take(verticalBombPool);
            case BoosterType::Dynamite: return Take(dynamitePool);
            case BoosterType::ColorBomb: return Take(colorBombPool);
        }
        return nullptr;
    }
    return nullptr;
}

Engine::Object* GamePools::GetParticles(const TileEntity* piece) {
    const auto* block = dynamic_cast<const Block*>(piece);
    if (!block) return nullptr;
    const PoolRef* pool = nullptr;
    switch (block->type) {
        case BlockType::Block1: pool = &block1ParticlesPool; break;
        case BlockType::Block2: pool = &block2ParticlesPool; break;
        case BlockType::Block3: pool = &block3ParticlesPool; break;
        case BlockType::Block4: pool = &block4ParticlesPool; break;
        case BlockType::Block5: pool = &block5ParticlesPool; break;
        case BlockType::Block6: pool = &block6ParticlesPool; break;
        case BlockType::Ball: pool = &ballParticlesPool; break;
        case BlockType::Stone: pool = &stoneParticlesPool; break;
        case BlockType::Stone2: pool = &stone2ParticlesPool; break;
        case BlockType::Collectable: pool = &collectableParticlesPool; break;
        case BlockType::RandomBlock:
        case BlockType::Empty: return nullptr;
    }
    if (!pool || !*pool) return nullptr;
    return (*pool)->GetObject();
}

}  // namespace Ostrevan::Game::Common
