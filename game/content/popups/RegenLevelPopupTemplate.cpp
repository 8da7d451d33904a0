// "Popups/RegenLevelPopup": the notice shown while the board is rolled again.
#include "game/content/PopupKit.h"
#include "game/content/art/ArtPaths.h"
#include "game/content/popups/PopupTemplates.h"
#include "game/puzzle/RegenLevelPopup.h"

namespace Game {

Engine::Object* BuildRegenLevelPopup(Engine::Object* parent) {
    auto* notice = Kit::Root(parent, PopupTable::RegenLevelPopup);
    Engine::Object* root = notice->gameObject();
    Engine::Object* panel = Kit::Panel(root, {820, 480});
    Kit::Icon("Icon", panel, Art::kRefresh, {0, 80}, {190, 190});
    // Left-aligned from a fixed point, so the line does not shift as the dots come and go.
    Engine::UI::Text* text = Kit::Text("Text", panel, "Regenerating level.", 60, Kit::kInk, {20, -110}, {620, 100});
    text->SetAlignment(Kit::TextAnchor::MiddleLeft);
    notice->text = text;
    Kit::AddPopupAnimations(root);
    return root;
}

}  // namespace Game
