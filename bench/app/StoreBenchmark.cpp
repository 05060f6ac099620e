// The store in the composed game's lobby, as a player meets it on a warm start (the store opened and closed once
// before, outside the figures):
// - from the press of the lobby's store button (its line typed at the terminal) to the first frame whose screen
//   shows the store's list of packs, within one frame budget (16.7 ms);
// - a purchase, from the press of the billing sheet's confirmation ("Buy") to the frame after which the save file
//   holds the pack's coins, under 5 ms of game logic. Its frames run at the game's pace (the billing stand-in answers
//   after a second of them); the figure is the press and each frame's time beyond an idle frame's (the median of
//   sixty frames of the idle sheet before the press; "frames_ms" is the frames' whole time, "idle_frame_ms" an idle
//   frame's, "slowest_frame_ms" the slowest of the purchase's frames).
// The game starts from a save past the farm's first tutorial, its lobby's popups closed; each iteration boots a game
// of its own outside the figure (nine of them: the median is the figure). The figures are the game logic only: the
// press and the engine frames it took, not the reads of the screen and of the save between them ("frames" counts
// the frames).

#include "ComposedGame.h"

#include "support/GzipFile.h"

#include "framework/json/JsonText.h"

#include "platform/frontend/TextFrontEnd.h"
#include <nlohmann/json.hpp>

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Corvella;
using SteadyClock = std::chrono::steady_clock;

// A player past the first level with 200 coins.
const std::string SaveInTheLobby = Bench::SaveAfterTheFirstLevel(R"("Coins": 200)");
// The store page's first pack (resources/configuration/pp.json): its price on its buy button, its coins.
constexpr const char* PackPrice = "$1.99";
constexpr const char* PackSheet = "Pile of coins $1.99";
constexpr std::int64_t PackCoins = 500;
constexpr const char* StoreListLine = "Pile of coins\n";
constexpr std::chrono::milliseconds Patience{10000};
constexpr int FrameLimit = 600;

std::int64_t SavedCoins(const Bench::ComposedGame& game) {
    // The save is written gzip-compressed.
    const std::string text = Testing::ReadGzipText(game.DataFolder() / "save.json");
    const Json::JsonValue save = Json::JsonValue::parse(text, nullptr, false);
    if (!save.is_object() || !save["player"]["inventory"].is_object()) {
        return -1;
    }
    return save["player"]["inventory"].value("Coins", std::int64_t{0});
}

// A layer over the lobby other than the house's ad banner: a popup (the layers' lines start with "+ ").
bool CoveredLobby(Bench::ComposedGame& game) {
    std::istringstream lines(game.ScreenText());
    std::string line;
    while (std::getline(lines, line)) {
        if (line.starts_with("+ ") && line != "+ HouseBanner") {
            return true;
        }
    }
    return false;
}

// Closes the lobby's popups one by one (the back key, then the daily bonus's collect when it stays), until the
// lobby has stayed uncovered for a second of frames.
bool QuietLobby(Bench::ComposedGame& game, Engine::Frontend::TextFrontEnd& frontEnd) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        const bool quiet = game.RunUntil([&] { return CoveredLobby(game); }, std::chrono::milliseconds(1000), true);
        if (!quiet) {
            return true;
        }
        if (game.Shows("] Tap to collect\n")) {
            frontEnd.Execute("Tap to collect");
        } else {
            frontEnd.Execute("back");
        }
        game.RunUntil([] { return false; }, std::chrono::milliseconds(300), true);
    }
    return false;
}

// The game in its lobby with the store opened and closed once; a front end over it, or none when that failed.
std::unique_ptr<Engine::Frontend::TextFrontEnd> WarmStore(benchmark::State& state, Bench::ComposedGame& game,
                                                          std::ostringstream& screen) {
    if (!game.InLobby()) {
        state.SkipWithError("the lobby did not come");
        return nullptr;
    }
    auto frontEnd = std::make_unique<Engine::Frontend::TextFrontEnd>(game.Ui(), screen);
    // The popups the lobby shows after a won level (the daily bonus, the task buttons, a gift) are closed first.
    if (!QuietLobby(game, *frontEnd)) {
        state.SkipWithError("the lobby's popups did not close");
        return nullptr;
    }
    if (!frontEnd->Execute("Store") ||
        !game.RunUntil([&] { return game.Shows(StoreListLine) && game.Shows("] Close\n"); }, Patience, true) ||
        !frontEnd->Execute("Close") || !game.RunUntil([&] { return !game.Shows(StoreListLine); }, Patience, true)) {
        state.SkipWithError("the store did not open and close");
        return nullptr;
    }
    // What the store's close brings (its starter offer) is closed too.
    if (!QuietLobby(game, *frontEnd)) {
        state.SkipWithError("the popups after the store did not close");
        return nullptr;
    }
    return frontEnd;
}

// The CPU time the calling thread (the game's) has spent, in seconds.
double ThreadCpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// One frame's time on the clock and in the game thread's CPU.
struct FrameTime {
    double seconds = 0;
    double cpuSeconds = 0;
};

