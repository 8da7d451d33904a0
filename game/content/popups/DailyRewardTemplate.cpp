// "Popups/DailyReward": the daily reward's calendar. Six day tiles in a grid of three by two (made
// by the popup from "DayTile"), the wide seventh tile with its big gift, the countdown to the next
// reward, the purchase of the whole week, and the two claim panels laid over the calendar: one
// day's rewards (claim, or double for a video) and the bought week's.
#include <string>

#include "game/content/PopupKit.h"
#include "game/content/art/ArtPaths.h"
#include "game/content/popups/PopupTemplates.h"
#include "game/features/DailyRewardItemHandler.h"
#include "game/features/DailyRewardPopUp.h"
#include "game/features/RewardHandler.h"
#include "game/features/RewardPanelHandler.h"
#include "platform/render/Sprites.h"
#include "platform/ui/LayoutGroup.h"

namespace Game {
namespace {

using Engine::Vec2;

// The calendar's panel and the places of its parts, in canvas units from its centre.
constexpr Vec2 kPanel{1000, 1440};
constexpr Vec2 kTile{300, 310};
constexpr float kTileSpacing = 14;
constexpr Vec2 kDay7{3 * kTile.x + 2 * kTileSpacing, 262};
constexpr float kSubtitleY = 614, kDaysY = 248, kDay7Y = -214, kTimerY = -404, kUnlockY = -548;

// A dark veil over a card, letting presses through.
constexpr Engine::Color kVeil{0.18f, 0.1f, 0.34f, 0.5f};

std::vector<Engine::SpritePtr> RewardSprites() {
    std::vector<Engine::SpritePtr> sprites;
    for (std::string_view path : Art::kRewardIcons) sprites.push_back(Engine::Sprites::Get(path));
    return sprites;
}

// A reward icon: the kind's picture and its amount below it.
Engine::Object* RewardIcon(Engine::Object* parent, Vec2 size, float picture, float fontSize, float textHeight) {
    Engine::UI::RectTransform* rect = Engine::UI::CreateRect("RewardIcon", parent);
    rect->SetSizeDelta(size);
    Engine::Object* o = rect->gameObject();
    auto* icon = o->AddComponent<RewardHandler>();
    icon->rewardsSprite = RewardSprites();
    icon->rewardImage = Kit::Icon("Image", o, Art::kCoin, {0, size.y / 2 - picture / 2}, {picture, picture});
    Engine::UI::Text* text =
        Kit::Text("Amount", o, "", fontSize, Kit::kDarkInk, {0, -size.y / 2 + textHeight / 2}, {size.x, textHeight});
    text->SetResizeTextMaxSize(fontSize);
    text->SetResizeTextMinSize(fontSize * 0.6f);
    text->SetResizeTextForBestFit(true);
    icon->reward = text;
    return o;
}

Engine::Object* BuildTileIcon(Engine::Object* parent) { return RewardIcon(parent, {92, 124}, 78, 36, 42); }
Engine::Object* BuildDay7Icon(Engine::Object* parent) { return RewardIcon(parent, {130, 170}, 110, 44, 56); }
Engine::Object* BuildPanelIcon(Engine::Object* parent) { return RewardIcon(parent, {250, 230}, 140, 40, 90); }
Engine::Object* BuildWeekIcon(Engine::Object* parent) { return RewardIcon(parent, {170, 180}, 120, 44, 56); }

// What every tile has: the glow of a day reached, its card, "Day 0N", its rewards, the lock, the
// claim button with the video mark of the missed day, and the veil and tick of a claimed day.
// `claimAt`, `lockAt` place the button and the lock; the card is `size` at the tile's centre.
DailyRewardItemHandler* TileParts(Engine::Object* o, Vec2 size, Vec2 labelAt, Vec2 rewardsAt, Vec2 rewardsSize,
                                  Vec2 claimAt, Vec2 lockAt, Engine::TemplateBuilder icon) {
    auto* tile = o->AddComponent<DailyRewardItemHandler>();
    auto* glow = Kit::Icon("Highlight", o, Art::kDayCardToday, {0, 0}, {size.x + 18, size.y + 18}, false);
    glow->SetColor({1, 1, 1, 0.55f});
    tile->highlight = glow->gameObject();
    tile->notCurrentDate = Engine::Sprites::Get(Art::kDayCard);
    tile->CurrentDate = Engine::Sprites::Get(Art::kDayCardToday);
    tile->BGImage = Kit::Icon("Background", o, Art::kDayCard, {0, 0}, size, false);
    tile->daylabel = Kit::Line("DayLabel", o, "Day", 46, Kit::kInk, labelAt, {240, 64});
    tile->rewardContainer = Kit::Row("Rewards", o, rewardsAt, rewardsSize, 6)->gameObject();
    tile->myRewards = Engine::Template{"RewardIcon", std::move(icon)};
    tile->lockedImage = Kit::Icon("Lock", o, Art::kLock, lockAt, {80, 80})->gameObject();

    Kit::AnimatedButton* claim = Kit::Button("ClaimButton", o, Kit::Colour::Green, "Claim", claimAt, {250, 86}, 46);
    tile->ClaimBtn = claim->gameObject();
    tile->adIcon = Kit::Icon("AdIcon", claim->gameObject(), Art::kVideo, {-100, 5}, {46, 46})->gameObject();
    Kit::Bind(claim, tile, &DailyRewardItemHandler::Claim);

    Engine::Object* collected = Kit::Icon("Collected", o, Art::kDayCard, {0, 0}, size, false)->gameObject();
    collected->GetComponent<Engine::UI::Image>()->SetColor(kVeil);
    Kit::Caption("Label", collected, "Collected", 40, Kit::kLight, {0, -size.y / 2 + 42}, {size.x - 30, 56});
    tile->Collected = collected;
    tile->Claimed = Kit::Icon("Claimed", o, Art::kTick, {0, 14}, {120, 120})->gameObject();
    for (Engine::Object* hidden : {tile->Claimed.get(), collected, claim->gameObject()}) hidden->SetActive(false);
    return tile;
}

// A day's tile of days 1 to 6 (the popup names it "Day1".."Day6").
Engine::Object* BuildDayTile(Engine::Object* parent) {
    Engine::UI::RectTransform* rect = Engine::UI::CreateRect("DayTile", parent);
    rect->SetSizeDelta(kTile);
    TileParts(rect->gameObject(), kTile, {0, 118}, {0, 16}, {kTile.x - 16, 124}, {0, -100}, {0, -100}, BuildTileIcon);
    return rect->gameObject();
}

// The fixed seventh tile: the big gift on the left, the rewards, the claim on the right; while
// the six others are not all claimed a grey button says so.
DailyRewardItemHandler* BuildDay7(Engine::Object* panel) {
    Engine::Object* o = Kit::Rect("Day7", panel, {0, kDay7Y}, kDay7)->gameObject();
    const float left = -kDay7.x / 2, right = kDay7.x / 2;
    DailyRewardItemHandler* tile = TileParts(o, kDay7, {left + 150, 88}, {20, -8}, {430, 180}, {right - 150, -30},
                                             {left + 200, -64}, BuildDay7Icon);
    tile->forDay7 = true;
    tile->BGImage->SetSprite(Engine::Sprites::Get(Art::kDayCardToday));
    // The gift sits under the lock and the claim (drawn before them).
    Engine::Object* gift = Kit::Icon("Gift", o, Art::kGiftBox, {left + 150, -28}, {170, 170})->gameObject();
    gift->SetSiblingIndex(tile->rewardContainer->GetSiblingIndex());
    Kit::Line("Prize", o, "Big prize", 40, Kit::kCoinInk, {right - 150, 70}, {250, 56});
    Kit::AnimatedButton* grey =
        Kit::Button("GreyButton", o, Kit::Colour::Green, "Locked", {right - 150, -30}, {250, 86}, 46);
    grey->interactable = false;
    grey->GetComponent<Engine::UI::Image>()->SetGreyscale(true);
    grey->gameObject()->SetActive(false);
    tile->GreyButton = grey->gameObject();
    return tile;
}

// A panel laid over the calendar: a veil that takes the presses, and a card.
Engine::Object* Overlay(const std::string& name, Engine::Object* root, Vec2 size) {
    Engine::UI::RectTransform* overlay = Widgets::Fill(name, root);
    Widgets::Fill("Veil", overlay->gameObject())
        ->gameObject()
        ->AddComponent<Engine::UI::Image>()
        ->SetColor({0, 0, 0, 0.55f});
    return Kit::Panel(overlay->gameObject(), size);
}

// One day's claim: the gift, the rewards and what they pay, then either the claim and the offer
// to double for a video, or (after the video) the claim of the doubled rewards.
RewardPanelHandler* BuildClaimPanel(Engine::Object* root, DailyRewardPopUp* popup) {
    Engine::Object* card = Overlay("RewardPanel", root, {900, 1080});
    auto* panel = card->parent()->AddComponent<RewardPanelHandler>();
    Kit::Title(card, "Your reward", {0, 436});
    popup->GiftBox = Kit::Icon("GiftBox", card, Art::kGiftBox, {0, 250}, {250, 250})->gameObject();
    popup->normalGift = Kit::Icon("Gift", card, Art::kGift, {0, 250}, {230, 230})->gameObject();
    panel->rewardContainer = Kit::Row("Rewards", card, {0, 16}, {820, 230}, 14)->gameObject();
    panel->myRewards = Engine::Template{"RewardIcon", BuildPanelIcon};
    panel->description =
        Kit::Text("Description", card, "", 38, Kit::kSoftInk, {0, -190}, {760, 150}, Engine::UI::FontStyle::Normal);

    Engine::Object* choice = Kit::Rect("Unclaimed", card, {0, -380}, {820, 160})->gameObject();
    Kit::AnimatedButton* twice = Kit::Button("DoubleButton", choice, Kit::Colour::Purple, "", {-200, 0}, {380, 150});
    popup->buttonIconImage = Kit::Icon("Icon", twice->gameObject(), Art::kVideo, {-96, 8}, {100, 100});
    Kit::Caption("Label", twice->gameObject(), "x2", 76, Kit::kLight, {56, 6}, {200, 130});
    Kit::Bind(twice, popup, &DailyRewardPopUp::Give2xReward);
    Kit::Bind(Kit::Button("ClaimButton", choice, Kit::Colour::Green, "Claim", {200, 0}, {380, 150}), popup,
              &DailyRewardPopUp::GiveReward);
    popup->unClaimed = choice;

    Engine::Object* doubled = Kit::Rect("Claimed", card, {0, -380}, {820, 160})->gameObject();
    Kit::Bind(Kit::Button("CollectButton", doubled, Kit::Colour::Green, "Collect x2", {0, 0}, {520, 150}), popup,
              &DailyRewardPopUp::GiveReward);
    popup->claimed = doubled;
    Kit::Bind(Kit::CloseButton(card), panel, &RewardPanelHandler::ClosePopUp);
    panel->gameObject()->SetActive(false);
    return panel;
}

// The bought week: every reward it pays summed by kind, then (after "Continue") its claim.
RewardPanelHandler* BuildWeekPanel(Engine::Object* root, DailyRewardPopUp* popup) {
    Engine::Object* card = Overlay("WeekPanel", root, {900, 1080});
    auto* panel = card->parent()->AddComponent<RewardPanelHandler>();
    Kit::Title(card, "Week unlocked!", {0, 436});
    Kit::Icon("GiftBox", card, Art::kGiftBox, {0, 262}, {230, 230});
    Kit::Text("Text", card, "Every day left this week is yours:", 40, Kit::kBodyInk, {0, 118}, {800, 70},
              Engine::UI::FontStyle::Normal);
    Engine::Object* grid = Kit::Rect("Rewards", card, {0, -100}, {800, 380})->gameObject();
    auto* layout = grid->AddComponent<Engine::UI::GridLayoutGroup>();
    layout->SetCellSize({170, 180});
    layout->SetSpacing({20, 16});
    layout->SetConstraint(Engine::UI::GridLayoutGroup::Constraint::FixedColumnCount);
    layout->SetConstraintCount(4);
    layout->SetChildAlignment(Engine::UI::TextAnchor::MiddleCenter);
    panel->rewardContainer = grid;
    panel->myRewards = Engine::Template{"RewardIcon", BuildWeekIcon};

    Engine::Object* reveal = Kit::Rect("Unclaimed", card, {0, -400}, {820, 160})->gameObject();
    Kit::Bind(Kit::Button("ContinueButton", reveal, Kit::Colour::Blue, "Continue", {0, 0}, {460, 150}), popup,
              &DailyRewardPopUp::TapToContinue);
    popup->unClaimed_forAll = reveal;
    Engine::Object* collect = Kit::Rect("Claimed", card, {0, -400}, {820, 160})->gameObject();
    Kit::AnimatedButton* all = Kit::Button("CollectButton", collect, Kit::Colour::Green, "Collect", {0, 0}, {460, 150});
    Engine::Ref<DailyRewardPopUp> live = popup;
    all->onClick().Subscribe(popup, [live] {
        if (DailyRewardPopUp* p = live.get()) p->GiveAllDaysReward(false);
    });
    popup->claimed_forAll = collect;
    panel->gameObject()->SetActive(false);
    return panel;
}

}  // namespace

Engine::Object* BuildDailyRewardPopUp(Engine::Object* parent) {
    auto* popup = Kit::Root(parent, PopupTable::DailyReward);
    Engine::Object* root = popup->gameObject();
    Engine::Object* panel = Kit::Panel(root, kPanel);
    Kit::Ribbon(panel, "Daily Reward");
    Kit::Text("Subtitle", panel, "Come back every day for a bigger prize!", 42, Kit::kBodyInk, {0, kSubtitleY},
              {900, 70}, Engine::UI::FontStyle::Normal);

    Engine::Object* days = Kit::Rect("Days", panel, {0, kDaysY}, {kDay7.x, 2 * kTile.y + kTileSpacing})->gameObject();
    auto* grid = days->AddComponent<Engine::UI::GridLayoutGroup>();
    grid->SetCellSize(kTile);
    grid->SetSpacing({kTileSpacing, kTileSpacing});
    grid->SetConstraint(Engine::UI::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    popup->itemContainer = days;
    popup->rewardsItem = Engine::Template{"DayTile", BuildDayTile};
    popup->lastDay = BuildDay7(panel);

    Engine::Object* timer = Kit::Rect("Timer", panel, {0, kTimerY}, {760, 90})->gameObject();
    Kit::Icon("Clock", timer, Art::kClock, {-330, 0}, {80, 80});
    Kit::Line("Label", timer, "Next reward in", 46, Kit::kBodyInk, {-100, 0}, {340, 70},
              Engine::UI::TextAnchor::MiddleRight);
    popup->textTimeDue =
        Kit::Line("Time", timer, "00:00:00", 54, Kit::kInk, {200, 0}, {250, 80}, Engine::UI::TextAnchor::MiddleLeft);
    popup->timerObj = timer;

    Kit::AnimatedButton* unlock =
        Kit::Button("UnlockButton", panel, Kit::Colour::Purple, "", {0, kUnlockY}, {700, 150});
    Kit::Caption("Label", unlock->gameObject(), "Unlock all days", 52, Kit::kLight, {-80, 8}, {480, 120});
    popup->currency = Kit::Line("Price", unlock->gameObject(), "Buy", 56, Kit::kGold, {236, 8}, {190, 110});
    popup->UnlockReward = unlock;
    Kit::Bind(unlock, popup, &DailyRewardPopUp::UnlockAll);

    Kit::AnimatedButton* close = Kit::CloseButton(panel);
    Kit::Bind(close, popup, &Ostrevan::Core::Popup::Close);
    popup->buttonClose = close;

    popup->buttonIconsSprite = {Engine::Sprites::Get(Art::kSkipTicket), Engine::Sprites::Get(Art::kVideo)};

#ifdef BRAMBIX_DEVELOPER
    // Developer builds: move the reward clock or forget every claim.
    Engine::Object* debug = Kit::Row("Debug", root, {0, -kPanel.y / 2 - 74}, {760, 96}, 20)->gameObject();
    Kit::Bind(Kit::Button("DayButton", debug, Kit::Colour::Orange, "+1 day", {0, 0}, {230, 90}, 44), popup,
              &DailyRewardPopUp::Advance_1_Day);
    Kit::Bind(Kit::Button("HourButton", debug, Kit::Colour::Orange, "+1 hour", {0, 0}, {230, 90}, 44), popup,
              &DailyRewardPopUp::Advance_1_Hour);
    Kit::Bind(Kit::Button("ResetButton", debug, Kit::Colour::Red, "Reset", {0, 0}, {230, 90}, 44), popup,
              &DailyRewardPopUp::Reset);
#endif

    popup->rewardPanel = BuildClaimPanel(root, popup);
    popup->AllDayrewardPanel = BuildWeekPanel(root, popup);
    Kit::AddPopupAnimations(root);
    return root;
}

}  // namespace Game
