// The tile styles popup of the shipped layout over a catalogue of 60 styles:
// - the first frame of a showing, which makes the first rows (the owned default and ten of the catalogue) with
//   the list switched off (goal: under 300 us);
// - the visible-band check of all 60 rows that runs when scrolling has settled (goal: under 5 us).

#include "common/BenchRuntime.h"
#include "common/SilentConsole.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UILayoutLoader.h"
#include "platform/ui/UISystem.h"
#include "support/BuildPaths.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/shared/SharedPopupLayouts.h"
#include "ui/popups/shared/TilesStylePopup.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

using namespace Corvella;
using namespace Corvella::Engine;

// Sets up the popup in a real engine runtime and times two of its paths. Each benchmark builds its
// own TilesScreen, which owns the runtime and the UI system and keeps a plain pointer to the popup
// found on the object the loader built. The first benchmark alternates a timed Show with an
// untimed Close, so every iteration starts from a popup that was hidden again. The second shows
// the popup once, runs frames, and from then on only queries the rows.
struct TilesScreen {
    TilesScreen() {
        runtime = std::make_unique<EngineRuntime>(Bench::RuntimeOptions("ui_popups_shared"));
        ui = std::make_unique<UI::UISystem>(*runtime);
        EngineTweens::Install(*runtime);
        std::vector<Tillora::Presentation::TileInfo> tiles;
        for (std::int32_t id = 0; id < 60; ++id) {
            Tillora::Presentation::TileInfo tile;
            tile.Id = id;
            tile.Name = "Style " + std::to_string(id);
            // Ids 0, 1 and 2 cost nothing and the other 57 cost 250, so the catalogue mixes free
            // and priced styles.
            tile.Cost = id < 3 ? 0 : 250;
            tiles.push_back(tile);
        }
        auto services = std::make_shared<Tillora::SharedPopupServices>();
        services->tiles = std::make_shared<Tillora::Presentation::LocalTileFeature>(tiles);
        auto loader = Popups::PopupLayouts::CreateLoader();
        Tillora::SharedPopupLayouts::RegisterAll(*loader, services);
        GameObject* root = GameObject::Create("Screen");
        root->AddComponent<UI::Canvas>()->SetReferenceResolution({1080, 1920});
        GameObject* built = loader->Build(UI::UILayoutLoader::ReadLayout(std::filesystem::path(TILLORA_RESOURCES_DIR) /
                                                                         "layouts" / "tiles_style_popup.json"),
                                          root);
        popup = built->GetComponent<Tillora::TilesStylePopup>();
        popup->Initialize(Popups::PopupID::tiles_style_popup);
    }
    // The UI system was constructed on the runtime, so it goes first. The explicit resets also
    // make both go before the tweens are uninstalled; left to the members' own destructors, they
    // would go after it.
    ~TilesScreen() {
        ui.reset();
        runtime.reset();
        EngineTweens::Uninstall();
    }
    void Show() {
        popup->Show(std::make_shared<Tillora::TilesStylePopupInData>("InGame"), nullptr, nullptr, nullptr, nullptr,
                    nullptr);
    }
    // Ten frames of 0.1 s give the hide one second of engine time to play out before the next
    // Show.
    void Close() {
        popup->Hide(false);
        for (int frame = 0; frame < 10; ++frame) {
            runtime->RunFrame(0.1f);
        }
    }

    std::unique_ptr<EngineRuntime> runtime;
    std::unique_ptr<UI::UISystem> ui;
    Tillora::TilesStylePopup* popup = nullptr;
};

void BM_TilesStyleFirstFrameRows(benchmark::State& state) {
    // Declared before the screen and so destroyed after it, which keeps the log quiet through
    // set-up and teardown too.
    Engine::LogHandlerScope quiet{std::make_shared<Bench::SilentConsole>()};
    TilesScreen screen;
    for (auto _ : state) {
        screen.Show();
        // No frame runs inside the timed part, so the time covers only what Show does before it
        // returns.
        benchmark::DoNotOptimize(screen.popup->TileItems().size());
        state.PauseTiming();
        screen.Close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TilesStyleFirstFrameRows)->Unit(benchmark::kMicrosecond);

void BM_TilesStyleVisibleBand60Rows(benchmark::State& state) {
    Engine::LogHandlerScope quiet{std::make_shared<Bench::SilentConsole>()};
    TilesScreen screen;
    screen.Show();
    for (int frame = 0; frame < 10; ++frame) {
        screen.runtime->RunFrame(0.1f);
    }
    const auto& rows = screen.popup->TileItems();
    const auto* grid = screen.popup->_tileGridTransform.Get();
    for (auto _ : state) {
        int visible = 0;
        for (const auto& row : rows) {
            // Every row adds 1 or 0 with no early exit, and both borders are read again for each
            // row, so their cost is part of the result.
            visible +=
                row->IsVisible(screen.popup->ScrollTopBorder(), screen.popup->ScrollBottomBorder(), grid) ? 1 : 0;
        }
        benchmark::DoNotOptimize(visible);
    }
    state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_TilesStyleVisibleBand60Rows);

} // namespace
