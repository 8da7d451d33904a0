/*
 * Declares doubles whose public fields serve a test in both directions: some hold what the game
 * asked for, others are set by the test and read by the game through the service interface.
 * Methods outside the interface play the service's part and raise its events. Unconfirmed
 * purchases, review flows and advertising identifier requests wait in lists until a later call
 * takes them out. The doubles take no locks, so the game and the test must call them from one
 * thread.
 */
#pragma once
// Scriptable doubles of the platform services, for tests. Each records every call the game makes
// and answers only when the test says so; the answers (callbacks) run at once, inside the test's
// call, so a test decides exactly when and in which order the game hears from a service.
//
//     Sdk::FakeStore& store = Sdk::Fakes::Store();   // the one the harness installed
//     ... the game registers its catalogue ...
//     store.SucceedInitialize();
//     ... the game buys "coinspack1" ...
//     store.CompletePurchase("coinspack1");          // PurchaseProcessed, with a transaction id
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/sdk/Ads.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/Attribution.h"
#include "platform/sdk/Consent.h"
#include "platform/sdk/Device.h"
#include "platform/sdk/RemoteConfig.h"
#include "platform/sdk/Store.h"

namespace Engine::Sdk {

// A store that sells nothing by itself: Purchase only notes the request, and the test decides
// whether it completes, fails or is deferred. A completed purchase stays in pending until the game
// confirms it.
class FakeStore : public Store {
public:
    void Initialize(const std::vector<ProductDefinition>& catalogue) override;
    bool IsInitialized() const override { return initialized_; }
    std::optional<Product> FindProduct(const std::string& productId) const override;
    std::vector<Product> Products() const override;
    // Inside the class this method hides the type of the same name, which is why the code here
    // writes Sdk::Purchase for the type.
    void Purchase(const std::string& productId) override { purchaseRequests.push_back(productId); }
    void ConfirmPendingPurchase(const std::string& productId, const std::string& transactionId) override;
    SubscriptionState Subscription(const std::string& productId) const override;

    // What the game did.
    std::vector<ProductDefinition> catalogue;
    // Counts calls, not successes; more than one means that the game registered its products
    // again.
    int initializeCalls = 0;
    // Requests stay here after they are answered, so this is a history and not a queue.
    std::vector<std::string> purchaseRequests;
    std::vector<std::pair<std::string, std::string>> confirmations;  // product id, transaction id

    // Answers.
    void SucceedInitialize();
    // Leaves the initialized state as it was, so a test can fail first and then call
    // SucceedInitialize to play a retry.
    void FailInitialize(InitializationFailureReason reason, const std::string& message);
    // Delivers a purchase (PurchaseProcessed); it stays pending until confirmed.
    Sdk::Purchase CompletePurchase(const std::string& productId);
    // Delivers again every purchase not yet confirmed, as a store does at start.
    void RedeliverPending();
    // Only raises the event: the recorded request and any pending purchase stay as they were.
    void FailPurchase(const std::string& productId, PurchaseFailureReason reason, const std::string& message = "");
    // Adds nothing to pending; a test plays the later approval with CompletePurchase.
    void DeferPurchase(const std::string& productId);
    // In the order of completion, which RedeliverPending keeps. The same product may appear
    // several times under different transaction ids.
    std::vector<Sdk::Purchase> pending;

