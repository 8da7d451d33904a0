/*
 * Implements the test doubles: a call from the game is recorded or queued, and a call from the
 * test changes the double's state and raises the matching event or runs the waiting callback.
 * Where both happen, the state changes before the event, so a handler that reads the double or
 * calls back into it meets the new state. Order matters in two places: products are found only
 * after SucceedInitialize, and a full-screen ad shows only after FinishLoad. The accessors at the
 * end cast the registered services to their doubles.
 */
#include "platform/sdk/Fakes.h"

#include <cstdio>
#include <cstdlib>

#include "platform/data/AppIdentity.h"
#include "platform/data/WebAddress.h"
#include "platform/sdk/Services.h"

namespace Engine::Sdk {

// ---- store ----

void FakeStore::Initialize(const std::vector<ProductDefinition>& products) {
    // Products are added to the catalogue, not swapped in: a second call with the same product
    // leaves two entries, and Products() then lists it twice. The store stays uninitialized until
    // the test calls SucceedInitialize.
    ++initializeCalls;
    for (const auto& p : products) catalogue.push_back(p);
}

// Finds nothing before initialization or for an id outside the catalogue, even if SetPrice was
// called for it. An override supplies the whole product except its type, which comes from the
// catalogue because SetPrice never learns it.
std::optional<Product> FakeStore::FindProduct(const std::string& productId) const {
    if (!initialized_) return std::nullopt;
    for (const auto& d : catalogue) {
        if (d.id != productId) continue;
        if (auto it = overrides_.find(productId); it != overrides_.end()) {
            Product p = it->second;
            p.type = d.type;
            return p;
        }
        Product p;
        p.id = d.id;
        p.type = d.type;
        p.availableToPurchase = true;
        p.localizedPriceString = "$0.99";
        p.localizedPrice = 0.99;
        p.isoCurrencyCode = "USD";
        return p;
    }
    return std::nullopt;
}

std::vector<Product> FakeStore::Products() const {
    std::vector<Product> out;
    // Before initialization FindProduct refuses each id, so the list is empty even with a full
    // catalogue.
    for (const auto& d : catalogue)
        if (auto p = FindProduct(d.id)) out.push_back(*p);
    return out;
}

void FakeStore::ConfirmPendingPurchase(const std::string& productId, const std::string& transactionId) {
    // The confirmation is recorded even when it matches no pending purchase, so a test can see a
    // wrong or repeated one. Only an entry with both the same product and the same transaction is
    // removed.
    confirmations.emplace_back(productId, transactionId);
    std::erase_if(pending, [&](const Sdk::Purchase& p) { return p.productId == productId && p.transactionId == transactionId; });
}

SubscriptionState FakeStore::Subscription(const std::string& productId) const {
    auto it = subscriptions_.find(productId);
    return it == subscriptions_.end() ? SubscriptionState{} : it->second;
}

void FakeStore::SucceedInitialize() {
    // The flag is set first, so handlers of Initialized can already look up products.
    initialized_ = true;
    Initialized.Invoke();
}

void FakeStore::FailInitialize(InitializationFailureReason reason, const std::string& message) {
    InitializeFailed.Invoke(reason, message);
}

// Neither a purchase request from the game nor a catalogue entry is needed. An unknown product, or
// one bought before initialization, gets the default price. Transaction ids count up per store:
// "fake-1", then "fake-2".
Purchase FakeStore::CompletePurchase(const std::string& productId) {
    Sdk::Purchase p;
    p.productId = productId;
    for (const auto& d : catalogue)
        if (d.id == productId) p.type = d.type;
    p.transactionId = "fake-" + std::to_string(nextTransaction_++);
    p.receipt = "{\"Store\":\"Fake\",\"TransactionID\":\"" + p.transactionId + "\"}";
    std::optional<Product> product = FindProduct(productId);
    p.localizedPriceString = product ? product->localizedPriceString : "$0.99";
    p.localizedPrice = product ? product->localizedPrice : 0.99;
    p.isoCurrencyCode = product ? product->isoCurrencyCode : "USD";
    // The purchase is queued before the event, because a handler may confirm it at once; queued
    // afterwards, it would stay pending although confirmed.
    pending.push_back(p);
    PurchaseProcessed.Invoke(p);
    return p;
}

void FakeStore::RedeliverPending() {
    // Works on a copy, since a handler that confirms a purchase erases it from pending, which
    // would invalidate the loop's iterators.
    std::vector<Sdk::Purchase> again = pending;
    for (const auto& p : again) PurchaseProcessed.Invoke(p);
}

void FakeStore::FailPurchase(const std::string& productId, PurchaseFailureReason reason, const std::string& message) {
    PurchaseFailed.Invoke(productId, reason, message);
}

void FakeStore::DeferPurchase(const std::string& productId) { PurchaseDeferred.Invoke(productId); }

void FakeStore::SetPrice(const std::string& productId, const std::string& text, double amount, const std::string& currency) {
    // Starts from an existing override so that a new price keeps the receipt set by SetReceipt.
    Product p = overrides_.count(productId) ? overrides_[productId] : Product{};
    p.id = productId;
    p.availableToPurchase = true;
    p.localizedPriceString = text;
    p.localizedPrice = amount;
    p.isoCurrencyCode = currency;
    overrides_[productId] = p;
}

void FakeStore::SetReceipt(const std::string& productId, bool held) {
    // FindProduct returns an override whole, so a new one needs the default price data first;
    // otherwise setting a receipt would blank the product's price.
    if (!overrides_.count(productId)) SetPrice(productId, "$0.99", 0.99, "USD");
    overrides_[productId].hasReceipt = held;
    overrides_[productId].receipt = held ? "{\"Store\":\"Fake\"}" : "";
}

void FakeStore::SetSubscription(const std::string& productId, SubscriptionState state) { subscriptions_[productId] = state; }

// ---- ads ----

void FakeAds::Initialize(const std::vector<std::string>& adUnitIds) {
    // Recorded without a unit and so without a trailing space; CountCalls accepts this form as
    // well.
    calls.push_back("Initialize");
    initializedUnits = adUnitIds;
}

void FakeAds::CompleteInitialize() {
    initialized_ = true;
    Initialized.Invoke();
}

void FakeAds::CreateBanner(const std::string& unit, AdViewPosition position) {
    // The position's name follows the unit in the record. Creating a banner does not make it
    // visible; only ShowBanner adds it to visibleViews.
    Record("CreateBanner", unit + " " + std::string(EnumName(position)));
}
void FakeAds::ShowBanner(const std::string& unit) {
    Record("ShowBanner", unit);
    visibleViews.insert(unit);
}
void FakeAds::HideBanner(const std::string& unit) {
    Record("HideBanner", unit);
    visibleViews.erase(unit);
}
void FakeAds::DestroyBanner(const std::string& unit) {
    Record("DestroyBanner", unit);
    visibleViews.erase(unit);
}
void FakeAds::CreateMrec(const std::string& unit, AdViewPosition position) {
    Record("CreateMrec", unit + " " + std::string(EnumName(position)));
}
void FakeAds::ShowMrec(const std::string& unit) {
    Record("ShowMrec", unit);
    visibleViews.insert(unit);
}
void FakeAds::HideMrec(const std::string& unit) {
    Record("HideMrec", unit);
    visibleViews.erase(unit);
}
void FakeAds::DestroyMrec(const std::string& unit) {
    Record("DestroyMrec", unit);
    visibleViews.erase(unit);
}

size_t FakeAds::CountCalls(const std::string& name) const {
    size_t n = 0;
    // A name must match the whole record or be followed by a space. "Show" therefore does not
    // count "ShowBanner u1", while both "ShowBanner" and "ShowBanner u1" do. Calling rfind from
    // position 0 tests the start of the record only.
    for (const auto& c : calls) n += c == name || c.rfind(name + " ", 0) == 0 ? 1 : 0;
    return n;
}

AdInfo FakeAds::Info(AdFormat format, const std::string& unit) const {
    AdInfo info;
    info.adUnitId = unit;
    info.format = format;
    info.networkName = "Fake";
    // This is the placement of the latest show attempt for any unit, and it is empty until the
    // first one.
    info.placement = placement_;
    return info;
}

void FakeAds::ShowInterstitial(const std::string& unit, const std::string& placement) {
    Record("ShowInterstitial", unit);
    ShowFullScreen(AdFormat::Interstitial, unit, placement);
}

void FakeAds::ShowRewarded(const std::string& unit, const std::string& placement) {
    Record("ShowRewarded", unit);
    ShowFullScreen(AdFormat::Rewarded, unit, placement);
}

// Answers inside the game's own call, unlike loading, which waits for the test. An ad that is not
// ready raises DisplayFailed with code -1 and leaves the ad on screen unchanged.
void FakeAds::ShowFullScreen(AdFormat format, const std::string& unit, const std::string& placement) {
    placement_ = placement;
    if (!ready_.count({format, unit})) {
        CallbacksOf(format).DisplayFailed.Invoke(unit, AdError{-1, "no ad is ready"}, Info(format, unit));
        return;
    }
    // One load allows one show: readiness ends before the handlers run, so a handler that asks
    // sees that a new load is needed. The ad is also noted as showing first, so it can be closed
    // from within Displayed.
    ready_.erase({format, unit});
    showing_ = std::make_pair(format, unit);
    CallbacksOf(format).Displayed.Invoke(unit, Info(format, unit));
    CallbacksOf(format).RevenuePaid.Invoke(unit, Info(format, unit));
}

void FakeAds::FinishLoad(AdFormat format, const std::string& unit) {
    // Only full-screen formats have a ready state; for other formats this just raises Loaded.
    if (format == AdFormat::Interstitial || format == AdFormat::Rewarded) ready_.insert({format, unit});
    CallbacksOf(format).Loaded.Invoke(unit, Info(format, unit));
}

void FakeAds::FailLoad(AdFormat format, const std::string& unit, int code, const std::string& message) {
    // Readiness is left alone, so an ad loaded earlier can still be shown.
    CallbacksOf(format).LoadFailed.Invoke(unit, AdError{code, message});
}

void FakeAds::WatchToEnd(const std::string& unit) {
    // Does nothing unless this unit is on screen, so a second call cannot pay the reward twice.
    if (!showing_ || showing_->second != unit) return;
    AdFormat format = showing_->first;
    // Cleared before the events, because a Hidden handler may show the next ad; clearing
    // afterwards would wipe that one.
    showing_.reset();
    // The reward comes before Hidden, so a game that settles the result when the ad closes already
    // knows of it.
    if (format == AdFormat::Rewarded) rewarded.RewardReceived.Invoke(unit, AdReward{"Reward", 1}, Info(format, unit));
    CallbacksOf(format).Hidden.Invoke(unit, Info(format, unit));
}

// Takes the same path as WatchToEnd without the reward, so for an interstitial the two behave
// alike.
void FakeAds::CloseEarly(const std::string& unit) {
    if (!showing_ || showing_->second != unit) return;
    AdFormat format = showing_->first;
    showing_.reset();
    CallbacksOf(format).Hidden.Invoke(unit, Info(format, unit));
}

// Raises the event whether or not the ad is on screen, and leaves it there.
void FakeAds::Click(AdFormat format, const std::string& unit) { CallbacksOf(format).Clicked.Invoke(unit, Info(format, unit)); }

void FakeAds::FailDisplay(AdFormat format, const std::string& unit, int code) {
    // Only the unit is compared, not the format. DisplayFailed is raised even when nothing is
    // showing, and no Hidden follows it.
    if (showing_ && showing_->second == unit) showing_.reset();
    CallbacksOf(format).DisplayFailed.Invoke(unit, AdError{code, "display failed"}, Info(format, unit));
}

// ---- analytics and attribution ----

void FakeAnalytics::ProgressionEvent(ProgressionStatus status, const std::string& environment, const std::string& stage,
                                     std::optional<int> score) {
    Recorded r{"progression", stage, {{"status", std::string(EnumName(status))}, {"environment", environment}}};
    // The field is left out when there is no score, so a score of 0, stored as "0", can be told
    // from none.
    if (score) r.fields["score"] = std::to_string(*score);
    events.push_back(std::move(r));
}

void FakeAnalytics::AdEvent(AdEventKind kind, const std::string& network, const std::string& placement, double revenue) {
    // The network serves as the event's name, so Count takes a network here. The revenue text has
    // six decimals: 0.0125 is stored as "0.012500".
    events.push_back({"ad", network, {{"adKind", std::string(EnumName(kind))}, {"placement", placement},
                                      {"revenue", std::to_string(revenue)}}});
}

std::string FakeAnalytics::RemoteValue(const std::string& key, const std::string& defaultValue) const {
    auto it = remoteValues.find(key);
    // Only a missing key gives the default; a value stored as empty text is returned as it is.
    return it == remoteValues.end() ? defaultValue : it->second;
}

size_t FakeAnalytics::Count(const std::string& name) const {
    size_t n = 0;
    // Compares names across all kinds, so a custom event and an attribute of the same name are
    // counted together.
    for (const auto& e : events) n += e.name == name ? 1 : 0;
    return n;
}

void FakeAnalytics::UpdateRemoteValues(std::map<std::string, std::string> values) {
    // The whole map is replaced, so keys absent from the new one fall back to the caller's
    // default. This happens before the event so that handlers read the new values.
    remoteValues = std::move(values);
    RemoteValuesUpdated.Invoke();
}

void FakeAttribution::Start(const AttributionConfig& config) {
    starts.push_back(config);
    enabled = true;
}

size_t FakeAttribution::Count(const std::string& token) const {
    size_t n = 0;
    for (const auto& e : events) n += e.token == token ? 1 : 0;
    return n;
}

void FakeAttribution::ChangeAttribution(const AttributionRecord& next) {
    // Stored first, so CurrentAttribution agrees with the record that handlers receive.
    record = next;
    AttributionChanged.Invoke(next);
}

// ---- remote configuration ----

void FakeRemoteConfig::FetchConfigs(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes) {
    fetches.emplace_back(userAttributes, appAttributes);
    // With autoComplete the handlers run before this call returns, so the game must subscribe
    // before it fetches.
    if (autoComplete) CompleteFetch();
}

void FakeRemoteConfig::CompleteFetch(ConfigOrigin origin, bool success) {
    // The values are not touched here: a test fills them before completing the fetch. A failed
    // fetch also leaves them readable.
    FetchCompleted.Invoke(ConfigResponse{origin, success, success ? "" : "fetch failed"});
}

// Fetched values win over registered defaults. The result points into those containers, so it must
// be used before they change.
const nlohmann::json* FakeRemoteConfig::Find(const std::string& key) const {
    if (auto it = values.find(key); it != values.end()) return &*it;
    if (auto it = defaults.find(key); it != defaults.end()) return &it->second;
    return nullptr;
}

bool FakeRemoteConfig::GetBool(const std::string& key, bool defaultValue) const {
    const nlohmann::json* j = Find(key);
    // A value of another type gives the caller's default, and the registered default is not tried
    // again. With 1 fetched and true registered, GetBool(key, false) returns false.
    return j && j->is_boolean() ? j->get<bool>() : defaultValue;
}
int FakeRemoteConfig::GetInt(const std::string& key, int defaultValue) const {
    const nlohmann::json* j = Find(key);
    // Only JSON integers count: 2.0 is a floating-point value and gives the default.
    return j && j->is_number_integer() ? j->get<int>() : defaultValue;
}
float FakeRemoteConfig::GetFloat(const std::string& key, float defaultValue) const {
    const nlohmann::json* j = Find(key);
    // Integers are accepted too, so a stored 3 reads as 3.0.
    return j && j->is_number() ? j->get<float>() : defaultValue;
}
std::string FakeRemoteConfig::GetString(const std::string& key, const std::string& defaultValue) const {
    const nlohmann::json* j = Find(key);
    return j && j->is_string() ? j->get<std::string>() : defaultValue;
}
std::string FakeRemoteConfig::GetJson(const std::string& key, const std::string& defaultValue) const {
    const nlohmann::json* j = Find(key);
    if (!j || j->is_null()) return defaultValue;
    // A string is returned as its bare text, without JSON quotes, so JSON stored inside a string
    // arrives ready to parse; other values are serialized.
    return j->is_string() ? j->get<std::string>() : j->dump();
}

// ---- consent and review ----

void FakeConsent::Start(const std::string& publisherCode, bool secondOption, int logLevel) {
    starts.push_back({publisherCode, secondOption, logLevel});
}

void FakeConsent::SetState(ConsentState next) {
    // Setting the same state again raises no event, so a test that expects StateChanged must
    // choose a different state.
    if (next == state) return;
    state = next;
    StateChanged.Invoke(next);
}

void FakeReview::RequestReviewFlow(std::function<void(std::optional<ReviewInfo>, ReviewErrorCode)> done) {
    ++requests;
    requestAnswers_.push_back(std::move(done));
}

void FakeReview::LaunchReviewFlow(const ReviewInfo&, std::function<void(ReviewErrorCode)> done) {
    ++launches;
    launchAnswers_.push_back(std::move(done));
}

bool FakeReview::AnswerRequest(ReviewErrorCode code) {
    if (requestAnswers_.empty()) return false;
    auto done = std::move(requestAnswers_.front());
    // Taken out of the queue before it runs, because the callback may request another review and
    // so change the vector.
    requestAnswers_.erase(requestAnswers_.begin());
    std::optional<ReviewInfo> info;
    // Only a successful answer carries an info and uses up a number; on an error the callback
    // receives nullopt.
    if (code == ReviewErrorCode::NoError) info = ReviewInfo{nextInfo_++};
    if (done) done(info, code);
    return true;
}

bool FakeReview::AnswerLaunch(ReviewErrorCode code) {
    if (launchAnswers_.empty()) return false;
    auto done = std::move(launchAnswers_.front());
    launchAnswers_.erase(launchAnswers_.begin());
    // An empty callback is skipped, but the launch still counts as answered and the result is
    // true.
    if (done) done(code);
    return true;
}

// ---- device ----

FakeDevice::FakeDevice() {
    info.deviceName = "test-host";
    info.deviceModel = "Test Machine";
    info.deviceUniqueIdentifier = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
    info.deviceType = DeviceType::Desktop;
    info.operatingSystem = "Test OS";
    info.operatingSystemFamily = "Linux";
    info.screenWidth = 1080;
    info.screenHeight = 1920;
    info.appVersion = "1.0.0";
    // Read once, at construction, so the app identity must be in place before the double is made.
    info.packageId = AppIdentity::Current().packageId;
    info.systemLanguage = SystemLanguage::English;
}

void FakeDevice::RequestAdvertisingId(int timeLimitMs, std::function<void(const AdvertisingId&)> answer) {
    // The limit is only recorded. No timer runs, so a test of the timeout must itself answer with
    // an unavailable identifier.
    advertisingIdLimits.push_back(timeLimitMs);
    advertisingAnswers_.push_back(std::move(answer));
}

bool FakeDevice::AnswerAdvertisingId(const AdvertisingId& answer) {
    if (advertisingAnswers_.empty()) return false;
    auto done = std::move(advertisingAnswers_.front());
    // Removed before the call, so that a callback can safely make a new request.
    advertisingAnswers_.erase(advertisingAnswers_.begin());
    if (done) done(answer);
    return true;
}

Result<void> FakeDevice::OpenUrl(const std::string& url) {
    // A refused address is not recorded, so openedUrls holds only pages that passed the check.
    if (!WebAddress::IsWeb(url)) return Err("only http and https pages can be opened");
    openedUrls.push_back(url);
    return Ok();
}

Result<bool> FakeDevice::CallStaticBool(std::string_view className, std::string_view method) {
    // The names are checked before the scripted answer, so a wrong class or method fails even when
    // vpnConnected is true, and its error takes precedence over vpnError.
    if (Result<void> known = CheckVpnCall(className, method); !known) return Err(known.error());
    if (!vpnError.empty()) return Err(vpnError);
    return vpnConnected;
}

// ---- access ----

namespace {
// Uses a checked cast, so a different implementation ends the test run with a message instead of
// being used as the wrong type. The abort does not depend on assertions being enabled.
template <class T, class Base>
T& Expect(Base& service, const char* what) {
    if (auto* fake = dynamic_cast<T*>(&service)) return *fake;
    std::fprintf(stderr, "Sdk::Fakes: the installed %s is not a double (install the doubles first)\n", what);
    std::abort();
}
}  // namespace

// Each accessor asks the registry anew, so it returns whatever is installed at that moment.
FakeStore& Fakes::Store() { return Expect<FakeStore>(Services::store(), "store"); }
FakeAds& Fakes::Ads() { return Expect<FakeAds>(Services::ads(), "ads service"); }
FakeAnalytics& Fakes::Analytics() { return Expect<FakeAnalytics>(Services::analytics(), "analytics service"); }
FakeAttribution& Fakes::Attribution() { return Expect<FakeAttribution>(Services::attribution(), "attribution service"); }
FakeRemoteConfig& Fakes::RemoteConfig() { return Expect<FakeRemoteConfig>(Services::remoteConfig(), "remote configuration"); }
FakeConsent& Fakes::Consent() { return Expect<FakeConsent>(Services::consent(), "consent platform"); }
FakeReview& Fakes::Review() { return Expect<FakeReview>(Services::review(), "review flow"); }
FakeDevice& Fakes::Device() { return Expect<FakeDevice>(Services::device(), "device bridge"); }

}  // namespace Engine::Sdk
