/*
 * Builds the popups shown around a level: alert, start, out of moves or time, regeneration,
 * booster award, settings and exit. A popup builder creates a full-screen root with the popup
 * component, lays out a panel and its contents, stores in the component the parts it has to
 * change, binds buttons to its handlers, then adds the popup animations and returns the root.
 * Alternatives that share a spot are built together and switched by their active state. The small
 * helpers at the top keep anchoring, press handling and click wiring the same across the builders.
 */
#include "game/content/LevelPopupTemplates.h"

#include <array>
#include <string>

#include "game/content/PlaceholderPopup.h"
#include "game/content/Widgets.h"
#include "game/content/art/ArtPaths.h"
#include "game/core/AnimatedButton.h"
#include "game/core/SceneTransition.h"
#include "game/core/SpriteSwapper.h"
#include "game/puzzle/AlertPopup.h"
#include "game/puzzle/BoosterAwardPopup.h"
#include "game/puzzle/BuyBoosterButton.h"
#include "game/puzzle/ExitGamePopup.h"
#include "game/puzzle/GoalUi.h"
#include "game/puzzle/InGameSettingsPopup.h"
#include "game/puzzle/NoMovesOrTimePopup.h"
#include "game/puzzle/RegenLevelPopup.h"
#include "game/puzzle/StartGamePopup.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/render/Sprites.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Game {
namespace {

using Engine::Vec2;
using Engine::UI::FontStyle;
using Ostrevan::Core::AnimatedButton;
using namespace Ostrevan::Game::Popups;

constexpr Vec2 kCentre{0.5f, 0.5f};
// Text colours beyond the kit's ink: quieter body text, the green of a gain, the gold of coins.
constexpr Engine::Color kBodyInk{0.33f, 0.25f, 0.5f, 1};
constexpr Engine::Color kGain{0.16f, 0.6f, 0.2f, 1};
constexpr Engine::Color kCoinInk{0.55f, 0.33f, 0.02f, 1};

// The popup's object, filling the screen (its panel is centred in it), with its popup component.
template <class T>
T* PopupRoot(const std::string& name, Engine::Object* parent) {
    // Callers get the component back rather than the object, and reach the root again through its
    // gameObject().
    Engine::Object* root = Engine::UI::CreateObject(name, parent);
    Engine::UI::RectTransform::Of(root)->Stretch();
    return root->AddComponent<T>();
}

// Returns the panel's object, so that contents placed with kCentre are measured from the panel's
// centre. Unlike Box and Icon, it leaves the picture's raycastTarget as Widgets::Picture set it.
Engine::Object* Panel(Engine::Object* parent, Vec2 size, Vec2 position = {0, 0}) {
    Engine::UI::RectTransform* panel = Widgets::Place("Panel", parent, kCentre, position, size);
    Widgets::Picture(panel, Art::kPanel);
    return panel->gameObject();
}

// A sunken box of the panel, for counters and goals.
Engine::Object* Box(const std::string& name, Engine::Object* parent, Vec2 position, Vec2 size) {
    Engine::UI::RectTransform* box = Widgets::Place(name, parent, kCentre, position, size);
    Widgets::Picture(box, Art::kPanelInner)->raycastTarget = false;
    return box->gameObject();
}

// A picture that keeps its proportions and lets presses through.
Engine::UI::Image* Icon(const std::string& name, Engine::Object* parent, std::string_view sprite, Vec2 position,
                        Vec2 size) {
    Engine::UI::Image* image = Widgets::Picture(Widgets::Place(name, parent, kCentre, position, size), sprite);
    image->SetPreserveAspect(true);
    image->raycastTarget = false;
    return image;
}

// A label whose text the popup changes (no drop shadow, which would keep the old text).
Engine::UI::Text* Text(const std::string& name, Engine::Object* parent, const std::string& text, float size,
                       Engine::Color color, Vec2 position, Vec2 box, FontStyle style = FontStyle::Bold) {
    return Widgets::Label(name, parent, text, size, color, kCentre, position, box, style, false);
}

// Anchored to the panel's top right corner instead of its centre, so the same offset of 46 inwards
// on both axes suits a panel of any size.
AnimatedButton* CloseButton(Engine::Object* panel) {
    return Widgets::Button("CloseButton", panel, Art::kClose, "", {1, 1}, {-46, -46}, {130, 130});
}

// A wide button with an icon at its left and a caption.
AnimatedButton* IconButton(const std::string& name, Engine::Object* parent, std::string_view sprite,
                           std::string_view icon, const std::string& caption, Vec2 position, Vec2 size) {
    // The button gets an empty caption because the label is added separately, moved right to make
    // room for the icon. At a width of 600 the icon lies at x = -300 + 95 = -205, and the label is
    // 600 - 190 = 410 wide around x = 50. A much narrower button would leave the label hardly any
    // room.
    AnimatedButton* button = Widgets::Button(name, parent, sprite, "", kCentre, position, size);
    Engine::Object* o = button->gameObject();
    Icon("Icon", o, icon, {-size.x / 2 + 95, 8}, {112, 112});
    Widgets::Label("Label", o, caption, 66, Widgets::kLight, kCentre, {50, 6}, {size.x - 190, size.y});
    return button;
}

// Wires a button's click to a handler of the popup; nothing happens once the popup is gone.
template <class T>
void Bind(AnimatedButton* button, T* popup, void (T::*handler)()) {
    // The lambda holds a Ref instead of the raw pointer, because the button's click can outlive
    // the popup; get() is tested on each click before the handler is called. Both the popup and
    // the handler take part in deducing T, so they must name the same class.
    Engine::Ref<T> target = popup;
    button->onClick().Subscribe(popup, [target, handler] {
        if (T* t = target.get()) (t->*handler)();
    });
}

}  // namespace