    // Product data (defaults: "$0.99", 0.99, "USD", available, no receipt).
    void SetPrice(const std::string& productId, const std::string& text, double amount, const std::string& currency);
    // Taking the receipt away also clears its text but keeps the price.
    void SetReceipt(const std::string& productId, bool held);
    // Independent of the catalogue and of initialization; a product never set here reports a
    // default SubscriptionState.
    void SetSubscription(const std::string& productId, SubscriptionState state);

private:
    bool initialized_ = false;
    int nextTransaction_ = 1;
    // Product data by id. It may be set before the game registers its catalogue, and takes effect
    // once the product is registered and the store initialized.
    std::map<std::string, Product> overrides_;
    std::map<std::string, SubscriptionState> subscriptions_;
};

// Keeps one full-screen ad on screen at most, and a set of those ready to show. Usual order for a
// rewarded ad: the game loads, the test calls FinishLoad, the game shows, and the test calls
// WatchToEnd or CloseEarly.
class FakeAds : public Ads {
public:
    void SetSdkKey(const std::string& key) override { sdkKey = key; }
    void SetUserId(const std::string& id) override { userId = id; }
    void Initialize(const std::vector<std::string>& adUnitIds) override;
    bool IsInitialized() const override { return initialized_; }
    void CreateBanner(const std::string& unit, AdViewPosition position) override;
    // Loading is only recorded; nothing is loaded until the test calls FinishLoad or FailLoad.
    void LoadBanner(const std::string& unit) override { Record("LoadBanner", unit); }
    void ShowBanner(const std::string& unit) override;
    void HideBanner(const std::string& unit) override;
    void DestroyBanner(const std::string& unit) override;
    void CreateMrec(const std::string& unit, AdViewPosition position) override;
    void LoadMrec(const std::string& unit) override { Record("LoadMrec", unit); }
    void ShowMrec(const std::string& unit) override;
    void HideMrec(const std::string& unit) override;
    void DestroyMrec(const std::string& unit) override;
    void LoadInterstitial(const std::string& unit) override { Record("LoadInterstitial", unit); }
    // Turns true through FinishLoad and false again as soon as the ad is shown.
    bool IsInterstitialReady(const std::string& unit) const override { return ready_.count({AdFormat::Interstitial, unit}) > 0; }
    void ShowInterstitial(const std::string& unit, const std::string& placement) override;
    void LoadRewarded(const std::string& unit) override { Record("LoadRewarded", unit); }
    bool IsRewardedReady(const std::string& unit) const override { return ready_.count({AdFormat::Rewarded, unit}) > 0; }
    void ShowRewarded(const std::string& unit, const std::string& placement) override;

    // What the game did: "LoadRewarded 05a4...", "ShowBanner d0be...", in order.
    std::vector<std::string> calls;
    std::string sdkKey, userId;
    std::vector<std::string> initializedUnits;
    // Banners and mrecs share this set by unit id, so a test that uses one id for both cannot tell
    // them apart here.
    std::set<std::string> visibleViews;
    // Takes a method name, or a method name with its unit, as in "LoadRewarded u1".
    size_t CountCalls(const std::string& name) const;

    // Answers.
    void CompleteInitialize();
    void FinishLoad(AdFormat format, const std::string& unit);  // ready, Loaded
    // Raises LoadFailed only; a retry appears as a further load call in calls.
    void FailLoad(AdFormat format, const std::string& unit, int code = 204, const std::string& message = "No Fill");
    // The full-screen ad on screen: watched to the end (a rewarded one rewards, then hides), closed
    // early (hidden without reward), clicked, or failing to display.
    void WatchToEnd(const std::string& unit);
    // Ignored when another unit, or none, is on screen.
    void CloseEarly(const std::string& unit);
    void Click(AdFormat format, const std::string& unit);
    void FailDisplay(AdFormat format, const std::string& unit, int code = -1);
    // Returns a copy, so the result stays valid after the ad is closed; it is empty when no ad is
    // showing.
    std::optional<std::pair<AdFormat, std::string>> showing() const { return showing_; }

private:
    // Joins call and unit with one space, the separator that CountCalls relies on.
    void Record(const std::string& what, const std::string& unit) { calls.push_back(what + " " + unit); }
    void ShowFullScreen(AdFormat format, const std::string& unit, const std::string& placement);
    AdInfo Info(AdFormat format, const std::string& unit) const;
    bool initialized_ = false;
    // The format is part of the key, so a unit ready as an interstitial is not ready as a rewarded
    // ad.
    std::set<std::pair<AdFormat, std::string>> ready_;
    // Set by a successful show and cleared by closing or a display failure. Showing another ready
    // ad meanwhile replaces it without a Hidden event for the first.
    std::optional<std::pair<AdFormat, std::string>> showing_;
    std::string placement_;
};

// Puts all kinds of events into one list, so a test can check their order across kinds. It stores
// them even before the service has started.
class FakeAnalytics : public Analytics {
public:
    struct Recorded {
        std::string kind;  // "custom", "progression", "ad", "attribute"
        // What this holds depends on the kind: the stage for a progression event, the network for
        // an ad event, otherwise the name the game gave.
        std::string name;
        // Values are kept as text, so a test compares a score of 12 with "12".
        std::map<std::string, std::string> fields;
    };
    // Does not make IsStarted true; that waits for FinishStarting, so a test can examine the time
    // in between.
    void Start() override { ++startCalls; }
    bool IsStarted() const override { return started; }
    void CustomEvent(const std::string& name) override { events.push_back({"custom", name, {}}); }
    void CustomEvent(const std::string& name, const std::string& value) override {
        events.push_back({"custom", name, {{"value", value}}});
    }
    void CustomEvent(const std::string& name, const std::map<std::string, std::string>& parameters) override {
        events.push_back({"custom", name, parameters});
    }
    void ProgressionEvent(ProgressionStatus status, const std::string& environment, const std::string& stage,
                          std::optional<int> score) override;
    void AdEvent(AdEventKind kind, const std::string& network, const std::string& placement, double revenue) override;
    void SetCustomUserAttribute(const std::string& name, const std::string& value) override {
        events.push_back({"attribute", name, {{"value", value}}});
    }
    std::string RemoteValue(const std::string& key, const std::string& defaultValue) const override;

