#pragma once
// The offerwall's picture cache: every fetched icon and preview, scaled to the configured size,
// is written as a JPEG file in the data folder ("<package>_icon.jpg", "<package>_preview.jpg"),
// and an index of those files and of the offer details already seen (QV_Cache) is kept as JSON
// in the preferences store under "QV_Cache_SaveKey".
//
// An index entry whose file has gone, or no longer reads as a picture, is dropped (so the
// picture is fetched again). File names are built from the characters of the package name that
// are safe in a file name; any other character makes a name that cannot leave the data folder
// (with a short hash of the package name, so that two packages never share a file).
#include <string>
#include <vector>

#include "game/offerwall/QV_Records.h"
#include "platform/data/Json.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Result.h"
#include "platform/render/Texture.h"

namespace Plugins::QuorvelSDK::Scripts::Caching {

struct CacheData {
    std::string id;        // the app's package name
    std::string filePath;  // the full path of the file
};
JSON_RECORD(CacheData, id, filePath)

struct QV_Cache {
    std::vector<API::Data::QV_DetailCampaign> campaignDetails;  // at most one per campaign id
    std::vector<CacheData> previews;
    std::vector<CacheData> icons;

    bool HasCampaign(int id) const;
    // Appends without a check.
    void AddCampaign(const API::Data::QV_DetailCampaign& detail) { campaignDetails.push_back(detail); }
    // The first detail of that campaign id, or null.
    const API::Data::QV_DetailCampaign* GetCampaign(int campaignID) const;
    static bool Has(const std::string& id, const std::vector<CacheData>& list);
    // The file path of the first entry with that id ("" when there is none).
    static std::string Get(const std::string& id, const std::vector<CacheData>& list);
    static CacheData& Save(const std::string& id, const std::string& filePath, std::vector<CacheData>& list);
    static CacheData Create(const std::string& id, const std::string& filePath) { return {id, filePath}; }
    // Drops every entry of that id; true when there was one.
    static bool Drop(const std::string& id, std::vector<CacheData>& list);

    bool HasIcon(const std::string& id) const { return Has(id, icons); }
    std::string GetIconPath(const std::string& id) const { return Get(id, icons); }
    CacheData& SaveIcon(const std::string& id, const std::string& filePath) { return Save(id, filePath, icons); }
    bool HasPreview(const std::string& id) const { return Has(id, previews); }
    std::string GetPreviewPath(const std::string& id) const { return Get(id, previews); }
    CacheData& SavePreview(const std::string& id, const std::string& filePath) { return Save(id, filePath, previews); }
};
JSON_RECORD(QV_Cache, campaignDetails, previews, icons)

class QV_CacheSaver : public Engine::Component {
public:
    static constexpr const char* SUFFIX = ".jpg";
    static constexpr const char* ICON = "icon";
    static constexpr const char* PREVIEW = "preview";
    static constexpr const char* QPOINTS_ICON = "tIcon";
    static constexpr const char* SAVE = "QV_Cache_SaveKey";
    static constexpr double SIZE_PER_100_PIXELS_PREVIEW = 4.5;  // kilobytes per 100 pixels of width
    static constexpr double SIZE_PER_100_PIXELS_ICON = 2.794;
    static constexpr const char* PREFIX = "";

    // Sizes in pixels of the stored pictures: icons square, previews 1.923 times wider than high.
    Engine::Vec2 iconResolution{256, 256};
    Engine::Vec2 previewResolution{1024, 532};
    // Size estimates of the configuration (OnValidate).
    std::string iconSize, previewSize, myAssumingsInTotal;
    QV_Cache cache;
    // Every texture read back from a file, kept while the component lives.
    std::vector<Engine::TexturePtr> loaded;
    bool _useCache = false;

    // Keeps the flag and, when it is set, loads the index.
    void Init(bool useCache);
    // The stored index, or a new empty one (a stored text that does not read is logged).
    void Load();
    void Save();

    bool Has(int campaignID) const { return cache.HasCampaign(campaignID); }
    const API::Data::QV_DetailCampaign* Get(int campaignID) const { return cache.GetCampaign(campaignID); }
    // Adds the detail unless one of its campaign id is stored already; writes the index either way.
    void Add(const API::Data::QV_DetailCampaign& detail);

    // Whether the cache is on and holds a picture of the package whose file is still there.
    bool HasIcon(const std::string& appID);
    bool HasPreview(const std::string& creativeName);
    // The stored picture, or null (its entry dropped) when the file cannot be read.
    Engine::TexturePtr GetIcon(const std::string& id);
    Engine::TexturePtr GetPreview(const std::string& id);
    // Writes the picture's file and adds an index entry.
    void SaveIcon(const std::string& appName, const std::string& id, const Engine::TexturePtr& texture);
    void SavePreview(const std::string& id, const Engine::TexturePtr& texture);

    // "<id>_<type>.jpg", with the id made safe for a file name.
    static std::string FileName(const std::string& type, const std::string& id);
    // Scales the picture to the type's size, writes it as JPEG into the data folder and gives its
    // full path.
    Engine::Result<std::string> CreateFile(const std::string& file, const Engine::TexturePtr& texture,
                                           const std::string& type);
    // The picture of a file as a texture (kept in `loaded`), or null when it cannot be read.
    Engine::TexturePtr ReadTexture(const std::string& filePath, int width, int height);
    static Engine::TexturePtr ResizeTexture(const Engine::TexturePtr& texture, int width, int height);

    // What the configuration does whenever the sizes change: the icon height follows its width,
    // the preview height is its width / 1.923, and the size estimates are written.
    void OnValidate();

private:
    bool HasFile(const std::string& id, std::vector<CacheData>& list);
    Engine::TexturePtr Read(const std::string& id, std::vector<CacheData>& list, Engine::Vec2 size);
    void Store(const std::string& id, const Engine::TexturePtr& texture, const std::string& type,
               std::vector<CacheData>& list);
};

}  // namespace Plugins::QuorvelSDK::Scripts::Caching