// The title and body texts given here are defaults; both labels are stored in the component so
// that the caller's message can replace them. OK and the close button go to separate handlers.
Engine::Object* BuildAlertPopup(Engine::Object* parent) {
    auto* alert = PopupRoot<AlertPopup>("AlertPopup", parent);
    Engine::Object* root = alert->gameObject();
    Engine::Object* panel = Panel(root, {860, 720});
    alert->titleText = Text("Title", panel, "Notice", 72, Widgets::kInk, {0, 248}, {700, 110});
    Engine::UI::Text* body = Text("Body", panel, "All set!", 52, kBodyInk, {0, 30}, {700, 300}, FontStyle::Normal);
    body->SetLineSpacing(1.1f);
    alert->bodyText = body;
    Bind(Widgets::Button("OkButton", panel, Art::kButtonGreen, "OK", kCentre, {0, -232}, {380, 150}, 76), alert,
         &AlertPopup::OnButtonPressed);
    Bind(CloseButton(panel), alert, &AlertPopup::OnCloseButtonPressed);
    AddPopupAnimations(root);
    return root;
}

// Builds one goal of the start popup's row. It is passed as a function to the popup's
// goalTemplate, so it must keep the signature of taking a parent and returning the new object. The
// size set here matters, since the row does not resize its children.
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
    element->amountText = Text("Amount", o, "", 50, Widgets::kInk, {0, -52}, {150, 70});
    element->tickImage = Icon("Tick", o, Art::kTick, {0, -52}, {70, 70});
    element->crossImage = Icon("Cross", o, Art::kCross, {0, -52}, {70, 70});
    // The amount, the tick and the cross share the position {0, -52}. Both marks start hidden so
    // that the amount is readable, and showing one of them calls for hiding the amount.
    element->tickImage->gameObject()->SetActive(false);
    element->crossImage->gameObject()->SetActive(false);
    return o;
}

