/*
 * Renders the current draw list in software, checks the frame and the harness's error count, and
 * saves a picture only when the environment asks for one.
 */
#include "support/Screens.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/RenderPipeline.h"
#include "platform/render/Screen.h"
#include "platform/window/SoftwareRenderer.h"

namespace TestSupport {

void ShootScreen(const Harness& h, const std::string& name, const std::string& profile) {
    auto renderer = Engine::SoftwareRenderer::Create(Engine::Screen::width(), Engine::Screen::height());
    // A failed ASSERT returns from this function only; the calling test runs on.
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    Engine::DrawList list;
    Engine::RenderPipeline::Collect(list);
    ASSERT_TRUE((*renderer)->Draw(list).ok());
    const Engine::Image frame = (*renderer)->ReadPixels();
    EXPECT_EQ(frame.width(), Engine::Screen::width());
    // Counts every error captured since the harness booted, not just those from drawing.
    EXPECT_EQ(h.ErrorCount(), 0) << name << ": everything draws";
    if (const char* dir = std::getenv("BRAMBIX_SCREENS_DIR")) {
        const std::string path = std::string(dir) + "/" + name + "-" + profile + ".png";
        ASSERT_TRUE(frame.SavePNG(path).ok()) << path;
    }
}

}  // namespace TestSupport
