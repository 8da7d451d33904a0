#pragma once
// The popup kit: the pieces every popup template is made of, in the game's look (a cream panel in
// a purple frame, dark ink, big glossy buttons in five colours). A template is a builder that makes
// the popup's object under its parent:
//
//   Engine::Object* BuildExitGamePopup(Engine::Object* parent) {
//       auto* popup = Kit::Root(parent, PopupTable::ExitGamePopup);   // named as the template
//       Engine::Object* panel = Kit::Panel(popup->gameObject(), {860, 880});
//       Kit::Title(panel, "Leave level?", {0, 326});
//       Kit::Bind(Kit::Button("ExitButton", panel, Kit::Colour::Red, "Exit", {-190, -262}),
//                 popup, &ExitGamePopup::OnExitButtonPressed);
//       Kit::Bind(Kit::CloseButton(panel), popup, &ExitGamePopup::OnCloseButtonPressed);
//       Kit::AddPopupAnimations(popup->gameObject());
//       return popup->gameObject();
//   }
//
// Positions are in canvas units from the centre of the parent (the layout is designed on a
// 1080 x 1920 canvas, the same on both profiles); names are the object names the popup's code and
// tests look up. Labels that the code changes are made with Text or Line (no drop shadow, which
// would keep the old text); fixed captions on buttons carry a shadow.
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/content/Widgets.h"
#include "game/core/AnimatedButton.h"
#include "game/core/Popup.h"
#include "game/core/PopupTable.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Engine {
class ParticleSystem;
}

namespace Engine::UI {
class InputField;
class ScrollRect;
class Slider;
class Toggle;
class ToggleGroup;
}  // namespace Engine::UI