// Lays out the screen shown before a level: its name, stars, goals, boosters and the play button.
// The level's own data is not read here; the component receives the texts, images, goal group and
// booster buttons to fill in.
Engine::Object* BuildStartGamePopup(Engine::Object* parent) {
    auto* start = PopupRoot<StartGamePopup>("StartGamePopup", parent);
    Engine::Object* root = start->gameObject();
    // The transition sits on the root beside the popup component, with the target scene already
    // set. The name must match a scene the game can load.
    root->AddComponent<Ostrevan::Core::SceneTransition>()->scene = "GameScene";
    Engine::Object* panel = Panel(root, {940, 1320});
    start->levelText = Text("LevelText", panel, "Level", 88, Widgets::kInk, {0, 548}, {700, 120});

    start->enabledStarSprite = Engine::Sprites::Get(Art::kStarOn);
    // All three stars start with the unlit picture; the component also holds the lit sprite, so
    // earned stars can be swapped in without rebuilding. The middle one is larger and 38 units
    // higher than its neighbours.
    start->star1Image = Icon("Star1", panel, Art::kStarOff, {-200, 372}, {170, 170});
    start->star2Image = Icon("Star2", panel, Art::kStarOff, {0, 410}, {210, 210});
    start->star3Image = Icon("Star3", panel, Art::kStarOff, {200, 372}, {170, 170});

    Engine::Object* goals = Box("GoalsBox", panel, {0, 90}, {780, 360});
    start->goalText = Text("GoalText", goals, "Collect", 52, kBodyInk, {0, 128}, {600, 70});
    // Occupies the same place as GoalText, and the score amount likewise overlaps the goal row.
    // These parts are all left active here, so the popup has to hide the set that does not fit the
    // level's kind of goal.
    start->scoreGoalTitleText = Text("ScoreGoalTitle", goals, "Reach the score", 52, kBodyInk, {0, 128}, {600, 70});
    start->scoreGoalAmountText = Text("ScoreGoalAmount", goals, "", 110, kGain, {0, -20}, {600, 140});
    Engine::UI::RectTransform* group = Widgets::Place("Goals", goals, kCentre, {0, -20}, {740, 200});
    auto* row = group->gameObject()->AddComponent<Engine::UI::HorizontalLayoutGroup>();
    row->SetChildAlignment(Engine::UI::TextAnchor::MiddleCenter);
    row->SetSpacing(36);
    // With size control and forced expansion off, goal elements keep their own 150 by 190 size and
    // are centred as a group. Four of them take 4 * 150 + 3 * 36 = 708 of the 740 available; five
    // would need 894.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    start->goalGroup = group->gameObject();
    start->goalTemplate = Engine::Template{"GoalElement", BuildStartGoalElement};

    Widgets::Label("BoostersTitle", panel, "Boosters", 52, kBodyInk, kCentre, {0, -168}, {600, 70},
                   FontStyle::Bold, false);
    Engine::Object* boosters = Widgets::Place("Boosters", panel, kCentre, {0, -300}, {800, 190})->gameObject();
    // The two arrays run in parallel: index i selects the component's field and the click handler,
    // and in the loop also the object name, the icon and the booster type. Reordering one array
    // alone would make a button show one booster and act for another.
    Engine::Ref<Ostrevan::Game::UI::BuyBoosterButton>* slots[] = {&start->buyBooster1Button, &start->buyBooster2Button,
                                                                  &start->buyBooster3Button, &start->buyBooster4Button};
    void (StartGamePopup::*handlers[])() = {&StartGamePopup::OnBooster1ButtonPressed,
                                            &StartGamePopup::OnBooster2ButtonPressed,
                                            &StartGamePopup::OnBooster3ButtonPressed,
                                            &StartGamePopup::OnBooster4ButtonPressed};
    for (int i = 0; i < 4; ++i) {
        // The names count from 1 while the index counts from 0. The centres fall at x = -300,
        // -100, 100 and 300, which leaves 30 units between buttons 170 wide.
        AnimatedButton* button = Widgets::Button("Booster" + std::to_string(i + 1), boosters, Art::kPanelInner, "",
                                                 kCentre, {-300.0f + i * 200, 0}, {170, 170});
        Engine::Object* o = button->gameObject();
        Icon("Icon", o, Art::kBoosterIcons[i], {0, 4}, {130, 130});
        auto* booster = o->AddComponent<Ostrevan::Game::UI::BuyBoosterButton>();
        // The loop index becomes the enum value directly, so the first four BoosterType values
        // must be 0 to 3 in the same order as kBoosterIcons and the handlers.
        booster->boosterType = static_cast<Ostrevan::Game::Common::BoosterType>(i);
        // The stock in a round badge, or the offer to buy one.
        Engine::Object* amount = Widgets::Place("AmountGroup", o, {1, 0}, {-14, 14}, {76, 76})->gameObject();
        Widgets::Picture(Engine::UI::RectTransform::Of(amount), Art::kLevelButtonPlayed)->raycastTarget = false;
        booster->amountText = Text("Amount", amount, "0", 40, Widgets::kLight, {0, 3}, {76, 60});
        booster->amountGroup = amount;
        // Lies exactly over AmountGroup in the button's lower right corner, so the two are meant
        // to be shown one at a time.
        Engine::Object* more = Widgets::Place("MoreGroup", o, {1, 0}, {-14, 14}, {76, 76})->gameObject();
        Widgets::Picture(Engine::UI::RectTransform::Of(more), Art::kButtonGreen)->raycastTarget = false;
        Text("Plus", more, "+", 56, Widgets::kLight, {0, 4}, {76, 70});
        booster->moreGroup = more;
        // The button starts with the plus badge showing and the stock hidden; the component holds
        // both groups to switch them once the stock is known.
        amount->SetActive(false);
        *slots[i] = booster;
        Bind(button, start, handlers[i]);
    }

    Bind(Widgets::Button("PlayButton", panel, Art::kButtonGreen, "Play", kCentre, {0, -510}, {480, 170}, 92), start,
         &StartGamePopup::OnPlayButtonPressed);
    Bind(CloseButton(panel), start, &StartGamePopup::OnCloseButtonPressed);
    AddPopupAnimations(root);
    return root;
}

