// Costs of the interface per frame: drawing a scrolling list of rows with labels, laying out a
// paragraph of rich text, and finding what a press hits.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/render/RenderPipeline.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Text.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

// A list of rows (a backdrop image and a label each) in a clipped view, laid out by a grid.
struct ListScene {
    // The world member is constructed before this body runs, so the canvas and rows are created
    // with a world already in place.
    explicit ListScene(int rows) {
        Log::SetStderr(false);
        Object* canvas = CreateCanvas("Canvas");
        RectTransform* view = CreateRect("View", canvas);
        view->Stretch();
        view->gameObject()->AddComponent<RectMask2D>();
        RectTransform* content = CreateRect("Content", view->gameObject());
        // Anchored along the view's top edge with a top pivot: the width follows the view, the
        // height extends downwards, and a larger y scrolls the rows up.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        // 160 per row is the 150 cell plus the 10 gap set below, so 20 rows make 3200.
        content->SetSizeDelta({0, rows * 160.0f});
        auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
        grid->SetCellSize({1000, 150});
        grid->SetSpacing({0, 10});
        grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
        grid->SetConstraintCount(1);
        for (int i = 0; i < rows; ++i) {
            RectTransform* row = CreateRect("Row", content->gameObject());
            row->gameObject()->AddComponent<UI::Image>()->SetColor({0.2f, 0.3f, 0.4f, 1});
            RectTransform* label = CreateRect("Label", row->gameObject());
            label->Stretch();
            auto* text = label->gameObject()->AddComponent<Text>();
            text->SetFontSize(48);
            // Row 3 reads "Offer 3" and then "+150" in bold yellow, so each label carries markup.
            text->SetText("Offer " + std::to_string(i) + " <color=yellow><b>+" + std::to_string(i * 50) + "</b></color>");
        }
        this->content = content;
        // One frame runs here, before the callers' timed loops, to keep first-frame work out of
        // the measurement.
        world.Step(1.0f / 60);
    }
    World world;
    RectTransform* content = nullptr;
};

void BM_DrawScrollingList(benchmark::State& state) {
    ListScene scene(static_cast<int>(state.range(0)));
    DrawList list;
    float y = 0;
    for (auto _ : state) {
        // Moves 7 units a pass up to 2002, then returns to 0, so two passes in a row never draw
        // the list at the same offset.
        y = y > 2000 ? 0 : y + 7;
        scene.content->SetAnchoredPosition({0, y});
        RenderPipeline::Collect(list);
        benchmark::DoNotOptimize(list.vertexCount());
    }
}
BENCHMARK(BM_DrawScrollingList)->Arg(20)->Arg(200);

void BM_LayOutRichParagraph(benchmark::State& state) {
    World world;
    Log::SetStderr(false);
    Object* canvas = CreateCanvas("Canvas");
    RectTransform* rt = CreateRect("Body", canvas);
    rt->SetSizeDelta({900, 1200});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->SetFontSize(50);
    std::string body = "You have created the deposit for <color=yellow> 2 week's to 2x your coins.</color> ";
    // Doubling four times gives 16 copies of the sentence.
    for (int i = 0; i < 4; ++i) body += body;
    int n = 0;
    for (auto _ : state) {
        // The rising number makes each string differ from the last, so a layout kept from the
        // previous pass cannot serve again.
        text->SetText(body + std::to_string(n++));
        benchmark::DoNotOptimize(text->layout().glyphs.size());
    }
}
BENCHMARK(BM_LayOutRichParagraph);

void BM_RaycastPress(benchmark::State& state) {
    ListScene scene(200);
    // Only the search is timed, as the 200 rows are built once above; DoNotOptimize keeps the
    // unused result alive.
    for (auto _ : state) benchmark::DoNotOptimize(GraphicRaycaster::RaycastAll({540, 900}).gameObject);
}
BENCHMARK(BM_RaycastPress);

}  // namespace
