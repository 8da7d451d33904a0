/*
 * Keeps popup templates in a list in the order they were added. Add checks each entry before
 * listing it, and Find searches from the front and returns a copy.
 */
#include "game/core/PopData.h"

namespace Ostrevan::Core {

Engine::Result<void> PopData::Add(Engine::Template popup) {
    if (popup.name.empty()) return Engine::Err("a popup template needs a name");
    if (!popup.build) return Engine::Err("the popup template \"" + popup.name + "\" has no builder");
    for (const Engine::Template& listed : allPopUps)
        if (listed.name == popup.name) return Engine::Err("the popup template \"" + popup.name + "\" is listed twice");
    allPopUps.push_back(std::move(popup));
    return Engine::Ok();
}

Engine::Template PopData::Find(const std::string& name) const {
    for (const Engine::Template& popup : allPopUps)
        if (popup.name == name) return popup;
    // Add refuses nameless templates, so an empty name tells the caller that nothing was found.
    return {};
}

}  // namespace Ostrevan::Core
