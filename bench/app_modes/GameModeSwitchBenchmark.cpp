// The game manager's own share of a mode switch: from a Word switch in the lobby to the level screen's set-up
// (sound, popups, interstitial, screen load, controllers, level start, events and messages), and from the
// level back to the lobby (screen release, farm reload, the lobby sequence with "BackToLobby"). The scene,
// popups, farms and root are the recording fakes of the tests, so the figures leave out the screens' own work.

#include "app/modes/GameManager.h"

#include "app/modes/GameModeFakes.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Corvella;
using namespace Corvella::App::Modes;

struct Game {
    Testing::Journal journal;
    std::shared_ptr<GameManager> manager;

    Game() {
        manager = std::make_shared<GameManager>(Testing::FakeServices(journal));
        manager->Init();
        manager->StartGameManager();
    }
};

void BM_WordSwitchFromTheLobby(benchmark::State& state) {
    Game game;
    for (auto _ : state) {
        game.manager->GameModeTransition(GameMode::Word);
        state.PauseTiming();
        game.manager->GameModeTransition(GameMode::Vistara);
        game.journal.calls.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WordSwitchFromTheLobby);

void BM_BackToTheLobby(benchmark::State& state) {
    Game game;
    for (auto _ : state) {
        state.PauseTiming();
        game.manager->GameModeTransition(GameMode::Word);
        game.journal.calls.clear();
        state.ResumeTiming();
        game.manager->GameModeTransition(GameMode::Vistara);
    }
}
BENCHMARK(BM_BackToTheLobby);

} // namespace
