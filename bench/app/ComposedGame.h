#pragma once

// The game booted in process as the executable boots it (the engine runtime, the main scene, the UI stand-in), on
// the built-in content and the shipped packs, run frame by frame until its lobby is up; from a fresh data folder,
// or from a save written there first. Benchmarks of the whole composed game start from it.

#include "support/BuildPaths.h"

#include "app/GameBoot.h"
#include "app/GameSteps.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/frontend/ScreenReader.h"
#include "platform/ui/UISystem.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Corvella::Bench {

// The save of a player who has won the first level and seen the farm's first tutorial and the first level's story,
// holding `inventory` (the members of its inventory object, as JSON).
inline std::string SaveAfterTheFirstLevel(const std::string& inventory) {
    return R"({"player": {"tutorials": ["FirstTutorial_Venice", "GameIntro"], "inventory": {)" + inventory +
           R"(}, "vars": {"level": "1"}}})";
}

class ComposedGame {
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    // `save`: the text of the player's save the game starts from; empty: a new player.
    explicit ComposedGame(const std::string& name, const std::string& save = {})
        : folder_(std::filesystem::temp_directory_path() /
                  ("tillora_bench_" + name + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder_);
        if (!save.empty()) {
            std::filesystem::create_directories(folder_ / "data");
            std::ofstream(folder_ / "data" / "save.json", std::ios::binary) << save;
        }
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
        context_ =
            App::GameBoot::InstallEngineServices(*runtime_, std::filesystem::path(TILLORA_RESOURCES_DIR) / "farms");
        state_ = std::make_shared<App::PlayState>();
        state_->ShippedPath = TILLORA_SHIPPED_DIR;
        App::GameBoot::RegisterMainScene(*runtime_, state_);
        runtime_->Boot("Main");
        ui_ = std::make_unique<Engine::UI::UISystem>(*runtime_);
        // The start-up's waits are counted in real time.
        RunUntil([this] { return state_->InitializationEnded; }, std::chrono::seconds(60), true);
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
        std::filesystem::remove_all(folder_, error);
    }
    ComposedGame(const ComposedGame&) = delete;
    ComposedGame& operator=(const ComposedGame&) = delete;

    bool InLobby() const { return state_->InitializationEnded; }
    // The game's data folder (its save, "save.json", and its settings).
    std::filesystem::path DataFolder() const { return folder_ / "data"; }
    std::shared_ptr<App::PlayGame> Game() const { return state_->Game.lock(); }
    void Frame() { runtime_->RunFrame(FrameSeconds); }
    // The UI the game draws, for a front end or a reader of the screen.
    Engine::UI::UISystem& Ui() { return *ui_; }
    // The screen as the text front end reads it, and whether it shows `text` (the front end's library is linked by
    // the benchmarks that read the screen).
    std::string ScreenText() { return Engine::Frontend::ScreenReader::Read(*ui_).Text(); }
    bool Shows(std::string_view text) { return ScreenText().find(text) != std::string::npos; }
    // Runs frames until `done` holds (true) or the time is up (false); `pause` sleeps between frames for the
    // waits counted in real time.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit, bool pause = false) {
        const auto giveUp = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() >= giveUp) {
                return false;
            }
            runtime_->RunFrame(FrameSeconds);
            if (pause) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
        return true;
    }

private:
    std::filesystem::path folder_;
    std::unique_ptr<Engine::EngineRuntime> runtime_;
    EventSubscription context_;
    std::shared_ptr<App::PlayState> state_;
    std::unique_ptr<Engine::UI::UISystem> ui_;
};

} // namespace Corvella::Bench
