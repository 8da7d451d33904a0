// The five ad rules read from the analytics service's remote values: each a JSON object from the
// player's attribution network to a value, with "default" for every other network. A map with
// neither entry, or one that is not a JSON object of the rule's kind, leaves the rule as it was.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/services/SDKInitialization.h"
#include "platform/data/Prefs.h"
#include "platform/sdk/Fakes.h"
#include "support/Harness.h"

using Engine::Prefs;
using Engine::Sdk::Fakes;

namespace {

// Checks how the remote ad rules are worked out by setting up inputs, running
// SetCoolDownForAttributions and comparing the five static fields of SDKInitialization with an
// expected Rules value. Set and Current copy between those statics and a Rules snapshot, so one
// comparison covers all five. The stored network, the remote values and the previous rules must be
// in place before the call. All of these are shared state that outlives a table row, so the loop
// sets each of them again. A second test looks at the errors logged for bad values.
struct Rules {
    int interstitialCooldown;
    int interstitialAfterLevel;
    int rewardCooldown;
    bool rewardedAfterAccept;
    bool specialPopup;
    bool operator==(const Rules&) const = default;
};

// gtest finds this operator when a comparison fails and prints the five values in field order,
// with true and false as words, instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Rules& r) {
    return out << "{" << r.interstitialCooldown << ", " << r.interstitialAfterLevel << ", " << r.rewardCooldown << ", "
               << std::boolalpha << r.rewardedAfterAccept << ", " << r.specialPopup << "}";
}

// The values are matched to the fields of Rules by position. Two swapped ints would still compile,
// so keep this order when a rule is added.
Rules Current() {
    return {SDKInitialization::InterstitialAdCooldownTime, SDKInitialization::InterstitialAdAfterLevel,
            SDKInitialization::RewardAdCooldownTimeOnAccept, SDKInitialization::RewardedAdsAfterAccept,
            SDKInitialization::isSpecialPopUp};
}

// Writes the statics directly, so a rule that the tested call leaves alone still holds the value
// given here.
void Set(const Rules& r) {
    SDKInitialization::InterstitialAdCooldownTime = r.interstitialCooldown;
    SDKInitialization::InterstitialAdAfterLevel = r.interstitialAfterLevel;
    SDKInitialization::RewardAdCooldownTimeOnAccept = r.rewardCooldown;
    SDKInitialization::RewardedAdsAfterAccept = r.rewardedAfterAccept;
    SDKInitialization::isSpecialPopUp = r.specialPopup;
}

// Values no remote default gives, to tell a kept rule from a defaulted one.
constexpr Rules kPrevious{7, 8, 9, false, true};
// Expected for keys that the service has no value for. A row can mix sources: {7, -1, 60, true,
// false} keeps 7 from kPrevious, reads -1 from its map and takes the last three from here.
constexpr Rules kRemoteDefaults{60, 0, 60, true, false};

struct Case {
    const char* name;
    const char* network;  // stored "attribution_network"; null: not stored
    // A key left out and a key with a bad text are different cases: the first gives the value in
    // kRemoteDefaults, the second keeps the one in kPrevious.
    std::map<std::string, std::string> remote;
    Rules expected;
};

