// The game's executable: boots the engine stand-in with the application root (AM, over the game's steps),
// shows its screen through the text front end (or, with "--window", in a desktop window with sound), and runs
// until "--frames N" frames have passed, the input ends, "quit" is typed or the window is closed (whichever
// comes first, once the lobby is up). "--startup-time" prints the time since the start on the game's first frame,
// then on the first frame of the lobby under a loading screen that takes no more input, then the time the loading
// screen has gone, and ends.
// "--help" lists the options. "--screenshot FILE" (with "--frames N", or "--input": typed lines drive the window
// too) draws the frames in a hidden window and writes the last one as a PNG file before leaving.

#include "app/GameBoot.h"
#include "app/GameModesDebugStart.h"
#include "app/GameStory.h"
#include "framework/core/Exceptions.h"
#include "framework/core/OffsetClock.h"
#include "framework/logging/NullLogger.h"
#include "platform/ads/HouseInventory.h"
#include "platform/ads/MediationSdk.h"
#include "platform/ads/PrebidSdk.h"
#include "platform/android/AppStoreSheet.h"
#include "platform/android/JavaVm.h"
#include "platform/android/SimulatedAndroidDevice.h"
#include "platform/audio/engine/EngineAudio.h"
#include "platform/billing/BillingAnswers.h"
#include "platform/consent/SimulatedConsentSdk.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/frontend/TextFrontEnd.h"
#include "platform/ui/UISystem.h"
#include "platform/window/SdlAudioDevice.h"
#include "platform/window/WindowFrameCapture.h"
#include "platform/window/WindowFrontEnd.h"
#include "ui/items/SkuIconTable.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>