namespace Game::Kit {

using Engine::Vec2;
using Engine::UI::FontStyle;
using Engine::UI::TextAnchor;
using Ostrevan::Core::AnimatedButton;

inline constexpr Vec2 kCentre{0.5f, 0.5f};

// Inks: titles, quieter body text, headers on cards, numbers on cards, a gain, coins, gold on dark.
inline constexpr Engine::Color kInk = Widgets::kInk;
inline constexpr Engine::Color kBodyInk{0.33f, 0.25f, 0.5f, 1};
inline constexpr Engine::Color kSoftInk{0.42f, 0.33f, 0.6f, 1};
inline constexpr Engine::Color kDarkInk{0.17f, 0.11f, 0.33f, 1};
inline constexpr Engine::Color kGain{0.16f, 0.6f, 0.2f, 1};
inline constexpr Engine::Color kCoinInk{0.55f, 0.33f, 0.02f, 1};
inline constexpr Engine::Color kGold{1.0f, 0.86f, 0.35f, 1};
inline constexpr Engine::Color kLight = Widgets::kLight;

// The five button colours. By custom: green goes on (play, buy, OK), red leaves or gives up, blue
// and orange are the other choices, purple is a video or a special offer.
enum class Colour { Green, Blue, Orange, Red, Purple };
std::string_view ButtonSprite(Colour colour);

// The popup's object: named as its template, filling the screen (its panel is centred in it), with
// the popup component of the entry's class.
template <class T>
T* Root(Engine::Object* parent, const Ostrevan::Core::PopupName<T>& popup) {
    static_assert(std::is_base_of_v<Ostrevan::Core::Popup, T>, "a popup template carries a Popup");
    Engine::Object* root = Engine::UI::CreateObject(std::string(popup.name), parent);
    Engine::UI::RectTransform::Of(root)->Stretch();
    return root->AddComponent<T>();
}

// The cream panel in its frame ("Panel").
Engine::Object* Panel(Engine::Object* root, Vec2 size, Vec2 position = {0, 0});
// The panel's title ("Title"), in the title ink, on one line (a long title is set smaller).
Engine::UI::Text* Title(Engine::Object* panel, const std::string& text, Vec2 position, Vec2 box = {700, 120},
                        float fontSize = 80);
// A ribbon across the panel's top edge with a title on it ("Ribbon", its label "Title").
Engine::UI::Text* Ribbon(Engine::Object* panel, const std::string& text, float width = 720,
                         Colour colour = Colour::Purple);
// The round close button ("CloseButton"), by default on the top right corner of its parent.
AnimatedButton* CloseButton(Engine::Object* parent, Vec2 anchor = {1, 1}, Vec2 position = {-46, -46});

// A rectangle centred `position` from its parent's centre.
Engine::UI::RectTransform* Rect(const std::string& name, Engine::Object* parent, Vec2 position, Vec2 size);
// A sunken card of the panel, for counters, goals and rows; presses pass through it.
Engine::Object* Card(const std::string& name, Engine::Object* parent, Vec2 position, Vec2 size);
// A picture that lets presses through; a plain picture keeps its proportions unless told not to.
Engine::UI::Image* Icon(const std::string& name, Engine::Object* parent, std::string_view sprite, Vec2 position,
                        Vec2 size, bool keepAspect = true);
// Text that may wrap inside its box.
Engine::UI::Text* Text(const std::string& name, Engine::Object* parent, const std::string& text, float fontSize,
                       Engine::Color color, Vec2 position, Vec2 box, FontStyle style = FontStyle::Bold);
// One line of text that never wraps (counters, headers), aligned in its box.
Engine::UI::Text* Line(const std::string& name, Engine::Object* parent, const std::string& text, float fontSize,
                       Engine::Color color, Vec2 position, Vec2 box, TextAnchor alignment = TextAnchor::MiddleCenter,
                       FontStyle style = FontStyle::Bold);
// Keeps a label on one line: a long text is set smaller, down to 60% of its size.
void FitOneLine(Engine::UI::Text& text);
// A fixed caption with a soft drop shadow (titles on the backdrop, numbers on icons).
Engine::UI::Text* Caption(const std::string& name, Engine::Object* parent, const std::string& text, float fontSize,
                          Engine::Color color, Vec2 position, Vec2 box);

// A button of one of the five colours with a caption; the press squashes it (AnimatedButton).
AnimatedButton* Button(const std::string& name, Engine::Object* parent, Colour colour, const std::string& caption,
                       Vec2 position, Vec2 size = {340, 150}, float fontSize = 72);
// A button of any picture (a panel card, a round face), without a caption.
AnimatedButton* PictureButton(const std::string& name, Engine::Object* parent, std::string_view sprite, Vec2 position,
                              Vec2 size);
// A wide button with an icon at its left ("Icon") and a caption ("Label").
AnimatedButton* IconButton(const std::string& name, Engine::Object* parent, Colour colour, std::string_view icon,
                           const std::string& caption, Vec2 position, Vec2 size);
// A button with a caption and a price: the caption ("Label") on the left, then the price's icon
// ("Coin", a coin by default) and its amount ("Cost"), which the popup's code may change.
struct PriceButtonParts {
    AnimatedButton* button;
    Engine::UI::Text* price;
};
PriceButtonParts PriceButton(const std::string& name, Engine::Object* parent, Colour colour, const std::string& caption,
                             const std::string& price, Vec2 position, Vec2 size, std::string_view icon = {});

// A square button with a caption under it (its first child, "Caption") and an icon (its second,
// "Icon"); given an off icon, the icon carries a SpriteSwapper with both faces (a sound or music
// switch).
AnimatedButton* SwitchButton(const std::string& name, Engine::Object* parent, Colour colour, const std::string& caption,
                             std::string_view onIcon, std::string_view offIcon, Vec2 position, Vec2 size = {210, 210});
// An on/off switch: a slider of the whole numbers 0 and 1 (a track, its green fill and a knob)
// that a tap anywhere on it flips.
Engine::UI::Slider* Switch(const std::string& name, Engine::Object* parent, Vec2 position, Vec2 size = {190, 86});
// A one-line text entry on a sunken card ("Text", and "Placeholder" shown while it is empty).
Engine::UI::InputField* InputBox(const std::string& name, Engine::Object* parent, const std::string& placeholder,
                                 Vec2 position, Vec2 size, float fontSize = 56);

// A small rounded badge on a button's corner with a number or a "+" ("Label").
Engine::UI::Text* Badge(const std::string& name, Engine::Object* parent, std::string_view sprite,
                        const std::string& text, Vec2 position, Vec2 size, float fontSize);
// A counter on a card: an icon at its left ("Icon"), the amount ("Amount") and, when given, a green
// "+" at its right ("Plus"); it is a button (a balance opens the shop).
struct CounterParts {
    AnimatedButton* button;
    Engine::UI::Text* amount;
};
CounterParts Counter(const std::string& name, Engine::Object* parent, std::string_view icon, const std::string& amount,
                     Vec2 position, Vec2 size, Engine::Color ink, bool plus = true);
// A balance shown on a card, not a button: an icon at its left ("Icon") and the amount ("Amount").
Engine::UI::Text* Balance(const std::string& name, Engine::Object* parent, std::string_view icon,
                          const std::string& amount, Vec2 position, Vec2 size, Engine::Color ink);
// A progress bar: the track ("name") and its fill ("Fill", filled from the left; set fillAmount).
Engine::UI::Image* ProgressBar(const std::string& name, Engine::Object* parent, Vec2 position, Vec2 size);
// A bar's fill on a rectangle: flat green (a stretched bar picture would point its cut end),
// filled from the left, empty to start with.
inline constexpr Engine::Color kFillGreen{0.36f, 0.82f, 0.23f, 1};
Engine::UI::Image* BarFill(Engine::UI::RectTransform* rect);

// A row that lines its children up side by side, centred, each keeping its own size.
Engine::UI::HorizontalLayoutGroup* Row(const std::string& name, Engine::Object* parent, Vec2 position, Vec2 size,
                                       float spacing);
// A column that stacks its children from the top down, centred, each keeping its own size; the
// column itself is centred on its place, and children that are hidden leave no gap.
Engine::UI::VerticalLayoutGroup* Column(const std::string& name, Engine::Object* parent, Vec2 position, Vec2 size,
                                        float spacing);
// A scrolling list of cards or rows: a clipped viewport ("name") whose content ("Content") stacks
// its children from the top, each keeping its height and filling the width; the content grows
// with them. Returns the content, where the rows go.
Engine::Object* ScrollList(const std::string& name, Engine::Object* parent, Vec2 position, Vec2 size, float spacing);
// Tabs: a row of buttons ("Tab1".."TabN", captions given) of which one is on at a time; the tab
// that is on shows in `on`, the others in `off`. Returns the tabs' toggles in order.
std::vector<Engine::UI::Toggle*> Tabs(const std::string& name, Engine::Object* parent, Vec2 position, Vec2 tabSize,
                                      const std::vector<std::string>& captions, Colour on = Colour::Orange,
                                      Colour off = Colour::Blue);

// A burst of particles drawn in the canvas's order ("name"), played by the popup's code: `count`
// pictures flying out at `speed` canvas units a second, `size` units wide, falling and fading
// over `lifetime` seconds of real time.
Engine::ParticleSystem* Burst(const std::string& name, Engine::Object* parent, std::string_view sprite, Vec2 position,
                              int count, float speed, float size, float lifetime = 0.8f,
                              Engine::Color color = Engine::Color::White());

// Wires a button's click to a handler of a component (the popup, a scene) or of one of its bases
// (Popup::Close); nothing happens once the component is gone.
template <class T, class Base>
void Bind(AnimatedButton* button, T* target, void (Base::*handler)()) {
    static_assert(std::is_base_of_v<Base, T>, "the handler is the component's");
    Engine::Ref<T> live = target;
    button->onClick().Subscribe(target, [live, handler] {
        if (T* t = live.get()) (t->*handler)();
    });
}

// The opening pop ("Open", the default state) and the "Close" state every popup has, played in
// real time (popups open and close while the game is paused), with the CanvasGroup they fade.
void AddPopupAnimations(Engine::Object* root);

// A stand-in for a popup whose screen is not built yet: a panel titled with the template's name
// and a close button, on an object carrying the entry's class.
void BuildPlaceholderBody(Engine::Object* root, Ostrevan::Core::Popup& popup);
template <class T>
Engine::TemplateBuilder Placeholder(const Ostrevan::Core::PopupName<T>& popup) {
    return [popup](Engine::Object* parent) {
        T* made = Root(parent, popup);
        BuildPlaceholderBody(made->gameObject(), *made);
        return made->gameObject();
    };
}

}  // namespace Game::Kit