// Presses `line` and runs frames until `done` holds: the logic time of both, or a negative time when it never came.
// `frameTimes`, when given, gets each frame's time (the press's is not among them), `pressCpuSeconds` the press's
// CPU time.
double TimedPressUntil(Bench::ComposedGame& game, std::unique_ptr<Engine::Frontend::TextFrontEnd>& frontEnd,
                       const char* line, const std::function<bool()>& done, int& frames,
                       std::vector<FrameTime>* frameTimes = nullptr, double* pressCpuSeconds = nullptr) {
    auto start = SteadyClock::now();
    double cpu = ThreadCpuSeconds();
    const bool pressed = frontEnd->Execute(line);
    SteadyClock::duration logic = SteadyClock::now() - start;
    if (pressCpuSeconds != nullptr) {
        *pressCpuSeconds = ThreadCpuSeconds() - cpu;
    }
    // The front end reads the screen at every frame's end: it goes before the frames are counted.
    frontEnd.reset();
    if (!pressed) {
        return -1;
    }
    frames = 0;
    while (!done()) {
        if (++frames > FrameLimit) {
            return -1;
        }
        start = SteadyClock::now();
        cpu = ThreadCpuSeconds();
        game.Frame();
        logic += SteadyClock::now() - start;
        if (frameTimes != nullptr) {
            frameTimes->push_back(
                {std::chrono::duration<double>(SteadyClock::now() - start).count(), ThreadCpuSeconds() - cpu});
        }
        // The frames come at the game's pace: the work the billing stand-in and the save do off the game's thread
        // gets its time between them, as in the running game.
        std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    }
    return std::chrono::duration<double>(logic).count();
}

void BM_StoreButtonPressedToTheStoresFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        Bench::ComposedGame game("store_open", SaveInTheLobby);
        std::ostringstream screen;
        auto frontEnd = WarmStore(state, game, screen);
        if (!frontEnd) {
            return;
        }
        int frames = 0;
        const double seconds = TimedPressUntil(
            game, frontEnd, "Store", [&] { return game.Shows(StoreListLine); }, frames);
        if (seconds < 0) {
            state.SkipWithError("the store did not open");
            return;
        }
        state.SetIterationTime(seconds);
        state.counters["frames"] = frames;
    }
}
BENCHMARK(BM_StoreButtonPressedToTheStoresFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_PurchaseFromTheSheetsConfirmationToTheGoodsSaved(benchmark::State& state) {
    for (auto _ : state) {
        Bench::ComposedGame game("store_purchase", SaveInTheLobby);
        std::ostringstream screen;
        auto frontEnd = WarmStore(state, game, screen);
        if (!frontEnd) {
            return;
        }
        // The store opened and the pack's sheet shown (not counted).
        if (!frontEnd->Execute("Store") || !game.RunUntil([&] { return game.Shows(StoreListLine); }, Patience, true) ||
            !frontEnd->Execute(PackPrice) || !game.RunUntil([&] { return game.Shows(PackSheet); }, Patience, true)) {
            state.SkipWithError("the pack's sheet did not come");
            return;
        }
        // The same frames with the sheet idle, at the game's pace and without the front end: what the frames
        // waiting for the billing stand-in's answer cost besides the purchase.
        frontEnd.reset();
        constexpr int IdleFrames = 60;
        std::vector<double> idle;
        std::vector<double> idleCpu;
        for (int frame = 0; frame < IdleFrames; ++frame) {
            const auto start = SteadyClock::now();
            const double cpu = ThreadCpuSeconds();
            game.Frame();
            idle.push_back(std::chrono::duration<double>(SteadyClock::now() - start).count());
            idleCpu.push_back(ThreadCpuSeconds() - cpu);
            std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
        }
        std::nth_element(idle.begin(), idle.begin() + IdleFrames / 2, idle.end());
        std::nth_element(idleCpu.begin(), idleCpu.begin() + IdleFrames / 2, idleCpu.end());
        const double idleFrameSeconds = idle[IdleFrames / 2];
        const double idleFrameCpuSeconds = idleCpu[IdleFrames / 2];
        frontEnd = std::make_unique<Engine::Frontend::TextFrontEnd>(game.Ui(), screen);
        game.Frame();
        const std::int64_t before = SavedCoins(game);
        int frames = 0;
        std::vector<FrameTime> frameTimes;
        double pressCpu = 0;
        const double seconds = TimedPressUntil(
            game, frontEnd, "Buy", [&] { return before >= 0 && SavedCoins(game) == before + PackCoins; }, frames,
            &frameTimes, &pressCpu);
        if (seconds < 0) {
            state.SkipWithError("the pack's coins did not reach the save");
            return;
        }
        // The purchase's own logic: the press, and each frame's time beyond an idle frame's (the median of those
        // before the press).
        double purchase = seconds;
        double purchaseCpu = pressCpu;
        double slowest = 0;
        for (const FrameTime& frame : frameTimes) {
            purchase -= std::min(frame.seconds, idleFrameSeconds);
            purchaseCpu += std::max(0.0, frame.cpuSeconds - idleFrameCpuSeconds);
            slowest = std::max(slowest, frame.seconds);
        }
        state.SetIterationTime(purchase);
        // The same in the game thread's CPU time: without its waits for the disk (the save's and the ledger's
        // writes made durable).
        state.counters["purchase_cpu_ms"] = purchaseCpu * 1e3;
        state.counters["slowest_frame_ms"] = slowest * 1e3;
        state.counters["frames"] = frames;
        state.counters["frames_ms"] = seconds * 1e3;
        state.counters["idle_frame_ms"] = idleFrameSeconds * 1e3;
    }
}
BENCHMARK(BM_PurchaseFromTheSheetsConfirmationToTheGoodsSaved)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace
