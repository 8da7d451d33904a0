#pragma once
// The level scene's content: the templates its pools copy (the pieces of the board, their break
// effects, the special blocks' blasts, the floating score and the goal element), the sounds it
// lends to the sound service, the world's sorting layers, and the scene itself (the board's
// scene object with its pools, the camera, the backdrop and the in-level display).
#include <array>
#include <string>
#include <string_view>

#include "game/puzzle/SortingLayers.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Result.h"
#include "platform/engine/Template.h"

namespace Game::Content {

// ---- world ----

// The sorting layers of the world are the board's (game/puzzle/SortingLayers.h).
using Ostrevan::Game::Common::DefineSortingLayers;
using Ostrevan::Game::Common::kBackdropLayer;
using Ostrevan::Game::Common::kGameLayer;

// Sorting orders on the "Game" layer. The board gives pieces height - y (1 and up) and ice 11;
// background tiles lie at -2. Effects draw above every piece.
inline constexpr int kEffectOrder = 40;

// ---- templates (registered under these names) ----

// A piece and its effect for every kind of the game's table of pieces (kPieceKinds in
// game/puzzle/GamePools.h), named after the kind: "Pieces/Block1" with "Effects/Block1Particles",
// ..., "Pieces/ColorBomb" with "Effects/ColorBombParticles" (a gap has no effect); likewise the ice
// ("Pieces/Ice", "Effects/IceParticles") and the sparkle where a special block appears
// ("Effects/BoosterSpawnParticles"), under the names of the table's other pools.
std::string PieceTemplateName(std::string_view name);
std::string EffectTemplateName(std::string_view name);

// The floating score ("+120") and one goal counter of the display and the level popups.
inline constexpr std::string_view kScoreTextTemplate = "Level/ScoreText";
inline constexpr std::string_view kGoalElementTemplate = "Level/GoalElement";

// Registers every template above. A name taken already is an error.
Engine::Result<void> RegisterGameSceneTemplates();
// The template of a name above (empty when it is not registered).
Engine::Template GameSceneTemplate(std::string_view name);

// The builders of the two interface templates, for popups that show goals.
Engine::Object* BuildGoalElement(Engine::Object* parent);
Engine::Object* BuildScoreText(Engine::Object* parent);

// The animation states of every piece, named as the board triggers them.
inline constexpr std::array<std::string_view, 4> kPieceTriggers = {"Reset", "NoMatches", "Falling", "SuggestedMatch"};

// ---- sounds ----

// The board's effects, lent to the sound service while a level scene lives (the persistent
// service registers the others).
inline constexpr std::array<std::string_view, 11> kLevelSounds = {"CubePress", "CubePressError", "IceBreak",     "Ball",
                                                                  "Stone",     "Collectable",    "BoosterAward", "Bomb",
                                                                  "ColorBomb", "Dynamite",       "ReachedGoal"};
bool IsLevelSound(std::string_view name);

// ---- the scene ----

// The board's layout, shared by the scene, the preview and the layout checks. World sizes are
// the same on every profile; a piece is 1.2 units wide.
inline constexpr float kCellSpacing = 0.03f;
// Where the board's vertical centre lies (the camera looks at the world origin).
inline constexpr Engine::Vec3 kLevelLocation{0, -0.72f, 0};
inline constexpr float kBlockFallSpeed = 0.3f;
// The camera's orthographic size the board build gives a board of this many columns on the
// current profile: the span between the outer columns' centres x zoom x (1.3 on a tablet) x the
// screen's height / width x 0.5.
float CameraSizeFor(int columns, float zoom);

// Builds the "GameScene" scene under the active scene.
void BuildGameSceneContent();

}  // namespace Game::Content
