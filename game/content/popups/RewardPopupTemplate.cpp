// "Popups/RewardPopup_MREC" and "Popups/RewardPopup": the offer of a won level's reward. At the
// top the player's coins and Skip'It tickets, the message and the way to level 10 (where Skip'It
// tickets start). The ad variant keeps the middle of the screen for the medium-rectangle ad (the
// ad service draws it centred on the screen; until it is there the slot says it is loading), and
// sells the removal of ads. Below, the two button layouts the owner chooses from: accept (a video
// mark when a video follows) or double it for a video, with "No thanks"; or, in the special
// layout, the double for a video or the single prize. The close button (top right) is the owner's
// to show and wire.
#include "game/content/PopupKit.h"
#include "game/content/art/ArtPaths.h"
#include "game/content/popups/PopupTemplates.h"
#include "game/features/RewardPopup.h"
#include "platform/ui/Slider.h"

namespace Game {

namespace {

// The medium rectangle's slot: the ad service's MREC (300 x 250 at 3x), centred on the screen.
constexpr Kit::Vec2 kMrecSlot{900, 750};

struct Layout {
    Kit::Vec2 panel;
    float balancesY, textY, progressY, noteY, buttonsY, declineY;
};
// The ad variant around the slot in the middle; the other one compact, a coin pile in its middle.
constexpr Layout kWithMrec{{1000, 1600}, 668, 548, 426, -408, -508, -668};
constexpr Layout kWithoutMrec{{940, 1160}, 412, 282, 160, -236, -336, -480};

// The progress towards level 10 as a slider the player only looks at: "Level" and "{0}/10".
void BuildSkipItProgress(RewardPopup& popup, Engine::Object* panel, float y) {
    Engine::Object* group = Kit::Rect("ShowSkipIt", panel, {0, y}, {860, 70})->gameObject();
    popup.showSkipItGO = group;
    Kit::Icon("Ticket", group, Art::kSkipTicket, {-370, 0}, {90, 64});
    Engine::UI::RectTransform* bar = Kit::Rect("SkipItSlider", group, {-20, 0}, {520, 44});
    Widgets::Picture(bar, Art::kProgressBar)->raycastTarget = false;
    Engine::UI::RectTransform* area = Kit::Rect("FillArea", bar->gameObject(), {0, 0}, {500, 26});
    Engine::UI::RectTransform* fill = Widgets::Fill("Fill", area->gameObject());
    Kit::BarFill(fill)->SetFillAmount(1);
    auto* slider = bar->gameObject()->AddComponent<Engine::UI::Slider>();
    slider->SetInteractable(false);
    slider->SetWholeNumbers(true);
    slider->SetMinValue(0);
    slider->SetMaxValue(10);
    slider->SetFillRect(fill);
    popup.skipItSlider = slider;
    popup.levelText = Kit::Line("LevelText", group, "0/10", 44, Kit::kInk, {340, 0}, {160, 64});
}

void BuildMrecSlot(RewardPopup& popup, Engine::Object* panel) {
    Engine::Object* slot = Kit::Card("MrecSlot", panel, {0, 0}, kMrecSlot);
    Kit::Line("Advertisement", slot, "Advertisement", 34, Kit::kSoftInk, {0, 330}, {600, 50});
    popup.mrecLoadingTextGO =
        Kit::Text("LoadingText", slot, "The ad is loading...", 48, Kit::kSoftInk, {0, 0}, {700, 120})->gameObject();
}

void BuildSimpleButtons(RewardPopup& popup, Engine::Object* panel, const Layout& at, bool withMrec) {
    Engine::Object* simple = Kit::Rect("SimpleButtons", panel, {0, 0}, {0, 0})->gameObject();
    popup.SimpleButtons = simple;
    popup.longAdText = Kit::Line("LongAdText", simple, "A short video plays before your coins", 34, Kit::kSoftInk,
                                 {0, at.noteY}, {840, 50}, Kit::TextAnchor::MiddleCenter, Kit::FontStyle::Normal)
                           ->gameObject();

    Kit::AnimatedButton* accept = Kit::Button("AcceptButton", simple, Kit::Colour::Green, "", {-215, at.buttonsY}, {410, 150});
    popup.OkButton = Kit::Line("Label", accept->gameObject(), "Accept", 64, Kit::kLight, {28, 6}, {260, 110});
    popup.acceptRvIcon = Kit::Icon("RvIcon", accept->gameObject(), Art::kVideo, {-140, 6}, {86, 86})->gameObject();
    Kit::Bind(accept, &popup, &RewardPopup::AcceptPopUp);

    Kit::AnimatedButton* twice = Kit::Button("DoubleButton", simple, Kit::Colour::Purple, "", {215, at.buttonsY}, {410, 150});
    popup.RvIcon = Kit::Icon("RvIcon", twice->gameObject(), Art::kVideo, {-130, 6}, {96, 96});
    Kit::Caption("Label", twice->gameObject(), "x2", 78, Kit::kLight, {40, 6}, {220, 110});
    Kit::Bind(twice, &popup, &RewardPopup::ShowRV);

    const float declineX = withMrec ? -215 : 0;
    Kit::AnimatedButton* decline =
        Kit::Button("NoThanksButton", simple, Kit::Colour::Red, "No thanks", {declineX, at.declineY}, {410, 120}, 56);
    Kit::Bind(decline, &popup, &RewardPopup::DeclinePopUp);
    popup.NoThanksBtn = decline->gameObject();
}

void BuildSpecialButtons(RewardPopup& popup, Engine::Object* panel, const Layout& at) {
    Engine::Object* special = Kit::Rect("SpecialButtons", panel, {0, 0}, {0, 0})->gameObject();
    popup.SpecialButtons = special;
    Kit::AnimatedButton* accept =
        Kit::Button("AcceptButtonSpecial", special, Kit::Colour::Purple, "", {0, at.buttonsY}, {640, 150});
    Kit::Icon("RvIcon", accept->gameObject(), Art::kVideo, {-240, 6}, {96, 96});
    popup.doubleCoins = Kit::Line("Label", accept->gameObject(), "Get 100 Coins", 54, Kit::kLight, {50, 6}, {480, 110});
    Kit::Bind(accept, &popup, &RewardPopup::AcceptPopUp);

    Kit::AnimatedButton* single =
        Kit::Button("NoThanksButtonSpecial", special, Kit::Colour::Blue, "", {-215, at.declineY}, {410, 120});
    popup.singleCoins = Kit::Line("Label", single->gameObject(), "Get 50 Coins", 50, Kit::kLight, {0, 6}, {360, 90});
    Kit::Bind(single, &popup, &RewardPopup::DeclinePopUp);
    popup.NoThanksBtnSpecial = single->gameObject();
    // An interstitial may come with the single prize.
    popup.shortAdText = Kit::Badge("ShortAdText", single->gameObject(), Art::kButtonOrange, "AD", {180, 50}, {84, 52}, 32)
                            ->gameObject()
                            ->parent();
    special->SetActive(false);
}

Engine::Object* BuildReward(Engine::Object* parent, const Ostrevan::Core::PopupName<RewardPopup>& entry,
                            const Layout& at, bool withMrec) {
    RewardPopup* popup = Kit::Root(parent, entry);
    Engine::Object* root = popup->gameObject();
    Engine::Object* panel = Kit::Panel(root, at.panel);
    Kit::Ribbon(panel, "Reward", 560, Kit::Colour::Green);
    Kit::AnimatedButton* close = Kit::CloseButton(panel);
    close->gameObject()->SetActive(false);
    popup->closeBtn = close;

    popup->coinsText = Kit::Balance("Coins", panel, Art::kCoin, "0", {-190, at.balancesY}, {330, 90}, Kit::kCoinInk);
    popup->skipItText = Kit::Balance("SkipIts", panel, Art::kSkipTicket, "0", {190, at.balancesY}, {330, 90}, Kit::kInk);
    Engine::UI::Text* body = Kit::Text("BodyText", panel, "Congratulations, your reward for completing a level is 50 Coins",
                                       46, Kit::kBodyInk, {0, at.textY}, {860, 130}, Kit::FontStyle::Normal);
    body->SetLineSpacing(1.05f);
    popup->bodyText = body;
    BuildSkipItProgress(*popup, panel, at.progressY);
    popup->rvGroup = Kit::Rect("RvGroup", panel, {0, 0}, {0, 0})->gameObject();

    if (withMrec) {
        BuildMrecSlot(*popup, panel);
    } else {
        Kit::Icon("CoinPile", panel, Art::kCoinPile, {0, -40}, {330, 264});
    }
    BuildSimpleButtons(*popup, panel, at, withMrec);
    if (withMrec) {
        BuildSpecialButtons(*popup, panel, at);
        Kit::AnimatedButton* noAds = Kit::Button("RemoveAdsButton", panel, Kit::Colour::Orange, "", {215, at.declineY},
                                                 {410, 120});
        Kit::Icon("Icon", noAds->gameObject(), Art::kNoAds, {-140, 4}, {92, 92});
        Kit::Caption("Label", noAds->gameObject(), "No Ads", 56, Kit::kLight, {40, 6}, {260, 100});
        Kit::Bind(noAds, popup, &RewardPopup::GUI_RemoveAds);
    }
    Kit::AddPopupAnimations(root);
    return root;
}

}  // namespace

Engine::Object* BuildRewardPopupMrec(Engine::Object* parent) {
    return BuildReward(parent, PopupTable::RewardPopup_MREC, kWithMrec, true);
}

Engine::Object* BuildRewardPopup(Engine::Object* parent) {
    return BuildReward(parent, PopupTable::RewardPopup, kWithoutMrec, false);
}

}  // namespace Game