// Offers a way to continue after running out of moves or time. One layout serves both cases and
// both ways of paying, so the component is given the groups and texts that differ. The wording set
// here is for moves and a coin payment.
Engine::Object* BuildNoMovesOrTimePopup(Engine::Object* parent) {
    auto* offer = PopupRoot<NoMovesOrTimePopup>("NoMovesOrTimePopup", parent);
    Engine::Object* root = offer->gameObject();
    Engine::Object* panel = Panel(root, {940, 1240});
    offer->title1Text = Text("Title", panel, "Out of moves!", 80, Widgets::kInk, {0, 508}, {820, 120});

    // The balance, which opens the shop's coin tab.
    AnimatedButton* coins = Widgets::Button("CoinsButton", panel, Art::kPanelInner, "", kCentre, {0, 382}, {440, 104});
    Icon("Coin", coins->gameObject(), Art::kCoin, {-164, 2}, {84, 84});
    offer->numCoinsText = Text("NumCoins", coins->gameObject(), "0", 54, kCoinInk, {0, 2}, {240, 80});
    Engine::Object* plus = Widgets::Place("Plus", coins->gameObject(), kCentre, {175, 2}, {76, 76})->gameObject();
    Widgets::Picture(Engine::UI::RectTransform::Of(plus), Art::kButtonGreen)->raycastTarget = false;
    Text("Label", plus, "+", 58, Widgets::kLight, {0, 4}, {76, 70});
    Bind(coins, offer, &NoMovesOrTimePopup::OpenCoinsPopup);

    // What a continue gives: the moves' or the clock's picture and the amount.
    Engine::Object* gift = Box("Offer", panel, {0, 138}, {720, 330});
    // The moves and time groups have the same place and size, and both are left active, so the
    // popup must hide the one that does not apply before it is seen.
    Engine::Object* moves = Widgets::Place("MovesGroup", gift, kCentre, {-150, 0}, {240, 240})->gameObject();
    Icon("Icon", moves, Art::kMoves, {0, 0}, {230, 230});
    offer->movesGroup = moves;
    Engine::Object* time = Widgets::Place("TimeGroup", gift, kCentre, {-150, 0}, {240, 240})->gameObject();
    Icon("Icon", time, Art::kClock, {0, 0}, {230, 230});
    offer->timeGroup = time;
    offer->numExtraMovesText = Text("NumExtra", gift, "+5", 150, kGain, {130, 0}, {340, 200});

    Engine::UI::Text* text = Text("Text", panel, "Add +5 extra moves to continue.", 52, kBodyInk, {0, -92},
                                  {800, 150}, FontStyle::Normal);
    text->SetLineSpacing(1.1f);
    offer->title2Text = text;

    // Paying with coins, and in its place the video offer.
    Engine::Object* coinGroup = Widgets::Place("CoinGroup", panel, kCentre, {0, -282}, {640, 180})->gameObject();
    // The button fills its group completely, so toggling the group shows or hides the whole
    // payment choice. The price is a separate text from the caption, which lets the popup change
    // the cost alone.
    AnimatedButton* pay = Widgets::Button("PlayButton", coinGroup, Art::kButtonGreen, "", kCentre, {0, 0}, {640, 180});
    Widgets::Label("Label", pay->gameObject(), "Continue", 64, Widgets::kLight, kCentre, {-118, 8}, {380, 120});
    Icon("Coin", pay->gameObject(), Art::kCoin, {118, 8}, {78, 78});
    offer->costText = Text("Cost", pay->gameObject(), "300", 60, Widgets::kLight, {212, 8}, {130, 100});
    Bind(pay, offer, &NoMovesOrTimePopup::OnPlayButtonPressed);
    offer->coinGroup = coinGroup;

    // Takes the same place and size as CoinGroup, so swapping the two leaves the rest of the panel
    // unmoved. It is switched off below, which makes paying with coins the initial choice.
    Engine::Object* rvGroup = Widgets::Place("RvGroup", panel, kCentre, {0, -282}, {640, 180})->gameObject();
    AnimatedButton* video = Widgets::Button("RVButton", rvGroup, Art::kButtonPurple, "", kCentre, {0, 0}, {640, 180});
    Icon("Icon", video->gameObject(), Art::kVideo, {-210, 8}, {120, 120});
    offer->rvButtonText = Text("Label", video->gameObject(), "+5 Moves", 70, Widgets::kLight, {60, 8}, {420, 120});
    Bind(video, offer, &NoMovesOrTimePopup::OnRVButtonPressed);
    offer->rvGroup = rvGroup;
    rvGroup->SetActive(false);

    AnimatedButton* giveUp =
        Widgets::Button("NoThanksButton", panel, Art::kButtonRed, "Give up", kCentre, {0, -478}, {420, 136}, 62);
    Bind(giveUp, offer, &NoMovesOrTimePopup::OnExitButtonPressed);
    offer->noThanksButton = giveUp;

    // A burst of coins when a continue is paid.
    Engine::Object* burst = Engine::UI::CreateObject("CoinParticles", panel);
    // The component keeps this particle system so that it can start the burst itself; with
    // playOnAwake off, the coins do not fly merely because the popup appeared.
    auto* particles = burst->AddComponent<Engine::ParticleSystem>();
    particles->sprite = Engine::Sprites::Get(Art::kCoin);
    particles->playOnAwake = false;
    // Unscaled time lets the burst run at its normal pace even if the game's clock is slowed or
    // stopped while the popup is open.
    particles->useUnscaledTime = true;
    particles->burstCount = 24;
    particles->lifetime = 0.8f;
    // Speed, gravity and lifetime belong together: a coin thrown straight up at 6 against a
    // gravity of 12 peaks after 0.5 seconds at a height of 1.5, and is already falling when it
    // ends at 0.8 seconds.
    particles->startSpeed = 6;
    particles->startSize = 0.5f;
    particles->gravity = {0, -12};
    offer->coinParticles = particles;

    AddPopupAnimations(root);
    return root;
}

