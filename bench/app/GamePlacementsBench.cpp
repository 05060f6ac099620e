// One "BackToLobby" invocation over the game's own wiring: every row the game hands the root (the stand-in
// rows of the action classes without their features and the real lobby play-button action), run by the root's
// wiring in its fixed order, until the queue holds its actions (listeners only, nothing shown; the queue is
// reset after each run). Goal: under 200 µs.

#include "app/GamePlacements.h"

#include "framework/logging/NullLogger.h"
#include "wordgame/lobby/LobbyPlayButtonAction.h"

#include "BackToLobbyBench.h"

#include <benchmark/benchmark.h>

namespace Corvella::App {
namespace {

void BM_BackToLobbyOverTheGamesRows(benchmark::State& state) {
    auto placements = std::make_shared<Tillora::PlacementCollection>();
    auto wiring = std::make_shared<AMPlacements>(Logging::NullLoggerFactory::Instance()->CreateLogger("App"),
                                                 AMPlacementsInputs{.Placements = placements,
                                                                    .EventManager = nullptr,
                                                                    .Clock = SystemClock::Shared(),
                                                                    .SubscribeOutOfCoins = nullptr,
                                                                    .ShowLowDiskSpacePopup = nullptr,
                                                                    .RegisterMessages = nullptr,
                                                                    .RegisterMessageHandlers = nullptr});
    GamePlacementRegistrations registrations(placements);
    registrations.Add("LobbyPlayButtonAction", [](Tillora::PlacementCollection& collection) {
        Tillora::Presentation::LobbyPlayButtonAction::RegisterPlacements(collection);
    });
    registrations.HandTo(*wiring);
    wiring->Init();
    MeasureBackToLobby(state, *placements);
    placements->Dispose();
}
BENCHMARK(BM_BackToLobbyOverTheGamesRows)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Corvella::App