    int startCalls = 0;
    bool started = false;
    std::vector<Recorded> events;
    // A test may fill this directly to have values in place silently; UpdateRemoteValues also
    // raises the event.
    std::map<std::string, std::string> remoteValues;
    size_t Count(const std::string& name) const;

    void FinishStarting() { started = true; }
    void UpdateRemoteValues(std::map<std::string, std::string> values);
};

// Unlike the analytics double, it counts as enabled as soon as Start is called, with no answer
// from the test.
class FakeAttribution : public Attribution {
public:
    void Start(const AttributionConfig& config) override;
    bool IsEnabled() const override { return enabled; }
    void TrackEvent(const AttributionEvent& event) override { events.push_back(event); }
    std::optional<AttributionRecord> CurrentAttribution() const override { return record; }

    std::vector<AttributionConfig> starts;
    // Events are kept even while enabled is false, so a test can catch any that are tracked before
    // Start.
    std::vector<AttributionEvent> events;
    bool enabled = false;
    // Empty until the test provides a record. Assigning it directly raises no event, while
    // ChangeAttribution does.
    std::optional<AttributionRecord> record;
    size_t Count(const std::string& token) const;

    void ChangeAttribution(const AttributionRecord& next);
};

// Looks a key up in the fetched values, then in the registered defaults, and last returns the
// default passed by the caller.
class FakeRemoteConfig : public RemoteConfig {
public:
    void FetchConfigs(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes) override;
    void RegisterDefault(const std::string& key, const nlohmann::json& value) override { defaults[key] = value; }
    // Looks at fetched values only: a key that has just a registered default gives false here,
    // although the getters return that default.
    bool HasKey(const std::string& key) const override { return values.contains(key); }
    bool GetBool(const std::string& key, bool defaultValue) const override;
    int GetInt(const std::string& key, int defaultValue) const override;
    float GetFloat(const std::string& key, float defaultValue) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    std::string GetJson(const std::string& key, const std::string& defaultValue) const override;

    // A JSON object keyed by setting. The test writes it directly, and the getters see a change at
    // once, even without a completed fetch.
    nlohmann::json values = nlohmann::json::object();
    std::map<std::string, nlohmann::json> defaults;
    // Kept after completion, so its size is the number of fetches made, not of those still
    // waiting.
    std::vector<std::pair<nlohmann::json, nlohmann::json>> fetches;  // user, app attributes
    // Answers every fetch at once when set.
    bool autoComplete = false;
    // May be called without a fetch, or several times for one, since it does not consult fetches.
    void CompleteFetch(ConfigOrigin origin = ConfigOrigin::Remote, bool success = true);

private:
    const nlohmann::json* Find(const std::string& key) const;
};

// Start and ShowDialog only leave a record; the player's choice is played by SetState.
class FakeConsent : public Consent {
public:
    struct StartCall {
        std::string publisherCode;
        bool secondOption;
        int logLevel;
    };
    void Start(const std::string& publisherCode, bool secondOption, int logLevel) override;
    // Derived from the recorded calls, so clearing starts also makes the platform count as not
    // started.
    bool IsStarted() const override { return !starts.empty(); }
    void ShowDialog() override { ++dialogsShown; }
    ConsentState State() const override { return state; }