// A notice without buttons: no handler is bound here, so the player has nothing to press and
// closing it is up to other code.
Engine::Object* BuildRegenLevelPopup(Engine::Object* parent) {
    auto* notice = PopupRoot<RegenLevelPopup>("RegenLevelPopup", parent);
    Engine::Object* root = notice->gameObject();
    Engine::Object* panel = Panel(root, {820, 480});
    Icon("Icon", panel, Art::kRefresh, {0, 80}, {190, 190});
    // Left-aligned from a fixed point, so the line does not shift as the dots come and go.
    Engine::UI::Text* text =
        Text("Text", panel, "Regenerating level.", 60, Widgets::kInk, {20, -110}, {620, 100});
    // The text box is 620 wide around x = 20, so the line begins at x = 20 - 310 = -290 whatever
    // its length.
    text->SetAlignment(Engine::UI::TextAnchor::MiddleLeft);
    notice->text = text;
    AddPopupAnimations(root);
    return root;
}

// Another notice without buttons. Its texts and icons are fixed, and nothing is stored in the
// component, so changes to the wording belong here.
Engine::Object* BuildBoosterAwardPopup(Engine::Object* parent) {
    auto* notice = PopupRoot<BoosterAwardPopup>("BoosterAwardPopup", parent);
    Engine::Object* root = notice->gameObject();
    Engine::Object* panel = Panel(root, {880, 560});
    Text("Title", panel, "Level complete!", 74, Widgets::kInk, {0, 180}, {760, 110});
    Text("Text", panel, "Your moves left turn into boosters!", 50, kBodyInk, {0, 60}, {760, 120}, FontStyle::Normal);
    // The icons are centred at x = -255, -85, 85 and 255, symmetric about the panel's middle. The
    // bound of 4 must not exceed the number of entries in kBoosterIcons.
    for (int i = 0; i < 4; ++i)
        Icon("Booster" + std::to_string(i + 1), panel, Art::kBoosterIcons[i], {-255.0f + i * 170, -120}, {140, 140});
    AddPopupAnimations(root);
    return root;
}