// For "Organic_", {"default":3,"Facebook_summer":12} gives 3. An entry for the player's network
// decides even when its kind is wrong: with {"default":60,"Facebook_summer":true} the rule stays
// at 9 and does not fall back to 60. 4294967296 is 2^32, which would become 0 if cut to 32 bits,
// so the expected 7 shows that it is rejected.
const Case kCases[] = {
    {"no remote values: the default texts", "Facebook_summer", {}, kRemoteDefaults},
    {"no remote values and no stored network", nullptr, {}, kRemoteDefaults},
    {"the player's network is in every map",
     "Facebook_summer",
     {{"interstitial-ad-cooldown-time", R"({"default":60,"Facebook_summer":30})"},
      {"interstitial-ad-after-level-json", R"({"default":0,"Facebook_summer":12})"},
      {"reward-ad-cooldown-time", R"({"default":60,"Facebook_summer":45})"},
      {"rewarded-ads-after-accept-json", R"({"default":true,"Facebook_summer":false})"},
      {"special-popup-json", R"({"default":false,"Facebook_summer":true})"}},
     {30, 12, 45, false, true}},
    {"another network gets the defaults",
     "Organic_",
     {{"interstitial-ad-cooldown-time", R"({"default":60,"Facebook_summer":30})"},
      {"interstitial-ad-after-level-json", R"({"default":3,"Facebook_summer":12})"},
      {"reward-ad-cooldown-time", R"({"default":90,"Facebook_summer":45})"},
      {"rewarded-ads-after-accept-json", R"({"default":false,"Facebook_summer":true})"},
      {"special-popup-json", R"({"default":true,"Facebook_summer":false})"}},
     {60, 3, 90, false, true}},
    {"only default entries, each rule from its own key",
     "Facebook_summer",
     {{"interstitial-ad-cooldown-time", R"({"default":11})"},
      {"interstitial-ad-after-level-json", R"({"default":22})"},
      {"reward-ad-cooldown-time", R"({"default":33})"},
      {"rewarded-ads-after-accept-json", R"({"default":false})"},
      {"special-popup-json", R"({"default":true})"}},
     {11, 22, 33, false, true}},
    {"neither the network nor default: the previous values",
     "Facebook_summer",
     {{"interstitial-ad-cooldown-time", R"({"Google_winter":30})"},
      {"interstitial-ad-after-level-json", R"({"Google_winter":5})"},
      {"reward-ad-cooldown-time", R"({"Google_winter":5})"},
      {"rewarded-ads-after-accept-json", R"({"Google_winter":true})"},
      {"special-popup-json", R"({"Google_winter":false})"}},
     kPrevious},
    {"empty objects: the previous values",
     "Facebook_summer",
     {{"interstitial-ad-cooldown-time", "{}"},
      {"interstitial-ad-after-level-json", "{}"},
      {"reward-ad-cooldown-time", "{}"},
      {"rewarded-ads-after-accept-json", "{}"},
      {"special-popup-json", "{}"}},
     kPrevious},
    {"not JSON objects: the previous values",
     "Facebook_summer",
     {{"interstitial-ad-cooldown-time", "60"},
      {"interstitial-ad-after-level-json", R"([{"default":1}])"},
      {"reward-ad-cooldown-time", "not json {"},
      {"rewarded-ads-after-accept-json", ""},
      {"special-popup-json", "null"}},
     kPrevious},
    {"members of the wrong kind: the previous values",
     "Facebook_summer",
     {{"interstitial-ad-cooldown-time", R"({"default":"30"})"},
      {"interstitial-ad-after-level-json", R"({"default":2.5})"},
      {"reward-ad-cooldown-time", R"({"default":60,"Facebook_summer":true})"},
      {"rewarded-ads-after-accept-json", R"({"default":1})"},
      {"special-popup-json", R"({"default":"true"})"}},
     kPrevious},
    {"a number beyond the int range: the previous value",
     "Facebook_summer",
     {{"interstitial-ad-cooldown-time", R"({"default":4294967296})"},
      {"interstitial-ad-after-level-json", R"({"default":-1})"}},
     {7, -1, 60, true, false}},
    {"one bad map leaves only its own rule",
     "Facebook_summer",
     {{"interstitial-ad-cooldown-time", R"({"Google_winter":30})"},
      {"special-popup-json", R"({"default":true})"}},
     {7, 0, 60, true, true}},
};

class AdRulesTest : public ::testing::Test {
protected:
    TestSupport::Harness h;
};

TEST_F(AdRulesTest, EachRuleTakesTheNetworkEntryElseDefaultElseKeepsItsValue) {
    for (const Case& c : kCases) {
        // A row with a null network relies on this delete; otherwise it would run with the network
        // stored by the row before it.
        Prefs::DeleteKey(Ostrevan::Game::Common::Keys::attribution_network);
        if (c.network) Prefs::SetString(Ostrevan::Game::Common::Keys::attribution_network, c.network);
        // Assigning the whole map also removes the keys of the previous row, so a row that lists
        // two keys really has only those two.
        Fakes::Analytics().remoteValues = c.remote;
        // Must come after the last row's comparison and before the call, since the call overwrites
        // the statics and a kept rule can only be recognised by these values.
        Set(kPrevious);
        SDKInitialization::SetCoolDownForAttributions();
        // A failed row does not end the loop; the name in the message tells which row it was.
        EXPECT_EQ(Current(), c.expected) << c.name;
    }
}

TEST_F(AdRulesTest, ABadRemoteValueIsReportedByKey) {
    // One value of the wrong JSON type and one object without a usable entry, to get both
    // messages. The other three keys are left out.
    Fakes::Analytics().remoteValues = {{"special-popup-json", "[]"},
                                       {"reward-ad-cooldown-time", R"({"Google_winter":5})"}};
    SDKInitialization::SetCoolDownForAttributions();
    EXPECT_TRUE(h.Logged("\"special-popup-json\" is not a JSON object"));
    EXPECT_TRUE(h.Logged("\"reward-ad-cooldown-time\" has neither the player's network nor \"default\""));
    // Exactly two errors: the three keys without a remote value fall back to their defaults
    // without being reported.
    EXPECT_EQ(h.ErrorCount(), 2);
}

}  // namespace
