#pragma once
// Vector art: an SVG document rasterised by librsvg onto a cairo image surface and handed back as
// an RGBA image. The document's view box is fitted into the requested size (its
// preserveAspectRatio decides how), so one drawing serves every device profile's resolution.
#include <string_view>

#include "platform/engine/Result.h"
#include "platform/render/Image.h"

namespace Engine {

Result<Image> RasteriseSvg(std::string_view svg, int width, int height);

}  // namespace Engine
