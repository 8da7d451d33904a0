#pragma once
// The game's common message box ("Popups/AlertPopup"): a title, a text, an OK button and a close
// button. Openers fill it in their opened-callback:
//
//   scene->OpenPopup(PopupTable::AlertPopup, [](AlertPopup* alert) {
//       alert->SetTitle("Error");
//       alert->SetText("Error loading rewarded video");
//   });
//
// After a purchase the alert also runs the purchase's follow-ups when it is dismissed: loading
// the home screen (isIAP2), reopening the shop (isIAP3), the once-per-install rating request
// (IAPOpened) and, from the OK button only, the next follow-up offer of the store facade's chain.
#include <string>

#include "game/core/Popup.h"
#include "platform/engine/Ref.h"

namespace Engine::UI {
class Text;
}

namespace Ostrevan::Core {
class BaseScene;
}

namespace Ostrevan::Game::Popups {

// Set once the rating flow has been started after a purchase.

class AlertPopup : public Ostrevan::Core::Popup {
public:
    Engine::Ref<Engine::UI::Text> titleText;
    Engine::Ref<Engine::UI::Text> bodyText;
    // The alert reports a completed purchase.
    bool IAPOpened = false;
    // Dismissing it loads the home screen (scene build index 1).
    bool isIAP2 = false;
    // Dismissing it reopens the shop.
    bool isIAP3 = false;

    void SetTitle(const std::string& title);
    void SetText(const std::string& text);

    // The OK button: the follow-ups, the next stacked offer when one is due, and the alert closes.
    void OnButtonPressed();
    // The close button: the follow-ups without the stacked offer, which it ends.
    void OnCloseButtonPressed();

private:
    void Dismiss(bool offerNextStackedItem);
    void ContinueStackedOffers();
    static void EndStackedOffers();
};

// The alert every rewarded offer opens when no video could be shown ("Error", "Error loading
// rewarded video"), over the scene given.
void OpenRewardedVideoError(Ostrevan::Core::BaseScene* scene);

}  // namespace Ostrevan::Game::Popups
