#pragma once

// What the executable, the game's steps and the parts they build share of a run: what the executable hands the game
// and reads back, the moments of the start-up that later steps wait for, and what the steps' parts read of them.

#include "framework/core/Task.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/logging/FileLoggerTarget.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Engine {
class IFrameCapture;
}

namespace Corvella::App {

class PlayGame;

// Where the game's loading screen is: up and taking the input meant for what is below it, fading out (it takes
// none: what is below takes it), or gone.
enum class LoadingCoverState : std::int32_t { Covering = 0, Fading = 1, Gone = 2 };

// What the executable hands the game and reads back from it.
struct PlayState {
    std::shared_ptr<Logging::FileLoggerTarget> FileTarget;
    // The lobby is up (or the start-up ended without a game): typed lines may be read.
    bool InitializationEnded = false;
    // The lobby came up: the game showed itself.
    bool LobbyShown = false;
    // Why the start-up ended without a game to show (its screens could not be built, no screen came up to show
    // a failed farm); empty while it has not failed. The executable then ends with an error.
    std::string FailedStart;
    // The files the build ships (the configuration archive and the level packs).
    std::filesystem::path ShippedPath;
    // The level bank's content server; empty: the shipped pack only.
    std::string ContentUrl;
    // The command line's "--debug": debug texts on the screens.
    bool Debug = false;
    // The window's frame capture, set once the window exists and cleared before it goes; null: none.
    std::shared_ptr<Engine::IFrameCapture> FrameCapture;
    // The loading screen is fully up with its tip and its help button (set by the game's steps).
    std::function<bool()> LoadingScreenComplete;
    // Where the loading screen is (set by the game's steps); unset: there is none.
    std::function<LoadingCoverState()> LoadingCover;
    // When the root's start-up reached its loading-completed step (the lobby's turn); unset before.
    std::optional<std::chrono::steady_clock::time_point> AppLoadedAt;
    // The real-time seconds the start-up's loading screen stays up at least (the command line's "--loading-hold
    // SECONDS"), so that a person can read its tip; 0: it goes as soon as the first farm is loaded.
    float MinimumLoadingSeconds = 0;
    // The link the game was opened with (the command line's "--deeplink URL"); empty: none.
    std::string OpeningDeeplink;
    // The billing stand-in's scripted answers (the command line's "--billing ANSWERS"); empty: none.
    std::string BillingAnswers;
    // The command line's "--kill-at-purchase-step N" (tests); 0: none.
    std::int32_t KillAtPurchaseStep = 0;
    // The house banner and house videos fill in where no network ad does ("--house-ads").
    bool HouseAds = true;
    // The base address the event log uploads its batches to (the command line's "--event-log-url URL"); none:
    // nothing is uploaded and the batches stay in the data folder for a later start.
    std::optional<std::string> EventLogUrl;
    // The content base address the features resolve their content against, such as the daily chase's level files
    // (the command line's "--content-server URL"); none: the application's assets address.
    std::optional<std::string> ContentServerUrl;
    // The device's network is down (the command line's "--offline"): no request is sent, each fails as over a
    // dropped network, and the connection check reports no network.
    bool Offline = false;
    // The composed game once the start-up made it (held weakly: the steps own it), for in-process drivers.
    std::weak_ptr<PlayGame> Game;
};

// A moment of the start-up that later steps wait for; waits still open when it goes are cancelled.
class GameStartSignal {
public:
    GameStartSignal() = default;
    GameStartSignal(const GameStartSignal&) = delete;
    GameStartSignal& operator=(const GameStartSignal&) = delete;
    ~GameStartSignal();
    void Set();
    bool IsSet() const noexcept { return set_; }
    // Completes once Set has been called (at once after it).
    Task<> WaitAsync();

private:
    bool set_ = false;
    std::vector<TaskCompletionSource<>> waiters_;
};

// What the steps' parts (the first farm load, the segments) read of the start-up: the composed game, the run's
// state, the end of the services step and of the whole composition. The game's steps (GameSteps) are it.
class IGameStart {
public:
    virtual ~IGameStart() = default;
    // The game once its player step made it (null before, and once the root is disposed).
    virtual const std::shared_ptr<PlayGame>& Game() const noexcept = 0;
    virtual const std::shared_ptr<PlayState>& State() const noexcept = 0;
    // The game's services step, and its whole composition (services, features and presentation), have ended,
    // successfully or not.
    virtual GameStartSignal& ServicesDone() noexcept = 0;
    virtual GameStartSignal& Composed() noexcept = 0;
};

} // namespace Corvella::App
