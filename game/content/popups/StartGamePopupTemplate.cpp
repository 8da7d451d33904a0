// "Popups/StartGamePopup": the start of a level chosen on the map, with its stars, its goals, the
// boosters to take along and the Play button.
#include <string>

#include "game/content/PopupKit.h"
#include "game/content/art/ArtPaths.h"
#include "game/content/popups/PopupTemplates.h"
#include "game/core/SceneTransition.h"
#include "game/puzzle/BuyBoosterButton.h"
#include "game/puzzle/GoalUi.h"
#include "game/puzzle/StartGamePopup.h"
#include "platform/render/Sprites.h"

namespace Game {

using Ostrevan::Game::Popups::StartGamePopup;

// Start popups keep this builder as their goalTemplate rather than calling it here, so it gives
// back an unfilled element: the amount is blank and the picture is a placeholder. The image,
// amount, tick and cross are handed over through the GoalUiElement's fields, so whoever fills the
// element need not look up children by name.
Engine::Object* BuildStartGoalElement(Engine::Object* parent) {
    Engine::UI::RectTransform* rect = Engine::UI::CreateRect("GoalElement", parent);
    rect->SetSizeDelta({150, 190});
    Engine::Object* o = rect->gameObject();
    auto* element = o->AddComponent<Ostrevan::Game::UI::GoalUiElement>();
    auto* picture = Widgets::Place("Image", o, {0.5f, 1}, {0, -65}, {120, 120})->gameObject();
    element->image = picture->AddComponent<Engine::UI::Image>();
    element->image->SetSprite(Engine::Sprites::Get(Art::kEmpty));  // until the goal's picture is set
    element->image->SetPreserveAspect(true);
    element->image->raycastTarget = false;
    element->amountText = Kit::Text("Amount", o, "", 50, Kit::kInk, {0, -52}, {150, 70});
    // The tick, the cross and the amount share one spot under the picture, so showing two of them
    // at once would draw them over each other. Both marks start hidden, which leaves the place to
    // the amount.
    element->tickImage = Kit::Icon("Tick", o, Art::kTick, {0, -52}, {70, 70});
    element->crossImage = Kit::Icon("Cross", o, Art::kCross, {0, -52}, {70, 70});
    element->tickImage->gameObject()->SetActive(false);
    element->crossImage->gameObject()->SetActive(false);
    return o;
}

Engine::Object* BuildStartGamePopup(Engine::Object* parent) {
    auto* start = Kit::Root(parent, PopupTable::StartGamePopup);
    Engine::Object* root = start->gameObject();
    root->AddComponent<Ostrevan::Core::SceneTransition>()->scene = "GameScene";
    Engine::Object* panel = Kit::Panel(root, {940, 1320});
    start->levelText = Kit::Text("LevelText", panel, "Level", 88, Kit::kInk, {0, 548}, {700, 120});

    // All three stars are built unlit and the popup is given only the lit sprite, so lighting a
    // star means swapping its image's sprite. No unlit sprite is handed over to turn one back.
    start->enabledStarSprite = Engine::Sprites::Get(Art::kStarOn);
    start->star1Image = Kit::Icon("Star1", panel, Art::kStarOff, {-200, 372}, {170, 170});
    start->star2Image = Kit::Icon("Star2", panel, Art::kStarOff, {0, 410}, {210, 210});
    start->star3Image = Kit::Icon("Star3", panel, Art::kStarOff, {200, 372}, {170, 170});

    Engine::Object* goals = Kit::Card("GoalsBox", panel, {0, 90}, {780, 360});
    // The box holds two layouts in the same place: "Collect" with the row of goals, or "Reach the
    // score" with one large number. The titles share y 128 and the contents y -20, so the two are
    // alternatives and would overlap if shown together.
    start->goalText = Kit::Text("GoalText", goals, "Collect", 52, Kit::kBodyInk, {0, 128}, {600, 70});
    start->scoreGoalTitleText =
        Kit::Text("ScoreGoalTitle", goals, "Reach the score", 52, Kit::kBodyInk, {0, 128}, {600, 70});
    start->scoreGoalAmountText = Kit::Text("ScoreGoalAmount", goals, "", 110, Kit::kGain, {0, -20}, {600, 140});
    start->goalGroup = Kit::Row("Goals", goals, {0, -20}, {740, 200}, 36)->gameObject();
    // The row is built empty; this pairs the element's name with its builder, so that goals can be
    // made when the level is known.
    start->goalTemplate = Engine::Template{"GoalElement", BuildStartGoalElement};

    Kit::Text("BoostersTitle", panel, "Boosters", 52, Kit::kBodyInk, {0, -168}, {600, 70});
    Engine::Object* boosters = Kit::Rect("Boosters", panel, {0, -300}, {800, 190})->gameObject();
    // Pointers to the popup's own fields, so the loop can fill them by index. Entry i here, in the
    // handlers and in Art::kBoosterIcons must all mean the same booster.
    Engine::Ref<Ostrevan::Game::UI::BuyBoosterButton>* slots[] = {&start->buyBooster1Button, &start->buyBooster2Button,
                                                                  &start->buyBooster3Button, &start->buyBooster4Button};
    void (StartGamePopup::*handlers[])() = {
        &StartGamePopup::OnBooster1ButtonPressed, &StartGamePopup::OnBooster2ButtonPressed,
        &StartGamePopup::OnBooster3ButtonPressed, &StartGamePopup::OnBooster4ButtonPressed};
    for (int i = 0; i < 4; ++i) {
        // The centres fall at x = -300, -100, 100 and 300; tiles 170 wide leave gaps of 30 and
        // span -385 to 385, inside the group's 800.
        Kit::AnimatedButton* button = Kit::PictureButton("Booster" + std::to_string(i + 1), boosters, Art::kPanelInner,
                                                         {-300.0f + i * 200, 0}, {170, 170});
        Engine::Object* o = button->gameObject();
        Kit::Icon("Icon", o, Art::kBoosterIcons[i], {0, 4}, {130, 130});
        auto* booster = o->AddComponent<Ostrevan::Game::UI::BuyBoosterButton>();
        // The index becomes the enum value, so reordering BoosterType would pair a tile's icon and
        // handler with another booster.
        booster->boosterType = static_cast<Ostrevan::Game::Common::BoosterType>(i);
        // The stock in a round badge, or the offer to buy one.
        Engine::Object* amount = Widgets::Place("AmountGroup", o, {1, 0}, {-14, 14}, {76, 76})->gameObject();
        Widgets::Picture(Engine::UI::RectTransform::Of(amount), Art::kLevelButtonPlayed)->raycastTarget = false;
        booster->amountText = Kit::Text("Amount", amount, "0", 40, Kit::kLight, {0, 3}, {76, 60});
        booster->amountGroup = amount;
        // The plus takes the same corner as the stock badge, so only one of them may show. The
        // tile starts with the plus, as the stock badge is hidden below.
        Engine::Object* more = Widgets::Place("MoreGroup", o, {1, 0}, {-14, 14}, {76, 76})->gameObject();
        Widgets::Picture(Engine::UI::RectTransform::Of(more), Art::kButtonGreen)->raycastTarget = false;
        Kit::Text("Plus", more, "+", 56, Kit::kLight, {0, 4}, {76, 70});
        booster->moreGroup = more;
        amount->SetActive(false);
        *slots[i] = booster;
        // The tap goes to the popup's handler for this slot, not to the BuyBoosterButton on the
        // tile.
        Kit::Bind(button, start, handlers[i]);
    }

    Kit::Bind(Kit::Button("PlayButton", panel, Kit::Colour::Green, "Play", {0, -510}, {480, 170}, 92), start,
              &StartGamePopup::OnPlayButtonPressed);
    Kit::Bind(Kit::CloseButton(panel), start, &StartGamePopup::OnCloseButtonPressed);
    Kit::AddPopupAnimations(root);
    return root;
}

}  // namespace Game
