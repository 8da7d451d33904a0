#pragma once
// The star progress bar of the level display (three stars at the level's score thresholds), its
// stars, and the score bar shown when the level's goal is a score.
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Tween.h"
#include "platform/render/Sprite.h"

namespace Engine::UI {
class Image;
}

namespace Ostrevan::Game::UI {

class ProgressStar : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Image> image;
    Engine::SpritePtr onSprite;
    Engine::SpritePtr offSprite;

    // Shows the lit star.
    void Activate();

    // Shows the unlit star (`image` defaults to the image on its own object).
    void Awake() override;
};

class ProgressBar : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Image> progressBarImage;
    Engine::Ref<ProgressStar> star1Image, star2Image, star3Image;
    int star1 = 0, star2 = 0, star3 = 0;

    // Sets the level's three thresholds, empties the bar and draws it for score 0.
    void Fill(int score1, int score2, int score3);
    // Fill (score x 100 / star3 in whole percent), lights the stars reached and places the three
    // star markers at their thresholds along the bar.
    void UpdateProgressBar(int score);
    // value x 100 / star3 in whole numbers (0 when star3 is not above 0).
    int GetProgressValue(int value) const;
};

class GoalScoreProgressBar : public Engine::Component {
public:
    int goalScore = 0;
    Engine::Ref<Engine::UI::Image> scoreGoalProgressBar;
    Engine::Ref<Engine::UI::Image> tickImage;

    // Moves the fill to score / goalScore over 0.5 seconds (full for a goal of 0 or less).
    void UpdateGoalProgressBar(int score);

private:
    // The running fill, replaced by the next score so two fills never fight over the bar.
    Engine::TweenHandle fillTween;
};

}  // namespace Ostrevan::Game::UI
