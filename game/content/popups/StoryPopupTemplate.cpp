// "Popups/StoryPopup": the world chooser. A list of the ten worlds, each a card with a glimpse of
// its scenery, its star, its name, its levels and a badge that reads "Open" or "Locked"; only open
// worlds can be chosen.
#include <string>

#include "game/content/PopupKit.h"
#include "game/content/art/ArtPaths.h"
#include "game/content/popups/PopupTemplates.h"
#include "game/puzzle/LevelHelper.h"
#include "game/puzzle/StoryPopup.h"
#include "platform/render/Sprites.h"

namespace Game {

using Ostrevan::Game::Popups::StoryPopup;

namespace {

constexpr Kit::Vec2 kPanel{960, 1640};
constexpr float kCardWidth = 820, kCardHeight = 230;
// The badge is drawn at this scale, so that its label's large type (110 for "Play Again") fits.
constexpr float kBadgeScale = 0.34f;

// World k's card; its children in the order the popup reads them: the glimpse, the star, the badge
// (whose children are a shadow, its face and its label), the name and the levels.
Engine::Object* WorldCard(Engine::Object* list, int k, StoryPopup* popup) {
    const bool open = k == 1;
    Kit::AnimatedButton* card = Kit::PictureButton("World" + std::to_string(k), list, Art::kPanelInner, {0, 0},
                                                   {kCardWidth, kCardHeight});
    card->interactable = open;
    Engine::Object* o = card->gameObject();
    Kit::Icon("Glimpse", o, Art::MapTile(k), {-kCardWidth / 2 + 100, 0}, {150, 200}, false);
    Kit::Icon("Star", o, open ? Art::kStarOn : Art::kStarOff, {-kCardWidth / 2 + 170, 70}, {78, 78});
    Engine::Object* badge = Kit::Rect("Badge", o, {kCardWidth / 2 - 145, -10}, {760, 190})->gameObject();
    badge->transform().SetLocalScale({kBadgeScale, kBadgeScale, 1});
    Kit::Icon("Shadow", badge, Art::kButtonGrey, {0, -10}, {760, 170}, false)->SetColor({0, 0, 0, 0.2f});
    Kit::Icon("Face", badge, open ? Art::kButtonGreen : Art::kButtonGrey, {0, 0}, {760, 170}, false);
    Kit::Text("Label", badge, open ? "Open" : "Locked", 110, Kit::kLight, {0, 6}, {720, 150});
    Kit::Line("Name", o, "World " + std::to_string(k), 62, Kit::kInk, {-50, 44}, {320, 90},
              Kit::TextAnchor::MiddleLeft);
    const int first = (k - 1) * Ostrevan::Game::Scenes::kLevelsPerWorld + 1;
    Kit::Line("Levels", o, "Levels " + std::to_string(first) + "\u2013" + std::to_string(first + 99), 40,
              Kit::kSoftInk, {-50, -40}, {320, 70}, Kit::TextAnchor::MiddleLeft, Kit::FontStyle::Normal);
    Engine::Ref<StoryPopup> live = popup;
    card->onClick().Subscribe(popup, [live, k] {
        if (live) live->OpenNewStory(k);
    });
    return badge;
}

}  // namespace

Engine::Object* BuildStoryPopup(Engine::Object* parent) {
    auto* popup = Kit::Root(parent, PopupTable::StoryPopup);
    Engine::Object* root = popup->gameObject();
    Engine::Object* panel = Kit::Panel(root, kPanel);
    Kit::Ribbon(panel, "Worlds");
    Kit::Bind(Kit::CloseButton(panel), popup, &StoryPopup::OnCloseButtonPressed);
    Kit::Text("Hint", panel, "Each world holds 100 levels. Finish one to open the next!", 44, Kit::kBodyInk, {0, 640},
              {820, 120});
    Engine::Object* list = Kit::ScrollList("Worlds", panel, {0, -90}, {kCardWidth + 20, 1330}, 22);
    for (int k = 1; k <= Ostrevan::Game::Scenes::kWorlds; ++k) {
        Engine::Object* badge = WorldCard(list, k, popup);
        if (k >= 2) popup->Levels.push_back(badge);
    }
    popup->Activate = Engine::Sprites::Get(Art::kButtonGreen);
    popup->Deactivate = Engine::Sprites::Get(Art::kButtonGrey);
    popup->StarActivate = Engine::Sprites::Get(Art::kStarOn);
    popup->StarDeactivate = Engine::Sprites::Get(Art::kStarOff);
    Kit::AddPopupAnimations(root);
    return root;
}

}  // namespace Game
