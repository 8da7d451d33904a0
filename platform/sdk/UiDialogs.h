#pragma once
// The local dialogs drawn with the interface toolkit, over the game on a canvas of their own at a
// very high sort order (so they are above every popup and catch every press while open):
//   "PurchaseDialog": "Buy {product} for {price}?" with large Buy and Cancel buttons;
//   "FullScreenAd": a placeholder ad over the whole screen with a countdown and a Close button
//     (the panel itself stands for the ad and counts a click when pressed);
//   "AdPanel_{unit}": banner and medium-rectangle panels at their positions;
//   "ConsentDialog": the consent question with Agree and Decline.
// The canvas ("LocalDialogs") is made in the current world when first needed and kept across
// scene loads; one question of each kind shows at a time, later ones wait their turn.
#include <deque>
#include <functional>
#include <map>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/sdk/LocalDialogs.h"
#include "platform/sdk/ServiceLife.h"

namespace Engine {
class Object;
}

namespace Engine::Sdk {

class UiDialogs : public LocalDialogs {
public:
    static constexpr int kSortingOrder = 32000;

    UiDialogs() = default;
    ~UiDialogs() override;

    void AskPurchase(const PurchaseQuestion& question, std::function<void(PurchaseAnswer)> answer) override;
    void ShowFullScreenAd(const FullScreenAd& ad, std::function<void()> clicked,
                          std::function<void(bool watchedToEnd)> closed) override;
    void ShowAdPanel(const std::string& adUnitId, AdFormat format, AdViewPosition position) override;
    void HideAdPanel(const std::string& adUnitId) override;
    void AskConsent(std::function<void(bool granted)> answer) override;

    // The canvas, when it exists in the current world.
    Object* root() const;

private:
    struct PurchaseAsk {
        PurchaseQuestion question;
        std::function<void(PurchaseAnswer)> answer;
    };
    struct AdShow {
        FullScreenAd ad;
        std::function<void()> clicked;
        std::function<void(bool)> closed;
    };
    Object* EnsureRoot();
    void ShowNextPurchase();
    void ShowNextAd();
    void ShowNextConsent();
    void FinishAd(bool watchedToEnd);

    Ref<Object> root_;
    std::deque<PurchaseAsk> purchases_;
    std::deque<AdShow> ads_;
    std::deque<std::function<void(bool)>> consents_;
    bool purchaseOpen_ = false, adOpen_ = false, consentOpen_ = false;
    ServiceLife life_;
};

}  // namespace Engine::Sdk
