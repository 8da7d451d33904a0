#pragma once
// Sender of the attribution service's events. Each event is identified by a token; the tokens are
// settings ("attribution.events.<name>", six lower-case letters or digits), one field per event,
// named after the event. A field reads its setting when it is used, so an override in the data
// folder's settings.json is in force.
//
// Every event first asks the VPN check: while a VPN is active it logs "vpn detected" and the event
// is dropped (never sent later); otherwise the event goes to the attribution service and
// "vpn not detected" is logged.
//
//     AttributionEvents::SendAttributionEvent(AttributionEvents::every10level);
//     AttributionEvents::SendAttributionEvent(AttributionEvents::iap.Event(product.amount, product.currency));
//     if (auto milestone = AttributionEvents::MilestoneEvent(level))
//         AttributionEvents::SendAttributionEvent(*milestone);
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/Attribution.h"

// The token of one attribution event, by the event's name ("level20").
class AttributionEventToken {
public:
    constexpr explicit AttributionEventToken(std::string_view name) : name_(name) {}
    constexpr std::string_view name() const { return name_; }
    // The token text of the setting; empty when the settings lack it.
    std::string token() const;
    // The event record of this token; a purchase's carries its revenue and currency code.
    Engine::Sdk::AttributionEvent Event() const;
    Engine::Sdk::AttributionEvent Event(double revenue, const std::string& currency) const;
    operator Engine::Sdk::AttributionEvent() const { return Event(); }

private:
    std::string_view name_;
};

class AttributionEvents {
public:
    // The first launch after installation.
    static constexpr AttributionEventToken appInstall{"appInstall"};
    // A processed purchase of a catalogue product, with its price as revenue and its currency.
    static constexpr AttributionEventToken iap{"iap"};
    // A rewarded video that granted its reward.
    static constexpr AttributionEventToken rewardedImpressions{"rewardedImpressions"};
    // The win popup's coin wheel stopping on a level won for the first time.
    static constexpr AttributionEventToken dailyreward{"dailyreward"};
    // The first win of a level whose number is a multiple of 10, and of 20.
    static constexpr AttributionEventToken every10level{"every10level"};
    static constexpr AttributionEventToken every20level{"every20level"};
    // Every win of a milestone level.
    static constexpr AttributionEventToken level5{"level5"};
    static constexpr AttributionEventToken level10{"level10"};
    static constexpr AttributionEventToken level20{"level20"};
    static constexpr AttributionEventToken level30{"level30"};
    static constexpr AttributionEventToken level50{"level50"};
    static constexpr AttributionEventToken level70{"level70"};
    static constexpr AttributionEventToken level100{"level100"};
    static constexpr AttributionEventToken level130{"level130"};
    static constexpr AttributionEventToken level160{"level160"};
    static constexpr AttributionEventToken level180{"level180"};
    static constexpr AttributionEventToken level200{"level200"};
    static constexpr AttributionEventToken level240{"level240"};
    static constexpr AttributionEventToken level270{"level270"};
    static constexpr AttributionEventToken level300{"level300"};
    static constexpr AttributionEventToken level340{"level340"};
    static constexpr AttributionEventToken level380{"level380"};
    static constexpr AttributionEventToken level400{"level400"};
    static constexpr AttributionEventToken level440{"level440"};
    static constexpr AttributionEventToken level480{"level480"};
    static constexpr AttributionEventToken level500{"level500"};
    static constexpr AttributionEventToken level540{"level540"};
    static constexpr AttributionEventToken level580{"level580"};
    static constexpr AttributionEventToken level600{"level600"};
    static constexpr AttributionEventToken level640{"level640"};
    static constexpr AttributionEventToken level680{"level680"};
    static constexpr AttributionEventToken level700{"level700"};
    static constexpr AttributionEventToken level740{"level740"};
    static constexpr AttributionEventToken level780{"level780"};
    static constexpr AttributionEventToken level800{"level800"};
    static constexpr AttributionEventToken level840{"level840"};
    static constexpr AttributionEventToken level880{"level880"};
    static constexpr AttributionEventToken level900{"level900"};
    static constexpr AttributionEventToken level940{"level940"};
    static constexpr AttributionEventToken level980{"level980"};
    static constexpr AttributionEventToken level1000{"level1000"};

    // Every field above, in the order of the list.
    static const std::array<const AttributionEventToken*, 41>& AllEvents();

    // Sends the event unless a VPN is active (see above).
    static void SendAttributionEvent(const Engine::Sdk::AttributionEvent& event);

    // For the level scene. The milestone event of a won level (sent on every win of it), or none
    // for a level that is no milestone.
    static std::optional<AttributionEventToken> MilestoneEvent(int level);
    // The events of a level's first win by its number: every10level for a multiple of 10, then
    // every20level for a multiple of 20.
    static std::vector<AttributionEventToken> FirstWinEvents(int level);
};
