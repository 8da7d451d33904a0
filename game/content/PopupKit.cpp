/*
 * Supplies the building blocks of the popups: panels, texts, buttons, switches, lists, tabs, bars
 * and the opening and closing animations. The larger pieces are made from the small ones: Rect
 * places a rectangle by its middle, Icon and Text put content in it, and Button adds a press.
 * Helpers return the part a caller goes on to change or fill, which is not always the outermost
 * object. Children are made from back to front, and decoration is taken out of raycasts so that
 * presses reach the control beneath it.
 */
#include "game/content/PopupKit.h"

#include "game/content/art/ArtPaths.h"
#include "game/core/SpriteSwapper.h"
#include "platform/engine/Animator.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Tween.h"
#include "platform/render/Sprites.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIParticles.h"
#include "platform/ui/UITweens.h"

namespace Game::Kit {

using Engine::Vec3;
using Engine::UI::Image;
using Engine::UI::RectTransform;

namespace {
// The stand-in's panel.
constexpr Vec2 kPlaceholderPanel{900, 820};

// A button's caption ("Label", and its shadow) on one line.
void FitCaption(Engine::Object* button) {
    // The caption and its shadow are separate texts and must be given the same limits, or they
    // would shrink differently. Either may be absent, so each is looked up and tested.
    for (const char* name : {"Label", "LabelShadow"})
        if (Engine::Object* label = button->Find(name))
            if (auto* text = label->GetComponent<Engine::UI::Text>()) FitOneLine(*text);
}
// The tap layer over a switch: a tap flips its slider between 0 and 1, so the knob answers a tap
// wherever it lands (a slider alone would only move to the side tapped).
class SwitchFlip : public Engine::Component, public Engine::UI::IPointerClickHandler {
public:
    // Set by Switch right after this component is added; while it is empty a tap does nothing.
    Engine::Ref<Engine::UI::Slider> slider;

