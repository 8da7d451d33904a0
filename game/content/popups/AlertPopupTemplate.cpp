// "Popups/AlertPopup": the common message box, a title and a text over an OK button.
#include "game/content/PopupKit.h"
#include "game/content/popups/PopupTemplates.h"
#include "game/puzzle/AlertPopup.h"

namespace Game {

using Ostrevan::Game::Popups::AlertPopup;

// Builds the tree under the popup component's own object and returns that object. The title and
// body are stored on the component, so their wording can be changed after building.
Engine::Object* BuildAlertPopup(Engine::Object* parent) {
    auto* alert = Kit::Root(parent, PopupTable::AlertPopup);
    Engine::Object* root = alert->gameObject();
    Engine::Object* panel = Kit::Panel(root, {860, 720});
    alert->titleText = Kit::Title(panel, "Notice", {0, 248}, {700, 110}, 72);
    Engine::UI::Text* body =
        Kit::Text("Body", panel, "All set!", 52, Kit::kBodyInk, {0, 30}, {700, 300}, Kit::FontStyle::Normal);
    body->SetLineSpacing(1.1f);
    alert->bodyText = body;
    // The button spans y -307 to -157 and the body ends at -120, so a taller body box would soon
    // run into it.
    Kit::Bind(Kit::Button("OkButton", panel, Kit::Colour::Green, "OK", {0, -232}, {380, 150}, 76), alert,
              &AlertPopup::OnButtonPressed);
    Kit::Bind(Kit::CloseButton(panel), alert, &AlertPopup::OnCloseButtonPressed);
    Kit::AddPopupAnimations(root);
    return root;
}

}  // namespace Game
