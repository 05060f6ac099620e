// The root's placement wiring and inventory reactions on their hot paths:
// - one "BackToLobby" invocation after all 51 registrations have added a listener there, each queuing one
//   action, until the queue holds them (listeners only, nothing shown; the queue is reset after each run).
//   Goal: under 200 µs.
// - one item award through its analytics reaction into a provider that keeps nothing. Goal: under 5 µs.

#include "app/root/AMInventoryAnalytics.h"
#include "app/root/AMPlacements.h"

#include "framework/logging/NullLogger.h"
#include "placements/PlacementAction.h"

#include "BackToLobbyBench.h"

#include <benchmark/benchmark.h>

namespace Corvella::App {
namespace {

// An action that completes at once and is built with null for both arguments of its base. It only
// has to take a place in the queue, so the benchmark measures queuing and not showing.
class NoAction final : public Tillora::PlacementAction {
public:
    NoAction() : PlacementAction(nullptr, nullptr) {}
    Task<> InvokeAsync(CancellationToken) override { return Task<>::CompletedTask(); }
    std::string ToString() const override { return "NoAction"; }
};

// Reads the lengths of the name and the parameter list and drops the event, so that the reaction's
// work in building it counts as used.
class DroppingEvents final : public Analytics::IAnalyticsProvider {
public:
    void LogEvent(const Analytics::AnalyticsEvent& eventData) override {
        benchmark::DoNotOptimize(eventData.Name().size() + eventData.Parameters().size());
    }
    void SetUserPropertyValue(const Analytics::AnalyticsParameter&) override {}
};

void BM_BackToLobbyWithAllRegistrations(benchmark::State& state) {
    auto placements = std::make_shared<Tillora::PlacementCollection>();
    auto wiring = std::make_shared<AMPlacements>(Logging::NullLoggerFactory::Instance()->CreateLogger("App"),
                                                 AMPlacementsInputs{.Placements = placements,
                                                                    .EventManager = std::make_shared<DroppingEvents>(),
                                                                    .Clock = SystemClock::Shared(),
                                                                    .SubscribeOutOfCoins = nullptr,
                                                                    .ShowLowDiskSpacePopup = nullptr,
                                                                    .RegisterMessages = nullptr,
                                                                    .RegisterMessageHandlers = nullptr});
    std::int32_t priority = 0;
    for (const auto name : AMPlacements::RegistrationOrder) {
        // The outer function gets the collection and adds the listener; the inner one runs at each
        // invocation and makes a new action. Both capture the priority by value, since the
        // variable changes on the next pass and is gone before nothing else: each listener keeps
        // its own number.
        wiring->SetRegistration(name, [priority](Tillora::PlacementCollection& collection) {
            collection["BackToLobby"]->AddListener([priority](Tillora::IUiActionQueue& queue, Tillora::PlacementArgs&) {
                queue.Add(std::make_shared<NoAction>(), priority);
            });
        });
        // Climbs by one and wraps from 6 to -6: 0 gives 7 % 13 - 6 = 1, and 6 gives 13 % 13 - 6 =
        // -6. The listeners thus spread over thirteen priorities, negative ones included, and with
        // 51 of them the queue also meets equal priorities.
        priority = (priority + 7) % 13 - 6;
    }
    // Called once all registrations are set and before the measuring starts, so the cost of wiring
    // is not in the result.
    wiring->Init();
    MeasureBackToLobby(state, *placements);
}
BENCHMARK(BM_BackToLobbyWithAllRegistrations)->Unit(benchmark::kMicrosecond);

void BM_ItemAwardAnalytics(benchmark::State& state) {
    // Only the event manager is supplied; the other sources are null, so the figure covers the
    // reaction without any work those sources would add.
    AMInventoryAnalytics reactions(AMInventoryAnalyticsSources{
        .EventManager = std::make_shared<DroppingEvents>(),
        .AppInfo = nullptr,
        .Profile = {.SetChanged = nullptr, .CoinsSpent = nullptr, .SetCoinsSpent = nullptr},
        .WordLevel = nullptr,
    });
    // One award of 25 coins, built before the loop and passed again in each iteration. The
    // reaction is called directly, so no inventory change or event dispatch is timed with it.
    const Tillora::SkuItemAwardedEventArgs award(Tillora::SkuId::Coins, 25, 0, "bundle-1",
                                                 Tillora::InventoryEventArgs("level_reward", "end_level", 3,
                                                                             Funnel::CreateDefault(),
                                                                             Tillora::SkuTransactionFlags::None));
    for (auto _ : state) {
        reactions.OnSkuAwarded(award);
    }
}
BENCHMARK(BM_ItemAwardAnalytics);

} // namespace
} // namespace Corvella::App
