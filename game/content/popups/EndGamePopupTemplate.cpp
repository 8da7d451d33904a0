// The parts the win and lose popups share (EndGameParts.h).
#include "game/content/art/ArtPaths.h"
#include "game/content/popups/EndGameParts.h"
#include "platform/ui/LayoutGroup.h"

namespace Game {

using Ostrevan::Game::Popups::EndGamePopup;

namespace {
// Fills a panel supplied by the caller with the shared widgets and stores them in the popup's
// fields. The caller keeps control of the layout through the heights, position and size it passes.
constexpr float kRibbonWidth = 640;
constexpr float kGoalsWidth = 760;
}  // namespace

void AddEndGameHeader(EndGamePopup& popup, Engine::Object* panel, Kit::Colour ribbon, float scoreY, float goalsY) {
    Engine::UI::Text* caption = Kit::Ribbon(panel, "", kRibbonWidth, ribbon);
    // The ribbon's own caption stays empty; this text is its sibling, 560 wide (640 - 80), leaving
    // 40 free at each end.
    popup.levelText = Kit::Text("LevelText", caption->gameObject()->parent(), "Level 1", 76, Kit::kLight, {0, 6},
                                {kRibbonWidth - 80, 130});
    // The caption spans x -246 to -6 and the number 20 to 340, so their facing alignments keep a
    // gap of 26 however many digits fit.
    Kit::Line("ScoreCaption", panel, "Score", 52, Kit::kSoftInk, {-126, scoreY}, {240, 80}, Kit::TextAnchor::MiddleRight);
    popup.scoreText =
        Kit::Line("ScoreText", panel, "0", 64, Kit::kInk, {180, scoreY}, {320, 90}, Kit::TextAnchor::MiddleLeft);
    auto* goals = Kit::Row("Goals", panel, {0, goalsY}, {kGoalsWidth, 110}, 24);
    popup.goalGroup = goals->gameObject();
}

Kit::AnimatedButton* AddReplayButton(EndGamePopup& popup, Engine::Object* parent, Kit::Vec2 position, Kit::Vec2 size) {
    Kit::AnimatedButton* replay =
        Kit::IconButton("ReplayButton", parent, Kit::Colour::Orange, Art::kReplay, "Replay", position, size);
    Kit::Bind(replay, &popup, &EndGamePopup::OnReplayButtonPressed);
    popup.RestartButton = replay->gameObject();
    return replay;
}

}  // namespace Game
