/*
 * Stands in for the player by queueing callbacks until a test answers them. Each kind of question
 * has its own queue, served oldest first, and an automatic answer bypasses the queue by running
 * the callback inside the asking call. Ad panels have no callback and are only kept by ad unit id.
 */
#include "platform/sdk/ScriptedDialogs.h"

namespace Engine::Sdk {

void ScriptedDialogs::AskPurchase(const PurchaseQuestion& question, std::function<void(PurchaseAnswer)> answer) {
    // Recorded before the automatic answer is looked at, so the history also holds questions that
    // never waited.
    purchaseHistory_.push_back(question);
    if (autoPurchaseAnswer) {
        answer(*autoPurchaseAnswer);
        return;
    }
    // The two lists run in parallel: the same index is one question and its callback, so they must
    // grow and shrink together.
    purchaseQuestions_.push_back(question);
    purchaseAnswers_.push_back(std::move(answer));
}

void ScriptedDialogs::ShowFullScreenAd(const FullScreenAd& ad, std::function<void()> clicked,
                                       std::function<void(bool)> closed) {
    if (autoAdWatched) {
        closed(*autoAdWatched);
        return;
    }
    // Only queued ads can be clicked; one closed automatically never runs clicked.
    ads_.push_back({ad, std::move(clicked), std::move(closed)});
}

void ScriptedDialogs::ShowAdPanel(const std::string& adUnitId, AdFormat format, AdViewPosition position) {
    // Showing the same ad unit again replaces its format and position.
    panels_[adUnitId] = Panel{format, position};
}

void ScriptedDialogs::HideAdPanel(const std::string& adUnitId) { panels_.erase(adUnitId); }

void ScriptedDialogs::AskConsent(std::function<void(bool)> answer) {
    if (autoConsent) {
        answer(*autoConsent);
        return;
    }
    consentAnswers_.push_back(std::move(answer));
}

const std::optional<FullScreenAd> ScriptedDialogs::currentAd() const {
    if (ads_.empty()) return std::nullopt;
    return ads_.front().ad;
}

bool ScriptedDialogs::AnswerPurchase(PurchaseAnswer answer) {
    if (purchaseAnswers_.empty()) return false;
    // Taken out of the queue before it runs, because the callback may ask a new question, which
    // changes these vectors.
    auto callback = std::move(purchaseAnswers_.front());
    purchaseAnswers_.erase(purchaseAnswers_.begin());
    purchaseQuestions_.erase(purchaseQuestions_.begin());
    callback(answer);
    return true;
}

bool ScriptedDialogs::ClickAd() {
    if (ads_.empty()) return false;
    // A click leaves the ad in front, so it can be clicked again until CloseAd.
    if (ads_.front().clicked) ads_.front().clicked();
    return true;
}

bool ScriptedDialogs::CloseAd(bool watchedToEnd) {
    if (ads_.empty()) return false;
    auto closed = std::move(ads_.front().closed);
    // Removed first, so adShowing no longer counts this ad inside the callback, which may show
    // another.
    ads_.erase(ads_.begin());
    if (closed) closed(watchedToEnd);
    return true;
}

bool ScriptedDialogs::AnswerConsent(bool granted) {
    if (consentAnswers_.empty()) return false;
    auto callback = std::move(consentAnswers_.front());
    consentAnswers_.erase(consentAnswers_.begin());
    callback(granted);
    return true;
}

}  // namespace Engine::Sdk
