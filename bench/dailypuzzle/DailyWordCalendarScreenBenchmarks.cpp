// The calendar popup's hot paths on the shipped layout, against these goals:
// - one page's refresh (UpdateRowsData: the header, six rows of seven cells and their gifts), logic only (no
//   layout or drawing pass): under 50 us;
// - the progress bar's per-frame step while it fills: under 1 us.

#include "DailyWordCalendarSupport.h"

#include "dailypuzzle/model/DailyWordDates.h"
#include "dailypuzzle/screens/DailyWordCalendarLayouts.h"
#include "dailypuzzle/screens/DailyWordCalendarPopup.h"

#include "ui/popups/framework/PopupLayouts.h"

#include "framework/core/Clock.h"
#include "framework/core/Random.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UISystem.h"
#include "support/BuildPaths.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using namespace Corvella;
using namespace Corvella::Tillora;
using Testing::D;
using Testing::DailyWordCalendarWorld;

// The calendar popup made from its shipped layout over March 2027 (five rows, a third of its days solved).
struct CalendarScene {
    // Builds the scene in dependency order: puzzles and the month page go into the world before
    // the calendar starts, the calendar then marks days solved, and only after that is the popup
    // loaded to show the result.
    CalendarScene() {
        world.SetNow(2027, 3, 20);
        world.AddPuzzles(D(2027, 3, 1), 40);
        world.AddMonth(DailyWordCalendarWorld::Month(202703, D(2027, 3, 1), 5, 20270301));
        world.StartCalendar();
        // Needs the started calendar, because the words are looked up through its month page. Only
        // the first word of each date is completed, for 10 of March's 31 days, all before the
        // scene's "now" of 20 March.
        for (unsigned day = 1; day <= 10; ++day) {
            const std::int64_t date = D(2027, 3, day);
            const auto* words = world.calendar->GetMonthPage(date)->GetDailyWordsByCalendarDate(date);
            world.daily->CompleteDailyWordLevel((*words)[0], true, nullptr, true, true);
        }
        world.calendar->SetTutorialComplete();
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tillora_bench_dwcalendar";
        Engine::EngineRuntimeOptions options;
        options.clock = std::make_shared<ManualClock>();
        options.random = std::make_shared<SeededRandom>(7);
        options.persistentDataPath = folder / "data";
        options.temporaryCachePath = folder / "cache";
        options.streamingAssetsPath = folder / "shipped";
        // The runtime comes first because both the UI system and the tweens are set up on it.
        runtime = std::make_unique<Engine::EngineRuntime>(options);
        ui = std::make_unique<Engine::UI::UISystem>(*runtime);
        Engine::EngineTweens::Install(*runtime);
        auto loader = Popups::PopupLayouts::CreateLoader();
        Presentation::DailyWordCalendarScreenServices services;
        services.Calendar = world.calendar;
        // The lambda captures its own copy of the services, so it does not refer to this
        // constructor's local variable.
        Presentation::DailyWordCalendarLayouts::Register(*loader, [services] { return services; });
        Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::UI::Canvas>();
        Engine::GameObject* shape =
            loader->LoadTemplate(std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts" / "dailyword_calendar.json");
        // The popup under test is a live copy below the canvas, not the loaded template itself.
        live = Engine::GameObject::Instantiate(*shape, canvas);
        live->SetActive(true);
        popup = live->GetComponent<Presentation::DailyWordCalendarPopup>();
        popup->ShowPage(world.calendar->GetMonthPage(D(2027, 3, 1)));
        // One frame runs here, so that first-frame work stays out of the timed loops.
        runtime->RunFrame(0.1f);
    }
    // Members are destroyed only after this body ends, which would be after the tweens are
    // uninstalled; the explicit resets take down the UI and then the runtime first.
    ~CalendarScene() {
        ui.reset();
        runtime.reset();
        Engine::EngineTweens::Uninstall();
    }

    // Declared first and so destroyed last: the calendar's world outlives the runtime and the
    // popup that shows it.
    DailyWordCalendarWorld world;
    std::unique_ptr<Engine::EngineRuntime> runtime;
    std::unique_ptr<Engine::UI::UISystem> ui;
    // Plain pointers that own nothing; they must not be used once the runtime is reset.
    Engine::GameObject* live = nullptr;
    Presentation::DailyWordCalendarPopup* popup = nullptr;
};

void BM_CalendarPageRefresh(benchmark::State& state) {
    CalendarScene scene;
    // March fills five rows, but the goal is set for six; with fewer linked the loop would time
    // less work than the goal describes.
    if (scene.popup == nullptr || scene.popup->View() == nullptr || scene.popup->View()->RowsLinked() < 6) {
        state.SkipWithError("the shipped layout gave no calendar with its rows");
        return;
    }
    for (auto _ : state) {
        scene.popup->UpdateRowsData();
        benchmark::DoNotOptimize(scene.popup->PendingRewards().size());
    }
}
BENCHMARK(BM_CalendarPageRefresh)->Unit(benchmark::kMicrosecond);

void BM_CalendarBarStep(benchmark::State& state) {
    CalendarScene scene;
    Presentation::DailyWordCalendarPopupView* view = scene.popup ? scene.popup->View() : nullptr;
    if (view == nullptr) {
        state.SkipWithError("the shipped layout gave no calendar view");
        return;
    }
    for (auto _ : state) {
        // A fill restarted every third of a second of frames, so that every step is a filling one.
        if (!view->IsBarFilling()) {
            // At 60 steps a second, a third of a second is about 20 steps, so the cost of this
            // restart is spread over roughly 20 iterations.
            view->UpdateMonthProgress();
        }
        // The step is passed in directly and no runtime frame runs, so the time measured is the
        // view's own.
        view->StepBar(1.0f / 60.0f);
    }
}
BENCHMARK(BM_CalendarBarStep)->Unit(benchmark::kNanosecond);

} // namespace
