// The collections' views on their hot paths: the lobby event button's once-a-second refresh over the real feature
// (goal: under 2 microseconds), and the album's wild-card points split into 25 full bars (goal: under 5
// microseconds).

#include "challenges/collections/views/CollectionEventLobbyButton.h"
#include "challenges/collections/views/CollectionsAlbumLayout.h"

#include "challenges/collections/CollectionsTestSupport.h"
#include "common/BenchRuntime.h"

#include "framework/logging/RecordingLoggerTarget.h"
#include "platform/engine/EngineRuntime.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace Corvella::Tillora {
namespace {

// The game logs at Information and above.
struct QuietViewsWorld : Testing::CollectionsWorld {
    // The base class is built first, so its clock and services are ready here. The factory is
    // registered during construction and is therefore in place before the benchmark calls Start().
    QuietViewsWorld() {
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Information, clock);
        services->Add<Logging::ILoggerFactory>(factory);
        quietLogs = recorder;
    }
    std::shared_ptr<Logging::RecordingLoggerTarget> quietLogs;
};

void BM_EventButtonRefresh(benchmark::State& state) {
    // Declared before world and so destroyed after it: the engine is still running while world is
    // taken down.
    Engine::EngineRuntime runtime(Bench::RuntimeOptions("collections_views"));
    QuietViewsWorld world;
    world.Start();
    world.Event()->AddItemsCounted(2, {}, world.MakeFunnel());
    Engine::GameObject* lobby = Engine::GameObject::Create("Lobby");
    Engine::GameObject* button = Engine::GameObject::Create("CollectionEventButton", lobby);
    auto* view = button->AddComponent<CollectionEventLobbyButtonView>();
    view->_progressBar.Reset(Engine::GameObject::Create("Fill", button)->AddComponent<Engine::UI::Slider>());
    view->_progressText.Reset(Engine::GameObject::Create("Progress", button)->AddComponent<Engine::UI::TextLabel>());
    view->_timerText.Reset(Engine::GameObject::Create("Timer", button)->AddComponent<Engine::UI::TextLabel>());
    view->_titleText.Reset(Engine::GameObject::Create("Title", button)->AddComponent<Engine::UI::TextLabel>());
    auto* controller = lobby->AddComponent<CollectionEventLobbyButtonController>();
    controller->view.Reset(view);
    CollectionEventLobbyButtonServices services;
    services.Feature = world.events;
    // Plain seconds, so 90 seconds left reads "90"; the refresh is timed without the cost of a
    // richer time format.
    services.TimerText = [](std::chrono::seconds left) { return std::to_string(left.count()); };
    controller->Bind(std::move(services));
    // Checked before the first UpdateState, so Bind itself must already have filled the view. The
    // 2 in "2/3" is the two items added above. Without this check the loop could time a refresh
    // that shows nothing.
    if (!view->Enabled() || view->_timerText->Text().empty() || view->_progressText->Text() != "2/3") {
        // SkipWithError only marks the run as failed; the return is what keeps the loop from
        // starting.
        state.SkipWithError("the button does not show the event");
        return;
    }
    for (auto _ : state) {
        controller->UpdateState();
        // Makes the compiler treat memory as read here, so the refresh's writes to the view cannot
        // be dropped as unused.
        benchmark::ClobberMemory();
    }
    // Replaces the services, which hold the world's feature, while world still exists; the engine
    // that holds the controller is destroyed later than world.
    controller->Bind({});
}
BENCHMARK(BM_EventButtonRefresh);

void BM_WildCardBarSplitInto25Bars(benchmark::State& state) {
    for (auto _ : state) {
        // The sequence is built and destroyed within each iteration, so both are in the measured
        // time.
        auto sequence = CollectionsAlbumLayout::WildCardProgressSequence({2405, 100});
        benchmark::DoNotOptimize(sequence.data());
    }
}
BENCHMARK(BM_WildCardBarSplitInto25Bars);

} // namespace
} // namespace Corvella::Tillora