namespace {

using namespace Corvella;

struct CommandLine {
    std::optional<long> frames;
    bool window = false;
    // With the window: typed lines act on the screen too, as in the terminal.
    bool input = false;
    std::optional<std::filesystem::path> screenshot;
    // "--screenshot-when TEXT": with "--screenshot" and "--input", the picture is a frame of the terminal's screen
    // holding TEXT (a popup that closes by itself is caught while it shows), not the last one: the frame at which
    // TEXT has been on the screen for a popup's show animation (its fade or zoom, on game time), or the last one
    // holding it when it goes sooner. The terminal writes a popup's texts at once, the window fades it in.
    std::optional<std::string> screenshotWhen;
    std::filesystem::path shipped;
    // "--farm-server DIR": the folder standing in for the server of the downloadable farms' bundles.
    std::optional<std::filesystem::path> farmServer;
    // "--debug": the level screen shows the level's debug line in place of "Level N".
    bool debug = false;
    // "--startup-time": the first frame is timed, then the lobby's first frame (the loading screen taking no more
    // input), then the loading screen's end, and the run ends.
    bool startupTime = false;
    // "--loading-screenshot": with "--screenshot", the picture is the loading screen's, once it is complete (its
    // help button up, its bar full).
    bool loadingScreenshot = false;
    // "--deeplink URL": the link the game is opened with, as the platform would hand it over.
    std::string deeplink;
    // "--billing ANSWERS": the billing stand-in's answers to the purchases to come, in their order.
    std::string billing;
    // "--kill-at-purchase-step N": the process ends at once when a purchase reaches its step N (1 to 8), as if
    // killed there (the purchase tests).
    std::int32_t killAtPurchaseStep = 0;
    // "--event-log-url URL": the base address the event log uploads its batches to; none: nothing is uploaded.
    std::optional<std::string> eventLogUrl;
    // "--content-server URL": the content base address the features resolve against; none: the built-in one.
    std::optional<std::string> contentServer;
    // "--loading-hold SECONDS": the start-up's loading screen stays up at least this long (0 to 60).
    float loadingHold = 0;
    // "--debug-start": the start scene of test builds comes first (a configuration, the degraded mode, Play).
    bool debugStart = false;
    // "--consent-region": the device is inside the region where the consent SDK asks for consent.
    bool consentRegion = false;
    // "--layer-names": every window over the screen opens with its object's name in place of its first line
    // (what the game's own tests read the terminal by).
    bool layerNames = false;
    // "--ads-fill none": the ad SDK's stand-in answers every load with no fill (by default it fills from the
    // house inventory).
    Engine::MediationSdkOptions::Fill adsFill = Engine::MediationSdkOptions::Fill::House;
    // "--house-ads off": no house banner and no house videos where no network ad fills (the game's own session
    // tests read the screens without them unless they ask).
    bool houseAds = true;
    // "--clock-offset D" ("15m", "1d", "-2d"): the game's UTC clock moved by D (read by the engine's options); the
    // text as given, for the start's log line.
    std::string clockOffset;
    // "--installed-apps PKG,...": the Android packages installed on the simulated device besides the game.
    std::vector<std::string> installedApps;
    // "--offline": the device's network is down for this run (the HTTP transport and the ad SDK reach nothing).
    bool offline = false;
    bool help = false;
};

// A popup's show animation (a fade or zoom of 0.25 s in the shipped layouts), with a frame to spare.
constexpr double ScreenshotSettleSeconds = 0.3;

constexpr const char* Usage = R"(Usage: tillora [options]
  --help               this list
  --window             show the game in a desktop window, with sound
  --input              with --window: typed lines act on the screen too, as in the terminal
  --screenshot FILE    draw the frames in a hidden window and write the last one as a PNG file
                       (needs --frames N or --input)
  --screenshot-when TEXT
                       with --screenshot and --input: write the frame at which the terminal's screen has held
                       TEXT for a popup's show animation, rather than the last one
  --frames N           end after N frames
  --startup-time       print the time since the start at the first frame, at the first frame of the lobby (the
                       loading screen fading or gone), then when the loading screen has gone, and end
  --loading-screenshot with --screenshot: write the loading screen once its tip and help button are up and its
                       bar is full, and end
  --debug              the level screen shows the level's debug line
  --debug-start        open the test builds' start screen first: pick a configuration and the degraded mode,
                       then Play
  --deeplink URL       open the game with this link (a gift link, for example)
  --billing ANSWERS    the store's answers to the purchases to come, in their order, comma-separated: buy,
                       cancel, decline[:CODE], defer, interrupt (charged, then the game ends at once),
                       unavailable (first: the store does not start), unknown; once they are used up, each
                       purchase is answered on the store's sheet
  --kill-at-purchase-step N
                       end the game at once, as if killed, when a purchase reaches its step N (1 to 8; for tests)
  --content-server URL the content base address the features fetch their content from (the daily chase's
                       level files; pictures still come from the resources)
  --event-log-url URL  upload the event log's batches to this base address (by default nothing is uploaded
                       and the batches stay in the data folder)
  --layer-names        the terminal opens each window over the screen with its object's name (for tests)
  --consent-region     the device is inside the consent region: the first start asks for the player's privacy
                       consent with the consent form
  --ads-fill FILL      house (the default): the ad SDK fills its ads from the house inventory; none: every ad
                       load answers no fill
  --installed-apps PKG,...
                       the Android packages installed on the device besides the game (comma-separated; the
                       app-install offers ask for them)
  --offline            the device's network is down for this run: no request is sent, each fails as over a
                       dropped network, the connection check reports no network and the ads load nothing
  --house-ads on|off   on (the default): the house banner and house videos fill in where no network ad does
  --loading-hold S     keep the start-up's loading screen up at least S seconds (0 to 60; default 0: it goes
                       as soon as the first farm is loaded), so that its tip and help button can be seen
  --shipped DIR        the configuration archive and level packs (the build's own by default)
  --farm-server DIR    the downloadable farms' bundles (the resources' farm folder by default)
  --clock-offset D     move the game's clock (UTC time only) by D: a whole number with s, m, h or d, and an
                       optional sign ("15m", "26h", "1d", "-2d"), as if the device's time were set so
  --data-dir DIR       the player's data folder
  --cache-dir DIR      the cache folder
  --resources DIR      the game's resources folder
)";

// The whole number `text` reads as when it is one from `least` to `most` (nothing else in it), else none.
std::optional<long> WholeNumber(const char* text, long least, long most) {
    long value = 0;
    const auto end = text + std::strlen(text);
    const auto [ptr, ec] = std::from_chars(text, end, value);
    if (ec != std::errc{} || ptr != end || value < least || value > most) {
        return std::nullopt;
    }
    return value;
}