    std::vector<StartCall> starts;
    int dialogsShown = 0;
    // Assigning this directly changes what the game reads but raises no event.
    ConsentState state = ConsentState::Unknown;
    void SetState(ConsentState next);  // StateChanged when it changes
};

// Holds the callbacks of the two review steps in separate queues, so requests and launches can be
// answered in any order relative to each other.
class FakeReview : public Review {
public:
    void RequestReviewFlow(std::function<void(std::optional<ReviewInfo>, ReviewErrorCode)> done) override;
    void LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewErrorCode)> done) override;

    int requests = 0;
    int launches = 0;
    // Answers the oldest waiting request or launch; false when none waits.
    bool AnswerRequest(ReviewErrorCode code = ReviewErrorCode::NoError);
    bool AnswerLaunch(ReviewErrorCode code = ReviewErrorCode::NoError);
    size_t waitingRequests() const { return requestAnswers_.size(); }
    size_t waitingLaunches() const { return launchAnswers_.size(); }

private:
    // Oldest first: new callbacks are added at the back and answers are taken from the front.
    std::vector<std::function<void(std::optional<ReviewInfo>, ReviewErrorCode)>> requestAnswers_;
    std::vector<std::function<void(ReviewErrorCode)>> launchAnswers_;
    // Number given to the next successful request, which lets each ReviewInfo of this double be
    // told from the others.
    uint64_t nextInfo_ = 1;
};

// Stores settings without applying them, and answers from public fields that a test may change at
// any time. Only the advertising identifier is answered later, through AnswerAdvertisingId.
class FakeDevice : public Device {
public:
    FakeDevice();
    DeviceInfo Info() override { return info; }
    void RequestAdvertisingId(int timeLimitMs, std::function<void(const AdvertisingId&)> answer) override;
    Result<void> OpenUrl(const std::string& url) override;
    // The process keeps running, so code after the game's call to Quit still executes in a test.
    void Quit() override { ++quitCalls; }
    void SetTargetFrameRate(int framesPerSecond) override { targetFrameRate = framesPerSecond; }
    int TargetFrameRate() const override { return targetFrameRate; }
    void SetScreenNeverSleeps(bool neverSleeps) override { screenNeverSleeps = neverSleeps; }
    void SetLogEnabled(bool enabled) override { logEnabled = enabled; }
    NetworkReachability InternetReachability() override { return reachability; }
    Result<bool> CallStaticBool(std::string_view className, std::string_view method) override;

    DeviceInfo info;
    std::vector<std::string> openedUrls;
    int quitCalls = 0;
    // Stays at -1 until the game sets a rate, which shows a test whether it did.
    int targetFrameRate = -1;
    bool screenNeverSleeps = false;
    bool logEnabled = true;
    NetworkReachability reachability = NetworkReachability::ViaLocalAreaNetwork;
    // The VPN check's answer; an error text makes the call fail with it.
    bool vpnConnected = false;
    // Used only for the known class and method; while it is not empty, vpnConnected is ignored.
    std::string vpnError;
    std::vector<int> advertisingIdLimits;  // the time limit of each request
    bool AnswerAdvertisingId(const AdvertisingId& answer);  // the oldest waiting request

private:
    // Callbacks in the order of request. Answering removes one, while its entry in
    // advertisingIdLimits stays.
    std::vector<std::function<void(const AdvertisingId&)>> advertisingAnswers_;
};

// Needs the doubles to be installed first: these functions only look them up and never create one.
class Fakes {
public:
    // The doubles installed in the service registry (the harness installs them); a test that
    // asks for one that is not installed fails at once.
    static FakeStore& Store();
    static FakeAds& Ads();
    static FakeAnalytics& Analytics();
    static FakeAttribution& Attribution();
    static FakeRemoteConfig& RemoteConfig();
    static FakeConsent& Consent();
    static FakeReview& Review();
    static FakeDevice& Device();
};

}  // namespace Engine::Sdk
