// One farm task bought in the composed game's lobby: from the player's press of the task's button (a line of the
// text front end, its name typed at the terminal with the task rows open) to the frame whose screen shows the first
// line of the task's story.
// The game starts from a save past the farm's first tutorial with the shovel the first task costs; each iteration
// boots a game of its own outside the figure (nine of them: the median is the figure). The figure is the game logic
// only: the press and the engine frames it took, not the reads of the screen between them ("frames" counts the frames,
// "press_ms" is the press's share).

#include "ComposedGame.h"

#include "platform/frontend/TextFrontEnd.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>

namespace {

using namespace Corvella;
using SteadyClock = std::chrono::steady_clock;

// A player past the first level with one shovel: the lobby offers the first task at its price.
const std::string SaveBeforeTheFirstTask = Bench::SaveAfterTheFirstLevel(R"("Shovel": 1)");
constexpr const char* Task = "Clean the fountain";
constexpr const char* TaskRow = "] Clean the fountain  1\n";
constexpr const char* StoryFirstLine = "mila: Let us get to work.";
constexpr std::chrono::milliseconds RowsLimit{10000};
constexpr int FrameLimit = 600;

void BM_TaskBoughtToItsStorysFirstLine(benchmark::State& state) {
    for (auto _ : state) {
        Bench::ComposedGame game("task_story", SaveBeforeTheFirstTask);
        if (!game.InLobby()) {
            state.SkipWithError("the lobby did not come");
            return;
        }
        std::ostringstream screen;
        auto frontEnd = std::make_unique<Engine::Frontend::TextFrontEnd>(game.Ui(), screen);
        // The task rows open (not counted): the task's name typed then buys it.
        if (!frontEnd->Execute("Tasks") || !game.RunUntil([&] { return game.Shows(TaskRow); }, RowsLimit)) {
            state.SkipWithError("the task rows did not open");
            return;
        }
        SteadyClock::duration logic{};
        auto start = SteadyClock::now();
        const bool pressed = frontEnd->Execute(Task);
        logic += SteadyClock::now() - start;
        const SteadyClock::duration press = logic;
        // The front end reads the screen at every frame's end: it goes before the frames are counted.
        frontEnd.reset();
        if (!pressed) {
            state.SkipWithError("the task's button was not there");
            return;
        }
        int frames = 0;
        while (!game.Shows(StoryFirstLine)) {
            if (++frames > FrameLimit) {
                state.SkipWithError("the story's first line did not come");
                return;
            }
            start = SteadyClock::now();
            game.Frame();
            logic += SteadyClock::now() - start;
        }
        state.SetIterationTime(std::chrono::duration<double>(logic).count());
        state.counters["frames"] = frames;
        state.counters["press_ms"] = std::chrono::duration<double, std::milli>(press).count();
    }
}
BENCHMARK(BM_TaskBoughtToItsStorysFirstLine)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace
