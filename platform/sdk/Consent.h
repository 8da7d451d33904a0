#pragma once
// The consent platform for advertising consent, and the store's in-app review flow.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/data/EnumNames.h"
#include "platform/engine/Event.h"

namespace Engine::Sdk {

enum class ConsentState { Unknown, Granted, Denied };
JSON_ENUM(ConsentState, Unknown, Granted, Denied)

class Consent {
public:
    virtual ~Consent() = default;

    // Starts the platform with the publisher code (a setting), its second start option and its
    // log level. The platform may ask the player at once when nothing is known yet.
    virtual void Start(const std::string& publisherCode, bool secondOption, int logLevel) = 0;
    virtual bool IsStarted() const = 0;
    virtual void ShowDialog() = 0;
    virtual ConsentState State() const = 0;

    Event<ConsentState> StateChanged;
};

enum class ReviewErrorCode { NoError, PlayStoreNotFound, InvalidRequest, ErrorRequestingFlow, ErrorLaunchingFlow, Unknown };
JSON_ENUM(ReviewErrorCode, NoError, PlayStoreNotFound, InvalidRequest, ErrorRequestingFlow, ErrorLaunchingFlow, Unknown)

// What a review request hands back; it serves one launch.
struct ReviewInfo {
    uint64_t id = 0;
};

class Review {
public:
    virtual ~Review() = default;

    // Answers with the review information (or none) and NoError or the error's code.
    virtual void RequestReviewFlow(std::function<void(std::optional<ReviewInfo>, ReviewErrorCode)> done) = 0;
    virtual void LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewErrorCode)> done) = 0;
};

}  // namespace Engine::Sdk
