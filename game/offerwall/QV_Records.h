/*
 * Plain value structs that carry the offerwall's data between JSON and the game, each followed by
 * a macro line that names the fields taking part in the conversion. Small records are nested by
 * value in larger ones, so a type has to stand above the first record that contains it. The
 * answers share one envelope, a `message` beside a `data` member whose type differs per request,
 * while the request bodies are flat or hold one nested record. Nothing here checks values: a field
 * at its default may mean that the service sent that value or that it sent none.
 */
#pragma once
// The offerwall web service's wire records: what it answers and the bodies the client sends.
// JSON keys are exactly the field names (the service's own spelling, `indentifier`,
// `serial_number` and the other underscored keys included); a key that is absent leaves its field
// at the default and keys the game does not know are ignored. Fields are in the service's order.
#include <string>
#include <vector>

#include "platform/data/Json.h"

namespace Plugins::QuorvelSDK::Scripts::API::Data {

struct QV_App {
    int id = 0;
    std::string title;
    std::string packageName;
    double rating = 0;
    std::string shortDescription;
    std::string store;
    std::string storeCategory;
    std::string previewUrl;
    std::string thumbnail;
};
// The list is kept by hand beside the struct: a field added above takes part in the JSON only once
// it is named here too.
JSON_RECORD(QV_App, id, title, packageName, rating, shortDescription, store, storeCategory, previewUrl, thumbnail)

struct QV_AdCurrency {
    // The preload takes the currency's display name and icon address from adUnitCurrencyName and
    // adUnitCurrencyIcon of the first offer. The conversion is text here, while QV_AdUnit holds
    // its currencyConversion as an int.
    std::string name, symbol, adUnitName, adUnitCurrencyName, adUnitCurrencyIcon, adUnitCurrencyConversion;
};
JSON_RECORD(QV_AdCurrency, name, symbol, adUnitName, adUnitCurrencyName, adUnitCurrencyIcon, adUnitCurrencyConversion)

struct QV_Payout {
    // A float holds whole numbers exactly only up to 16,777,216; beyond that neighbouring amounts
    // can merge, so sums of large payouts belong in a wider type.
    float totalEvents = 0;
    float totalPayout = 0;
    float totalPayoutConverted = 0;
};
JSON_RECORD(QV_Payout, totalEvents, totalPayout, totalPayoutConverted)

struct QV_Track {
    std::string clickUrl;  // the offer's tracking link, opened by "play"
    std::string impressionUrl;
};
JSON_RECORD(QV_Track, clickUrl, impressionUrl)

struct QV_Reward {
    std::string rewardDifficulty;
    std::string incentRewardDescription;
};
JSON_RECORD(QV_Reward, rewardDifficulty, incentRewardDescription)

struct QV_Targeting {
    std::string os;
    std::string targetingType;
    QV_Reward reward;
};
JSON_RECORD(QV_Targeting, os, targetingType, reward)

struct QV_CreativeType {
    // Width and height are text, as are byteSize and duration of the creative below, so they need
    // parsing before any arithmetic and may be empty.
    std::string name, type, width, height, creativeCategoryType;
};
JSON_RECORD(QV_CreativeType, name, type, width, height, creativeCategoryType)

struct QV_Creative {
    std::string creativeName, callToAction, text, byteSize, fileUrl, duration;
    QV_CreativeType creativeType;
};
JSON_RECORD(QV_Creative, creativeName, callToAction, text, byteSize, fileUrl, duration, creativeType)

struct QV_CreativePack {
    std::string creativePackName;
    std::string languageName;
    std::string languageCode;
    std::vector<QV_Creative> creatives;
};
JSON_RECORD(QV_CreativePack, creativePackName, languageName, languageCode, creatives)

struct QV_Creatives {
    std::string creativeUrl;
    std::vector<QV_CreativePack> creativePacks;
};
JSON_RECORD(QV_Creatives, creativeUrl, creativePacks)

struct QV_Campaign {
    // This id, not app.id, is what the detail, activation and ticket requests are given to name
    // the offer.
    int campaignId = 0;
    std::string campaignName;
    std::string campaignDescription;
    std::string status;  // the offer list hides "paused" campaigns
    QV_App app;
    QV_AdCurrency currency;
    QV_Payout campaignPayout;
    QV_Track tracking;
    QV_Targeting targeting;
    // The member's name is the JSON key, so it stays singular although its type is QV_Creatives;
    // renaming it would leave the creatives unread.
    QV_Creatives creative;
};
JSON_RECORD(QV_Campaign, campaignId, campaignName, campaignDescription, status, app, currency, campaignPayout, tracking,
            targeting, creative)

// One goal of an offer and whether its payout was approved.
struct QV_PayoutEvent {
    // Identifies the goal within the offer; it is a different number from the campaignId of the
    // offer that owns it.
    int id = 0;
    // Free text rather than an enum, so a status the game does not know still parses; an empty
    // string means none was sent.
    std::string conversionStatus;  // "approved", "pending", "rejected", ...
    std::string identifier;
    std::string eventName;
    std::string eventDescription;
    int eventOrder = 0;
    std::string eventCategory;
    float payoutAmount = 0;
    float payoutAmountConverted = 0;
    int payoutTypeId = 0;
    std::string payoutType;
    bool allowDuplicateEvents = false;
    int maxTime = 0;
    std::string maxTimeMetric;
    float maxTimeRemainSeconds = 0;
    bool enforceMaxTimeCompletion = false;
};
JSON_RECORD(QV_PayoutEvent, id, conversionStatus, identifier, eventName, eventDescription, eventOrder, eventCategory,
            payoutAmount, payoutAmountConverted, payoutTypeId, payoutType, allowDuplicateEvents, maxTime, maxTimeMetric,
            maxTimeRemainSeconds, enforceMaxTimeCompletion)

struct QV_DetailCampaign : QV_Campaign {
    // The base's keys and these two lie side by side in one JSON object, with no nested campaign.
    // A detail can therefore be passed wherever a QV_Campaign reference is taken.
    bool isInstalled = false;
    std::vector<QV_PayoutEvent> payoutEvents;
};
JSON_RECORD_DERIVED(QV_DetailCampaign, QV_Campaign, isInstalled, payoutEvents)

struct QV_CampaignsListResponse {
    std::string message;
    // An empty vector comes from an empty list and equally from an answer without `data`; whether
    // an answer arrived at all has to be asked of the service's DataHasBeenRead.
    std::vector<QV_Campaign> data;
};
JSON_RECORD(QV_CampaignsListResponse, message, data)

struct QV_CampaignDetailResponse {
    std::string message;
    // Held by value, so it exists even when the answer lacks it; campaignId is then 0 and
    // payoutEvents is empty.
    QV_DetailCampaign data;
};
JSON_RECORD(QV_CampaignDetailResponse, message, data)

// The device data sent with the handshake (and the body of the device-store request).
struct QV_DeviceData {
    // Sizes, densities and version numbers are text too, so the service receives them as JSON
    // strings. `host` is special: the public address replaces its first value when the lookup
    // answers.
    std::string device, brand, model, manufacturer, product, host, hardware, serial_number, android_id, device_age,
        display, height_inches, width_inches, height_px, width_px, xdpi, ydpi, baseOs, codename, type, tags, build,
        build_sign, version, sdk_version, release_version, package, installer_store, lang, os_lang;
    bool rooted = false;
    bool virtual_ = false;  // "virtual" on the wire
};
// `virtual` is a C++ keyword and cannot name a field, so the last entry maps virtual_ to that key
// by hand.
JSON_RECORD(QV_DeviceData, device, brand, model, manufacturer, product, host, hardware, serial_number, android_id,
            device_age, display, height_inches, width_inches, height_px, width_px, xdpi, ydpi, baseOs, codename, type,
            tags, build, build_sign, version, sdk_version, release_version, package, installer_store, lang, os_lang,
            rooted, JSON_KEY("virtual", virtual_))

// The handshake's body.
struct QV_InitializePost {
    std::string platform;
    std::string identifierType;
    // An empty identifier is the sign that none has been chosen; the handshake then fills it,
    // together with the type and platform, before posting.
    std::string identifier;
    std::string publisherUserId;
    std::string email;
    std::string phoneNumber;
    // Age in years, not a birth year, and 0 while no profile has been given; gender is likewise 0
    // until it is set.
    int age = 0;
    int gender = 0;
    QV_DeviceData deviceData;
};
JSON_RECORD(QV_InitializePost, platform, identifierType, identifier, publisherUserId, email, phoneNumber, age, gender,
            deviceData)

struct QV_User {
    int id = 0;
    // The handshake counts as done only when this is not empty; it then becomes the server's
    // publisherUserID.
    std::string publisherUserId;
    int publisherAppId = 0;
    int adUnitId = 0;
    std::string email;
    std::string phoneNumber;
    std::string platform;
    std::string country;
    // Age, gender and publisherUserId are the fields QV_PrefsSave copies and stores; the others do
    // not survive a save.
    int age = 0;
    int gender = 0;
    bool highRisk = false;
    std::string createdAt;
    std::string modifiedAt;
};
JSON_RECORD(QV_User, id, publisherUserId, publisherAppId, adUnitId, email, phoneNumber, platform, country, age, gender,
            highRisk, createdAt, modifiedAt)

struct QV_AdUnitType {
    int id = 0;
    std::string name;
};
JSON_RECORD(QV_AdUnitType, id, name)

struct QV_AdUnit {
    int id = 0;
    int publisherId = 0;
    int publisherAppId = 0;
    std::string indentifier;  // the service's spelling
    std::string name;
    int adUnitTypeId = 0;
    std::string currencyIcon;
    std::string currencyName;
    int currencyConversion = 0;
    QV_AdUnitType adUnitType;
};
JSON_RECORD(QV_AdUnit, id, publisherId, publisherAppId, indentifier, name, adUnitTypeId, currencyIcon, currencyName,
            currencyConversion, adUnitType)

struct QV_AppStoreCategory {
    int id = 0;
    std::string name;
    int appCategoryId = 0;
    std::string store;
};
JSON_RECORD(QV_AppStoreCategory, id, name, appCategoryId, store)

// The publisher app as the handshake describes it. The service also sends store statistics
// (downloads, sizes, ratings, screenshots, ...) that nothing reads; they are not kept.
struct QV_PublisherApp {
    int publisherId = 0;
    std::string platform, packageName, baseUrl, title, summary, thumbnail;
    // A whole number here, whereas QV_App keeps its rating as a double.
    int rating = 0;
    std::string website;
    int appStoreCategoryId = 0;
    std::vector<QV_AdUnit> adUnits;
    QV_AppStoreCategory appStoreCategory;
    // A colour in HTML notation, parsed after the handshake; text that does not parse leaves the
    // header's colour as it was.
    std::string headerColor;
    std::string mainColor;
};
JSON_RECORD(QV_PublisherApp, publisherId, platform, packageName, baseUrl, title, summary, thumbnail, rating, website,
            appStoreCategoryId, adUnits, appStoreCategory, headerColor, mainColor)

struct QV_InitializeData {
    bool newDevice = false;
    // QV_SDK::IsNewUser reads this, and only once the handshake is marked as done.
    bool newRegisteredUser = false;
    QV_PublisherApp publisherApp;
    QV_User user;
};
JSON_RECORD(QV_InitializeData, newDevice, newRegisteredUser, publisherApp, user)

struct QV_InitializeResponse {
    std::string message;
    QV_InitializeData data;
};
JSON_RECORD(QV_InitializeResponse, message, data)

struct QV_ActiveACampaignData {
    bool isCampaignActivated = false;
};
JSON_RECORD(QV_ActiveACampaignData, isCampaignActivated)

struct QV_ActiveACampaignResponse {
    std::string message;
    QV_ActiveACampaignData data;
};
JSON_RECORD(QV_ActiveACampaignResponse, message, data)

struct QV_SupportTicket {
    int id = 0;
    std::string identifier;
    std::string eventName;
    std::string eventDescription;
    std::string currencyName;
    std::string currencyIcon;
    int currencyConversion = 0;
    int payoutTypeId = 0;
    std::string payoutType;
    // The number types differ from QV_PayoutEvent: there both amounts are floats, here the plain
    // one is a double and the converted one an int.
    double payoutAmount = 0;
    int payoutAmountConverted = 0;
    bool isTicketSubmitted = false;
};
JSON_RECORD(QV_SupportTicket, id, identifier, eventName, eventDescription, currencyName, currencyIcon,
            currencyConversion, payoutTypeId, payoutType, payoutAmount, payoutAmountConverted, isTicketSubmitted)

struct QV_SupportTicketCategory {
    std::string category;  // "Task", "Microcharge", ...
    // Tickets are grouped, so the length of the answer's `data` counts categories; the number of
    // tickets is the sum of the sizes of these vectors.
    std::vector<QV_SupportTicket> events;
};
JSON_RECORD(QV_SupportTicketCategory, category, events)

struct QV_SupportTicketsResponse {
    std::string message;
    std::vector<QV_SupportTicketCategory> data;
};
JSON_RECORD(QV_SupportTicketsResponse, message, data)

struct QV_SubmitTicketData {
    bool isTicketSubmitted = false;
};
JSON_RECORD(QV_SubmitTicketData, isTicketSubmitted)

struct QV_SubmitTicketResponse {
    std::string message;
    QV_SubmitTicketData data;
};
JSON_RECORD(QV_SubmitTicketResponse, message, data)

struct QV_PublisherUserPost {
    // The same three names as in the handshake's body, without the profile and device data.
    std::string platform;
    std::string identifierType;
    std::string identifier;
};
JSON_RECORD(QV_PublisherUserPost, platform, identifierType, identifier)

struct QV_PublisherUserID {
    // The id alone; the answer to a user update below carries the whole QV_User instead.
    std::string publisherUserId;
};
JSON_RECORD(QV_PublisherUserID, publisherUserId)

struct QV_PublisherUserResponse {
    std::string message;
    QV_PublisherUserID data;
};
JSON_RECORD(QV_PublisherUserResponse, message, data)

struct QV_UpdateUserResponse {
    std::string message;
    QV_User data;
};
JSON_RECORD(QV_UpdateUserResponse, message, data)

struct QV_StoreUserDeviceData {
    bool isNewDevice = false;
};
JSON_RECORD(QV_StoreUserDeviceData, isNewDevice)

struct QV_StoreUserDeviceResponse {
    std::string message;
    QV_StoreUserDeviceData data;
};
JSON_RECORD(QV_StoreUserDeviceResponse, message, data)

}  // namespace Plugins::QuorvelSDK::Scripts::API::Data
