// The offerwall's pictures: the download queue, the JPEG cache in the data folder and its index
// in the preferences store, against the local offerwall service's pictures.
#include <unistd.h>

#include <fstream>

#include "game/offerwall/QV_CacheSaver.h"
#include "game/offerwall/QV_Downloader.h"
#include "game/offerwall/QV_OfferItem.h"
#include "offerwall/OfferwallWorld.h"
#include "platform/data/Files.h"
#include "platform/data/Paths.h"
#include "platform/data/Prefs.h"
#include "platform/render/Image.h"
#include "platform/ui/Image.h"

namespace OfferwallTest {
namespace {

using QV::API::Extra::QV_Debug;
using QV::Caching::QV_CacheSaver;
using QV::Caching::QV_Downloader;
using QV::UI::Elements::QV_OfferItem;

// Checks how offer pictures travel from the local service to a row and into the cache. The
// downloader takes requests from a queue, gives the picture to the row's image and has the cache
// store a JPEG, which an index in the preferences store finds again by package name. Tests queue
// downloads for rows built by hand, wait until the queue is idle, then compare textures, stored
// files, index entries and the number of picture requests the service saw. That last number is
// what tells a cache hit from a new fetch.
class OfferwallCacheTest : public OfferwallWorld {
protected:
    void SetUp() override {
        OfferwallWorld::SetUp();
        // Several tests look for the coloured download lines in the log, so this output has to be
        // on. The flags are static and outlive the fixture; TearDown silences the download lines
        // again.
        QV_Debug::disableAllDebug = false;
        QV_Debug::disableDownloadDebug = false;
        Engine::Object* data = Engine::Object::Create("DATA");
        cache = data->AddComponent<QV_CacheSaver>();
        downloader = data->AddComponent<QV_Downloader>();
        // The cache is set up first because the downloader is then handed a pointer to it. The
        // flag switches caching on for both, and one test calls the pair again with false.
        cache->Init(true);
        downloader->Init(cache, true);
    }
    void TearDown() override {
        QV_Debug::disableDownloadDebug = true;
        OfferwallWorld::TearDown();
    }

    // A row with an icon and a preview picture.
    QV_OfferItem* Row(const std::string& name = "Row") {
        Engine::Object* row = Engine::Object::Create(name);
        auto* item = row->AddComponent<QV_OfferItem>();
        item->icon = Engine::Object::Create("Icon", row)->AddComponent<Engine::UI::RawImage>();
        item->background = Engine::Object::Create("Preview", row)->AddComponent<Engine::UI::RawImage>();
        return item;
    }
    // The icon address goes into the app's thumbnail, and the preview becomes the only creative of
    // the only pack. An empty preview name leaves the list of packs empty, which is how an offer
    // without a preview looks.
    Data::QV_Campaign Campaign(const std::string& package, const std::string& icon,
                               const std::string& preview = "castle-preview.jpg") {
        Data::QV_Campaign c;
        c.app.title = "Title of " + package;
        c.app.packageName = package;
        c.app.thumbnail = service->baseUrl() + "/images/" + icon;
        if (!preview.empty()) {
            Data::QV_CreativePack pack;
            Data::QV_Creative creative;
            creative.fileUrl = service->baseUrl() + "/images/" + preview;
            pack.creatives.push_back(creative);
            c.creative.creativePacks.push_back(pack);
        }
        return c;
    }
    bool QueueDone() {
        // Both conditions are needed: an entry may have left the queue and still be loading, or be
        // queued while nothing runs yet.
        return RunUntil([&] { return !downloader->isSequenceRunning && downloader->downloadQueue.empty(); });
    }
    std::string DataFile(const std::string& name) const { return Engine::Paths::DataFolderPath() + "/" + name; }
    // A file that cannot be read or decoded gives an empty image, so the caller's size checks
    // report it.
    static Engine::Image Decoded(const std::string& path) {
        auto bytes = Engine::Files::ReadBytesAt(path);
        if (!bytes) return {};
        auto image = Engine::Image::Decode(*bytes);
        return image ? std::move(*image) : Engine::Image();
    }
    size_t Pictures() const { return CountTo(OfferwallEndpoint::Picture); }

