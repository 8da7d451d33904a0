#pragma once
// The offerwall currency shown beside every amount: its icon (the packaged "QV_points" picture
// until the currency icon of the offers has been downloaded) and its name (from the first offer).
#include <string>

#include "platform/render/Texture.h"

namespace Plugins::QuorvelSDK::Scripts::Caching {

class QV_Currency {
public:
    static const Engine::TexturePtr& Icon() { return icon_; }
    static const std::string& Name() { return name_; }
    static void SetIcon(Engine::TexturePtr texture) { icon_ = std::move(texture); }
    static void SetName(std::string name) { name_ = std::move(name); }

private:
    static inline Engine::TexturePtr icon_;
    static inline std::string name_;
};

}  // namespace Plugins::QuorvelSDK::Scripts::Caching
