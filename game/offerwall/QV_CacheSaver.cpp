/*
 * Keeps downloaded pictures on disk, with an index that maps an id to a file path. Storing runs
 * from FileName through CreateFile to the index entry; reading goes from the index to the path to
 * a decoded texture. HasFile and Read also repair the index: an entry whose file fails them is
 * dropped and the index written back, so the caller sees a miss. Init comes first, since it sets
 * the flag HasFile obeys and loads the index. The icon and preview methods share this code and
 * differ in the list and type or size they pass on.
 */
#include "game/offerwall/QV_CacheSaver.h"

#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdio>

#include "game/offerwall/QV_Extensions.h"
#include "platform/data/Files.h"
#include "platform/data/Prefs.h"
#include "platform/engine/Log.h"

namespace Plugins::QuorvelSDK::Scripts::Caching {
namespace {

// Longest part of a file name taken from a package name.
constexpr size_t kMaxIdChars = 100;

// The cast matters: std::isalnum is undefined for negative values, which bytes of non-ASCII text
// have where char is signed.
bool SafeChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-'; }

// FNV-1a, as 8 hex digits: tells apart package names that sanitise alike.
std::string ShortHash(const std::string& text) {
    // Unsigned 32-bit arithmetic wraps on overflow, which the hash relies on. An empty text leaves
    // the starting value, printed as 811c9dc5.
    uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    char out[9];
    std::snprintf(out, sizeof out, "%08x", h);
    return out;
}

std::string OneDecimal(double value) {
    char out[32];
    std::snprintf(out, sizeof out, "%.1f", value);
    return out;
}

}  // namespace

bool QV_Cache::HasCampaign(int id) const { return GetCampaign(id) != nullptr; }

const API::Data::QV_DetailCampaign* QV_Cache::GetCampaign(int campaignID) const {
    for (const auto& d : campaignDetails)
        if (d.campaignId == campaignID) return &d;
    return nullptr;
}

bool QV_Cache::Has(const std::string& id, const std::vector<CacheData>& list) {
    for (const CacheData& d : list)
        if (d.id == id) return true;
    return false;
}

std::string QV_Cache::Get(const std::string& id, const std::vector<CacheData>& list) {
    for (const CacheData& d : list)
        if (d.id == id) return d.filePath;
    return "";
}

// Appends without looking for an earlier entry of the id; Get still answers with the first one,
// and Drop removes them together. The returned reference points into the list, so it holds only
// until the list next changes.
CacheData& QV_Cache::Save(const std::string& id, const std::string& filePath, std::vector<CacheData>& list) {
    CacheData& made =
        QV_Extensions::Please(list, [&](std::vector<CacheData>& l) { l.push_back(Create(id, filePath)); }).back();
    return made;
}

bool QV_Cache::Drop(const std::string& id, std::vector<CacheData>& list) {
    return std::erase_if(list, [&](const CacheData& d) { return d.id == id; }) > 0;
}

void QV_CacheSaver::Init(bool useCache) {
    _useCache = useCache;
    if (_useCache) Load();
}

void QV_CacheSaver::Load() {
    // Emptied first, so that a missing key or unreadable text ends in an empty index and not in
    // the entries held before.
    cache = QV_Cache{};
    if (!Engine::Prefs::HasKey(SAVE)) return;
    Engine::Result<QV_Cache> stored = Engine::Json::Parse<QV_Cache>(Engine::Prefs::GetString(SAVE), SAVE);
    if (stored)
        cache = std::move(*stored);
    else
        Engine::Log::Error("offerwall cache: the stored index cannot be read (" + stored.error() + "); it starts anew");
}

void QV_CacheSaver::Save() { Engine::Prefs::SetString(SAVE, Engine::Json::Write(cache)); }

void QV_CacheSaver::Add(const API::Data::QV_DetailCampaign& detail) {
    if (!cache.HasCampaign(detail.campaignId)) cache.AddCampaign(detail);
    Save();
}

// Checks the disk as well as the index, so this query can change the list and write the
// preferences.
bool QV_CacheSaver::HasFile(const std::string& id, std::vector<CacheData>& list) {
    if (!_useCache || !QV_Cache::Has(id, list)) return false;
    const std::string path = QV_Cache::Get(id, list);
    if (::access(path.c_str(), R_OK) == 0) return true;
    QV_Cache::Drop(id, list);
    Save();
    return false;
}

bool QV_CacheSaver::HasIcon(const std::string& appID) { return HasFile(appID, cache.icons); }
bool QV_CacheSaver::HasPreview(const std::string& creativeName) { return HasFile(creativeName, cache.previews); }

// An id without an entry gives null quietly. A file that is there but does not decode passes
// HasFile and is caught here; dropping its entry makes the next HasFile answer false, which leads
// to a new download.
Engine::TexturePtr QV_CacheSaver::Read(const std::string& id, std::vector<CacheData>& list, Engine::Vec2 size) {
    const std::string path = QV_Cache::Get(id, list);
    if (path.empty()) return nullptr;
    Engine::TexturePtr texture = ReadTexture(path, static_cast<int>(size.x), static_cast<int>(size.y));
    if (texture) return texture;
    Engine::Log::Info("offerwall cache: a stored picture cannot be read; it is fetched again");
    QV_Cache::Drop(id, list);
    Save();
    return nullptr;
}

Engine::TexturePtr QV_CacheSaver::GetIcon(const std::string& id) { return Read(id, cache.icons, iconResolution); }
Engine::TexturePtr QV_CacheSaver::GetPreview(const std::string& id) {
    return Read(id, cache.previews, previewResolution);
}

void QV_CacheSaver::Store(const std::string& id, const Engine::TexturePtr& texture, const std::string& type,
                          std::vector<CacheData>& list) {
    Engine::Result<std::string> path = CreateFile(FileName(type, id), texture, type);
    if (!path) {
        Engine::Log::Error("offerwall cache: a picture cannot be stored: " + path.error());
        return;
    }
    // Reached only once the file is written, so a failed store leaves the index as it was.
    QV_Cache::Save(id, *path, list);
    Save();
}

void QV_CacheSaver::SaveIcon(const std::string&, const std::string& id, const Engine::TexturePtr& texture) {
    Store(id, texture, ICON, cache.icons);
}

void QV_CacheSaver::SavePreview(const std::string& id, const Engine::TexturePtr& texture) {
    Store(id, texture, PREVIEW, cache.previews);
}

// Only a name that had to be altered gets the hash, taken from the untouched id: "com.foo" gives
// "com.foo_icon.jpg", while "a/b" gives "a_b-", eight hex digits and "_icon.jpg".
std::string QV_CacheSaver::FileName(const std::string& type, const std::string& id) {
    std::string safe;
    bool changed = false;
    for (char c : id) {
        safe += SafeChar(c) ? c : '_';
        changed |= !SafeChar(c);
    }
    // No hidden files, and never "." or "..".
    if (safe.empty() || safe.front() == '.') {
        safe.insert(safe.begin(), '_');
        changed = true;
    }
    // Cut after the underscore went in, so this part stays within 100 characters; with the hash
    // and "_preview.jpg" a preview's name has at most 121.
    if (safe.size() > kMaxIdChars) {
        safe.resize(kMaxIdChars);
        changed = true;
    }
    if (changed) safe += "-" + ShortHash(id);
    return std::string(PREFIX) + safe + "_" + type + SUFFIX;
}

Engine::Result<std::string> QV_CacheSaver::CreateFile(const std::string& file, const Engine::TexturePtr& texture,
                                                      const std::string& type) {
    if (!texture) return Engine::Err("no picture");
    Engine::Vec2 size = type == ICON ? iconResolution : type == PREVIEW ? previewResolution : Engine::Vec2{50, 50};
    Engine::TexturePtr scaled = ResizeTexture(texture, static_cast<int>(size.x), static_cast<int>(size.y));
    if (!scaled) return Engine::Err("the picture cannot be scaled");
    Engine::Result<std::vector<uint8_t>> jpeg = scaled->pixels().EncodeJPEG();
    if (!jpeg) return Engine::Err(jpeg.error());
    if (Engine::Result<void> written = Engine::Files::WriteBytes(file, *jpeg); !written)
        return Engine::Err(written.error());
    // The index needs the full path, because HasFile hands it straight to access().
    return Engine::Files::Resolve(file);
}

Engine::TexturePtr QV_CacheSaver::ReadTexture(const std::string& filePath, int, int) {
    Engine::Result<std::vector<uint8_t>> bytes = Engine::Files::ReadBytesAt(filePath);
    if (!bytes) return nullptr;
    Engine::Result<Engine::Image> image = Engine::Image::Decode(*bytes);
    if (!image) return nullptr;
    // The picture's own size is the texture's.
    Engine::TexturePtr texture = Engine::Texture::FromImage(filePath, std::move(*image));
    loaded.push_back(texture);
    return texture;
}

Engine::TexturePtr QV_CacheSaver::ResizeTexture(const Engine::TexturePtr& texture, int width, int height) {
    if (!texture || width <= 0 || height <= 0) return nullptr;
    const Engine::Image& source = texture->pixels();
    if (source.empty()) return nullptr;
    return Engine::Texture::FromImage(texture->name(), source.Resized(width, height));
}

void QV_CacheSaver::OnValidate() {
    iconResolution.y = iconResolution.x;
    // With the default width of 1024 this is 532.5 cut to 532. The estimates below then come to
    // "46.1 KB" for a preview, "7.2 KB" for a 256 pixel icon and "13.8 MB" in total.
    previewResolution.y = std::trunc(previewResolution.x / 1.923f);
    const double preview = previewResolution.x / 100.0 * SIZE_PER_100_PIXELS_PREVIEW;
    previewSize = OneDecimal(preview) + " KB";
    iconSize = OneDecimal(iconResolution.x / 100.0 * SIZE_PER_100_PIXELS_ICON) + " KB";
    myAssumingsInTotal = OneDecimal(preview * 3 / 10) + " MB";
}

}  // namespace Plugins::QuorvelSDK::Scripts::Caching
