/*
 * Builds small interface objects in layers: Place and Fill create the rectangle, Box, Layer and
 * Label add a component to its object, and PlainButton combines a Box with a Label.
 */
#include "platform/ui/Widgets.h"

namespace Engine::UI::Widgets {

// Both anchors are the same point, so the size delta is the rectangle's full size and does not
// follow the parent's. With anchor kCentre and position {0, 0} the rectangle sits in the middle of
// its parent.
RectTransform* Place(const std::string& name, Object* parent, Vec2 anchor, Vec2 position, Vec2 size) {
    RectTransform* rect = CreateRect(name, parent);
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(kCentre);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

RectTransform* Fill(const std::string& name, Object* parent) {
    RectTransform* rect = CreateRect(name, parent);
    rect->Stretch();
    return rect;
}

Image* Box(const std::string& name, Object* parent, Vec2 anchor, Vec2 position, Vec2 size, Color color) {
    auto* image = Place(name, parent, anchor, position, size)->gameObject()->AddComponent<Image>();
    image->SetColor(color);
    return image;
}

Image* Layer(const std::string& name, Object* parent, Color color) {
    auto* image = Fill(name, parent)->gameObject()->AddComponent<Image>();
    image->SetColor(color);
    return image;
}

Text* Label(const std::string& name, Object* parent, const std::string& text, float fontSize, Color color, Vec2 anchor,
            Vec2 position, Vec2 size, FontStyle style) {
    auto* label = Place(name, parent, anchor, position, size)->gameObject()->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetFontStyle(style);
    label->SetColor(color);
    label->SetAlignment(TextAnchor::MiddleCenter);
    // A caption lies over its button as a child; if it took presses, they would land on the text
    // instead of the box beneath.
    label->raycastTarget = false;
    return label;
}

// Image and Button share one object, and the caption is its child. The caption gets a copy of
// `size` rather than stretching, so resizing the button later leaves the caption's rectangle as it
// was.
Button* PlainButton(const std::string& name, Object* parent, const std::string& caption, Color color, Vec2 anchor,
                    Vec2 position, Vec2 size, float fontSize) {
    Object* o = Box(name, parent, anchor, position, size, color)->gameObject();
    auto* button = o->AddComponent<Button>();
    Label("Label", o, caption, fontSize, Color::White(), kCentre, {0, 0}, size);
    return button;
}

}  // namespace Engine::UI::Widgets
