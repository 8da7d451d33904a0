/*
 * Assembles interface objects from engine parts: canvases, pictures, labels and buttons. Button
 * combines the others: it places a rectangle, puts a picture on it, adds a label if there is text,
 * and leaves the press animation to AnimatedButtonOn, which also works on objects built elsewhere.
 */
#include "game/content/Widgets.h"

#include "game/core/CanvasScalerHandler.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Tween.h"
#include "platform/render/Sprites.h"

namespace Game::Widgets {

using Engine::Vec2;
using Engine::Vec3;

Engine::Object* SceneCanvas(const std::string& name, int sortingOrder) {
    Engine::Object* canvas = Engine::UI::CreateCanvas(name, sortingOrder);
    canvas->AddComponent<CanvasScalerHandler>();
    return canvas;
}

Engine::UI::Image* Picture(Engine::UI::RectTransform* rect, std::string_view spritePath) {
    auto* image = rect->gameObject()->AddComponent<Engine::UI::Image>();
    Engine::SpritePtr sprite = Engine::Sprites::Get(spritePath);
    image->SetSprite(sprite);
    // A missing sprite counts as having no borders, so the image keeps its default type. One
    // border above zero is enough for slicing.
    const Engine::Vec4 b = sprite ? sprite->border : Engine::Vec4{};
    if (b.x > 0 || b.y > 0 || b.z > 0 || b.w > 0) image->SetType(Engine::UI::Image::Type::Sliced);
    return image;
}

Engine::UI::Text* Label(const std::string& name, Engine::Object* parent, const std::string& text, float fontSize,
                        Engine::Color color, Vec2 anchor, Vec2 position, Vec2 size, Engine::UI::FontStyle style,
                        bool shadow) {
    // The shadow is made first so that it lies behind the label. It drops by 6% of the font size,
    // 4.32 units at size 72. Only the front label is returned, so text set on it later does not
    // reach the shadow.
    if (shadow)
        Engine::UI::Widgets::Label(name + "Shadow", parent, text, fontSize, kShadow, anchor,
                                   position + Vec2{0, -fontSize * 0.06f}, size, style);
    return Engine::UI::Widgets::Label(name, parent, text, fontSize, color, anchor, position, size, style);
}

Ostrevan::Core::AnimatedButton* Button(const std::string& name, Engine::Object* parent, std::string_view spritePath,
                                       const std::string& text, Vec2 anchor, Vec2 position, Vec2 size,
                                       float fontSize) {
    Engine::UI::RectTransform* rect = Place(name, parent, anchor, position, size);
    Picture(rect, spritePath);
    // The label is a child of the button, so it squashes along with it, and sits 6 units above the
    // centre.
    if (!text.empty()) Label("Label", rect->gameObject(), text, fontSize, kLight, {0.5f, 0.5f}, {0, 6}, size);
    return AnimatedButtonOn(rect->gameObject());
}

Ostrevan::Core::AnimatedButton* AnimatedButtonOn(Engine::Object* object) {
    auto* animator = object->AddComponent<Engine::Animator>();
    animator->SetRealTime(true);
    animator->AddState("Normal");
    // The squash takes 0.06 s and the return 0.09 s, 0.15 s in all. It ends at scale 1 whatever
    // the scale was before, so an object resting at another scale would not get it back.
    animator->AddState("Pressed", Engine::AnimationClip{.build = [](Engine::Object& o) {
                                      return Engine::Tweens::CreateSequence(&o)
                                          .Append(Engine::Tweens::Scale(o.transform(), Vec3{1.08f, 0.9f, 1}, 0.06f)
                                                      .SetEase(Engine::Ease::OutQuad))
                                          .Append(Engine::Tweens::Scale(o.transform(), Vec3{1, 1, 1}, 0.09f)
                                                      .SetEase(Engine::Ease::OutBack));
                                  }});
    animator->SetDefaultState("Normal");
    animator->AddTransition({.to = "Pressed", .trigger = "Pressed"});
    // This one needs no trigger: the end of the squash clip leads back to "Normal", ready for the
    // next press.
    animator->AddTransition({.from = "Pressed", .to = "Normal", .atEnd = true});
    return object->AddComponent<Ostrevan::Core::AnimatedButton>();
}

}  // namespace Game::Widgets
