#pragma once
// Stand-in templates for popups whose own screens are not built yet: a panel titled with the
// template's name and a close button, on an object carrying the popup class its callers expect,
// with the opening pop and the "Close" state every popup has. A popup's own template takes its
// place in the registry when its screen is built.
#include <string>
#include <type_traits>

#include "game/core/Popup.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"
#include "platform/ui/RectTransform.h"

namespace Game {

// Makes the stand-in's layout under a popup object that already carries its popup component.
void BuildPlaceholderPopupBody(Engine::Object* root, Ostrevan::Core::Popup& popup, const std::string& name);
// Adds the opening pop ("Open", the default state) and the "Close" state, played in real time.
void AddPopupAnimations(Engine::Object* root);

// The stand-in template of a popup named `name` carrying the class T.
template <class T>
Engine::TemplateBuilder Placeholder(std::string name) {
    static_assert(std::is_base_of_v<Ostrevan::Core::Popup, T>, "a popup template carries a Popup");
    return [name](Engine::Object* parent) {
        Engine::Object* root = Engine::UI::CreateObject(name, parent);
        T* popup = root->AddComponent<T>();
        BuildPlaceholderPopupBody(root, *popup, name);
        return root;
    };
}

// Adds to a level-end popup's stand-in the two ways out of the level: "Replay" starts the level
// again, "Map" fades to the level map (through a SceneTransition on the popup's object).
void AddLevelEndButtons(Engine::Object* root, Ostrevan::Core::Popup& popup);

// The stand-in of a win or lose popup, named `name`, carrying the class T, with the level-end
// buttons.
template <class T>
Engine::TemplateBuilder LevelEndPlaceholder(std::string name) {
    static_assert(std::is_base_of_v<Ostrevan::Core::Popup, T>, "a popup template carries a Popup");
    return [name](Engine::Object* parent) {
        Engine::Object* root = Engine::UI::CreateObject(name, parent);
        T* popup = root->AddComponent<T>();
        BuildPlaceholderPopupBody(root, *popup, name);
        AddLevelEndButtons(root, *popup);
        return root;
    };
}

}  // namespace Game