namespace {

// A round button of the settings: its caption (first child) and its icon (second child), which
// for a switch carries the on and off faces.
AnimatedButton* SwitchButton(const std::string& name, Engine::Object* parent, std::string_view sprite,
                             const std::string& caption, std::string_view onIcon, std::string_view offIcon,
                             Vec2 position) {
    AnimatedButton* button = Widgets::Button(name, parent, sprite, "", kCentre, position, {210, 210});
    Engine::Object* o = button->gameObject();
    // The caption has to be created before the icon, since their child positions are part of the
    // button's contract. It hangs at y = -150, below the face, whose half height is 105.
    Text("Caption", o, caption, 44, Widgets::kInk, {0, -150}, {300, 70});
    Engine::UI::Image* icon = Icon("Icon", o, onIcon, {0, 6}, {150, 150});
    // An empty offIcon marks a plain action button, such as ResetPoolButton, which has no state to
    // show and so gets no swapper. A switch starts with its on face, whatever the saved setting
    // is.
    if (!offIcon.empty()) {
        auto* swapper = icon->gameObject()->AddComponent<Ostrevan::Core::SpriteSwapper>();
        swapper->enabledSprite = Engine::Sprites::Get(onIcon);
        swapper->disabledSprite = Engine::Sprites::Get(offIcon);
    }
    return button;
}

}  // namespace

