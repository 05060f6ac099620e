// The SKU item views as a reward popup drives them: 16 generic SKU items set up in a row with their layout
// pass (goal: under 150 us for the 16), and one counter text of each kind (goal: under 200 ns).

#include "common/BenchRuntime.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UISystem.h"
#include "player/skus/SkusExtensions.h"
#include "ui/items/sku/GenericUISkuItem.h"
#include "ui/items/sku/SkuCounterText.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace Corvella;
using namespace Corvella::Engine;
using namespace Corvella::Engine::UI;
using namespace Corvella::Tillora;

constexpr int Items = 16;

// A row of 16 complete item views, built once so that the benchmark times only their repeated
// filling.
struct Row {
    Row() {
        // A default catalog that already exists is used, and the member then stays null. Otherwise
        // this row owns the new one, and as the first member it is released last, after the items
        // and the engine.
        if (!SkuCatalog::Default()) {
            catalog = SkusExtensions::CreateCatalog();
        }
        runtime = std::make_unique<EngineRuntime>(Bench::RuntimeOptions("ui_items"));
        ui = std::make_unique<UISystem>(*runtime);
        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<Canvas>()->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
        std::vector<SkuAsset> assets;
        // The same four SKUs that the benchmark cycles through; one added there needs its entry
        // here as well.
        for (SkuId sku : {SkuId::Coins, SkuId::Hammer, SkuId::PreGameMagicWandUnlimited, SkuId::Tile}) {
            assets.push_back({sku, "sku/" + std::string(GetName(sku)), ""});
        }
        // One read-only asset table shared by all the items; the local vector is emptied into it.
        auto data = std::make_shared<const SkuAssetData_SO>(std::move(assets), nullptr);
        for (int i = 0; i < Items; ++i) {
            GameObject* go = GameObject::Create("Item", root);
            // Items are 100 wide and placed 100 apart, so they stand edge to edge: item 3 starts
            // at x = 300, the last at 1500.
            go->AddComponent<RectTransform>()->SetPlacement({0, 0}, {0, 0}, {100.0f * static_cast<float>(i), 0},
                                                            {100, 140});
            auto* item = go->AddComponent<GenericUISkuItem>();
            item->_skuAssetData_SO = data;
            GameObject* picture = GameObject::Create("Picture", go);
            auto* pictureRect = picture->AddComponent<RectTransform>();
            pictureRect->SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
            item->_itemTransform.Reset(pictureRect);
            item->icon.Reset(picture->AddComponent<Image>());
            GameObject* counter = GameObject::Create("Counter", go);
            counter->AddComponent<RectTransform>()->SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {60, 40});
            item->textPro.Reset(counter->AddComponent<TextLabel>());
            GameObject* infinity = GameObject::Create("Infinity", go);
            infinity->AddComponent<RectTransform>();
            item->_infinitySign.Reset(infinity->AddComponent<Image>());
            item->_plusGO.Reset(GameObject::Create("Plus", go));
            item->_prefixTextCounter = "x";
            items.push_back(item);
        }
        // Run once after all items are in place, so the first layout of the row is not charged to
        // the first set-up.
        ui->UpdateLayout();
    }
    // The UI system goes before the runtime it was built on.
    ~Row() {
        ui.reset();
        runtime.reset();
    }

    std::shared_ptr<SkuCatalog> catalog;
    std::unique_ptr<EngineRuntime> runtime;
    std::unique_ptr<UISystem> ui;
    std::vector<GenericUISkuItem*> items;
};

void BM_GenericSkuItemSetups16(benchmark::State& state) {
    Row row;
    const auto params = std::make_shared<const GenericSKUItemParam>();
    const SkuId skus[] = {SkuId::Coins, SkuId::Hammer, SkuId::PreGameMagicWandUnlimited, SkuId::Tile};
    int round = 0;
    for (auto _ : state) {
        for (int i = 0; i < Items; ++i) {
            // Each round moves every item on to the next SKU and raises its amount by one, so no
            // set-up repeats the one before. Item 5 in round 2 takes index (5 + 2) % 4 = 3, the
            // Tile, with amount 107.
            row.items[static_cast<std::size_t>(i)]->SetFromSkuAssets(skus[(i + round) % 4], 100 + i + round, params);
        }
        ++round;
    }
}
BENCHMARK(BM_GenericSkuItemSetups16)->Unit(benchmark::kMicrosecond);

void BM_CounterText(benchmark::State& state) {
    // Kept in a local for the whole run, because the loop passes on only the raw pointer.
    const auto culture = Globalization::Culture::Get("en");
    const int kind = static_cast<int>(state.range(0));
    // Starts above a thousand so that the grouped text has digits to group, and grows by one each
    // round so that no text is asked for twice.
    std::int64_t amount = 1500;
    for (auto _ : state) {
        std::string text;
        // The choice is made inside the timed loop, so its small cost is part of all four results.
        switch (kind) {
        case 0:
            text = SkuCounterText::CountText(amount, false, culture.get());
            break;
        case 1:
            text = SkuCounterText::CountText(amount, true, culture.get());
            break;
        case 2:
            text = SkuCounterText::MinutesText(amount, false);
            break;
        default:
            text = SkuCounterText::TimerText(amount, nullptr);
            break;
        }
        benchmark::DoNotOptimize(text);
        ++amount;
    }
    state.SetLabel(kind == 0 ? "x{0}" : kind == 1 ? "grouped" : kind == 2 ? "minutes" : "timer");
}
// Four separate runs, with kind from 0 to 3. A new case in the switch needs a wider range here and
// its own label above.
BENCHMARK(BM_CounterText)->DenseRange(0, 3)->Unit(benchmark::kNanosecond);

} // namespace
