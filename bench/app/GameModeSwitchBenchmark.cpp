// The composed game's switch between the lobby and a level through its game manager: from a Word switch in the
// lobby to the level's first frame (the level screen loaded, its level started, one frame drawn), and from a
// Vistara switch in a level to the lobby's first frame (the level screen released, the farm shown again, one
// frame drawn). Each iteration's time is the wall time of the switch and of the frames it took; the way back
// of each iteration is not counted.

#include "ComposedGame.h"

#include "app/PlayGame.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace Corvella;
using Corvella::Bench::ComposedGame;
using Corvella::Tillora::GameMode;
using SteadyClock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds SwitchLimit{10000};

bool LevelShown(const App::Modes::GameManager& manager) {
    return manager.CurrentGameMode() == GameMode::Word && manager.WordGame() != nullptr && !manager.IsStartingLevel();
}

bool LobbyShown(const App::Modes::GameManager& manager) {
    return manager.CurrentGameMode() == GameMode::Vistara && manager.FarmLoad().IsCompleted() &&
           manager.GameModeIsVistara();
}

// Switches and runs frames until the mode is shown, then one frame more; the seconds it took, or a negative value
// when the mode did not come.
template <typename Shown>
double TimeSwitch(ComposedGame& game, App::Modes::GameManager& manager, GameMode mode, Shown shown) {
    const auto start = SteadyClock::now();
    manager.GameModeTransition(mode);
    if (!game.RunUntil([&] { return shown(manager); }, SwitchLimit)) {
        return -1.0;
    }
    game.Frame();
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

// The game manager of the game in its lobby; none (the benchmark skipped) when the lobby did not come.
std::shared_ptr<App::Modes::GameManager> ManagerInLobby(const ComposedGame& game, benchmark::State& state) {
    const auto played = game.Game();
    auto manager = played && game.InLobby() ? played->Manager() : nullptr;
    if (!manager) {
        state.SkipWithError("the lobby did not come");
    }
    return manager;
}

void BM_WordSwitchToLevelFirstFrame(benchmark::State& state) {
    ComposedGame game("mode_switch_word");
    const auto manager = ManagerInLobby(game, state);
    if (!manager) {
        return;
    }
    for (auto _ : state) {
        const double seconds = TimeSwitch(game, *manager, GameMode::Word, LevelShown);
        if (seconds < 0 || TimeSwitch(game, *manager, GameMode::Vistara, LobbyShown) < 0) {
            state.SkipWithError("the switch did not finish");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_WordSwitchToLevelFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

void BM_VistaraSwitchToLobbyFirstFrame(benchmark::State& state) {
    ComposedGame game("mode_switch_lobby");
    const auto manager = ManagerInLobby(game, state);
    if (!manager) {
        return;
    }
    for (auto _ : state) {
        if (TimeSwitch(game, *manager, GameMode::Word, LevelShown) < 0) {
            state.SkipWithError("the level did not come");
            return;
        }
        const double seconds = TimeSwitch(game, *manager, GameMode::Vistara, LobbyShown);
        if (seconds < 0) {
            state.SkipWithError("the lobby did not come back");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_VistaraSwitchToLobbyFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

} // namespace
