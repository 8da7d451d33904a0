#pragma once
// The game's common message box ("Popups/AlertPopup"): a title, a text and an OK button.
// For now its two texts can be set by the opener; its contents come with its own feature.
#include <string>

#include "game/core/Popup.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace Ostrevan::Game::Popups {

class AlertPopup : public Ostrevan::Core::Popup {
public:
    Engine::Ref<Engine::UI::Text> titleText;
    Engine::Ref<Engine::UI::Text> bodyText;

    // Each does nothing when its text object is missing.
    void SetTitle(const std::string& title) {
        if (titleText) titleText->SetText(title);
    }
    void SetText(const std::string& text) {
        if (bodyText) bodyText->SetText(text);
    }
};

}  // namespace Ostrevan::Game::Popups
