#pragma once
// Small builders for the game's templates, on the interface's own (platform/ui/Widgets.h):
// canvases, pictures from the sprite registry, labels and animated buttons, placed by an anchor,
// an anchored position and a size in canvas units (the layout is designed on a 1080 x 1920
// canvas). Popups are made with the popup kit (PopupKit.h), which is built on these.
#include <string>
#include <string_view>

#include "game/core/AnimatedButton.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace Game::Widgets {

// The game's ink colours.
inline constexpr Engine::Color kInk{0.24f, 0.16f, 0.45f, 1};    // titles on the cream panels
inline constexpr Engine::Color kLight{1, 1, 1, 1};               // labels on buttons
inline constexpr Engine::Color kShadow{0.1f, 0.05f, 0.2f, 0.45f};

// A root canvas for a scene, with its scaler and the phone/tablet match (CanvasScalerHandler).
Engine::Object* SceneCanvas(const std::string& name, int sortingOrder = 0);

// A rectangle anchored at one point of its parent (Place), or filling it (Fill).
using Engine::UI::Widgets::Fill;
using Engine::UI::Widgets::Place;

// An image of a registered sprite (sliced when the sprite has borders).
Engine::UI::Image* Picture(Engine::UI::RectTransform* rect, std::string_view spritePath);

// A label centred in its rectangle, with a soft drop shadow behind it.
Engine::UI::Text* Label(const std::string& name, Engine::Object* parent, const std::string& text, float fontSize,
                        Engine::Color color, Engine::Vec2 anchor, Engine::Vec2 position, Engine::Vec2 size,
                        Engine::UI::FontStyle style = Engine::UI::FontStyle::Bold, bool shadow = true);

// An animated button: the picture, a label and an animator whose "Pressed" state squashes the
// button for a moment (in real time, so it presses while the game is paused).
Ostrevan::Core::AnimatedButton* Button(const std::string& name, Engine::Object* parent, std::string_view spritePath,
                                       const std::string& text, Engine::Vec2 anchor, Engine::Vec2 position,
                                       Engine::Vec2 size, float fontSize = 72);
// Makes an object an animated button with that squash; the graphics that take its presses are
// the object's own or its children's.
Ostrevan::Core::AnimatedButton* AnimatedButtonOn(Engine::Object* object);

}  // namespace Game::Widgets
