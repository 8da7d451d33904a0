#include "game/services/AttributionEvents.h"

#include "game/core/GameSettings.h"
#include "game/services/VPNChecker.h"
#include "platform/data/Settings.h"
#include "platform/engine/Log.h"
#include "platform/sdk/Services.h"

using AE = AttributionEvents;

std::string AttributionEventToken::settingKey() const {
    return std::string(Game::SettingKeys::AttributionEventsPrefix) + std::string(name_);
}

std::string AttributionEventToken::token() const { return Engine::Settings::Text(settingKey()); }

Engine::Sdk::AttributionEvent AttributionEventToken::Event() const {
    Engine::Sdk::AttributionEvent event;
    event.token = token();
    return event;
}

Engine::Sdk::AttributionEvent AttributionEventToken::Event(double revenue, const std::string& currency) const {
    Engine::Sdk::AttributionEvent event = Event();
    event.revenue = revenue;
    event.currency = currency;
    return event;
}

const std::array<const AttributionEventToken*, kAttributionEventCount>& AttributionEvents::AllEvents() {
#define BRAMBIX_ATTRIBUTION_POINTER(name, level) &AE::name,
    static constexpr std::array<const AttributionEventToken*, kAttributionEventCount> all = {
        BRAMBIX_ATTRIBUTION_EVENTS(BRAMBIX_ATTRIBUTION_POINTER)};
#undef BRAMBIX_ATTRIBUTION_POINTER
    return all;
}

void AttributionEvents::SendAttributionEvent(const Engine::Sdk::AttributionEvent& event) {
    if (VPNChecker::ISVPNConnectedCheck()) {
        Engine::Log::Info("vpn detected");
        return;
    }
    Engine::Sdk::Services::attribution().TrackEvent(event);
    Engine::Log::Info("vpn not detected");
}

std::optional<AttributionEventToken> AttributionEvents::MilestoneEvent(int level) {
    if (level <= 0) return std::nullopt;
    for (const AttributionEventToken* event : AllEvents())
        if (event->milestoneLevel() == level) return *event;
    return std::nullopt;
}

std::vector<AttributionEventToken> AttributionEvents::FirstWinEvents(int level) {
    std::vector<AttributionEventToken> events;
    if (level <= 0) return events;  // levels are numbered from 1
    if (level % 10 == 0) events.push_back(AE::every10level);
    if (level % 20 == 0) events.push_back(AE::every20level);
    return events;
}
