// "Popups/LosePopup": a lost level. The level's ribbon, the score and the goals (ticked where
// met); the retry pack offered for 30 seconds (what it holds, its shaking timer, its price); the
// level skip (this level to the next, the level-skip tickets, the skip button); replay and map.
#include "game/content/PopupKit.h"
#include "game/content/art/ArtPaths.h"
#include "game/content/popups/EndGameParts.h"
#include "game/content/popups/PopupTemplates.h"
#include "game/core/SceneTransition.h"
#include "game/puzzle/LosePopup.h"

namespace Game {

using Ostrevan::Game::Popups::LosePopup;

namespace {

constexpr Kit::Vec2 kPanel{960, 1420};

// One thing the retry pack holds: its picture and how many.
struct PackItem {
    std::string_view icon;
    const char* amount;
};
constexpr PackItem kPackItems[] = {
    {Art::kCoin, "200"},         {Art::kHeart, "+1"},           {Art::kBoosterIcons[0], "+1"},
    {Art::kBoosterIcons[1], "+1"}, {Art::kBoosterIcons[2], "+1"}, {Art::kBoosterIcons[3], "+1"},
    {Art::kSkipTicket, "+1"},    {Art::kFreeze, "+1"},          {Art::kHint, "+1"},
};

void BuildRetryPack(LosePopup& popup, Engine::Object* panel) {
    Engine::Object* offer = Kit::Card("RetryBoosterPanel", panel, {0, 78}, {860, 420});
    popup.retryBoosterPanel = offer;
    Kit::Icon("Gift", offer, Art::kGift, {-330, 118}, {140, 140});
    Kit::Line("Title", offer, "Retry pack", 60, Kit::kInk, {-60, 140}, {380, 80}, Kit::TextAnchor::MiddleLeft);
    Kit::Line("Offer", offer, "Play again with all of this!", 38, Kit::kBodyInk, {-40, 86}, {420, 56},
              Kit::TextAnchor::MiddleLeft, Kit::FontStyle::Normal);

    // The timer, which shakes while the offer runs.
    Engine::Object* timer = Kit::Card("Timer", offer, {318, 130}, {170, 84});
    Kit::Icon("Clock", timer, Art::kClock, {-48, 2}, {62, 62});
    popup.timerText = Kit::Line("TimerText", timer, "30s", 46, Kit::kDarkInk, {26, 2}, {100, 64});
    popup.timerTransform = timer;

    // What it holds.
    const float step = 88;
    float x = -step * (std::size(kPackItems) - 1) / 2;
    for (const PackItem& item : kPackItems) {
        Kit::Icon("Item", offer, item.icon, {x, -12}, {70, 70});
        Kit::Line("Amount", offer, item.amount, 30, Kit::kGain, {x, -64}, {86, 40});
        x += step;
    }

    // The pack's price is the store's.
    Kit::AnimatedButton* buy = Kit::Button("RetryButton", offer, Kit::Colour::Green, "", {0, -148}, {520, 130});
    Kit::Caption("Label", buy->gameObject(), "Retry", 60, Kit::kLight, {-90, 6}, {260, 100});
    popup.purchaseRetryBoostersText = Kit::Line("Price", buy->gameObject(), "", 54, Kit::kLight, {130, 6}, {200, 90});
    popup.purchaseRetryBoostersBtn = buy;
}

void BuildLevelSkip(LosePopup& popup, Engine::Object* panel) {
    Engine::Object* skip = Kit::Card("LevelSkip", panel, {0, -272}, {860, 260});
    Kit::Line("Caption", skip, "Skip to the next level", 42, Kit::kInk, {-150, 86}, {520, 60},
              Kit::TextAnchor::MiddleLeft);
    // This level, and the next that a skip opens.
    Kit::Icon("Current", skip, Art::kLevelButtonPlayed, {-352, -20}, {100, 100});
    popup.currentLevelText = Kit::Line("CurrentLevel", skip, "1", 40, Kit::kLight, {-352, -16}, {96, 56});
    Kit::Icon("Arrow", skip, Art::kSkipLevel, {-270, -20}, {60, 60});
    Kit::Icon("Next", skip, Art::kLevelButtonCurrent, {-188, -20}, {100, 100});
    popup.nextLevelText = Kit::Line("NextLevel", skip, "2", 40, Kit::kDarkInk, {-188, -16}, {96, 56});

    // The level-skip tickets held (the "+" opens the shop), and the skip.
    Kit::CounterParts tickets =
        Kit::Counter("LevelSkipTickets", skip, Art::kSkipLevel, "0", {-14, -20}, {216, 84}, Kit::kInk);
    popup.levelSkipItText = tickets.amount;
    Kit::Bind(tickets.button, &popup, &LosePopup::OpenShopScreen);
    Kit::AnimatedButton* button = Kit::Button("SkipLevelButton", skip, Kit::Colour::Blue, "", {262, -20}, {316, 130});
    Kit::Icon("Icon", button->gameObject(), Art::kSkipLevel, {-118, 6}, {58, 58});
    popup.skipLevelBtnText = Kit::Line("Label", button->gameObject(), "Skip Level", 36, Kit::kLight, {30, 6}, {230, 80});
    popup.skipLevelBtn = button;
    popup.buySkipLevelPriceText = Kit::Line("Price", skip, "", 30, Kit::kSoftInk, {262, -104}, {316, 40});
}

}  // namespace

Engine::Object* BuildLosePopup(Engine::Object* parent) {
    auto* popup = Kit::Root(parent, PopupTable::LosePopup);
    Engine::Object* root = popup->gameObject();
    Engine::Object* panel = Kit::Panel(root, kPanel);
    popup->sceneTransition = root->AddComponent<Ostrevan::Core::SceneTransition>();
    popup->sceneTransition->scene = "LevelScene";

    AddEndGameHeader(*popup, panel, Kit::Colour::Red, 440, 340);
    Kit::Title(panel, "Level failed", {0, 552}, {760, 110}, 84);
    BuildRetryPack(*popup, panel);
    BuildLevelSkip(*popup, panel);

    AddReplayButton(*popup, panel, {-210, -552}, {400, 150});
    Kit::AnimatedButton* map = Kit::Button("MapButton", panel, Kit::Colour::Blue, "Map", {210, -552}, {400, 150});
    Kit::Bind(map, popup, &LosePopup::GoToMap);
    popup->NextButton = map->gameObject();

    Kit::AddPopupAnimations(root);
    return root;
}

}  // namespace Game