    void OnPointerClick(Engine::UI::PointerEventData& data) override {
        Engine::UI::Slider* s = slider.get();
        // Only button 0 flips the switch, and a slider that is not interactable stays as it is
        // although this layer still receives the tap.
        if (data.button != 0 || !s || !s->IsInteractable()) return;
        // Writes the value through the slider itself, so the fill and the knob follow it. A value
        // of 1 becomes 0, and anything below 1 becomes 1.
        s->SetValue(s->value() >= 1 ? 0.0f : 1.0f);
    }
};
}  // namespace

// Takes the text's present font size as the largest allowed and 60 percent of it as the smallest:
// a size of 60 may shrink to 36. Set the font size before calling, since a later change does not
// move these limits.
void FitOneLine(Engine::UI::Text& text) {
    text.SetHorizontalOverflow(Engine::UI::HorizontalWrapMode::Overflow);
    text.SetResizeTextMaxSize(text.fontSize());
    text.SetResizeTextMinSize(text.fontSize() * 0.6f);
    text.SetResizeTextForBestFit(true);
}

// There is no default case, so a compiler can point out a colour that was added but not handled.
// Purple leaves the switch and shares the final return.
std::string_view ButtonSprite(Colour colour) {
    switch (colour) {
        case Colour::Green:
            return Art::kButtonGreen;
        case Colour::Blue:
            return Art::kButtonBlue;
        case Colour::Orange:
            return Art::kButtonOrange;
        case Colour::Red:
            return Art::kButtonRed;
        case Colour::Purple:
            break;
    }
    return Art::kButtonPurple;
}

// The object is always named "Panel", which code that looks the panel up by name relies on.
Engine::Object* Panel(Engine::Object* root, Vec2 size, Vec2 position) {
    RectTransform* panel = Rect("Panel", root, position, size);
    Widgets::Picture(panel, Art::kPanel);
    return panel->gameObject();
}

// For titles whose text may be long: the box stays as given and the letters shrink to fit it.
Engine::UI::Text* Title(Engine::Object* panel, const std::string& text, Vec2 position, Vec2 box, float fontSize) {
    Engine::UI::Text* title = Text("Title", panel, text, fontSize, kInk, position, box);
    FitOneLine(*title);
    return title;
}

// Centred on the panel's top edge, so half of its 150 height stands above the panel. The label is
// a child of the ribbon, so its path is Ribbon/Title, and it keeps 40 free at each end.
Engine::UI::Text* Ribbon(Engine::Object* panel, const std::string& text, float width, Colour colour) {
    RectTransform* ribbon = Widgets::Place("Ribbon", panel, {0.5f, 1}, {0, 0}, {width, 150});
    Widgets::Picture(ribbon, ButtonSprite(colour))->raycastTarget = false;
    return Widgets::Label("Title", ribbon->gameObject(), text, 76, kLight, kCentre, {0, 6}, {width - 80, 130});
}

// The name and the size of 130 are fixed; only the corner and the offset from it vary.
AnimatedButton* CloseButton(Engine::Object* parent, Vec2 anchor, Vec2 position) {
    return Widgets::Button("CloseButton", parent, Art::kClose, "", anchor, position, {130, 130});
}

// The base of most helpers here: the position is the offset of the rectangle's middle from the
// middle of its parent, with y upwards.
RectTransform* Rect(const std::string& name, Engine::Object* parent, Vec2 position, Vec2 size) {
    return Widgets::Place(name, parent, kCentre, position, size);
}

// Unlike Panel, a card is no raycast target, so a press on it goes to whatever lies behind.
Engine::Object* Card(const std::string& name, Engine::Object* parent, Vec2 position, Vec2 size) {
    RectTransform* card = Rect(name, parent, position, size);
    Widgets::Picture(card, Art::kPanelInner)->raycastTarget = false;
    return card->gameObject();
}

// Places a picture that takes no presses, so it can lie on a button without blocking it.
Image* Icon(const std::string& name, Engine::Object* parent, std::string_view sprite, Vec2 position, Vec2 size,
            bool keepAspect) {
    Image* image = Widgets::Picture(Rect(name, parent, position, size), sprite);
    image->raycastTarget = false;
    // Only a simple image can keep its proportions; the other types are drawn to fill their
    // rectangle, so `keepAspect` has no effect on them.
    if (image->type() == Image::Type::Simple) image->SetPreserveAspect(keepAspect);
    return image;
}

// The plain label at the parent's middle. Line and Title build on it, while Caption goes to
// Widgets::Label directly and takes that function's defaults for the style and the last flag.
Engine::UI::Text* Text(const std::string& name, Engine::Object* parent, const std::string& text, float fontSize,
                       Engine::Color color, Vec2 position, Vec2 box, FontStyle style) {
    return Widgets::Label(name, parent, text, fontSize, color, kCentre, position, box, style, false);
}

// Text that is too long runs past its box instead of wrapping, and it keeps its size; call
// FitOneLine afterwards where it must shrink.
Engine::UI::Text* Line(const std::string& name, Engine::Object* parent, const std::string& text, float fontSize,
                       Engine::Color color, Vec2 position, Vec2 box, TextAnchor alignment, FontStyle style) {
    Engine::UI::Text* label = Text(name, parent, text, fontSize, color, position, box, style);
    label->SetAlignment(alignment);
    label->SetHorizontalOverflow(Engine::UI::HorizontalWrapMode::Overflow);
    return label;
}

Engine::UI::Text* Caption(const std::string& name, Engine::Object* parent, const std::string& text, float fontSize,
                          Engine::Color color, Vec2 position, Vec2 box) {
    return Widgets::Label(name, parent, text, fontSize, color, kCentre, position, box);
}

// Fits the caption after the button is made, so a longer text shrinks instead of breaking into two
// lines.
AnimatedButton* Button(const std::string& name, Engine::Object* parent, Colour colour, const std::string& caption,
                       Vec2 position, Vec2 size, float fontSize) {
    AnimatedButton* button =
        Widgets::Button(name, parent, ButtonSprite(colour), caption, kCentre, position, size, fontSize);
    FitCaption(button->gameObject());
    return button;
}

// For buttons whose picture says everything: there is no caption to fit.
AnimatedButton* PictureButton(const std::string& name, Engine::Object* parent, std::string_view sprite, Vec2 position,
                              Vec2 size) {
    return Widgets::Button(name, parent, sprite, "", kCentre, position, size);
}

// Starts from a button without a caption, because its own caption has to leave room for the icon
// on the left.
AnimatedButton* IconButton(const std::string& name, Engine::Object* parent, Colour colour, std::string_view icon,
                           const std::string& caption, Vec2 position, Vec2 size) {
    AnimatedButton* button = Button(name, parent, colour, "", position, size);
    Engine::Object* o = button->gameObject();
    // On a button 600 wide the icon's middle is at -205, and the caption's box is 410 wide around
    // 50, from -155 to 255.
    Icon("Icon", o, icon, {-size.x / 2 + 95, 8}, {112, 112});
    Caption("Label", o, caption, 66, kLight, {50, 6}, {size.x - 190, size.y});
    // Needed again here: the fitting inside Button ran before this label existed.
    FitCaption(o);
    return button;
}

// Shows a caption, an icon and a price on one button. Both the button and the price text are
// returned, so the price can be changed later.
PriceButtonParts PriceButton(const std::string& name, Engine::Object* parent, Colour colour, const std::string& caption,
                             const std::string& price, Vec2 position, Vec2 size, std::string_view icon) {
    AnimatedButton* button = Button(name, parent, colour, "", position, size);
    Engine::Object* o = button->gameObject();
    // Laid out from the right edge, in proportion to the button's height (180 the reference): the
    // amount, its icon before it, and the caption in the room left of them.
    const float k = size.y / 180, right = size.x / 2;
    // On a button of 540 by 180, k is 1 and right is 270: the icon's middle falls at 68 and the
    // caption runs from -258 to 22, which is 280 wide. The caption gets the width less 260 k, so a
    // button must be wider than that to leave it any room.
    const float coinX = right - 202 * k, left = -right + 12 * k, captionEnd = coinX - 46 * k;
    Caption("Label", o, caption, 64 * k, kLight, {(left + captionEnd) / 2, 8 * k}, {captionEnd - left, 120 * k});
    FitCaption(o);
    // An empty icon name stands for the coin.
    Icon("Coin", o, icon.empty() ? Art::kCoin : icon, {coinX, 8 * k}, {78 * k, 78 * k});
    // The price has its own box at the right and is fitted separately, so a long price shrinks
    // without moving the icon.
    Engine::UI::Text* cost = Text("Cost", o, price, 60 * k, kLight, {right - 108 * k, 8 * k}, {130 * k, 100 * k});
    FitOneLine(*cost);
    return {button, cost};
}

// Builds a square button with its caption underneath. It keeps no on or off state of its own; with
// two icons it adds the swapper that holds both sprites.
AnimatedButton* SwitchButton(const std::string& name, Engine::Object* parent, Colour colour, const std::string& caption,
                             std::string_view onIcon, std::string_view offIcon, Vec2 position, Vec2 size) {
    AnimatedButton* button = Button(name, parent, colour, "", position, size);
    Engine::Object* o = button->gameObject();
    // The measures below are for a height of 210 and scale with it. At 170, k is about 0.81 and
    // the caption's size drops from 44 to about 36.
    const float k = size.y / 210;
    // Made before the icon on purpose: the scenes find the icon as the switch's second child. Its
    // box hangs below the button's lower edge, so leave space under the button.
    Text("Caption", o, caption, 44 * k, kInk, {0, -size.y / 2 - 45 * k}, {size.x + 90 * k, 70 * k});
    Image* icon = Icon("Icon", o, onIcon, {0, 6 * k}, size * (150.0f / 210));
    // Without an off icon there is nothing to swap, and the picture stays as it is.
    if (!offIcon.empty()) {
        auto* swapper = icon->gameObject()->AddComponent<Ostrevan::Core::SpriteSwapper>();
        swapper->enabledSprite = Engine::Sprites::Get(onIcon);
        swapper->disabledSprite = Engine::Sprites::Get(offIcon);
    }
    return button;
}

// Builds a slider that acts as an on and off switch. The returned slider holds the state: 0 is off
// and 1 is on.
Engine::UI::Slider* Switch(const std::string& name, Engine::Object* parent, Vec2 position, Vec2 size) {
    RectTransform* rect = Rect(name, parent, position, size);
    Engine::Object* o = rect->gameObject();
    Widgets::Picture(Widgets::Fill("Track", o), Art::kProgressBar)->raycastTarget = false;
    // The fill grows from the left edge to the value; the knob moves inside the track's ends.
    const float knob = size.y;
    RectTransform* fillArea = Rect("FillArea", o, {0, 0}, {size.x - 12, size.y - 16});
    RectTransform* fill = Engine::UI::CreateRect("Fill", fillArea->gameObject());
    // The fill starts with no width at the area's left edge, and the slider stretches it by moving
    // its anchors.
    fill->SetAnchors({0, 0}, {0, 1});
    fill->SetSizeDelta({0, 0});
    Widgets::Picture(fill, Art::kProgressFill)->raycastTarget = false;
    // The area is narrower than the track by one knob, so the knob's middle stops half a knob from
    // each end. For 200 by 80 it travels from -60 to 60, and the knob's edge just reaches 100.
    RectTransform* handleArea = Rect("HandleArea", o, {0, 0}, {size.x - knob, size.y});
    RectTransform* handle = Engine::UI::CreateRect("Handle", handleArea->gameObject());
    handle->SetAnchors({0, 0.5f}, {0, 0.5f});
    handle->SetSizeDelta({0, 0});
    // The handle has no size of its own; the visible knob is its child and moves with it.
    Icon("Knob", handle->gameObject(), Art::kKnob, {0, 0}, {knob, knob});
    auto* slider = o->AddComponent<Engine::UI::Slider>();
    // Keeps the switch from resting halfway between off and on.
    slider->SetWholeNumbers(true);
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    // The layer that takes the taps, over everything else.
    Engine::UI::RectTransform* tap = Widgets::Fill("Tap", o);
    // The clear image shows nothing but gives the layer something for a press to hit.
    tap->gameObject()->AddComponent<Image>()->SetColor(Engine::Color::Clear());
    tap->gameObject()->AddComponent<SwitchFlip>()->slider = slider;
    return slider;
}

// The field sits on the box itself, so the whole box and not just the letters belongs to it.
Engine::UI::InputField* InputBox(const std::string& name, Engine::Object* parent, const std::string& placeholder,
                                 Vec2 position, Vec2 size, float fontSize) {
    RectTransform* rect = Rect(name, parent, position, size);
    Engine::Object* o = rect->gameObject();
    Widgets::Picture(rect, Art::kPanelInner);
    // Leaves 30 free at each side and 10 above and below. The hint and the typed text share this
    // box, so the text appears exactly where the hint stood.
    const Vec2 box{size.x - 60, size.y - 20};
    Engine::UI::Text* hint = Line("Placeholder", o, placeholder, fontSize, kSoftInk, {0, 0}, box,
                                  TextAnchor::MiddleLeft, FontStyle::Normal);
    Engine::UI::Text* text = Line("Text", o, "", fontSize, kDarkInk, {0, 0}, box, TextAnchor::MiddleLeft);
    auto* field = o->AddComponent<Engine::UI::InputField>();
    field->SetTextComponent(text);
    field->SetPlaceholder(hint);
    return field;
}

// Returns the label, so the number can be changed; the badge's picture is the label's parent.
// Neither the picture nor its name depends on the text.
Engine::UI::Text* Badge(const std::string& name, Engine::Object* parent, std::string_view sprite,
                        const std::string& text, Vec2 position, Vec2 size, float fontSize) {
    Image* back = Icon(name, parent, sprite, position, size);
    return Line("Label", back->gameObject(), text, fontSize, kLight, {0, 3}, size);
}

// The whole counter is one button, with the plus sign only as a sign on it. The amount is returned
// beside the button, to be updated when the balance changes.
CounterParts Counter(const std::string& name, Engine::Object* parent, std::string_view icon, const std::string& amount,
                     Vec2 position, Vec2 size, Engine::Color ink, bool plus) {
    AnimatedButton* button = PictureButton(name, parent, Art::kPanelInner, position, size);
    Engine::Object* o = button->gameObject();
    const float edge = size.x / 2, iconSize = size.y - 20;
    Icon("Icon", o, icon, {-edge + 56, 2}, {iconSize, iconSize});
    // The box leaves 100 free at each side for the icon and the plus. On a counter 360 wide it
    // runs from -80 to 80, and the plus from 97 to 173.
    Engine::UI::Text* text = Text("Amount", o, amount, 54, ink, {0, 2}, {size.x - 200, size.y - 24});
    FitOneLine(*text);
    if (plus) {
        Engine::Object* badge = Rect("Plus", o, {edge - 45, 2}, {76, 76})->gameObject();
        Widgets::Picture(RectTransform::Of(badge), Art::kButtonGreen)->raycastTarget = false;
        Text("Label", badge, "+", 58, kLight, {0, 4}, {76, 70});
    }
    return {button, text};
}

// The counter's look without the press: a card in place of the button. With no plus to make room
// for, the amount is wider and moved 30 to the right; on a card 360 wide it runs from -80 to 140.
Engine::UI::Text* Balance(const std::string& name, Engine::Object* parent, std::string_view icon,
                          const std::string& amount, Vec2 position, Vec2 size, Engine::Color ink) {
    Engine::Object* card = Card(name, parent, position, size);
    const float iconSize = size.y - 20;
    Icon("Icon", card, icon, {-size.x / 2 + 56, 2}, {iconSize, iconSize});
    Engine::UI::Text* text = Text("Amount", card, amount, 54, ink, {30, 2}, {size.x - 140, size.y - 24});
    FitOneLine(*text);
    return text;
}

// Prepares a burst but does not play it; the caller starts it through the returned system.
Engine::ParticleSystem* Burst(const std::string& name, Engine::Object* parent, std::string_view sprite, Vec2 position,
                              int count, float speed, float size, float lifetime, Engine::Color color) {
    RectTransform* rect = Rect(name, parent, position, {10, 10});
    auto* particles = rect->gameObject()->AddComponent<Engine::ParticleSystem>();
    particles->sprite = Engine::Sprites::Get(sprite);
    particles->startColor = color;
    particles->burstCount = count;
    particles->lifetime = lifetime;
    particles->startSpeed = speed;
    particles->startSize = size;
    particles->sizeOverLifetimeEnd = 0.4f;
    // The pull grows with the speed, so the path keeps its shape: at a speed of 500 the pull is
    // 600, and a particle sent straight up turns after about 0.83 seconds at any speed.
    particles->gravity = {0, -speed * 1.2f};
    // The end colour is the start colour at zero alpha, so particles fade out without changing
    // hue.
    particles->colorOverLifetimeEnd = color.WithAlpha(0);
    // Lets the burst run while the game's time is stopped or slowed.
    particles->useUnscaledTime = true;
    particles->playOnAwake = false;
    rect->gameObject()->AddComponent<Engine::UI::UIParticles>();
    return particles;
}

// Returns the fill's image, not the bar: the caller shows progress by setting its fill amount.
Image* ProgressBar(const std::string& name, Engine::Object* parent, Vec2 position, Vec2 size) {
    RectTransform* bar = Rect(name, parent, position, size);
    Widgets::Picture(Rect("Track", bar->gameObject(), {0, 0}, size), Art::kProgressBar)->raycastTarget = false;
    // The fill sits inside the track's rim, its pivot at its left end.
    const Vec2 fillSize{size.x - 20, size.y * 0.6f};
    RectTransform* fillRect = Rect("Fill", bar->gameObject(), {-fillSize.x / 2, 0}, fillSize);
    // The position is set again after the pivot, because it now means the left end and no longer
    // the middle. On a bar 600 wide the fill is 580 wide and starts at -290.
    fillRect->SetPivot({0, 0.5f});
    fillRect->SetAnchoredPosition({-fillSize.x / 2, 0});
    return BarFill(fillRect);
}

// Turns a given rectangle into a fill that uncovers from left to right. It starts at 0, so the bar
// looks empty until the caller sets an amount; 0.25 shows the left quarter.
Image* BarFill(RectTransform* rect) {
    auto* fill = rect->gameObject()->AddComponent<Image>();
    fill->SetColor(kFillGreen);
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    fill->SetFillOrigin(static_cast<int>(Image::OriginHorizontal::Left));
    fill->SetFillAmount(0);
    fill->raycastTarget = false;
    return fill;
}

// Children keep the sizes they were given and stand together in the middle with the spacing
// between them. The row neither stretches nor shrinks them, so their total width has to fit the
// given size.
Engine::UI::HorizontalLayoutGroup* Row(const std::string& name, Engine::Object* parent, Vec2 position, Vec2 size,
                                       float spacing) {
    auto* row = Rect(name, parent, position, size)->gameObject()->AddComponent<Engine::UI::HorizontalLayoutGroup>();
    row->SetChildAlignment(TextAnchor::MiddleCenter);
    row->SetSpacing(spacing);
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    return row;
}

// The same rules as Row, from top to bottom: each child must bring its own height.
Engine::UI::VerticalLayoutGroup* Column(const std::string& name, Engine::Object* parent, Vec2 position, Vec2 size,
                                        float spacing) {
    auto* column =
        Rect(name, parent, position, size)->gameObject()->AddComponent<Engine::UI::VerticalLayoutGroup>();
    column->SetChildAlignment(TextAnchor::MiddleCenter);
    column->SetSpacing(spacing);
    column->SetChildControlWidth(false);
    column->SetChildControlHeight(false);
    column->SetChildForceExpandWidth(false);
    column->SetChildForceExpandHeight(false);
    return column;
}

// Returns the content object, which is where rows must be added; the scrolling view with the given
// name is its parent. Rows are stretched to the list's width but need a height of their own.
Engine::Object* ScrollList(const std::string& name, Engine::Object* parent, Vec2 position, Vec2 size, float spacing) {
    RectTransform* viewport = Rect(name, parent, position, size);
    Engine::Object* view = viewport->gameObject();
    // Cuts off the rows that lie outside the view.
    view->AddComponent<Engine::UI::RectMask2D>();
    // A clear image, so a drag that starts between the rows still scrolls the list.
    view->AddComponent<Image>()->SetColor(Engine::Color::Clear());

    RectTransform* content = Engine::UI::CreateRect("Content", view);
    // Pinned across the view's top edge with the pivot there too, so the content takes the view's
    // width and grows downwards as rows are added.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    content->SetAnchoredPosition({0, 0});
    auto* column = content->gameObject()->AddComponent<Engine::UI::VerticalLayoutGroup>();
    column->SetSpacing(spacing);
    column->SetChildAlignment(TextAnchor::UpperCenter);
    column->SetChildControlWidth(true);
    column->SetChildControlHeight(false);
    column->SetChildForceExpandWidth(true);
    column->SetChildForceExpandHeight(false);
    // Sets the content's height from its rows, which is what gives the list a distance to scroll.
    // Five rows of 120 with a spacing of 20 make 680.
    content->gameObject()->AddComponent<Engine::UI::ContentSizeFitter>()->SetVerticalFit(
        Engine::UI::ContentSizeFitter::FitMode::PreferredSize);

    auto* scroll = view->AddComponent<Engine::UI::ScrollRect>();
    scroll->horizontal = false;
    scroll->SetViewport(viewport);
    scroll->SetContent(content);
    return content->gameObject();
}

// Makes one tab per caption and returns the toggles in the same order, so an index into the
// captions is also an index into the result. At least one caption is needed.
std::vector<Engine::UI::Toggle*> Tabs(const std::string& name, Engine::Object* parent, Vec2 position, Vec2 tabSize,
                                      const std::vector<std::string>& captions, Colour on, Colour off) {
    const float spacing = 16;
    // The width is the tabs plus the gaps between them: three tabs of 260 take 780 and two gaps of
    // 16, so 812.
    const float width = captions.size() * tabSize.x + (captions.size() - 1) * spacing;
    Engine::Object* bar = Row(name, parent, position, {width, tabSize.y}, spacing)->gameObject();
    auto* group = bar->AddComponent<Engine::UI::ToggleGroup>();
    std::vector<Engine::UI::Toggle*> tabs;
    for (size_t i = 0; i < captions.size(); ++i) {
        RectTransform* rect = Engine::UI::CreateRect("Tab" + std::to_string(i + 1), bar);
        rect->SetSizeDelta(tabSize);
        Engine::Object* tab = rect->gameObject();
        Widgets::Picture(rect, ButtonSprite(off));
        // The face of the tab that is on covers the other.
        Image* face = Widgets::Picture(Widgets::Fill("On", tab), ButtonSprite(on));
        // The tab's lower picture stays the one that takes the tap, whichever face is showing.
        face->raycastTarget = false;
        Caption("Label", tab, captions[i], tabSize.y * 0.42f, kLight, {0, 4}, tabSize);
        auto* toggle = tab->AddComponent<Engine::UI::Toggle>();
        // The toggle shows this face when it is on and hides it when it is off, so the off colour
        // beneath needs no switching.
        toggle->SetGraphic(face);
        toggle->SetGroup(group);
        // The first tab starts on without telling any listener, so the caller has to show the
        // first page itself.
        toggle->SetIsOnWithoutNotify(i == 0);
        tabs.push_back(toggle);
    }
    return tabs;
}

// Adds the group and the animator, so it is meant to run once for a popup object. The states are
// known by their names, which have to stay "Open" and "Close" for the code that plays them.
void AddPopupAnimations(Engine::Object* root) {
    root->AddComponent<Engine::UI::CanvasGroup>();
    auto* animator = root->AddComponent<Engine::Animator>();
    // Real time lets a popup open and close while the game's time is stopped.
    animator->SetRealTime(true);
    animator->AddState("Open", Engine::AnimationClip{.build = [](Engine::Object& o) {
                           auto* group = o.GetComponent<Engine::UI::CanvasGroup>();
                           // The growth passes full size a little before it settles, and Join runs
                           // the fade beside it instead of after it.
                           Engine::Sequence s = Engine::Tweens::CreateSequence(&o).Append(
                               Engine::Tweens::Scale(o.transform(), 1.0f, 0.3f)
                                   .From(Vec3{0.6f, 0.6f, 1})
                                   .SetEase(Engine::Ease::OutBack));
                           if (group) s.Join(Engine::UI::UITweens::Fade(*group, 1, 0.2f).From(0.0f));
                           return s;
                       }});
    animator->AddState(
        "Close", Engine::AnimationClip{.build = [](Engine::Object& o) {
            auto* group = o.GetComponent<Engine::UI::CanvasGroup>();
            // No starting scale is given, so a popup closed while still opening shrinks from the
            // size it has reached.
            Engine::Sequence s = Engine::Tweens::CreateSequence(&o).Append(
                Engine::Tweens::Scale(o.transform(), Vec3{0.7f, 0.7f, 1}, 0.3f).SetEase(Engine::Ease::InBack));
            if (group) s.Join(Engine::UI::UITweens::Fade(*group, 0, 0.3f));
            return s;
        }});
    animator->SetDefaultState("Open");
}

// Uses the object's name as the title, so the object has to be named first. The root's own
// rectangle is left alone, and the caller decides how it fills its parent.
void BuildPlaceholderBody(Engine::Object* root, Ostrevan::Core::Popup& popup) {
    Engine::Object* panel = Panel(root, kPlaceholderPanel);
    Card("Content", panel, {0, -60}, {kPlaceholderPanel.x - 160, 480});
    FitOneLine(*Widgets::Label("Title", panel, root->name(), 64, kInk, {0.5f, 1}, {0, -118},
                               {kPlaceholderPanel.x - 200, 110}, FontStyle::Bold, false));
    Bind(CloseButton(panel), &popup, &Ostrevan::Core::Popup::Close);
    AddPopupAnimations(root);
}

}  // namespace Game::Kit
