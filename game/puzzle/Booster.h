#pragma once
// The special blocks: the line bombs, the dynamite and the colour bomb. A tap sets one off; it
// resolves a pattern of pieces on the board and plays its effect, and every special block caught
// in the blast goes off too. The patterns are the board value's (Board::Pattern), read on the
// level scene's board as it stands; the effects play on the scene's pools.
#include <vector>

#include "game/puzzle/Board.h"
#include "game/puzzle/BoardTypes.h"
#include "game/puzzle/TileEntity.h"

namespace Ostrevan::Game::Scenes {
class GameScene;
}

namespace Ostrevan::Game::Common {

class GamePools;
class Level;

class Booster : public TileEntity {
public:
    BoosterType type = BoosterType::HorizontalBomb;
    // Placed by the player from the booster stock (only these count as used boosters).
    bool placedByUser = false;

    // The piece objects this special block destroys when it goes off from the cell.
    virtual std::vector<Engine::Object*> Resolve(Scenes::GameScene* scene, int cellIndex);
    // Plays its visual and sound effect at the cell.
    virtual void ShowFx(GamePools* pools, Scenes::GameScene* scene, int cellIndex);
    // Adds the piece at (x, y) to the list when a pattern may hit it.
    virtual void AddTile(std::vector<Engine::Object*>& tiles, Scenes::GameScene* scene, int x, int y);

    // True when (x, y) lies on the level's board.
    bool IsValidTile(const Level& level, int x, int y) const;
};

// A line bomb. A horizontal and a vertical bomb are the same class with a different direction on
// their templates.
class Bomb : public Booster {
public:
    enum class Direction : int32_t { Horizontal = 0, Vertical = 1 };
    using ComboType = LineCombo;

    Direction direction = Direction::Horizontal;
    bool hasMatchingCombo = false;
    bool hasNonMatchingCombo = false;

    std::vector<Engine::Object*> Resolve(Scenes::GameScene* scene, int cellIndex) override;
    void ShowFx(GamePools* pools, Scenes::GameScene* scene, int cellIndex) override;
    // The effect of one line through (x, y).
    virtual void ShowFx(GamePools* pools, Scenes::GameScene* scene, int x, int y, Direction lineDirection);

    ComboType GetCombo(Scenes::GameScene* scene, int x, int y) const;
    bool IsCombo(Scenes::GameScene* scene, int x, int y) const;
    bool IsMatchingCombo(Scenes::GameScene* scene, int x, int y) const;
};

class ColorBomb : public Booster {
public:
    std::vector<Engine::Object*> Resolve(Scenes::GameScene* scene, int cellIndex) override;
    void ShowFx(GamePools* pools, Scenes::GameScene* scene, int cellIndex) override;

    // 1 when a neighbour is a colour bomb, else 0.
    int GetCombo(Scenes::GameScene* scene, int x, int y) const;
    bool IsCombo(Scenes::GameScene* scene, int x, int y) const;
};

class Dynamite : public Booster {
public:
    std::vector<Engine::Object*> Resolve(Scenes::GameScene* scene, int cellIndex) override;
    void ShowFx(GamePools* pools, Scenes::GameScene* scene, int cellIndex) override;

    // 1 when a neighbour is a dynamite, else 0.
    int GetCombo(Scenes::GameScene* scene, int x, int y) const;
    bool IsCombo(Scenes::GameScene* scene, int x, int y) const;
};

// The kind of piece an object on the board is: its block's type, its special block's kind (a line
// bomb by its direction), or a hole for nothing.
PieceKind PieceKindOf(const Engine::Object* piece);
// The special block's kind of a component (a line bomb by its direction).
PieceKind PieceKindOf(const Booster& special);
// Gives an object the piece component of a kind (a Block of its type, or the special block with
// its type and direction), as a piece template does; null for a hole.
TileEntity* AddPieceComponent(Engine::Object* object, PieceKind kind);

}  // namespace Ostrevan::Game::Common