// "--frames N" (a positive frame count), "--window", "--debug", "--layer-names", "--deeplink URL", "--screenshot FILE"
// (which needs
// "--frames N") and
// "--shipped DIR" (the configuration archive and level packs; the build's own folder by default) and
// "--farm-server DIR" (the downloadable farms' bundles; the resources' farm folder by default);
// anything wrong is refused with a line on standard error. Other arguments belong to the engine.
bool ParseCommandLine(int argc, char** argv, CommandLine& line) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg == "--help") {
            line.help = true;
        } else if (arg == "--startup-time") {
            line.startupTime = true;
        } else if (arg == "--loading-screenshot") {
            line.loadingScreenshot = true;
        } else if (arg == "--window") {
            line.window = true;
        } else if (arg == "--debug") {
            line.debug = true;
        } else if (arg == "--debug-start") {
            line.debugStart = true;
        } else if (arg == "--consent-region") {
            line.consentRegion = true;
        } else if (arg == "--layer-names") {
            line.layerNames = true;
        } else if (arg == "--offline") {
            line.offline = true;
        } else if (arg == "--input") {
            line.input = true;
        } else if (arg == "--screenshot") {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                std::fprintf(stderr, "--screenshot needs the name of the PNG file to write\n");
                return false;
            }
            line.screenshot = std::filesystem::path(argv[++i]);
            line.window = true;
        } else if (arg == "--screenshot-when") {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                std::fprintf(stderr, "--screenshot-when needs the text the screen must hold\n");
                return false;
            }
            line.screenshotWhen = std::string(argv[++i]);
        } else if (arg == "--farm-server") {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                std::fprintf(stderr, "--farm-server needs the folder of the farms' bundles\n");
                return false;
            }
            line.farmServer = std::filesystem::path(argv[++i]);
        } else if (arg == "--deeplink") {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                std::fprintf(stderr, "--deeplink needs the link to open the game with\n");
                return false;
            }
            line.deeplink = argv[++i];
        } else if (arg == "--billing") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "--billing needs the store's answers (buy, cancel, decline, ...)\n");
                return false;
            }
            try {
                Billing::BillingAnswers::Parse(argv[i + 1]);
            } catch (const Exception& error) {
                std::fprintf(stderr, "--billing: %s\n", error.what());
                return false;
            }
            line.billing = argv[++i];
        } else if (arg == "--kill-at-purchase-step") {
            const std::optional<long> value = WholeNumber(i + 1 < argc ? argv[i + 1] : "", 1, 8);
            if (!value) {
                std::fprintf(stderr, "--kill-at-purchase-step needs a step from 1 to 8\n");
                return false;
            }
            line.killAtPurchaseStep = static_cast<std::int32_t>(*value);
        } else if (arg == "--ads-fill") {
            const std::string_view fill = i + 1 < argc ? std::string_view(argv[i + 1]) : std::string_view();
            if (fill == "house") {
                line.adsFill = Engine::MediationSdkOptions::Fill::House;
            } else if (fill == "none") {
                line.adsFill = Engine::MediationSdkOptions::Fill::None;
            } else {
                std::fprintf(stderr, "--ads-fill needs house or none\n");
                return false;
            }
            ++i;
        } else if (arg == "--installed-apps") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "--installed-apps needs the packages, comma-separated\n");
                return false;
            }
            const std::string_view list(argv[++i]);
            std::size_t start = 0;
            while (start <= list.size()) {
                const std::size_t comma = std::min(list.find(',', start), list.size());
                if (comma > start) {
                    line.installedApps.emplace_back(list.substr(start, comma - start));
                }
                start = comma + 1;
            }
        } else if (arg == "--house-ads") {
            const std::string_view value = i + 1 < argc ? std::string_view(argv[i + 1]) : std::string_view();
            if (value != "on" && value != "off") {
                std::fprintf(stderr, "--house-ads needs on or off\n");
                return false;
            }
            line.houseAds = value == "on";
            ++i;
        } else if (arg == "--content-server") {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                std::fprintf(stderr, "--content-server needs the content base address\n");
                return false;
            }
            line.contentServer = argv[++i];
        } else if (arg == "--event-log-url") {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                std::fprintf(stderr, "--event-log-url needs the base address to upload the event log to\n");
                return false;
            }
            line.eventLogUrl = argv[++i];
        } else if (arg == "--loading-hold") {
            const std::optional<long> value = WholeNumber(i + 1 < argc ? argv[i + 1] : "", 0, 60);
            if (!value) {
                std::fprintf(stderr, "--loading-hold needs whole seconds from 0 to 60\n");
                return false;
            }
            line.loadingHold = static_cast<float>(*value);
            ++i;
        } else if (arg == "--clock-offset") {
            const char* text = i + 1 < argc ? argv[i + 1] : "";
            if (!ParseClockOffset(text)) {
                std::fprintf(stderr,
                             "--clock-offset needs a whole number with its unit s, m, h or d (\"15m\", \"1d\", "
                             "\"-2d\"), not \"%s\"\n",
                             text);
                return false;
            }
            line.clockOffset = argv[++i];
        } else if (arg == "--shipped") {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                std::fprintf(stderr, "--shipped needs the folder of the shipped files\n");
                return false;
            }
            line.shipped = std::filesystem::path(argv[++i]);
        } else if (arg == "--frames") {
            const std::optional<long> value = WholeNumber(i + 1 < argc ? argv[i + 1] : "", 1, LONG_MAX);
            if (!value) {
                std::fprintf(stderr, "--frames needs a positive number of frames\n");
                return false;
            }
            line.frames = *value;
            ++i;
        }
    }
    if (line.loadingScreenshot && !line.screenshot) {
        std::fprintf(stderr, "--loading-screenshot needs --screenshot FILE\n");
        return false;
    }
    if (line.screenshotWhen && (!line.screenshot || !line.input)) {
        std::fprintf(stderr, "--screenshot-when needs --screenshot FILE and --input\n");
        return false;
    }
    if (line.screenshot && !line.frames && !line.input && !line.loadingScreenshot) {
        std::fprintf(stderr, "--screenshot needs --frames N, --input or --loading-screenshot: the frame to write\n");
        return false;
    }
    return true;
}

