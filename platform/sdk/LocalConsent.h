#pragma once
// The local consent platform (a simple question through the local dialogs, the answer kept in
// consent.json in the data folder; asked when it starts and nothing is known yet) and the local
// review flow (it logs and completes).
#include <string>

#include "platform/sdk/Consent.h"
#include "platform/sdk/LocalDialogs.h"
#include "platform/sdk/ServiceLife.h"

namespace Engine::Sdk {

class LocalConsent : public Consent {
public:
    static constexpr const char* kFileName = "consent.json";

    explicit LocalConsent(LocalDialogs& dialogs);

    void Start(const std::string& publisherCode, bool secondOption, int logLevel) override;
    bool IsStarted() const override { return started_; }
    void ShowDialog() override;
    ConsentState State() const override { return state_; }

private:
    LocalDialogs& dialogs_;
    bool started_ = false;
    bool asking_ = false;
    ConsentState state_ = ConsentState::Unknown;
    ServiceLife life_;
};

class LocalReview : public Review {
public:
    void RequestReviewFlow(std::function<void(std::optional<ReviewInfo>, ReviewErrorCode)> done) override;
    void LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewErrorCode)> done) override;

private:
    uint64_t nextInfo_ = 1;
    ServiceLife life_;
};

}  // namespace Engine::Sdk
