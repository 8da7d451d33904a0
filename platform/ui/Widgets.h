#pragma once
// The smallest pieces of an interface built in code: a rectangle placed on its parent, a
// coloured box, a label, a plain button and a full-screen layer. The platform's own screens (the
// local services' dialogs) are made of these alone; the game's widgets and popup kit are built
// on them. Positions and sizes are in canvas units, a rectangle's pivot at its centre.
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace Engine::UI::Widgets {

inline constexpr Vec2 kCentre{0.5f, 0.5f};

// A rectangle anchored at one point of its parent, centred on `position` from that point.
RectTransform* Place(const std::string& name, Object* parent, Vec2 anchor, Vec2 position, Vec2 size);
// A rectangle filling its parent.
RectTransform* Fill(const std::string& name, Object* parent);
// A box of one colour.
Image* Box(const std::string& name, Object* parent, Vec2 anchor, Vec2 position, Vec2 size, Color color);
// A layer of one colour over the whole of its parent; it takes every press that reaches it.
Image* Layer(const std::string& name, Object* parent, Color color);
// A label centred in its rectangle; presses pass through it.
Text* Label(const std::string& name, Object* parent, const std::string& text, float fontSize, Color color, Vec2 anchor,
            Vec2 position, Vec2 size, FontStyle style = FontStyle::Normal);
// A button of one colour with a white caption ("Label") filling it.
Button* PlainButton(const std::string& name, Object* parent, const std::string& caption, Color color, Vec2 anchor,
                    Vec2 position, Vec2 size, float fontSize = 64);

}  // namespace Engine::UI::Widgets
