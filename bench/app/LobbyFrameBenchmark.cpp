// The composed game idle in the lobby: one engine frame of it (the root's frame step and late frame step, the
// update dispatcher, the UI stand-in's layout and events, every behaviour of the lobby and the farm), once
// the game booted in process on the built-in content has shown its lobby, in CPU time of the whole process; then
// the same with the text front end, which looks at the screen at the end of every frame (and reads it again when
// something it showed may have changed), as the game runs in the terminal. Each both back to back and at sixty frames a
// second ("AtSixtyPerSecond": a frame's share of the process's CPU time as the game runs, caches cold after each pause;
// "frame_us": the frame's own CPU time on the game's thread, without the pause). "allocs" counts the game thread's heap
// allocations per frame, "layouts" the root canvases the UI pass laid out again per frame. Beside them, 10,000 frames
// in a row, whose first and last thousand are compared ("first_us", "last_us") with the resident memory they left
// ("growth_kb"), to show that an idle lobby does not grow.

#include "ComposedGame.h"
#include "common/AllocationCounter.h"

#include "platform/engine/Transform.h"
#include "platform/frontend/TextFrontEnd.h"

#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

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

double ThreadCpuMicros() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// One idle lobby frame per iteration, with the text front end when `withText`; `paced`: one frame every sixtieth
// of a second, as the game runs them (the caches have gone cold, and other work has run, in between).
void IdleLobbyFrames(benchmark::State& state, bool withText, bool paced) {
    Bench::ComposedGame game(withText ? "lobby_text" : "lobby");
    if (!game.InLobby()) {
        state.SkipWithError("the lobby did not come");
        return;
    }
    std::ostringstream screen;
    std::unique_ptr<Engine::Frontend::TextFrontEnd> frontEnd;
    if (withText) {
        frontEnd = std::make_unique<Engine::Frontend::TextFrontEnd>(game.Ui(), screen);
        // The lobby's screen is written once, then only read.
        for (int frame = 0; frame < 60; ++frame) {
            game.Frame();
        }
    }
    const std::uint64_t placementsBefore = Engine::Transform::PlacementChanges();
    const std::uint64_t allocationsBefore = Bench::ThreadAllocationCount();
    double frameMicros = 0;
    std::uint64_t canvasesLaidOut = 0;
    for (auto _ : state) {
        if (paced) {
            const double start = ThreadCpuMicros();
            game.Frame();
            frameMicros += ThreadCpuMicros() - start;
            std::this_thread::sleep_for(std::chrono::microseconds(16667));
        } else {
            game.Frame();
        }
        canvasesLaidOut += game.Ui().LastPassCanvasCount();
    }
    if (paced) {
        // The frame's own CPU time on the game's thread, without the pause and the other threads.
        state.counters["frame_us"] = benchmark::Counter(frameMicros, benchmark::Counter::kAvgIterations);
    }
    // Heap allocations per frame on the game's thread.
    state.counters["allocs"] = benchmark::Counter(
        static_cast<double>(Bench::ThreadAllocationCount() - allocationsBefore), benchmark::Counter::kAvgIterations);
    // Root canvases the UI pass laid out again per frame (one whose trees reported no change is skipped).
    state.counters["layouts"] =
        benchmark::Counter(static_cast<double>(canvasesLaidOut), benchmark::Counter::kAvgIterations);
    // Transforms placed anew per frame (a world rectangle is kept while there are none).
    state.counters["placements"] =
        benchmark::Counter(static_cast<double>(Engine::Transform::PlacementChanges() - placementsBefore),
                           benchmark::Counter::kAvgIterations);
}

void BM_IdleLobbyFrame(benchmark::State& state) {
    IdleLobbyFrames(state, false, false);
}
BENCHMARK(BM_IdleLobbyFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->MeasureProcessCPUTime();

void BM_IdleLobbyFrameWithTextFrontEnd(benchmark::State& state) {
    IdleLobbyFrames(state, true, false);
}
BENCHMARK(BM_IdleLobbyFrameWithTextFrontEnd)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->MeasureProcessCPUTime();

// Twenty seconds of frames each (1,200): the CPU column is the whole process's CPU time per frame, as the game spends
// it.
void BM_IdleLobbyFrameAtSixtyPerSecond(benchmark::State& state) {
    IdleLobbyFrames(state, false, true);
}
BENCHMARK(BM_IdleLobbyFrameAtSixtyPerSecond)->Unit(benchmark::kMicrosecond)->Iterations(1200)->MeasureProcessCPUTime();

void BM_IdleLobbyFrameWithTextFrontEndAtSixtyPerSecond(benchmark::State& state) {
    IdleLobbyFrames(state, true, true);
}
BENCHMARK(BM_IdleLobbyFrameWithTextFrontEndAtSixtyPerSecond)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1200)
    ->MeasureProcessCPUTime();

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
