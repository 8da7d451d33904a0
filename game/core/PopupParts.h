#pragma once
// Small writes the popups make to the parts their templates gave them, each only when the part is
// there (a template may leave one out): a label's text, an object shown or hidden.
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace Ostrevan::Core::Parts {

inline void SetText(const Engine::Ref<Engine::UI::Text>& label, const std::string& text) {
    if (Engine::UI::Text* t = label.get()) t->SetText(text);
}

inline void SetActive(const Engine::Ref<Engine::Object>& object, bool active) {
    if (Engine::Object* o = object.get()) o->SetActive(active);
}

// The object of a component part (a button, an image).
template <class T>
void SetActive(const Engine::Ref<T>& part, bool active) {
    if (T* t = part.get()) t->gameObject()->SetActive(active);
}

}  // namespace Ostrevan::Core::Parts
