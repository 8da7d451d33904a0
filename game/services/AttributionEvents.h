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
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/Attribution.h"

// The attribution events: the one table of them. Each line is an event's field (named after the
// event, as its setting is) and, for a milestone, the level whose every win sends it (0: none).
#define BRAMBIX_ATTRIBUTION_EVENTS(X)                                                                       \
    X(appInstall, 0)          /* the first launch after installation */                                      \
    X(iap, 0)                 /* a processed catalogue purchase, with its price as revenue and its currency */ \
    X(rewardedImpressions, 0) /* a rewarded video that granted its reward */                                 \
    X(dailyreward, 0)         /* the win popup's coin wheel stopping on a level won for the first time */    \
    X(every10level, 0)        /* the first win of a level whose number is a multiple of 10 */                \
    X(every20level, 0)        /* ... and of 20 */                                                            \
    X(level5, 5) X(level10, 10) X(level20, 20) X(level30, 30) X(level50, 50) X(level70, 70)                \
    X(level100, 100) X(level130, 130) X(level160, 160) X(level180, 180) X(level200, 200)                   \
    X(level240, 240) X(level270, 270) X(level300, 300) X(level340, 340) X(level380, 380)                   \
    X(level400, 400) X(level440, 440) X(level480, 480) X(level500, 500) X(level540, 540)                   \
    X(level580, 580) X(level600, 600) X(level640, 640) X(level680, 680) X(level700, 700)                   \
    X(level740, 740) X(level780, 780) X(level800, 800) X(level840, 840) X(level880, 880)                   \
    X(level900, 900) X(level940, 940) X(level980, 980) X(level1000, 1000)

// The token of one attribution event, by the event's name ("level20").
class AttributionEventToken {
public:
    constexpr explicit AttributionEventToken(std::string_view name, int milestoneLevel = 0)
        : name_(name), milestoneLevel_(milestoneLevel) {}
    constexpr std::string_view name() const { return name_; }
    // The level whose every win sends this event; 0 when it is no milestone.
    constexpr int milestoneLevel() const { return milestoneLevel_; }
    // The key of its setting: "attribution.events.<name>".
    std::string settingKey() const;
    // The token text of the setting; empty when the settings lack it.
    std::string token() const;
    // The event record of this token; a purchase's carries its revenue and currency code.
    Engine::Sdk::AttributionEvent Event() const;
    Engine::Sdk::AttributionEvent Event(double revenue, const std::string& currency) const;
    operator Engine::Sdk::AttributionEvent() const { return Event(); }

private:
    std::string_view name_;
    int milestoneLevel_;
};

#define BRAMBIX_ATTRIBUTION_COUNT(name, level) +1
inline constexpr size_t kAttributionEventCount = 0 BRAMBIX_ATTRIBUTION_EVENTS(BRAMBIX_ATTRIBUTION_COUNT);
#undef BRAMBIX_ATTRIBUTION_COUNT

class AttributionEvents {
public:
    // One field per event of the table above (AttributionEvents::level20, ...).
#define BRAMBIX_ATTRIBUTION_FIELD(name, level) static constexpr AttributionEventToken name{#name, level};
    BRAMBIX_ATTRIBUTION_EVENTS(BRAMBIX_ATTRIBUTION_FIELD)
#undef BRAMBIX_ATTRIBUTION_FIELD

    // Every field above, in the order of the table.
    static const std::array<const AttributionEventToken*, kAttributionEventCount>& AllEvents();

    // Sends the event unless a VPN is active (see above).
    static void SendAttributionEvent(const Engine::Sdk::AttributionEvent& event);

    // For the level scene. The milestone event of a won level (sent on every win of it), or none
    // for a level that is no milestone.
    static std::optional<AttributionEventToken> MilestoneEvent(int level);
    // The events of a level's first win by its number: every10level for a multiple of 10, then
    // every20level for a multiple of 20.
    static std::vector<AttributionEventToken> FirstWinEvents(int level);
};
