#include "game/puzzle/Booster.h"

#include "game/puzzle/Level.h"

// The patterns and effects read the level scene's live board; until the board exists they hit
// nothing and show nothing.

namespace Ostrevan::Game::Common {

std::vector<Engine::Object*> Booster::Resolve(Scenes::GameScene*, int) { return {}; }

void Booster::ShowFx(GamePools*, Scenes::GameScene*, int) {}

void Booster::AddTile(std::vector<Engine::Object*>&, Scenes::GameScene*, int, int) {}

bool Booster::IsValidTile(const Level& level, int x, int y) const {
    return x >= 0 && x < level.width && y >= 0 && y < level.height;
}

std::vector<Engine::Object*> Bomb::Resolve(Scenes::GameScene*, int) {
    hasMatchingCombo = false;
    hasNonMatchingCombo = false;
    return {};
}

void Bomb::ShowFx(GamePools*, Scenes::GameScene*, int) {}

void Bomb::ShowFx(GamePools*, Scenes::GameScene*, int, int, Direction) {}

Bomb::ComboType Bomb::GetCombo(Scenes::GameScene*, int, int) const { return ComboType::None; }

bool Bomb::IsCombo(Scenes::GameScene* scene, int x, int y) const { return GetCombo(scene, x, y) != ComboType::None; }

bool Bomb::IsMatchingCombo(Scenes::GameScene* scene, int x, int y) const {
    return GetCombo(scene, x, y) == ComboType::Matching;
}

std::vector<Engine::Object*> ColorBomb::Resolve(Scenes::GameScene*, int) { return {}; }

void ColorBomb::ShowFx(GamePools*, Scenes::GameScene*, int) {}

int ColorBomb::GetCombo(Scenes::GameScene*, int, int) const { return 0; }

bool ColorBomb::IsCombo(Scenes::GameScene* scene, int x, int y) const { return GetCombo(scene, x, y) == 1; }

std::vector<Engine::Object*> Dynamite::Resolve(Scenes::GameScene*, int) { return {}; }

void Dynamite::ShowFx(GamePools*, Scenes::GameScene*, int) {}

int Dynamite::GetCombo(Scenes::GameScene*, int, int) const { return 0; }

bool Dynamite::IsCombo(Scenes::GameScene* scene, int x, int y) const { return GetCombo(scene, x, y) == 1; }

}  // namespace Ostrevan::Game::Common
