#pragma once
// Shared set-up for the interface tests: a headless world on the phone profile with an event
// system and one canvas, and small builders for the pieces the tests press on.
#include <gtest/gtest.h>

#include "support/ProfileScope.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "support/Harness.h"

namespace UiTest {

using TestSupport::ProfileScope;

// A box at a point of the canvas (bottom-left anchored, so canvas units from the screen's
// bottom-left corner), with an image so that presses hit it.
inline Engine::UI::RectTransform* Box(const char* name, Engine::Object* parent, Engine::Vec2 bottomLeft,
                                      Engine::Vec2 size) {
    using namespace Engine::UI;
    RectTransform* rt = CreateRect(name, parent);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(bottomLeft);
    rt->gameObject()->AddComponent<Image>();
    return rt;
}

inline Engine::UI::Button* ButtonAt(const char* name, Engine::Object* parent, Engine::Vec2 bottomLeft,
                                    Engine::Vec2 size, std::vector<std::string>* clicks) {
    auto* rt = Box(name, parent, bottomLeft, size);
    auto* b = rt->gameObject()->AddComponent<Engine::UI::Button>();
    if (clicks) b->onClick.Subscribe([clicks, name](int) { clicks->push_back(name); });
    return b;
}

inline Engine::DrawList Collect() {
    Engine::DrawList list;
    Engine::RenderPipeline::Collect(list);
    return list;
}

class Fixture : public ::testing::Test {
protected:
    Fixture() {
        Engine::Screen::SetProfile(Engine::DeviceProfile::Phone());
        Engine::UI::EventSystem::EnsureExists();
        canvas = Engine::UI::CreateCanvas("Canvas");
    }
    TestSupport::Harness h;
    Engine::Object* canvas = nullptr;
};

}  // namespace UiTest