    QV_CacheSaver* cache = nullptr;
    QV_Downloader* downloader = nullptr;
};

TEST_F(OfferwallCacheTest, AFetchedIconIsStoredScaledAndTheNextRowOfTheAppReadsItFromTheFile) {
    QV_OfferItem* first = Row();
    downloader->DownloadIcon(Campaign("com.ostrevan.sample.castle", "castle-icon.png"), first);
    ASSERT_TRUE(QueueDone());
    ASSERT_TRUE(first->icon->texture());
    EXPECT_EQ(first->icon->texture()->width(), 64);  // the row gets the picture as fetched
    EXPECT_EQ(Pictures(), 1u);

    const std::string file = DataFile("com.ostrevan.sample.castle_icon.jpg");
    const Engine::Image stored = Decoded(file);
    // The fetched picture is 64 wide and the stored copy is 256 by 256. The width therefore also
    // shows where a later row's texture came from.
    EXPECT_EQ(stored.width(), 256);
    EXPECT_EQ(stored.height(), 256);
    EXPECT_TRUE(h.Logged("Title of com.ostrevan.sample.castle</color><color=#2CB388> downloaded </color>icon!"));

    // The index in the preferences store names the file.
    const nlohmann::json index = nlohmann::json::parse(Engine::Prefs::GetString(QV_CacheSaver::SAVE));
    ASSERT_EQ(index["icons"].size(), 1u);
    EXPECT_EQ(index["icons"][0]["id"], "com.ostrevan.sample.castle");
    EXPECT_EQ(index["icons"][0]["filePath"], file);
    EXPECT_TRUE(index["previews"].empty());
    EXPECT_TRUE(index["campaignDetails"].empty());

    // Another campaign of the same app: read from the file, no fetch.
    QV_OfferItem* second = Row();
    downloader->DownloadIcon(Campaign("com.ostrevan.sample.castle", "castle-icon.png"), second);
    ASSERT_TRUE(QueueDone());
    ASSERT_TRUE(second->icon->texture());
    // 256 instead of 64 means that the texture came from the stored file, and the unchanged
    // request count confirms it.
    EXPECT_EQ(second->icon->texture()->width(), 256);
    EXPECT_EQ(Pictures(), 1u);
    EXPECT_EQ(cache->loaded.size(), 1u);
    EXPECT_TRUE(h.Logged("<color=#2CB388> loaded from cache </color>icon!"));

    // The index outlives the component: a new cache reads it back.
    QV_CacheSaver* again = Engine::Object::Create("Again")->AddComponent<QV_CacheSaver>();
    again->Init(true);
    EXPECT_TRUE(again->HasIcon("com.ostrevan.sample.castle"));
    EXPECT_FALSE(again->HasPreview("com.ostrevan.sample.castle"));
}

TEST_F(OfferwallCacheTest, PreviewsAreStoredAtTheirSizeAndOffersWithoutOneGetNone) {
    QV_OfferItem* row = Row();
    // Unlike the icon, the preview is checked at 1024 by 532, which is also the height that
    // OnValidate works out for a width of 1024.
    downloader->DownloadPreview(Campaign("com.ostrevan.sample.farm", "farm-icon.png", "farm-preview.jpg"), row);
    ASSERT_TRUE(QueueDone());
    ASSERT_TRUE(row->background->texture());
    const Engine::Image stored = Decoded(DataFile("com.ostrevan.sample.farm_preview.jpg"));
    EXPECT_EQ(stored.width(), 1024);
    EXPECT_EQ(stored.height(), 532);
    EXPECT_TRUE(cache->HasPreview("com.ostrevan.sample.farm"));

    // No creative pack, or a pack without creatives: the row's preview goes and nothing is fetched.
    const size_t pictures = Pictures();
    Data::QV_Campaign noPack = Campaign("com.ostrevan.sample.jewel", "jewel-icon.png", "");
    // Two shapes of an offer without a preview: no pack at all, and one pack with an empty list of
    // creatives. Reading the first element without a check would fail on either.
    Data::QV_Campaign emptyPack = noPack;
    emptyPack.creative.creativePacks.emplace_back();
    for (const Data::QV_Campaign& c : {noPack, emptyPack}) {
        // The row is given an old picture first, so an empty texture afterwards proves that it was
        // cleared and not merely never set. A failed fetch, in contrast, leaves the row's picture
        // alone.
        row->background->SetTexture(Engine::Texture::Solid("old", Engine::Color::White()));
        downloader->DownloadPreview(c, row);
        ASSERT_TRUE(QueueDone());
        EXPECT_FALSE(row->background->texture());
    }
    EXPECT_EQ(Pictures(), pictures);
}

TEST_F(OfferwallCacheTest, AStoredPictureThatIsGoneOrUnreadableIsFetchedAgain) {
    const Data::QV_Campaign castle = Campaign("com.ostrevan.sample.castle", "castle-icon.png");
    const std::string file = DataFile("com.ostrevan.sample.castle_icon.jpg");
    downloader->DownloadIcon(castle, Row());
    ASSERT_TRUE(QueueDone());
    ASSERT_EQ(Pictures(), 1u);

    // Removes the file but leaves the index entry, so the cache still names a picture that it
    // cannot open. The request count must go from 1 to 2.
    ASSERT_EQ(::unlink(file.c_str()), 0);
    QV_OfferItem* row = Row();
    downloader->DownloadIcon(castle, row);
    ASSERT_TRUE(QueueDone());
    EXPECT_EQ(Pictures(), 2u);
    ASSERT_TRUE(row->icon->texture());
    // The new fetch also writes the file back, so the cache repairs itself instead of fetching for
    // every later row.
    EXPECT_EQ(Decoded(file).width(), 256);

    // The second kind of damage: the file exists and opens but does not decode. It must lead to a
    // third fetch and not to an empty row.
    std::ofstream(file, std::ios::trunc) << "not a picture any more";
    row = Row();
    downloader->DownloadIcon(castle, row);
    ASSERT_TRUE(QueueDone());
    EXPECT_EQ(Pictures(), 3u);
    ASSERT_TRUE(row->icon->texture());
    EXPECT_TRUE(h.Logged("offerwall cache: a stored picture cannot be read; it is fetched again"));
    EXPECT_EQ(Decoded(file).width(), 256);
    // One entry for the app, never a pile of stale ones.
    const nlohmann::json index = nlohmann::json::parse(Engine::Prefs::GetString(QV_CacheSaver::SAVE));
    EXPECT_EQ(index["icons"].size(), 1u);
}

TEST_F(OfferwallCacheTest, FileNamesStayInsideTheDataFolder) {
    // An ordinary package name is kept as it is, with the kind of picture added, so an app's icon
    // and preview never share a file.
    EXPECT_EQ(QV_CacheSaver::FileName("icon", "com.example.app"), "com.example.app_icon.jpg");
    EXPECT_EQ(QV_CacheSaver::FileName("preview", "com.example.app"), "com.example.app_preview.jpg");
    // Ids with separators, parent folders, absolute paths, control characters or nothing at all.
    // Each must still give a usable name made only of letters, digits, dots, underscores and
    // hyphens.
    const char* hostile[] = {
        "../../etc/passwd",       "a/b", "..", ".", "", "/absolute/name", "a\\b", "name\nwith break",
        "com.example.app/../../x"};
    std::set<std::string> names;
    for (const char* id : hostile) {
        const std::string name = QV_CacheSaver::FileName("icon", id);
        EXPECT_EQ(name.find('/'), std::string::npos) << id;
        EXPECT_NE(name.front(), '.') << id;
        EXPECT_TRUE(Engine::Files::CheckRelativeName(name).ok()) << id;
        for (char c : name)
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-') << id;
        names.insert(name);
    }
    // Swapping bad characters for one fixed character would not be enough: "a/b" and "a\\b" would
    // then become the same name, and one app would show the other's picture.
    EXPECT_EQ(names.size(), std::size(hostile)) << "two ids share a file";
    EXPECT_NE(QV_CacheSaver::FileName("icon", "a/b"), QV_CacheSaver::FileName("icon", "a_b"));
    // Common file systems limit a single name to 255 bytes, so a 400 letter id has to be
    // shortened.
    EXPECT_LE(QV_CacheSaver::FileName("icon", std::string(400, 'x')).size(), 120u);

    // A hostile package name stores its picture in the data folder and nowhere else.
    QV_OfferItem* row = Row();
    downloader->DownloadIcon(Campaign("../../outside", "castle-icon.png"), row);
    ASSERT_TRUE(QueueDone());
    ASSERT_TRUE(row->icon->texture());
    const nlohmann::json index = nlohmann::json::parse(Engine::Prefs::GetString(QV_CacheSaver::SAVE));
    const std::string stored = index["icons"][0]["filePath"];
    EXPECT_EQ(std::filesystem::path(stored).parent_path(), std::filesystem::path(Engine::Paths::DataFolderPath()));
    EXPECT_TRUE(std::filesystem::exists(stored));
    EXPECT_FALSE(std::filesystem::exists(h.tempDir() / "outside_icon.jpg"));
    // Only the file name is altered. The index keeps the package name as given, so a lookup with
    // the original id still finds the picture.
    EXPECT_TRUE(cache->HasIcon("../../outside"));
}

TEST_F(OfferwallCacheTest, IconsAreFetchedOneAtATimeInTheOrderAsked) {
    // Slows each picture down so that overlapping fetches would be seen. With instant answers the
    // count of one at a time could come out right by luck.
    service->SetPictureDelay(30);
    const char* icons[] = {"castle-icon.png", "garden-icon.png", "rally-icon.png", "farm-icon.png", "jewel-icon.png"};
    std::vector<QV_OfferItem*> rows;
    for (int i = 0; i < 5; ++i) {
        rows.push_back(Row());
        // Every row has its own package name, so none is served from the cache and all five must
        // reach the service.
        downloader->DownloadIcon(Campaign("com.ostrevan.sample.app" + std::to_string(i), icons[i]), rows.back());
    }
    // Checked before any frame is stepped: the first request already marks the sequence as
    // running.
    EXPECT_TRUE(downloader->isSequenceRunning);
    ASSERT_TRUE(QueueDone());
    const auto asked = service->RequestsTo(OfferwallEndpoint::Picture);
    ASSERT_EQ(asked.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(asked[i].path, std::string("/images/") + icons[i]);
        EXPECT_TRUE(rows[i]->icon->texture()) << i;
    }
    // The service counts how many pictures it was serving at the same moment, which the order of
    // the requests alone would not show.
    EXPECT_EQ(service->MostPicturesAtOnce(), 1);
}

TEST_F(OfferwallCacheTest, AFailedPictureKeepsTheRowsPictureAndTheQueueGoesOn) {
    QV_OfferItem* broken = Row("Broken");
    QV_OfferItem* missing = Row("Missing");
    QV_OfferItem* fine = Row("Fine");
    Engine::TexturePtr old = Engine::Texture::Solid("old", Engine::Color::White());
    // Both failing rows start with the same texture, and the checks compare the pointer, so a
    // replacement that merely looked alike would be noticed.
    broken->icon->SetTexture(old);
    missing->background->SetTexture(old);
    downloader->DownloadIcon(Campaign("com.ostrevan.sample.broken", "broken.png"), broken);
    downloader->DownloadPreview(Campaign("com.ostrevan.sample.missing", "missing.png", "missing.jpg"), missing);
    // Queued behind the two failures, so its picture arrives only if a failed entry does not stop
    // the queue.
    downloader->DownloadIcon(Campaign("com.ostrevan.sample.fine", "castle-icon.png"), fine);
    ASSERT_TRUE(QueueDone());
    EXPECT_EQ(broken->icon->texture(), old);
    EXPECT_EQ(missing->background->texture(), old);
    EXPECT_TRUE(fine->icon->texture());
    // A failure leaves neither an index entry nor a file, so it cannot later pass for a stored
    // picture.
    EXPECT_FALSE(cache->HasIcon("com.ostrevan.sample.broken"));
    EXPECT_FALSE(cache->HasPreview("com.ostrevan.sample.missing"));
    EXPECT_TRUE(h.Logged("<color=#FF4828> download fail </color>icon!"));
    EXPECT_TRUE(h.Logged("Error: HTTP/1.1 404 Not Found"));
    EXPECT_FALSE(std::filesystem::exists(DataFile("com.ostrevan.sample.broken_icon.jpg")));
}

TEST_F(OfferwallCacheTest, WithTheCacheOffEveryRowFetchesAndNothingIsWritten) {
    // Runs over the setup of the fixture, which had switched caching on for both components.
    cache->Init(false);
    downloader->Init(cache, false);
    for (int i = 0; i < 2; ++i) {
        downloader->DownloadIcon(Campaign("com.ostrevan.sample.castle", "castle-icon.png"), Row());
        downloader->DownloadPreview(Campaign("com.ostrevan.sample.castle", "castle-icon.png"), Row());
    }
    ASSERT_TRUE(QueueDone());
    // Two passes with an icon and a preview each make 4 requests. With the cache on, the second
    // pass would add none and the count would stay at 2.
    EXPECT_EQ(Pictures(), 4u);
    EXPECT_FALSE(Engine::Prefs::HasKey(QV_CacheSaver::SAVE));
    EXPECT_FALSE(std::filesystem::exists(DataFile("com.ostrevan.sample.castle_icon.jpg")));
    EXPECT_FALSE(cache->HasIcon("com.ostrevan.sample.castle"));
}

TEST_F(OfferwallCacheTest, ADetailIsKeptOncePerCampaignAndTheIndexIsWrittenEachTime) {
    Data::QV_DetailCampaign first, second;
    first.campaignId = second.campaignId = 101;
    first.campaignName = "first answer";
    second.campaignName = "second answer";
    // Only the first answer has an event, so the count of 1 after reading back shows both which
    // answer was kept and that its nested list was stored.
    first.payoutEvents.push_back({});
    cache->Add(first);
    // With the key deleted, its return proves that the second Add wrote the index, even though the
    // entry for campaign 101 was already there and did not change.
    Engine::Prefs::DeleteKey(QV_CacheSaver::SAVE);
    cache->Add(second);
    ASSERT_TRUE(Engine::Prefs::HasKey(QV_CacheSaver::SAVE));
    ASSERT_TRUE(cache->Has(101));
    EXPECT_EQ(cache->Get(101)->campaignName, "first answer");
    EXPECT_FALSE(cache->Has(102));
    // An unknown campaign gives a null pointer, so callers have to check before they read from it.
    EXPECT_EQ(cache->Get(102), nullptr);

    QV_CacheSaver* again = Engine::Object::Create("Again")->AddComponent<QV_CacheSaver>();
    again->Init(true);
    ASSERT_TRUE(again->Has(101));
    EXPECT_EQ(again->Get(101)->payoutEvents.size(), 1u);
}

TEST_F(OfferwallCacheTest, AnIndexThatNoLongerReadsStartsAnew) {
    // The text breaks off before its closing brace, so parsing fails. A new component is used
    // because the fixture's cache was set up before this text was stored.
    Engine::Prefs::SetString(QV_CacheSaver::SAVE, "{\"icons\": 7");
    QV_CacheSaver* fresh = Engine::Object::Create("Fresh")->AddComponent<QV_CacheSaver>();
    fresh->Init(true);
    EXPECT_TRUE(fresh->cache.icons.empty());
    EXPECT_TRUE(h.Logged("offerwall cache: the stored index cannot be read"));
}

TEST_F(OfferwallCacheTest, TheCurrencyIconIsFetchedBesideTheQueueAndKeptWhenTheFetchFails) {
    Engine::TexturePtr packaged = Engine::Texture::Solid("QV_points", Engine::Color::White());
    QV::Caching::QV_Currency::SetIcon(packaged);
    Engine::RoutineHandle failed = downloader->DownloadQPointsIcon(service->baseUrl() + "/images/broken.png");
    // This download hands back its own routine handle and does not go through the queue, so the
    // test waits on the handle and not on QueueDone.
    ASSERT_TRUE(RunUntil([&] { return !failed.IsRunning(); }));
    // The failed fetch must leave the very texture that was set before, so the currency is never
    // without an icon.
    EXPECT_EQ(QV::Caching::QV_Currency::Icon(), packaged);
    EXPECT_TRUE(h.Logged("QPOINTS</color><color=#FF4828> download fail </color>icon!"));

    Engine::RoutineHandle fetched = downloader->DownloadQPointsIcon(service->baseUrl() + "/images/qpoints.png");
    EXPECT_FALSE(downloader->isSequenceRunning);
    ASSERT_TRUE(RunUntil([&] { return !fetched.IsRunning(); }));
    ASSERT_TRUE(QV::Caching::QV_Currency::Icon());
    EXPECT_EQ(QV::Caching::QV_Currency::Icon()->width(), 32);
    EXPECT_FALSE(Engine::Prefs::HasKey(QV_CacheSaver::SAVE));  // never cached
}

TEST_F(OfferwallCacheTest, TheConfiguredSizesGiveTheirEstimates) {
    // The heights are deliberately wrong. OnValidate replaces them with ones that follow from the
    // width: 256 gives 256 for the icon, and 1024 gives 532 for the preview.
    cache->iconResolution = {256, 100};
    cache->previewResolution = {1024, 1};
    cache->OnValidate();
    EXPECT_EQ(cache->iconResolution.y, 256);
    EXPECT_EQ(cache->previewResolution.y, 532);
    // The estimates are compared as finished text, with rounding and unit, so a change in the
    // arithmetic or in the formatting shows up here.
    EXPECT_EQ(cache->iconSize, "7.2 KB");
    EXPECT_EQ(cache->previewSize, "46.1 KB");
    EXPECT_EQ(cache->myAssumingsInTotal, "13.8 MB");
}

}  // namespace
}  // namespace OfferwallTest
