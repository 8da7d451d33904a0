#pragma once
// The level scene's content: the templates its pools copy (the pieces of the board, their break
// effects, the special blocks' blasts, the floating score and the goal element), the sounds it
// lends to the sound service, the world's sorting layers, and the scene itself (the board's
// scene object with its pools, the camera, the backdrop and the in-level display).
#include <array>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Result.h"
#include "platform/engine/Template.h"

namespace Game::Content {

// ---- world ----

// The sorting layers of the world, bottom to top: the backdrop, then the board and its effects.
inline constexpr const char* kBackdropLayer = "Backdrop";
inline constexpr const char* kGameLayer = "Game";
void DefineSortingLayers();

// Sorting orders on the "Game" layer. The board gives pieces height - y (1 and up) and ice 11;
// background tiles lie at -2. Effects draw above every piece.
inline constexpr int kEffectOrder = 40;

// ---- templates (registered under these names) ----

// Pieces, in BlockType order for the six colours.
inline constexpr std::array<std::string_view, 6> kBlockTemplates = {"Pieces/Block1", "Pieces/Block2", "Pieces/Block3",
                                                                    "Pieces/Block4", "Pieces/Block5", "Pieces/Block6"};
inline constexpr std::string_view kEmptyTemplate = "Pieces/Empty";
inline constexpr std::string_view kBallTemplate = "Pieces/Ball";
inline constexpr std::string_view kStoneTemplate = "Pieces/Stone";
inline constexpr std::string_view kStone2Template = "Pieces/Stone2";
inline constexpr std::string_view kCollectableTemplate = "Pieces/Collectable";
inline constexpr std::string_view kIceTemplate = "Pieces/Ice";
// Special blocks, in BoosterType order.
inline constexpr std::array<std::string_view, 4> kSpecialTemplates = {"Pieces/HorizontalBomb", "Pieces/VerticalBomb",
                                                                      "Pieces/Dynamite", "Pieces/ColorBomb"};

// Break effects of the pieces (each with TileParticles), in BlockType order for the colours.
inline constexpr std::array<std::string_view, 6> kBlockEffectTemplates = {
    "Effects/Block1Particles", "Effects/Block2Particles", "Effects/Block3Particles",
    "Effects/Block4Particles", "Effects/Block5Particles", "Effects/Block6Particles"};
inline constexpr std::string_view kBallEffectTemplate = "Effects/BallParticles";
inline constexpr std::string_view kStoneEffectTemplate = "Effects/StoneParticles";
inline constexpr std::string_view kStone2EffectTemplate = "Effects/Stone2Particles";
inline constexpr std::string_view kCollectableEffectTemplate = "Effects/CollectableParticles";
inline constexpr std::string_view kIceEffectTemplate = "Effects/IceParticles";
// The special blocks' effects, in BoosterType order, and the sparkle where one appears.
inline constexpr std::array<std::string_view, 4> kSpecialEffectTemplates = {
    "Effects/HorizontalBombParticles", "Effects/VerticalBombParticles", "Effects/DynamiteParticles",
    "Effects/ColorBombParticles"};
inline constexpr std::string_view kBoosterSpawnEffectTemplate = "Effects/BoosterSpawnParticles";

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
