#pragma once
// The attribution service: started with a configuration (the app token, a secret setting; the
// environment; the log level), then events identified by a token (with revenue and currency,
// receipt and transaction id for purchases). The attribution of the install (network, campaign
// and the rest) arrives through AttributionChanged and can be asked for at any time.
#include <optional>
#include <string>

#include "platform/data/EnumNames.h"
#include "platform/engine/Event.h"

namespace Engine::Sdk {

enum class AttributionEnvironment { Sandbox, Production };
JSON_ENUM(AttributionEnvironment, Sandbox, Production)

enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };
JSON_ENUM(AttributionLogLevel, Verbose, Debug, Info, Warn, Error, Assert, Suppress)

struct AttributionConfig {
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Production;
    AttributionLogLevel logLevel = AttributionLogLevel::Error;
};

struct AttributionEvent {
    std::string token;
    std::optional<double> revenue;
    std::string currency;
    std::string receipt;
    std::string transactionId;
};

struct AttributionRecord {
    std::string trackerToken;
    std::string trackerName;
    std::string network;
    std::string campaign;
    std::string adgroup;
    std::string creative;
    std::string clickLabel;
    std::string adid;
};

class Attribution {
public:
    virtual ~Attribution() = default;

    virtual void Start(const AttributionConfig& config) = 0;
    virtual bool IsEnabled() const = 0;
    virtual void TrackEvent(const AttributionEvent& event) = 0;
    virtual std::optional<AttributionRecord> CurrentAttribution() const = 0;

    Event<AttributionRecord> AttributionChanged;
};

}  // namespace Engine::Sdk