// The ad SDK's stand-in over the built-in house inventory (resources/ads); a missing or refused inventory is logged
// and every load then answers no fill.
Engine::HouseInventory ReadHouseInventory(const std::filesystem::path& resources) {
    std::string error;
    Engine::HouseInventory inventory =
        Engine::HouseInventory::Load(resources / "ads" / Engine::HouseInventory::FileName, error);
    if (!error.empty()) {
        Engine::Debug::LogWarning("The house ad inventory is not available, every ad load answers no fill: " + error);
    }
    return inventory;
}

} // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    CommandLine line;
    if (!ParseCommandLine(argc, argv, line)) {
        std::fputs(Usage, stderr);
        return 2;
    }
    if (line.help) {
        std::fputs(Usage, stdout);
        return 0;
    }

    Engine::EngineRuntime rt(Engine::EngineRuntimeOptions::ForMachine(argc, argv));
    if (!line.clockOffset.empty()) {
        const std::time_t now = std::chrono::system_clock::to_time_t(rt.Clock().UtcNow());
        std::tm utc{};
        gmtime_r(&now, &utc);
        char text[32];
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
        Engine::Debug::Log("Clock offset " + line.clockOffset + ": the game's UTC time starts at " + text);
    }
    if (line.offline) {
        Engine::Debug::Log("Offline: the device's network is down, no request is sent");
    }
    // The device the game runs on: the desktop defaults with the packages of "--installed-apps", with the
    // platform's privacy consent SDK (its answers stored in the engine's preferences).
    Engine::SimulatedAndroidDeviceOptions deviceOptions;
    deviceOptions.InstalledPackages = line.installedApps;
    // The apps the device's store installed in earlier starts are there too.
    const auto storeFile = rt.Options().persistentDataPath / Engine::AppStoreSheet::FileName;
    for (const std::string& package : Engine::AppStoreSheet::ReadInstalled(storeFile)) {
        if (std::find(deviceOptions.InstalledPackages.begin(), deviceOptions.InstalledPackages.end(), package) ==
            deviceOptions.InstalledPackages.end()) {
            deviceOptions.InstalledPackages.push_back(package);
        }
    }
    const auto device = Engine::SimulatedAndroidDevice::CreateVm(deviceOptions);
    Engine::AppStoreSheet appStore(device, {.InstalledFile = storeFile, .Names = {}, .InstallSeconds = 2.0f});
    Engine::SimulatedConsentSdk consent(*device, {.InsideRegion = line.consentRegion});
    const Engine::JavaVmScope deviceScope(device);
    // The ad mediation SDK and the pre-bid SDK the ads adapter talks to (installed as their Current() while they
    // live).
    Engine::MediationSdk adSdk(
        ReadHouseInventory(rt.Options().streamingAssetsPath),
        {.AdFill = line.adsFill,
         .InsideConsentRegion = line.consentRegion,
         .Online = line.offline ? std::function<bool()>([] { return false; }) : std::function<bool()>()});
    Engine::PrebidSdk prebidSdk;
    // Downloadable farms come as bundles, each a folder of the farm server; the built-in farm folder stands in
    // for it unless another one is named.
    auto contextSubscription =
        App::GameBoot::InstallEngineServices(rt, line.farmServer.value_or(rt.Options().streamingAssetsPath / "farms"));
    if (line.window) {
        // In a window the game is heard too (silently timed when there is no sound device).
        Engine::EngineAudio::Install(rt, std::make_shared<Engine::Window::SdlAudioDevice>());
    }

    auto state = std::make_shared<App::PlayState>();
    state->Debug = line.debug;
    state->OpeningDeeplink = line.deeplink;
    state->BillingAnswers = line.billing;
    state->KillAtPurchaseStep = line.killAtPurchaseStep;
    state->HouseAds = line.houseAds;
    state->Offline = line.offline;
    state->EventLogUrl = line.eventLogUrl;
    state->ContentServerUrl = line.contentServer;
    state->MinimumLoadingSeconds = line.loadingHold;
    state->ShippedPath = line.shipped.empty() ? std::filesystem::path(TILLORA_SHIPPED_DIR) : line.shipped;
    App::GameBoot::RegisterMainScene(rt, state);
    const auto debugStart = line.debugStart ? App::GameDebugStart::Register(rt, "Main") : nullptr;
    rt.Boot(line.debugStart ? App::GameDebugStart::Scene : "Main");

    Engine::UI::UISystem ui(rt);
    std::unique_ptr<Engine::Window::WindowFrontEnd> window;
    std::unique_ptr<Engine::Frontend::TextFrontEnd> frontEnd;
    if (line.window) {
        // The screen is shown in a window and driven by the mouse, touches and keys.
        Engine::Window::WindowOptions options;
        options.renderer.resources = rt.Options().streamingAssetsPath;
        // Until pictures exist, the SKU pictures are drawn in the colours of the icon table.
        std::ifstream icons(rt.Options().streamingAssetsPath / "items" / "sku_icons.json", std::ios::binary);
        const std::string table((std::istreambuf_iterator<char>(icons)), std::istreambuf_iterator<char>());
        try {
            options.renderer.spriteColors =
                Tillora::SkuIconTable::SpriteColors(Tillora::SkuIconTable::Read(table, nullptr));
        } catch (const std::exception& error) {
            std::fprintf(stderr, "The SKU icon table could not be read: %s\n", error.what());
        }
        // The story portraits are drawn in their impressions' colours (a damaged character file is logged by the
        // story layer, which reads the same files).
        options.renderer.spriteColors.merge(App::GameStory::PortraitColors(
            App::GameStory::ReadBuiltInCharacters(rt.Options().streamingAssetsPath, *Logging::NullLogger::Instance())));
        if (line.screenshot) {
            // A screenshot is the game's own screen size, drawn the same on any machine.
            options.hidden = true;
            options.softwareRendering = true;
            options.width = rt.Options().screenWidth;
            options.height = rt.Options().screenHeight;
        }
        try {
            window = std::make_unique<Engine::Window::WindowFrontEnd>(ui, std::move(options));
            state->FrameCapture = std::make_shared<Engine::Window::WindowFrameCapture>(*window);
        } catch (const Exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
            Engine::EngineAudio::Uninstall();
            App::GameBoot::UninstallEngineServices();
            return 1;
        }
    }
    if (!line.window || line.input) {
        // The screen is written as text and driven by the lines typed on standard input, which are read once the
        // game is there to take them (see the frame loop).
        frontEnd = std::make_unique<Engine::Frontend::TextFrontEnd>(
            ui, std::cout,
            line.layerNames ? Engine::Frontend::LayerHeader::ObjectName : Engine::Frontend::LayerHeader::FirstLine);
    }

    long frames = 0;
    // With "--startup-time": the lobby's first frame has been timed.
    bool lobbyTimed = false;
    bool announced = false;
    bool readingInput = false;
    const auto readInput = [&] {
        if (frontEnd && !readingInput) {
            readingInput = true;
            frontEnd->ReadFrom(std::cin);
        }
    };
    bool screenshotFailed = false;
    bool screenshotTaken = false;
    // The game time at which the screen first held the "--screenshot-when" text.
    std::optional<double> textSeenAt;
    bool failedStart = false;
    const auto announceScreenshot = [&] { std::cout << "Screenshot: " << line.screenshot->string() << std::endl; };
    const auto writeScreenshot = [&](bool announce) {
        try {
            window->SaveScreenshot(*line.screenshot);
            if (announce) {
                announceScreenshot();
            }
        } catch (const Exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
            screenshotFailed = true;
        }
    };
    const int code = rt.RunRealTime([&] {
        ++frames;
        if (line.startupTime && frames == 1) {
            std::printf("First frame: %.1f ms\n",
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
            std::fflush(stdout);
        }
        if (line.loadingScreenshot) {
            if (!state->LoadingScreenComplete || !state->LoadingScreenComplete()) {
                return state->InitializationEnded;
            }
            writeScreenshot(true);
            return true;
        }
        if (!state->InitializationEnded) {
            // The debug start screen, and the consent form over the loading screen, are answered before the game
            // starts.
            if (line.debugStart || consent.IsFormShowing()) {
                readInput();
            }
            return false;
        }
        if (!state->FailedStart.empty()) {
            // Nothing can be shown: the run ends at once, saying why, with an error.
            const std::string log =
                state->FileTarget ? " (the log: " + state->FileTarget->CurrentLogPath().string() + ")" : "";
            std::fprintf(stderr, "The game could not start: %s%s\n", state->FailedStart.c_str(), log.c_str());
            failedStart = true;
            return true;
        }
        if (line.startupTime) {
            const auto sinceStart = [&](std::chrono::steady_clock::time_point at) {
                return std::chrono::duration<double, std::milli>(at - started).count();
            };
            const App::LoadingCoverState cover =
                state->LoadingCover ? state->LoadingCover() : App::LoadingCoverState::Gone;
            if (!lobbyTimed) {
                if (cover == App::LoadingCoverState::Covering) {
                    // The lobby is there, but the loading screen still takes what is typed or touched.
                    return false;
                }
                // This frame is the first one of the lobby that takes input.
                const double elapsed = sinceStart(std::chrono::steady_clock::now());
                const double loaded = state->AppLoadedAt ? sinceStart(*state->AppLoadedAt) : elapsed;
                std::printf("Start-up: %.1f ms (loading completed at %.1f ms)\n", elapsed, loaded);
                std::fflush(stdout);
                lobbyTimed = true;
            }
            if (cover != App::LoadingCoverState::Gone) {
                return false;
            }
            std::printf("Loading screen gone: %.1f ms\n", sinceStart(std::chrono::steady_clock::now()));
            std::fflush(stdout);
            return true;
        }
        if (!announced) {
            announced = true;
            if (state->FileTarget) {
                std::cout << "Log file: " << state->FileTarget->CurrentLogPath().string() << std::endl;
            } else {
                std::cout << "Log file: none (the log folder could not be opened)" << std::endl;
            }
            readInput();
        }
        const bool lastFrame = (line.frames && frames >= *line.frames) || (frontEnd && frontEnd->InputFinished());
        if (line.screenshotWhen) {
            if (!screenshotTaken && frontEnd &&
                frontEnd->LastWritten().find(*line.screenshotWhen) != std::string::npos) {
                // Each frame holding the text is written until it has held it for the settling time, so the
                // file keeps the latest of them; the line saying so comes with the last.
                const double now = rt.ScaledTime();
                if (!textSeenAt) {
                    textSeenAt = now;
                }
                screenshotTaken = now - *textSeenAt >= ScreenshotSettleSeconds;
                writeScreenshot(screenshotTaken);
            } else if (textSeenAt && !screenshotTaken) {
                screenshotTaken = true;
                announceScreenshot();
            }
            if (lastFrame && textSeenAt && !screenshotTaken) {
                announceScreenshot();
            }
        } else if (lastFrame && line.screenshot) {
            writeScreenshot(true);
        }
        return lastFrame;
    });
    if (state->FileTarget) {
        state->FileTarget->Flush();
    }
    state->FrameCapture.reset();
    window.reset();
    // The scene goes first: its objects stop their tweens as they go.
    rt.Shutdown();
    App::GameBoot::UninstallEngineServices();
    if (line.window) {
        Engine::EngineAudio::Uninstall();
    }
    // The log ends with the game, whatever is still holding a logger: a game closed half-way through its start
    // or a popup still has work waiting that never resumes.
    if (state->FileTarget) {
        state->FileTarget->Close();
    }
    // A run whose start-up ended without the game's lobby ever showing ("quit" typed into it, or its frames run
    // out) is no success either.
    const bool noLobby = state->InitializationEnded && !state->LobbyShown && !line.loadingScreenshot;
    if (noLobby && !failedStart) {
        std::fprintf(stderr, "The game ended without ever showing its lobby\n");
    }
    return screenshotFailed || failedStart || noLobby ? 1 : code;
}
