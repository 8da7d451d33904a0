#pragma once
// The local dialogs answered by a test instead of a player: every question waits until the test
// answers it (or is answered at once by an automatic answer the test sets), and every panel shown
// is recorded.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/LocalDialogs.h"

namespace Engine::Sdk {

class ScriptedDialogs : public LocalDialogs {
public:
    void AskPurchase(const PurchaseQuestion& question, std::function<void(PurchaseAnswer)> answer) override;
    void ShowFullScreenAd(const FullScreenAd& ad, std::function<void()> clicked,
                          std::function<void(bool watchedToEnd)> closed) override;
    void ShowAdPanel(const std::string& adUnitId, AdFormat format, AdViewPosition position) override;
    void HideAdPanel(const std::string& adUnitId) override;
    void AskConsent(std::function<void(bool granted)> answer) override;

    // Questions waiting for an answer.
    const std::vector<PurchaseQuestion>& purchaseQuestions() const { return purchaseQuestions_; }
    bool adShowing() const { return !ads_.empty(); }
    const std::optional<FullScreenAd> currentAd() const;
    size_t consentQuestions() const { return consentAnswers_.size(); }
    // Every question ever asked, for checks of what the player saw.
    const std::vector<PurchaseQuestion>& purchaseHistory() const { return purchaseHistory_; }

    // Answers the oldest waiting question; false when none waits.
    bool AnswerPurchase(PurchaseAnswer answer);
    bool ClickAd();
    bool CloseAd(bool watchedToEnd);
    bool AnswerConsent(bool granted);

    // Answers given at once to every later question (none: questions wait).
    std::optional<PurchaseAnswer> autoPurchaseAnswer;
    std::optional<bool> autoAdWatched;
    std::optional<bool> autoConsent;

    struct Panel {
        AdFormat format;
        AdViewPosition position;
    };
    const std::map<std::string, Panel>& panels() const { return panels_; }

private:
    struct PendingAd {
        FullScreenAd ad;
        std::function<void()> clicked;
        std::function<void(bool)> closed;
    };
    std::vector<PurchaseQuestion> purchaseQuestions_, purchaseHistory_;
    std::vector<std::function<void(PurchaseAnswer)>> purchaseAnswers_;
    std::vector<PendingAd> ads_;
    std::vector<std::function<void(bool)>> consentAnswers_;
    std::map<std::string, Panel> panels_;
};

}  // namespace Engine::Sdk
