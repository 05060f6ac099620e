// The composed game idle in the lobby: one engine frame of it (the root's frame step and late frame step, the
// update dispatcher, the UI stand-in's layout and events, every behaviour of the lobby and the farm), once
// the game booted in process on the built-in content has shown its lobby. Beside it, 10,000 frames in a row,
// whose first and last thousand are compared ("first_us", "last_us") with the resident memory they left
// ("growth_kb"), to show that an idle lobby does not grow.

#include "support/BuildPaths.h"

#include "app/GameBoot.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/ui/UISystem.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace Corvella;
using Clock = std::chrono::steady_clock;

constexpr float FrameSeconds = 1.0f / 60.0f;

long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// The game booted as the executable boots it, run frame by frame until its lobby is up.
class ComposedGame {
public:
    ComposedGame() : folder_(fs::temp_directory_path() / ("tillora_bench_lobby_" + std::to_string(::getpid()))) {
        fs::remove_all(folder_);
        std::vector<std::string> arguments{"bench",
                                           "--resources",
                                           TILLORA_RESOURCES_DIR,
                                           "--data-dir",
                                           (folder_ / "data").string(),
                                           "--cache-dir",
                                           (folder_ / "cache").string()};
        std::vector<char*> argv;
        for (auto& argument : arguments) {
            argv.push_back(argument.data());
        }
        runtime_ = std::make_unique<Engine::EngineRuntime>(
            Engine::EngineRuntimeOptions::ForMachine(static_cast<int>(argv.size()), argv.data()));
        context_ = App::GameBoot::InstallEngineServices(*runtime_, fs::path(TILLORA_RESOURCES_DIR) / "farms");
        state_ = std::make_shared<App::PlayState>();
        state_->ShippedPath = TILLORA_SHIPPED_DIR;
        App::GameBoot::RegisterMainScene(*runtime_, state_);
        runtime_->Boot("Main");
        ui_ = std::make_unique<Engine::UI::UISystem>(*runtime_);
        // The start-up's waits are counted in real time.
        const auto giveUp = Clock::now() + std::chrono::seconds(60);
        while (!state_->InitializationEnded && Clock::now() < giveUp) {
            runtime_->RunFrame(FrameSeconds);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // The lobby's arrival (the loading screen's fade, the counters) settles.
        for (int frame = 0; frame < 120; ++frame) {
            runtime_->RunFrame(FrameSeconds);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    ~ComposedGame() {
        ui_.reset();
        runtime_->Shutdown();
        App::GameBoot::UninstallEngineServices();
        context_ = {};
        runtime_.reset();
        std::error_code error;
        fs::remove_all(folder_, error);
    }
    bool InLobby() const { return state_->InitializationEnded; }
    void Frame() { runtime_->RunFrame(FrameSeconds); }

private:
    fs::path folder_;
    std::unique_ptr<Engine::EngineRuntime> runtime_;
    EventSubscription context_;
    std::shared_ptr<App::PlayState> state_;
    std::unique_ptr<Engine::UI::UISystem> ui_;
};

void BM_IdleLobbyFrame(benchmark::State& state) {
    ComposedGame game;
    if (!game.InLobby()) {
        state.SkipWithError("the lobby did not come");
        return;
    }
    for (auto _ : state) {
        game.Frame();
    }
}
BENCHMARK(BM_IdleLobbyFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_IdleLobbyTenThousandFrames(benchmark::State& state) {
    ComposedGame game;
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
