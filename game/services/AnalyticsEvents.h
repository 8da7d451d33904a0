#pragma once
// Sender of the analytics service's custom and level-progression events. Every event first asks
// the VPN check: while a VPN is active the event is dropped (with a log line) and never sent
// later; otherwise it goes to the analytics service (with a log line). Ad events do not pass
// through here: the ads facade sends them straight to the service's ad-event call, without the
// VPN check.
//
//     AnalyticsEvents::NewProgressivEvent(AnalyticsEvents::ProgressionStatus::Started, "Levels", "level_12");
//     AnalyticsEvents::NewCustomEvent("PopUp_OutOfMoves_Displayed", {{"level", "12"}});
//     AnalyticsEvents::NewCustomEvent("level_completed", "level_12");
//     AnalyticsEvents::NewCustomEvent("LifeCount_0");
#include <map>
#include <string>

#include "platform/sdk/Analytics.h"

class AnalyticsEvents {
public:
    // Started 0, Completed 1, Failed 2.
    using ProgressionStatus = Engine::Sdk::ProgressionStatus;

    // A custom event with a map of text to text ("level": "12").
    static void NewCustomEvent(const std::string& name, const std::map<std::string, std::string>& parameters);
    // A custom event with one text value ("InstallSource" with the install-source label).
    static void NewCustomEvent(const std::string& name, const std::string& value);
    // A custom event without data ("LifeCount_0").
    static void NewCustomEvent(const std::string& name);
    // A progression event: environment "Levels", stage "level_12".
    static void NewProgressivEvent(ProgressionStatus status, const std::string& environment, const std::string& stage);
};
