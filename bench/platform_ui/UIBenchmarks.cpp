// The UI pass and the hit test over a screen of about 1,000 objects: a column of 100 rows, each a row of
// 9 cells with an image and a label. The pass over an unchanged screen runs beside the raw primitive of any
// per-frame look at the screen: one visit of every object.

#include "common/BenchRuntime.h"
#include "framework/core/Clock.h"
#include "framework/core/Random.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UISystem.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

using namespace Corvella;
using namespace Corvella::Engine;
using namespace Corvella::Engine::UI;

// Builds one canvas of rows and cells and times different kinds of work on it. Each benchmark
// makes its own Screen, whose constructor creates the runtime, the UI system and the object tree
// and runs the first layout, so none of that is timed. The loops then walk the tree, run the
// layout pass with or without a change before it, or cast a ray at a moving point. The item counts
// use the rows and cells created here: 100 * (9 + 1) = 1000, without the canvas and the column.
constexpr int Rows = 100;
constexpr int Cells = 9;

// The runtime has to exist before the first GameObject::Create, which is not handed one, and
// before the UISystem, which is built on a reference to it.
struct Screen {
    Screen() {
        auto options = Bench::RuntimeOptions("ui");
        runtime = std::make_unique<EngineRuntime>(options);
        ui = std::make_unique<UISystem>(*runtime);

        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<Canvas>()->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
        GameObject* column = GameObject::Create("Column", root);
        column->AddComponent<RectTransform>()->Stretch();
        auto* vertical = column->AddComponent<VerticalLayoutGroup>();
        vertical->SetChildControlWidth(true);
        vertical->SetChildControlHeight(true);
        vertical->SetSpacing(2);
        for (int r = 0; r < Rows; ++r) {
            GameObject* row = GameObject::Create("Row", column);
            row->AddComponent<RectTransform>();
            auto* horizontal = row->AddComponent<HorizontalLayoutGroup>();
            horizontal->SetChildControlWidth(true);
            horizontal->SetChildControlHeight(true);
            horizontal->SetSpacing(4);
            for (int c = 0; c < Cells; ++c) {
                GameObject* cell = GameObject::Create("Cell", row);
                cell->AddComponent<RectTransform>();
                cell->AddComponent<Image>();
                cell->AddComponent<LayoutElement>()->SetFlexibleWidth(1);
                // Image and label sit on the same cell object; the label is taken out as a raycast
                // target so that it does not compete with the image.
                cell->AddComponent<TextLabel>("A")->SetRaycastTarget(false);
            }
        }
        // Both passes run before any timing starts, so the loops begin with a screen that has
        // already been laid out.
        ui->UpdateLayout();
        ui->UpdateLayout();
        label = root->GetComponentInChildren<TextLabel>();
        canvas = root;
    }
    // The UI system goes first because it was built on the runtime.
    ~Screen() {
        ui.reset();
        runtime.reset();
    }

    std::unique_ptr<EngineRuntime> runtime;
    std::unique_ptr<UISystem> ui;
    // A plain pointer into the object tree, not owned here; do not use it once the runtime is
    // gone.
    TextLabel* label = nullptr;
    GameObject* canvas = nullptr;
};

int CountObjects(const GameObject& go) {
    // An inactive object adds nothing itself, but its children are still visited, so the walk
    // covers the whole tree either way.
    int count = go.ActiveInHierarchy() ? 1 : 0;
    for (std::size_t i = 0; i < go.ChildCount(); ++i) {
        count += CountObjects(*go.GetChild(i));
    }
    return count;
}

// The raw primitive: every object of the screen visited once.
void BM_VisitEveryObject(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CountObjects(*screen.canvas));
    }
    state.SetItemsProcessed(state.iterations() * Rows * (Cells + 1));
}
BENCHMARK(BM_VisitEveryObject);

// One label of the screen changes its text every frame: the canvas is laid out again.
void BM_LayoutPassOneLabelChanged(benchmark::State& state) {
    Screen screen;
    bool longer = false;
    for (auto _ : state) {
        // The label starts as "A", so the first iteration sets "AB" and every later one differs
        // from the text before it.
        longer = !longer;
        screen.label->SetText(longer ? "AB" : "A");
        screen.ui->UpdateLayout();
    }
    state.SetItemsProcessed(state.iterations() * Rows * (Cells + 1));
}
BENCHMARK(BM_LayoutPassOneLabelChanged);

void BM_LayoutPassUnchanged(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        screen.ui->UpdateLayout();
    }
    state.SetItemsProcessed(state.iterations() * Rows * (Cells + 1));
}
BENCHMARK(BM_LayoutPassUnchanged);

void BM_LayoutPassAfterResize(benchmark::State& state) {
    Screen screen;
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        // The width flips between 1200 and 1080, so from the second iteration on each pass meets a
        // width other than the last one.
        screen.runtime->MutableOptions().screenWidth = wide ? 1200 : 1080;
        screen.ui->UpdateLayout();
    }
    state.SetItemsProcessed(state.iterations() * Rows * (Cells + 1));
}
BENCHMARK(BM_LayoutPassAfterResize);

void BM_HitTest(benchmark::State& state) {
    Screen screen;
    float y = 0.0f;
    for (auto _ : state) {
        // The point moves down the screen in steps of 37 at a fixed x, so the hits do not all fall
        // on one cell. The first sweep goes 37, 74 and so on to 1924, which is past 1900, so the
        // next value is 5.
        y = y >= 1900.0f ? 5.0f : y + 37.0f;
        benchmark::DoNotOptimize(screen.ui->Raycast({517.0f, y}));
    }
}
BENCHMARK(BM_HitTest);

} // namespace
