#include "game/puzzle/Booster.h"

#include <algorithm>
#include <array>

#include "game/core/ObjectPool.h"
#include "game/core/SoundManager.h"
#include "game/puzzle/GamePools.h"
#include "game/puzzle/GameScene.h"
#include "game/puzzle/Level.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Random.h"

// The patterns read the level scene's live board as it stands when a special block goes off:
// pieces are removed only after the whole chain has been resolved.

namespace Ostrevan::Game::Common {

namespace {

Engine::Object* PieceAt(const Scenes::GameScene* scene, int x, int y) {
    return scene->tileEntities[static_cast<size_t>(x + y * scene->level.width)];
}

template <class T>
const T* ComponentAt(const Scenes::GameScene* scene, const Booster& self, int x, int y) {
    if (!self.IsValidTile(scene->level, x, y)) return nullptr;
    Engine::Object* piece = PieceAt(scene, x, y);
    return piece ? piece->GetComponent<T>() : nullptr;
}

// The four neighbours of a cell: above, below, left, right.
std::array<TileDef, 4> Neighbours(int x, int y) { return {TileDef{x, y - 1}, {x, y + 1}, {x - 1, y}, {x + 1, y}}; }

void PlaySound(const char* name) {
    if (auto* sounds = Ostrevan::Core::SoundManager::instance.get()) sounds->PlaySound(name, false);
}

// Takes an effect from a pool, lets it return by itself after its lifetime, puts it at a point
// and plays every particle system in it.
void PlayEffect(const GamePools::PoolRef& pool, Engine::Vec3 at) {
    Engine::Object* effect = pool ? pool->GetObject() : nullptr;
    if (!effect) return;
    if (!effect->GetComponent<Ostrevan::Core::AutoKillPooled>()) effect->AddComponent<Ostrevan::Core::AutoKillPooled>();
    effect->transform().SetPosition(at);
    Engine::ParticleSystem::PlayAll(effect);
}

Engine::Vec3 CellPosition(const Scenes::GameScene* scene, int x, int y) {
    const Engine::Vec2 at = scene->tilePositions[static_cast<size_t>(x + y * scene->level.width)];
    return {at.x, at.y, 0};
}

}  // namespace

std::vector<Engine::Object*> Booster::Resolve(Scenes::GameScene*, int) { return {}; }

void Booster::ShowFx(GamePools*, Scenes::GameScene*, int) {}

void Booster::AddTile(std::vector<Engine::Object*>& tiles, Scenes::GameScene* scene, int x, int y) {
    if (!scene || !IsValidTile(scene->level, x, y)) return;
    Engine::Object* piece = PieceAt(scene, x, y);
    if (!piece) return;
    if (const Block* block = piece->GetComponent<Block>())
        if (block->type == BlockType::Empty || block->type == BlockType::Collectable) return;
    if (std::find(tiles.begin(), tiles.end(), piece) != tiles.end()) return;
    tiles.push_back(piece);
}

bool Booster::IsValidTile(const Level& level, int x, int y) const {
    return x >= 0 && x < level.width && y >= 0 && y < level.height;
}

// ---- line bombs ----

Bomb::ComboType Bomb::GetCombo(Scenes::GameScene* scene, int x, int y) const {
    bool matching = false, nonMatching = false;
    for (const TileDef& at : Neighbours(x, y)) {
        const Bomb* other = ComponentAt<Bomb>(scene, *this, at.x, at.y);
        if (!other) continue;
        if (other->direction == direction)
            matching = true;
        else
            nonMatching = true;
    }
    if (nonMatching) return ComboType::NonMatching;
    return matching ? ComboType::Matching : ComboType::None;
}

bool Bomb::IsCombo(Scenes::GameScene* scene, int x, int y) const { return GetCombo(scene, x, y) != ComboType::None; }

bool Bomb::IsMatchingCombo(Scenes::GameScene* scene, int x, int y) const {
    return GetCombo(scene, x, y) == ComboType::Matching;
}

std::vector<Engine::Object*> Bomb::Resolve(Scenes::GameScene* scene, int cellIndex) {
    hasMatchingCombo = false;
    hasNonMatchingCombo = false;
    std::vector<Engine::Object*> tiles;
    if (!scene || cellIndex < 0) return tiles;
    const int width = scene->level.width, height = scene->level.height;
    const int x = cellIndex % width, y = cellIndex / width;
    auto row = [&](int r) {
        for (int c = 0; c < width; ++c) AddTile(tiles, scene, c, r);
    };
    auto column = [&](int c) {
        for (int r = 0; r < height; ++r) AddTile(tiles, scene, c, r);
    };
    const ComboType combo = GetCombo(scene, x, y);
    if (direction == Direction::Horizontal) {
        row(y);
        if (combo == ComboType::Matching) {
            row(y - 1);
            row(y + 1);
            hasMatchingCombo = true;
        } else if (combo == ComboType::NonMatching) {
            column(x);
            hasNonMatchingCombo = true;
        }
    } else {
        column(x);
        if (combo == ComboType::Matching) {
            column(x - 1);
            column(x + 1);
            hasMatchingCombo = true;
        } else if (combo == ComboType::NonMatching) {
            row(y);
            hasNonMatchingCombo = true;
        }
    }
    return tiles;
}

void Bomb::ShowFx(GamePools* pools, Scenes::GameScene* scene, int cellIndex) {
    if (scene && cellIndex >= 0) {
        const int x = cellIndex % scene->level.width, y = cellIndex / scene->level.width;
        if (hasMatchingCombo) {
            for (int offset = -1; offset <= 1; ++offset) {
                if (direction == Direction::Horizontal)
                    ShowFx(pools, scene, x, y + offset, Direction::Horizontal);
                else
                    ShowFx(pools, scene, x + offset, y, Direction::Vertical);
            }
        } else if (hasNonMatchingCombo) {
            ShowFx(pools, scene, x, y, Direction::Horizontal);
            ShowFx(pools, scene, x, y, Direction::Vertical);
        } else {
            ShowFx(pools, scene, x, y, direction);
        }
    }
    PlaySound("Bomb");
}

void Bomb::ShowFx(GamePools* pools, Scenes::GameScene* scene, int x, int y, Direction lineDirection) {
    if (!pools || !scene || !IsValidTile(scene->level, x, y)) return;
    const GamePools::PoolRef& pool =
        lineDirection == Direction::Horizontal ? pools->horizontalBombParticlesPool : pools->verticalBombParticlesPool;
    Engine::Object* effect = pool ? pool->GetObject() : nullptr;
    if (!effect) return;
    if (!effect->GetComponent<Ostrevan::Core::AutoKillPooled>()) effect->AddComponent<Ostrevan::Core::AutoKillPooled>();
    // The line runs through the cell, its middle on the board's middle line.
    Engine::Vec3 at = CellPosition(scene, x, y);
    const Engine::Vec3 middle = scene->levelLocation ? scene->levelLocation->transform().position() : Engine::Vec3{};
    if (lineDirection == Direction::Horizontal)
        at.x = middle.x;
    else
        at.y = middle.y;
    effect->transform().SetPosition(at);
    Engine::ParticleSystem::PlayAll(effect);
}

// ---- colour bomb ----

int ColorBomb::GetCombo(Scenes::GameScene* scene, int x, int y) const {
    for (const TileDef& at : Neighbours(x, y))
        if (ComponentAt<ColorBomb>(scene, *this, at.x, at.y)) return 1;
    return 0;
}

bool ColorBomb::IsCombo(Scenes::GameScene* scene, int x, int y) const { return GetCombo(scene, x, y) == 1; }

std::vector<Engine::Object*> ColorBomb::Resolve(Scenes::GameScene* scene, int cellIndex) {
    std::vector<Engine::Object*> tiles;
    if (!scene || cellIndex < 0) return tiles;
    const Level& level = scene->level;
    const int x = cellIndex % level.width, y = cellIndex / level.width;
    const bool combo = IsCombo(scene, x, y);
    // Without a combo one colour of the level goes; with one, every colour.
    bool anyColour = combo;
    BlockType colour = BlockType::Block1;
    if (!combo) {
        if (level.availableColors.empty()) {
            AddTile(tiles, scene, x, y);
            return tiles;
        }
        const int drawn = Engine::Random::Range(0, static_cast<int>(level.availableColors.size()));
        colour = ToBlockType(level.availableColors[static_cast<size_t>(drawn)]);
    }
    for (int r = 0; r < level.height; ++r) {
        for (int c = 0; c < level.width; ++c) {
            Engine::Object* piece = PieceAt(scene, c, r);
            const Block* block = piece ? piece->GetComponent<Block>() : nullptr;
            if (!block || !IsColorBlock(block->type)) continue;
            if (anyColour || block->type == colour) AddTile(tiles, scene, c, r);
        }
    }
    AddTile(tiles, scene, x, y);
    if (combo)
        for (const TileDef& at : Neighbours(x, y))
            if (ComponentAt<ColorBomb>(scene, *this, at.x, at.y)) AddTile(tiles, scene, at.x, at.y);
    return tiles;
}

void ColorBomb::ShowFx(GamePools* pools, Scenes::GameScene* scene, int cellIndex) {
    if (pools && scene && cellIndex >= 0)
        PlayEffect(pools->colorBombParticlesPool,
                   CellPosition(scene, cellIndex % scene->level.width, cellIndex / scene->level.width));
    PlaySound("ColorBomb");
}

// ---- dynamite ----

int Dynamite::GetCombo(Scenes::GameScene* scene, int x, int y) const {
    for (const TileDef& at : Neighbours(x, y))
        if (ComponentAt<Dynamite>(scene, *this, at.x, at.y)) return 1;
    return 0;
}

bool Dynamite::IsCombo(Scenes::GameScene* scene, int x, int y) const { return GetCombo(scene, x, y) == 1; }

std::vector<Engine::Object*> Dynamite::Resolve(Scenes::GameScene* scene, int cellIndex) {
    std::vector<Engine::Object*> tiles;
    if (!scene || cellIndex < 0) return tiles;
    const int x = cellIndex % scene->level.width, y = cellIndex / scene->level.width;
    // The 3 x 3 square, row by row.
    for (int r = y - 1; r <= y + 1; ++r)
        for (int c = x - 1; c <= x + 1; ++c) AddTile(tiles, scene, c, r);
    if (IsCombo(scene, x, y)) {
        // The ring that makes it 5 x 5: the row above, the two sides from the top down, the row below.
        for (int c = x - 2; c <= x + 2; ++c) AddTile(tiles, scene, c, y - 2);
        for (int r = y - 1; r <= y + 1; ++r) {
            AddTile(tiles, scene, x - 2, r);
            AddTile(tiles, scene, x + 2, r);
        }
        for (int c = x - 2; c <= x + 2; ++c) AddTile(tiles, scene, c, y + 2);
    }
    return tiles;
}

void Dynamite::ShowFx(GamePools* pools, Scenes::GameScene* scene, int cellIndex) {
    if (pools && scene && cellIndex >= 0)
        PlayEffect(pools->dynamiteParticlesPool,
                   CellPosition(scene, cellIndex % scene->level.width, cellIndex / scene->level.width));
    PlaySound("Dynamite");
}

}  // namespace Ostrevan::Game::Common
