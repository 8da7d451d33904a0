#include "game/services/AttributionEvents.h"

#include <utility>

#include "game/services/VPNChecker.h"
#include "platform/data/Settings.h"
#include "platform/engine/Log.h"
#include "platform/sdk/Services.h"

using AE = AttributionEvents;

std::string AttributionEventToken::token() const { return Engine::Settings::AttributionToken(name_); }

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

const std::array<const AttributionEventToken*, 41>& AttributionEvents::AllEvents() {
    static constexpr std::array<const AttributionEventToken*, 41> all = {
        &AE::appInstall, &AE::iap,      &AE::rewardedImpressions, &AE::dailyreward, &AE::every10level,
        &AE::every20level, &AE::level5,   &AE::level10,   &AE::level20,   &AE::level30,   &AE::level50,
        &AE::level70,    &AE::level100, &AE::level130,  &AE::level160,  &AE::level180,  &AE::level200,
        &AE::level240,   &AE::level270, &AE::level300,  &AE::level340,  &AE::level380,  &AE::level400,
        &AE::level440,   &AE::level480, &AE::level500,  &AE::level540,  &AE::level580,  &AE::level600,
        &AE::level640,   &AE::level680, &AE::level700,  &AE::level740,  &AE::level780,  &AE::level800,
        &AE::level840,   &AE::level880, &AE::level900,  &AE::level940,  &AE::level980,  &AE::level1000,
    };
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
    static constexpr std::pair<int, const AttributionEventToken*> milestones[] = {
        {5, &AE::level5},     {10, &AE::level10},   {20, &AE::level20},   {30, &AE::level30},
        {50, &AE::level50},   {70, &AE::level70},   {100, &AE::level100}, {130, &AE::level130},
        {160, &AE::level160}, {180, &AE::level180}, {200, &AE::level200}, {240, &AE::level240},
        {270, &AE::level270}, {300, &AE::level300}, {340, &AE::level340}, {380, &AE::level380},
        {400, &AE::level400}, {440, &AE::level440}, {480, &AE::level480}, {500, &AE::level500},
        {540, &AE::level540}, {580, &AE::level580}, {600, &AE::level600}, {640, &AE::level640},
        {680, &AE::level680}, {700, &AE::level700}, {740, &AE::level740}, {780, &AE::level780},
        {800, &AE::level800}, {840, &AE::level840}, {880, &AE::level880}, {900, &AE::level900},
        {940, &AE::level940}, {980, &AE::level980}, {1000, &AE::level1000}};
    for (const auto& milestone : milestones)
        if (milestone.first == level) return *milestone.second;
    return std::nullopt;
}

std::vector<AttributionEventToken> AttributionEvents::FirstWinEvents(int level) {
    std::vector<AttributionEventToken> events;
    if (level <= 0) return events;  // levels are numbered from 1
    if (level % 10 == 0) events.push_back(AE::every10level);
    if (level % 20 == 0) events.push_back(AE::every20level);
    return events;
}
