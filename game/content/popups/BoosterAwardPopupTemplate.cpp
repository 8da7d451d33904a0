// "Popups/BoosterAwardPopup": a won level's moves left are about to turn into boosters.
#include <string>

#include "game/content/PopupKit.h"
#include "game/content/art/ArtPaths.h"
#include "game/content/popups/PopupTemplates.h"
#include "game/puzzle/BoosterAwardPopup.h"

namespace Game {

// The component serves here just to reach its object: no text, icon or button is handed to it, so
// the wording and the four pictures are fixed at build time.
Engine::Object* BuildBoosterAwardPopup(Engine::Object* parent) {
    auto* notice = Kit::Root(parent, PopupTable::BoosterAwardPopup);
    Engine::Object* root = notice->gameObject();
    Engine::Object* panel = Kit::Panel(root, {880, 560});
    Kit::Title(panel, "Level complete!", {0, 180}, {760, 110}, 74);
    Kit::Text("Text", panel, "Your moves left turn into boosters!", 50, Kit::kBodyInk, {0, 60}, {760, 120},
              Kit::FontStyle::Normal);
    // Centres fall at -255, -85, 85 and 255, symmetric about the panel's middle, with 30 between
    // icons 140 wide.
    for (int i = 0; i < 4; ++i)
        Kit::Icon("Booster" + std::to_string(i + 1), panel, Art::kBoosterIcons[i], {-255.0f + i * 170, -120},
                  {140, 140});
    Kit::AddPopupAnimations(root);
    return root;
}

}  // namespace Game
