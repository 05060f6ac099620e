// The composed game idle in the lobby: one engine frame of it (the root's frame step and late frame step, the
// update dispatcher, the UI stand-in's layout and events, every behaviour of the lobby and the farm), once
// the game booted in process on the built-in content has shown its lobby, in CPU time of the whole process; then
// the same with the text front end, which reads the screen at the end of every frame, as the game runs in the
// terminal. Beside them, 10,000 frames in a row, whose first and last thousand are compared ("first_us",
// "last_us") with the resident memory they left ("growth_kb"), to show that an idle lobby does not grow.

#include "ComposedGame.h"

#include "platform/frontend/TextFrontEnd.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>

namespace {

using namespace Corvella;
using Clock = std::chrono::steady_clock;

long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

void BM_IdleLobbyFrame(benchmark::State& state) {
    Bench::ComposedGame game("lobby");
    if (!game.InLobby()) {
        state.SkipWithError("the lobby did not come");
        return;
    }
    for (auto _ : state) {
        game.Frame();
    }
}
BENCHMARK(BM_IdleLobbyFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->MeasureProcessCPUTime();

void BM_IdleLobbyFrameWithTextFrontEnd(benchmark::State& state) {
    Bench::ComposedGame game("lobby_text");
    if (!game.InLobby()) {
        state.SkipWithError("the lobby did not come");
        return;
    }
    std::ostringstream screen;
    Engine::Frontend::TextFrontEnd frontEnd(game.Ui(), screen);
    // The lobby's screen is written once, then only read.
    for (int frame = 0; frame < 60; ++frame) {
        game.Frame();
    }
    for (auto _ : state) {
        game.Frame();
    }
}
BENCHMARK(BM_IdleLobbyFrameWithTextFrontEnd)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->MeasureProcessCPUTime();

void BM_IdleLobbyTenThousandFrames(benchmark::State& state) {
    Bench::ComposedGame game("lobby");
    if (!game.InLobby()) {
        state.SkipWithError("the lobby did not come");
        return;
    }
    constexpr int Frames = 10000;
    constexpr int Window = 1000;
    for (auto _ : state) {
        const long residentBefore = ResidentKilobytes();
        double first = 0;
        double last = 0;
        for (int frame = 0; frame < Frames; ++frame) {
            const auto start = Clock::now();
            game.Frame();
            const double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
            if (frame < Window) {
                first += micros;
            } else if (frame >= Frames - Window) {
                last += micros;
            }
        }
        state.counters["first_us"] = first / Window;
        state.counters["last_us"] = last / Window;
        state.counters["growth_kb"] = static_cast<double>(ResidentKilobytes() - residentBefore);
    }
}
BENCHMARK(BM_IdleLobbyTenThousandFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
