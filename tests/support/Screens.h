#pragma once
// Screen pictures of the tests: the frame as it stands drawn offscreen at the profile's size, and
// kept as a PNG under BRAMBIX_SCREENS_DIR (docs/screens/ holds the repository's) when it is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/DrawList.h"
#include "platform/render/Image.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/window/SoftwareRenderer.h"

namespace TestSupport {

inline Engine::Image DrawScreen() {
    Engine::UI::Canvas::ForceUpdateCanvases();
    auto renderer = Engine::SoftwareRenderer::Create(Engine::Screen::width(), Engine::Screen::height());
    EXPECT_TRUE(renderer.ok()) << (renderer ? "" : renderer.error());
    if (!renderer.ok()) return Engine::Image(1, 1);
    Engine::DrawList list;
    Engine::RenderPipeline::Collect(list);
    EXPECT_TRUE((*renderer)->Draw(list).ok());
    return (*renderer)->ReadPixels();
}

// Writes the frame as DIR/<name>-<profile>.png when BRAMBIX_SCREENS_DIR names a folder.
inline void KeepScreen(const Engine::Image& frame, const std::string& name, const std::string& profile) {
    const char* dir = std::getenv("BRAMBIX_SCREENS_DIR");
    if (!dir || !*dir) return;
    std::filesystem::create_directories(dir);
    const std::string path = std::string(dir) + "/" + name + "-" + profile + ".png";
    EXPECT_TRUE(frame.SavePNG(path).ok()) << path;
}

}  // namespace TestSupport