// The buttons are children of the root, not of the panel, although they appear on it. Both are
// centred at the same point, so the offsets read the same, but moving the panel would leave the
// buttons behind.
Engine::Object* BuildInGameSettingsPopup(Engine::Object* parent) {
    auto* settings = PopupRoot<InGameSettingsPopup>("InGameSettingsPopup", parent);
    Engine::Object* root = settings->gameObject();
    // Children in the order the popup relies on (the board reset is the fifth).
    Engine::Object* panel = Panel(root, {860, 980});
    Text("Title", panel, "Settings", 80, Widgets::kInk, {0, 372}, {600, 120});
    AnimatedButton* sound =
        SwitchButton("SoundButton", root, Art::kButtonBlue, "Sound", Art::kSoundOn, Art::kSoundOff, {-250, 170});
    AnimatedButton* music =
        SwitchButton("MusicButton", root, Art::kButtonBlue, "Music", Art::kMusicOn, Art::kMusicOff, {250, 170});
    AnimatedButton* replay =
        IconButton("ReplayButton", root, Art::kButtonOrange, Art::kReplay, "Replay", {0, -118}, {600, 160});
    AnimatedButton* reset =
        SwitchButton("ResetPoolButton", root, Art::kButtonPurple, "New board", Art::kRefresh, "", {0, 170});
    // Hidden by default, yet still created in its turn, so it keeps child index 4 after the panel,
    // sound, music and replay. Its place at x = 0 is free between the two switches at -250 and
    // 250.
    reset->gameObject()->SetActive(false);
    AnimatedButton* exit =
        IconButton("ExitButton", root, Art::kButtonRed, Art::kExit, "Exit level", {0, -312}, {600, 160});
    // CloseButton is not used because it anchors to its parent's corner, and here the parent is
    // the full-screen root. The offset gives the same spot on the panel: 860 / 2 - 46 = 384 and
    // 980 / 2 - 46 = 444.
    AnimatedButton* close = Widgets::Button("CloseButton", root, Art::kClose, "", kCentre, {384, 444}, {130, 130});

    // Only the two switches are stored in fields; the reset button has none, which is why its
    // child position matters.
    settings->soundButton = sound;
    settings->musicButton = music;
    Bind(sound, settings, &InGameSettingsPopup::OnSoundButtonPressed);
    Bind(music, settings, &InGameSettingsPopup::OnMusicButtonPressed);
    Bind(replay, settings, &InGameSettingsPopup::OnReplayButtonPressed);
    Bind(reset, settings, &InGameSettingsPopup::OnResetPool);
    Bind(exit, settings, &InGameSettingsPopup::OnExitButtonPressed);
    // The pointer is converted to the base class first, because Close is taken from Popup. Passing
    // settings itself would make Bind deduce two different types for T and fail to compile.
    Ostrevan::Core::Popup* popup = settings;
    Bind(close, popup, &Ostrevan::Core::Popup::Close);
    AddPopupAnimations(root);
    return root;
}

// Asks for confirmation before leaving a level, with the loss of a life spelled out. Exit, resume
// and the close cross each have their own handler, so what the cross does is decided in the
// component.
Engine::Object* BuildExitGamePopup(Engine::Object* parent) {
    auto* question = PopupRoot<ExitGamePopup>("ExitGamePopup", parent);
    Engine::Object* root = question->gameObject();
    // Leaving leads to this scene, in contrast to the start popup, whose transition names the game
    // scene.
    root->AddComponent<Ostrevan::Core::SceneTransition>()->scene = "LevelScene";
    Engine::Object* panel = Panel(root, {860, 880});
    Text("Title", panel, "Leave level?", 80, Widgets::kInk, {0, 326}, {700, 120});
    Icon("Heart", panel, Art::kHeart, {0, 118}, {230, 230});
    Widgets::Label("Lost", panel, "-1", 78, Widgets::kLight, kCentre, {0, 112}, {200, 120});
    Text("Text", panel, "You will lose a life!", 54, kBodyInk, {0, -70}, {720, 90}, FontStyle::Normal);
    // The two choices sit at x = -190 and 190; at 340 wide they leave a gap of 40 and end 70 units
    // short of the panel's sides.
    Bind(Widgets::Button("ExitButton", panel, Art::kButtonRed, "Exit", kCentre, {-190, -262}, {340, 150}, 72),
         question, &ExitGamePopup::OnExitButtonPressed);
    Bind(Widgets::Button("ResumeButton", panel, Art::kButtonGreen, "Resume", kCentre, {190, -262}, {340, 150}, 72),
         question, &ExitGamePopup::OnResumeButtonPressed);
    Bind(CloseButton(panel), question, &ExitGamePopup::OnCloseButtonPressed);
    AddPopupAnimations(root);
    return root;
}

}  // namespace Game
