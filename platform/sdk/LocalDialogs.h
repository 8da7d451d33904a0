#pragma once
// The few screens the local stand-ins of the platform services show over the game: the store's
// purchase confirmation, the placeholder ads and the consent question. The services only ask
// through this interface; the drawn presenter answers from the player's taps, and tests answer
// through ScriptedDialogs.
#include <functional>
#include <string>

#include "platform/sdk/Ads.h"

namespace Engine::Sdk {

// The player's answer to "Buy … for …?". Defer stands for a payment that waits for approval
// (the drawn dialog offers only Buy and Cancel).
enum class PurchaseAnswer { Buy, Cancel, Defer };

struct PurchaseQuestion {
    std::string productId;
    std::string title;  // what is bought, as shown
    std::string price;  // the localized price text
};

struct FullScreenAd {
    std::string adUnitId;
    AdFormat format = AdFormat::Interstitial;
    bool rewarded = false;
    float seconds = 5;  // the countdown; a rewarded ad rewards only when it reaches 0
};

class LocalDialogs {
public:
    virtual ~LocalDialogs() = default;

    virtual void AskPurchase(const PurchaseQuestion& question, std::function<void(PurchaseAnswer)> answer) = 0;
    // Shows a placeholder ad over everything. `clicked` may run while it shows; `closed` runs once,
    // with whether the countdown ran out before the player closed it.
    virtual void ShowFullScreenAd(const FullScreenAd& ad, std::function<void()> clicked,
                                  std::function<void(bool watchedToEnd)> closed) = 0;
    // The panel of a banner or an MREC, shown at its position until hidden.
    virtual void ShowAdPanel(const std::string& adUnitId, AdFormat format, AdViewPosition position) = 0;
    virtual void HideAdPanel(const std::string& adUnitId) = 0;
    // The consent question: does the player agree to personalised advertising?
    virtual void AskConsent(std::function<void(bool granted)> answer) = 0;
};

}  // namespace Engine::Sdk
