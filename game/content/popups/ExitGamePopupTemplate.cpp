// "Popups/ExitGamePopup": asks whether to leave the level, at the cost of a life.
#include "game/content/PopupKit.h"
#include "game/content/art/ArtPaths.h"
#include "game/content/popups/PopupTemplates.h"
#include "game/core/SceneTransition.h"
#include "game/puzzle/ExitGamePopup.h"

namespace Game {

using Ostrevan::Game::Popups::ExitGamePopup;

// Builds the question under the parent and returns its root, which carries both the popup
// component and the scene transition to "LevelScene". The builder only wires presses: exit, resume
// and close each go to their own handler on the popup, and the lost life is just text here.
Engine::Object* BuildExitGamePopup(Engine::Object* parent) {
    auto* question = Kit::Root(parent, PopupTable::ExitGamePopup);
    Engine::Object* root = question->gameObject();
    root->AddComponent<Ostrevan::Core::SceneTransition>()->scene = "LevelScene";
    Engine::Object* panel = Kit::Panel(root, {860, 880});
    Kit::Title(panel, "Leave level?", {0, 326});
    Kit::Icon("Heart", panel, Art::kHeart, {0, 118}, {230, 230});
    // Created after the heart and centred almost on it (y 112 against 118), so that it draws on
    // top; made earlier, the heart would cover it.
    Kit::Caption("Lost", panel, "-1", 78, Kit::kLight, {0, 112}, {200, 120});
    Kit::Text("Text", panel, "You will lose a life!", 54, Kit::kBodyInk, {0, -70}, {720, 90}, Kit::FontStyle::Normal);
    Kit::Bind(Kit::Button("ExitButton", panel, Kit::Colour::Red, "Exit", {-190, -262}), question,
              &ExitGamePopup::OnExitButtonPressed);
    Kit::Bind(Kit::Button("ResumeButton", panel, Kit::Colour::Green, "Resume", {190, -262}), question,
              &ExitGamePopup::OnResumeButtonPressed);
    Kit::Bind(Kit::CloseButton(panel), question, &ExitGamePopup::OnCloseButtonPressed);
    Kit::AddPopupAnimations(root);
    return root;
}

}  // namespace Game
