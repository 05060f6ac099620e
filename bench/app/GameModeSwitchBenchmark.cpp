// The composed game's switch between the lobby and a level through its game manager: from a Word switch in the
// lobby to the level's first frame (the level screen loaded, its level started, one frame drawn), and from a
// Vistara switch in a level to the lobby's first frame (the level screen released, the farm shown again, one
// frame drawn). Each iteration's time is the wall time of the switch and of the frames it took; the way back
// of each iteration is not counted. "frames" is the mean number of frames a switch ran before its mode was
// shown (the one frame drawn after it not counted).
//
// The first Play of a fresh game changes the level's background picture: it queues the cross-fade and then
// waits 2.7 seconds of real time on purpose before the level screen opens, so that the switch stays behind the
// start of the cross-fade. That wait is not the game's work, and on a machine running frames as fast as it can
// it is hundreds of thousands of empty frames; one level start and return before the measured ones takes it
// out. Its time beyond the wait is kept as "first_switch_ms_past_wait".

#include "ComposedGame.h"

#include "app/PlayGame.h"
#include "app/modes/GameManager.h"
#include "app/modes/WordGameBackgrounds.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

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
// when the mode did not come. `frames` counts the frames run before the mode was shown.
template <typename Shown>
double TimeSwitch(ComposedGame& game, App::Modes::GameManager& manager, GameMode mode, Shown shown,
                  std::int64_t& frames) {
    const auto start = SteadyClock::now();
    manager.GameModeTransition(mode);
    std::int64_t run = -1;
    if (!game.RunUntil(
            [&] {
                ++run;
                return shown(manager);
            },
            SwitchLimit)) {
        return -1.0;
    }
    game.Frame();
    const double seconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
    frames += run;
    return seconds;
}

// The game manager of the game in its lobby; none (the benchmark skipped) when the lobby did not come.
std::shared_ptr<App::Modes::GameManager> ManagerInLobby(const ComposedGame& game, benchmark::State& state) {
    const auto played = game.Game();
    auto manager = played && game.InLobby() ? played->ManagerSide()->Manager() : nullptr;
    if (!manager) {
        state.SkipWithError("the lobby did not come");
    }
    return manager;
}

// The first level start and the return from it, which show the first level's background with its cross-fade
// and wait; false (the benchmark skipped) when either did not come.
bool ShowFirstLevelBackground(ComposedGame& game, App::Modes::GameManager& manager, benchmark::State& state) {
    std::int64_t frames = 0;
    const double first = TimeSwitch(game, manager, GameMode::Word, LevelShown, frames);
    if (first < 0 || TimeSwitch(game, manager, GameMode::Vistara, LobbyShown, frames) < 0) {
        state.SkipWithError("the first level did not come and go");
        return false;
    }
    const double wait = std::chrono::duration<double>(App::Modes::WordGameBackgrounds::TransitionWait).count();
    state.counters["first_switch_ms_past_wait"] = (first - wait) * 1000.0;
    return true;
}

void BM_WordSwitchToLevelFirstFrame(benchmark::State& state) {
    ComposedGame game("mode_switch_word");
    const auto manager = ManagerInLobby(game, state);
    if (!manager || !ShowFirstLevelBackground(game, *manager, state)) {
        return;
    }
    std::int64_t frames = 0;
    std::int64_t back = 0;
    for (auto _ : state) {
        const double seconds = TimeSwitch(game, *manager, GameMode::Word, LevelShown, frames);
        if (seconds < 0 || TimeSwitch(game, *manager, GameMode::Vistara, LobbyShown, back) < 0) {
            state.SkipWithError("the switch did not finish");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WordSwitchToLevelFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

void BM_VistaraSwitchToLobbyFirstFrame(benchmark::State& state) {
    ComposedGame game("mode_switch_lobby");
    const auto manager = ManagerInLobby(game, state);
    if (!manager || !ShowFirstLevelBackground(game, *manager, state)) {
        return;
    }
    std::int64_t there = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        if (TimeSwitch(game, *manager, GameMode::Word, LevelShown, there) < 0) {
            state.SkipWithError("the level did not come");
            return;
        }
        const double seconds = TimeSwitch(game, *manager, GameMode::Vistara, LobbyShown, frames);
        if (seconds < 0) {
            state.SkipWithError("the lobby did not come back");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_VistaraSwitchToLobbyFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

} // namespace
