#pragma once

// What the game is started with: its services from the application (logging, messages, HTTP, the clock and the
// random source), its folders and the application's facts. Given once, to PlayGame::Create.

#include "backend/http/HttpClientFactory.h"
#include "framework/app/IMessenger.h"
#include "framework/app/IUpdateProvider.h"
#include "framework/core/Clock.h"
#include "framework/core/Random.h"
#include "framework/logging/ILoggerFactory.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella {
class IAppInfo;
}
namespace Corvella::Engine {
class IFrameCapture;
}

namespace Corvella::App {

struct GameContext {
    std::shared_ptr<Logging::ILoggerFactory> LoggerFactory;
    std::shared_ptr<IMessenger> Messenger;
    std::shared_ptr<Http::IHttpClientFactory> HttpClients;
    std::shared_ptr<IClock> Clock;
    std::shared_ptr<IRandom> Random;
    // The layouts and the localization tables (the engine's resources folder).
    std::filesystem::path Resources;
    // The files the build ships: "Configuration.zip" and "banks/<language>".
    std::filesystem::path Shipped;
    // The player's data folder (the save file, the level bank's cache, the configuration cache).
    std::filesystem::path DataPath;
    // The application information of the root, and where a new game funnel id is kept.
    std::shared_ptr<IAppInfo> AppInfo;
    std::function<void(std::string)> SetGameFunnelId;
    std::string VersionStr;
    std::int32_t VersionCode = 0;
    // The content server of the level bank; empty: the shipped pack only.
    std::string ContentUrl;
    // The game's debug flag: the level screen shows the level's debug line.
    bool Debug = false;
    // The application's per-frame pump, on which the farm switches count their time-outs; none: the game
    // pumps its own on the engine's frames.
    std::shared_ptr<IUpdateProvider> UpdateProvider;
    // The window's capture of its last frame (the seasonal room's shared picture), read when a capture is
    // taken since the window comes after the game; empty or null: a blank picture of the screen size.
    std::function<std::shared_ptr<Engine::IFrameCapture>()> FrameCapture;
    // The billing stand-in's scripted answers (the command line's "--billing ANSWERS"); empty: the player answers
    // each purchase on the store's sheet.
    std::string BillingAnswers;
    // A purchase's step (1 to 8) at which the process ends at once as if killed (the command line's
    // "--kill-at-purchase-step N", for tests); 0: none.
    std::int32_t KillAtPurchaseStep = 0;
    // The house banner and house videos fill in where no network ad does (the command line's "--house-ads");
    // false: neither is composed.
    bool HouseAds = true;
    // The base address the event log uploads its batches to; none: uploads are off (the batches stay on disk).
    std::optional<std::string> EventLogUrl;
    // The content base address the features resolve their content against; none: the application's assets address.
    std::optional<std::string> ContentServerUrl;
};

} // namespace Corvella::App
