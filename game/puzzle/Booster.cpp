/*
 * Connects the special block objects of a level scene to the rules in Board. It converts between
 * piece components and PieceKind, turns the cells of a Board pattern into the objects in the
 * scene's tileEntities, and plays the matching effect and sound. Resolve collects what a blast
 * hits and removes nothing; ShowFx shows the blast. For a line bomb Resolve has to run first,
 * because it stores the combo that ShowFx draws. Board cells, tileEntities and tilePositions are
 * all indexed by the same cell number.
 */
#include "game/puzzle/Booster.h"

#include <algorithm>

#include "game/core/ObjectPool.h"
#include "game/core/SoundManager.h"
#include "game/puzzle/GamePools.h"
#include "game/puzzle/GameScene.h"
#include "game/puzzle/Level.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Random.h"

// The patterns are read on the level scene's board as it stands when a special block goes off:
// pieces are removed only after the whole chain has been resolved.

namespace Ostrevan::Game::Common {

namespace {

// The piece objects in the cells, in order.
std::vector<Engine::Object*> PiecesIn(const Scenes::GameScene* scene, const std::vector<int>& cells) {
    // Cells without an object are left out, so the result can be shorter than cells and its
    // positions do not correspond to those in cells.
    std::vector<Engine::Object*> pieces;
    pieces.reserve(cells.size());
    for (int cell : cells)
        if (Engine::Object* piece = scene->tileEntities[static_cast<size_t>(cell)]) pieces.push_back(piece);
    return pieces;
}

// Index does no range check: x equal to the width would give the first cell of the next row.
// Callers therefore run IsValidTile first.
int CellOf(const Scenes::GameScene* scene, int x, int y) { return scene->board().Index(x, y); }

// Without a sound manager the call does nothing, so a blast can be resolved and shown silently.
void PlaySound(const char* name) {
    if (auto* sounds = Ostrevan::Core::SoundManager::instance.get()) sounds->PlaySound(name, false);
}

// Takes an effect from a pool, lets it return by itself after its lifetime, puts it at a point
// and plays every particle system in it.
void PlayEffect(const GamePools::PoolRef& pool, Engine::Vec3 at) {
    // A missing pool, or one that hands out no object, means no effect, and the blast carries on
    // without it.
    Engine::Object* effect = pool ? pool->GetObject() : nullptr;
    if (!effect) return;
    // Pooled objects come round again, so the component is added only if an earlier use has not
    // already done so.
    if (!effect->GetComponent<Ostrevan::Core::AutoKillPooled>()) effect->AddComponent<Ostrevan::Core::AutoKillPooled>();
    effect->transform().SetPosition(at);
    Engine::ParticleSystem::PlayAll(effect);
}

Engine::Vec3 CellPosition(const Scenes::GameScene* scene, int cellIndex) {
    const Engine::Vec2 at = scene->tilePositions[static_cast<size_t>(cellIndex)];
    return {at.x, at.y, 0};
}

// True when the cell lies on the scene's board and its per-cell lists reach it.
bool OnSceneBoard(const Scenes::GameScene* scene, int cellIndex) {
    // The null test comes first because the later conditions read the scene. Both sizes are
    // checked since the index is used on the board and on tileEntities.
    return scene && cellIndex >= 0 && cellIndex < scene->board().cells() &&
           cellIndex < static_cast<int>(scene->tileEntities.size());
}

}  // namespace

// The class of the object decides, and for a Bomb its direction, before the type field is
// considered. A Bomb with a Horizontal direction is a HorizontalBomb whatever its type says; type
// counts only for a Booster that is none of the three classes.
PieceKind PieceKindOf(const Booster& special) {
    if (const auto* bomb = dynamic_cast<const Bomb*>(&special))
        return bomb->direction == Bomb::Direction::Horizontal ? PieceKind::HorizontalBomb : PieceKind::VerticalBomb;
    if (dynamic_cast<const Dynamite*>(&special)) return PieceKind::Dynamite;
    if (dynamic_cast<const ColorBomb*>(&special)) return PieceKind::ColorBomb;
    return PieceOf(special.type);
}

// A null pointer gives a hole, so an empty slot of the scene's piece list can be passed in
// directly.
PieceKind PieceKindOf(const Engine::Object* piece) {
    if (!piece) return PieceKind::Hole;
    if (const auto* block = piece->GetComponent<Block>()) return PieceOf(block->type);
    if (const auto* special = piece->GetComponent<Booster>()) return PieceKindOf(*special);
    // Every piece carries a piece component; an object without one is not taken for a piece.
    return PieceKind::Hole;
}

// The reverse of PieceKindOf: the component added here reads back as the same kind. A hole has no
// component, so it gives null, as does a null object.
TileEntity* AddPieceComponent(Engine::Object* object, PieceKind kind) {
    if (!object || kind == PieceKind::Hole) return nullptr;
    if (IsBlock(kind)) {
        auto* block = object->AddComponent<Block>();
        // Colours shift by one because PieceKind starts with Hole: Block3 is 3 here and 2 as a
        // BlockType. From Empty on the numbers agree, so 7 stays 7.
        block->type = BlockTypeOf(kind);
        return block;
    }
    Booster* special = nullptr;
    switch (kind) {
        case PieceKind::HorizontalBomb:
        case PieceKind::VerticalBomb: {
            auto* bomb = object->AddComponent<Bomb>();
            bomb->direction = kind == PieceKind::HorizontalBomb ? Bomb::Direction::Horizontal : Bomb::Direction::Vertical;
            special = bomb;
            break;
        }
        case PieceKind::Dynamite:
            special = object->AddComponent<Dynamite>();
            break;
        // Holes and blocks have already returned, so only ColorBomb is left for this case.
        default:
            special = object->AddComponent<ColorBomb>();
            break;
    }
    // Set for each special block, so a Bomb's type agrees with the direction given above.
    // Dynamite, for example, is 14 as a PieceKind and 14 - 12 = 2 as a BoosterType.
    special->type = BoosterTypeOf(kind);
    return special;
}

// A plain Booster hits nothing and shows nothing; Bomb, ColorBomb and Dynamite supply their own
// behaviour.
std::vector<Engine::Object*> Booster::Resolve(Scenes::GameScene*, int) { return {}; }

void Booster::ShowFx(GamePools*, Scenes::GameScene*, int) {}

void Booster::AddTile(std::vector<Engine::Object*>& tiles, Scenes::GameScene* scene, int x, int y) {
    // The coordinates are tested before they become a cell number, since an x past the right edge
    // would otherwise land in the next row.
    if (!scene || !IsValidTile(scene->level, x, y)) return;
    const int cell = CellOf(scene, x, y);
    if (!OnSceneBoard(scene, cell) || !scene->board().IsHittable(cell)) return;
    Engine::Object* piece = scene->tileEntities[static_cast<size_t>(cell)];
    // Keeps a piece from being listed twice when the areas passed in overlap.
    if (std::find(tiles.begin(), tiles.end(), piece) != tiles.end()) return;
    tiles.push_back(piece);
}

// The bounds are those of the level, not of the scene's board.
bool Booster::IsValidTile(const Level& level, int x, int y) const {
    return x >= 0 && x < level.width && y >= 0 && y < level.height;
}

// ---- line bombs ----

Bomb::ComboType Bomb::GetCombo(Scenes::GameScene* scene, int x, int y) const {
    // Outside the level the answer is the same as for a bomb with no other bomb beside it.
    if (!scene || !IsValidTile(scene->level, x, y)) return ComboType::None;
    return scene->board().LineComboAt(CellOf(scene, x, y), PieceKindOf(*this));
}

bool Bomb::IsCombo(Scenes::GameScene* scene, int x, int y) const { return GetCombo(scene, x, y) != ComboType::None; }

bool Bomb::IsMatchingCombo(Scenes::GameScene* scene, int x, int y) const {
    return GetCombo(scene, x, y) == ComboType::Matching;
}

std::vector<Engine::Object*> Bomb::Resolve(Scenes::GameScene* scene, int cellIndex) {
    // Cleared before the early return, so a failed call cannot leave the combo of an earlier blast
    // for ShowFx to draw.
    hasMatchingCombo = false;
    hasNonMatchingCombo = false;
    if (!OnSceneBoard(scene, cellIndex)) return {};
    const Board& board = scene->board();
    // Pattern works out the combo again for itself. Both answers agree because the board does not
    // change between the two calls.
    const ComboType combo = board.LineComboAt(cellIndex, PieceKindOf(*this));
    hasMatchingCombo = combo == ComboType::Matching;
    hasNonMatchingCombo = combo == ComboType::NonMatching;
    return PiecesIn(scene, board.Pattern(cellIndex, PieceKindOf(*this)));
}

// Draws from the flags of the last Resolve and does not look at the board again, so the effect
// matches the pattern that was resolved even if the neighbours have changed since.
void Bomb::ShowFx(GamePools* pools, Scenes::GameScene* scene, int cellIndex) {
    // The width is tested because the next line divides by it.
    if (scene && cellIndex >= 0 && scene->level.width > 0) {
        const int x = cellIndex % scene->level.width, y = cellIndex / scene->level.width;
        if (hasMatchingCombo) {
            // Lines outside the level are dropped by the overload below: a horizontal bomb in row
            // 0 asks for rows -1, 0 and 1 and shows two effects.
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
    // Played once per blast, however many lines were shown, and also when the cell was not valid.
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
    Engine::Vec3 at = CellPosition(scene, CellOf(scene, x, y));
    // Without a level location the origin serves as the middle.
    const Engine::Vec3 middle = scene->levelLocation ? scene->levelLocation->transform().position() : Engine::Vec3{};
    // Only the coordinate along the line is replaced. For a cell at (-2, 1) and a middle of (0,
    // 0.5), a horizontal effect goes to (0, 1) and a vertical one to (-2, 0.5).
    if (lineDirection == Direction::Horizontal)
        at.x = middle.x;
    else
        at.y = middle.y;
    effect->transform().SetPosition(at);
    Engine::ParticleSystem::PlayAll(effect);
}

// ---- colour bomb ----

int ColorBomb::GetCombo(Scenes::GameScene* scene, int x, int y) const {
    // Line bombs tell two sorts of combo apart, but here the result is just 1 for a colour bomb
    // beside the cell and 0 otherwise.
    if (!scene || !IsValidTile(scene->level, x, y)) return 0;
    return scene->board().Touches(CellOf(scene, x, y), PieceKind::ColorBomb) ? 1 : 0;
}

bool ColorBomb::IsCombo(Scenes::GameScene* scene, int x, int y) const { return GetCombo(scene, x, y) == 1; }

std::vector<Engine::Object*> ColorBomb::Resolve(Scenes::GameScene* scene, int cellIndex) {
    if (!OnSceneBoard(scene, cellIndex)) return {};
    const Board& board = scene->board();
    const Level& level = scene->level;
    // Without a combo one colour of the level goes (drawn now); with one, every colour.
    PieceKind colour = PieceKind::Hole;
    // The neighbours are tested first, so a combo uses up no random number. If the level lists no
    // colours, colour stays Hole and the pattern holds at most the bomb's own cell.
    if (!board.Touches(cellIndex, PieceKind::ColorBomb) && !level.availableColors.empty()) {
        const int drawn = Engine::Random::Range(0, static_cast<int>(level.availableColors.size()));
        colour = PieceOf(level.availableColors[static_cast<size_t>(drawn)]);
    }
    // A drawn colour that has no block left on the board is not drawn again; the bomb then goes
    // alone.
    return PiecesIn(scene, board.Pattern(cellIndex, PieceKind::ColorBomb, colour));
}

void ColorBomb::ShowFx(GamePools* pools, Scenes::GameScene* scene, int cellIndex) {
    // The effect needs the pools and a valid cell, while the sound below depends on neither.
    if (pools && OnSceneBoard(scene, cellIndex)) PlayEffect(pools->colorBombParticlesPool, CellPosition(scene, cellIndex));
    PlaySound("ColorBomb");
}

// ---- dynamite ----

int Dynamite::GetCombo(Scenes::GameScene* scene, int x, int y) const {
    // Any dynamite directly above, below, left or right counts; a diagonal one does not.
    if (!scene || !IsValidTile(scene->level, x, y)) return 0;
    return scene->board().Touches(CellOf(scene, x, y), PieceKind::Dynamite) ? 1 : 0;
}

bool Dynamite::IsCombo(Scenes::GameScene* scene, int x, int y) const { return GetCombo(scene, x, y) == 1; }

std::vector<Engine::Object*> Dynamite::Resolve(Scenes::GameScene* scene, int cellIndex) {
    if (!OnSceneBoard(scene, cellIndex)) return {};
    // Pattern checks for the neighbouring dynamite itself and picks 3 x 3 or 5 x 5, so no combo
    // state is kept here.
    return PiecesIn(scene, scene->board().Pattern(cellIndex, PieceKind::Dynamite));
}

void Dynamite::ShowFx(GamePools* pools, Scenes::GameScene* scene, int cellIndex) {
    // The same single effect is played at the dynamite's own cell for both sizes of blast.
    if (pools && OnSceneBoard(scene, cellIndex)) PlayEffect(pools->dynamiteParticlesPool, CellPosition(scene, cellIndex));
    PlaySound("Dynamite");
}

}  // namespace Ostrevan::Game::Common
