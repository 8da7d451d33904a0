#pragma once
// The popup registry: every popup template of the game, found by name. A template's name is the
// name its popups go by ("WinPopup"); screens ask for it as "Popups/" followed by that name. The
// registry's contents are written in code (game/content/PopupRegistry.cpp), one entry per name.
#include <string>
#include <vector>

#include "platform/engine/Result.h"
#include "platform/engine/Template.h"

namespace Ostrevan::Core {

class PopData {
public:
    // The popup templates; empty until filled.
    std::vector<Engine::Template> allPopUps;

    // Adds a template. A second template under a name already listed is an error (the first
    // stays), and so is a template without a name or a builder.
    Engine::Result<void> Add(Engine::Template popup);
    // The first template of the name, or an empty template.
    Engine::Template Find(const std::string& name) const;
};

}  // namespace Ostrevan::Core
