#pragma once
// Sender of the analytics service's events. Until the service is connected, a custom event is
// only written to the log.
#include <string>

class AnalyticsEvents {
public:
    // A custom event without data ("LifeCount_0").
    static void NewCustomEvent(const std::string& name);
};
