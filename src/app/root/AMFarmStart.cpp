// The second half of the start-up: the farm data, the device identifiers, the configuration wait, the
// compositions started without waiting, the segments, placements, notifications and connectivity, the first
// farm load with its failure path, the waits in order, the farm state and the ANR supervisor; then the
// loading-completed routine.

#include "app/root/AM.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/product/TilloraAnalyticsExtensions.h"
#include "farm/loading/FarmLoader.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/core/TaskUtilities.h"
#include "framework/logging/LoggerExtensions.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Routine.h"

#include <algorithm>

namespace Corvella::App {

namespace {

constexpr const char* RunsInARowSentKey = "three_days_in_raw_played_sent";
constexpr const char* DaysInWeekSentKey = "three_days_in_week_played_sent";
constexpr std::string_view DefaultFarmId = "Venice";

Task<> Guarded(Task<> task, std::shared_ptr<Logging::ILogger> logger, const char* done) {
    try {
        co_await task;
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
    }
    logger->LogDebug(done);
}

} // namespace

Task<> AM::InitializeAndLoadVistara(CancellationToken cancellationToken) {
    const auto logger = Logger();
    logger->LogInformation("Initializing app identifiers");
    try {
        appIdentifiers_ = co_await AppIdentifiers::GetAsync(logger, cancellationToken);
        idfa_ = appIdentifiers_.AdvertisingId();
        logger->LogDebug("{Identifiers}", appIdentifiers_.ToString());
    } catch (const PlatformNotSupportedException&) {
        logger->LogInformation("IDFA is not supported");
    } catch (...) {
        LoggerExtensions::LogException(*logger, std::current_exception());
    }
    logger->LogDebug("WaitForConfigurationAsync");
    co_await WaitForConfigurationAsync(cancellationToken);

    logger->LogDebug("InitServicesAsync");
    Task<> services = steps_->InitServicesAsync(*this, cancellationToken);
    logger->LogDebug("InitFeaturesAsync");
    Task<> features = steps_->InitFeaturesAsync(*this, cancellationToken);
    logger->LogDebug("InitPresentationAsync");
    RunGuarded([this] { steps_->InitPresentation(*this); });

    logger->LogDebug("InitSegments");
    InitSegments();
    logger->LogDebug("InitPlacements");
    RunGuarded([this] { steps_->InitPlacements(*this); });
    logger->LogDebug("InitNotifications");
    RunGuarded([this] { steps_->InitNotifications(*this); });
    logger->LogDebug("InitConnectionStatus");
    InitConnectionStatus();

    if (!farmsData_) {
        farmsData_ = settings_.DefaultFarmsData;
    }
    logger->LogDebug("LoadFarmAsync");
    Task<> farm = LoadFarmAsync(cancellationToken);

    co_await Guarded(std::move(services), logger, "Services initialized");
    co_await Guarded(std::move(features), logger, "Features initialized");
    logger->LogDebug("Presentation tools initialized");
    co_await farm;
    logger->LogDebug("Farm loaded");

    if (farmScene_ && farmScene_->HasSwitchController()) {
        RunGuarded([this] { farmScene_->RefreshActiveFarm(); });
    }
    logger->LogDebug("InitAnrSuperviser");
    InitAnrSuperviser();
    logger->LogDebug("RefreshCustomerSupport");
    RunGuarded([this] { steps_->RefreshCustomerSupport(*this); });
}

std::string AM::DefineFarmToLoad() const {
    std::string current = farmPlayer_ ? farmPlayer_->CurrentFarm() : std::string();
    if (current.empty()) {
        current = std::string(DefaultFarmId);
    }
    const auto& farms = Farms();
    Tillora::FarmDataPtr candidate;
    std::size_t index = 0;
    for (; index < farms.size(); ++index) {
        if (!farmPlayer_ || !farmPlayer_->HasVisitedFarm(farms[index]->FarmStringType())) {
            break;
        }
        candidate = farms[index];
    }
    // The farm the player was on (a farm of the list, also one reached back through the farm map) is where the
    // player starts again, not the last farm of the visited run.
    const bool currentListed = std::any_of(farms.begin(), farms.end(), [&current](const Tillora::FarmDataPtr& farm) {
        return farm && farm->FarmStringType() == current;
    });
    // A stored farm that is missing because the farm data left a damaged farm file out stays the player's farm:
    // its load fails and offers the content download, never a farm the player did not choose.
    if (!currentListed && farmPlayer_ && !farmPlayer_->CurrentFarm().empty() && farmsData_ &&
        !farmsData_->LeftOutFarms().empty()) {
        return farmPlayer_->CurrentFarm();
    }
    if (!candidate && !farms.empty()) {
        // A new player starts on the first farm, whatever farm is stored.
        return farms.front()->FarmStringType();
    }
    if (candidate && farmPlayer_ && farmPlayer_->DidFarmMarkedCompleted(candidate->FarmStringType()) &&
        farmPlayer_->DidUserWatchTutorial(candidate->OpenNewFarmTutorial()) && index < farms.size()) {
        return farms[index]->FarmStringType();
    }
    if (currentListed) {
        return current;
    }
    return candidate ? candidate->FarmStringType() : current;
}

Task<> AM::LoadFarmAsync(CancellationToken cancellationToken) {
    const std::string farmId = DefineFarmToLoad();
    if (farmPlayer_) {
        farmPlayer_->SetCurrentFarm(farmId);
    }
    bool failed = false;
    try {
        if (!farmScene_ || !farmScene_->FarmLoader()) {
            throw InvalidOperationException("No farm loader");
        }
        auto load = farmScene_->FarmLoader()->LoadAndInstantiateFarmAsync(farmId, farmScene_->LoadingProgress(),
                                                                          cancellationToken);
        auto texts = farmScene_->UpdateVistaraLocalizationProviderAsync(farmId, cancellationToken);
        auto result = co_await load;
        if (!result) {
            throw InvalidOperationException("The farm " + farmId + " did not load");
        }
        farmScene_->TakeLoadedContent(result);
        co_await WaitForVistaraLoadedAsync(cancellationToken);
        co_await texts;
        farmScene_->InitializeLoadedFarm(result);
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
        failed = true;
    }
    if (!failed || !farmScene_) {
        co_return;
    }
    // The content download is shown once the farm scene or the popup manager is there, which the start-up waits
    // for as long as it may take: when its time-out passes first (the screens could not be built), nothing can
    // show the player anything, and the run ends with an error.
    try {
        co_await WaitForVistaraLoadedAsync(cancellationToken);
    } catch (const OperationCanceledException&) {
        startFailed_ = true;
        const std::string reason =
            "the farm " + farmId + " did not load and no screen came up to show the content download";
        Logger()->LogError("The start-up ends without a game: {Reason}", reason);
        farmScene_->ReportStartFailed(reason);
        co_return;
    }
    // Only a registered switch controller takes the active farm; without one (the wait ended on the popup
    // manager) the chosen farm stays the player's current farm.
    if (farmScene_->HasSwitchController()) {
        farmScene_->SetActiveFarmType(farmId);
    }
    farmScene_->ShowContentDownloadPopup();
}

Task<> AM::WaitForVistaraLoadedAsync(CancellationToken cancellationToken) {
    const auto scene = farmScene_;
    // The registered switch controller or popup manager, or what the scene reports of its own.
    const auto ready = [scene] {
        return VistaraSwitchController() || PopupManager() ||
               (scene && (scene->HasSwitchController() || scene->HasPopupManager()));
    };
    while (!ready()) {
        cancellationToken.ThrowIfCancellationRequested();
        co_await NextFrame();
    }
}

Task<> AM::NextFrame() {
    // Completed by the routine after one frame; cancelled when the routine goes without running (the root
    // object destroyed), so that the waiting code never stays suspended for good.
    struct Completion {
        TaskCompletionSource<> frame;
        ~Completion() { frame.TrySetCanceled(); }
    };
    auto completion = std::make_shared<Completion>();
    const Task<> frame = completion->frame.Task();
    StartCoroutine([completion]() -> Engine::Routine {
        Engine::NextFrame wait;
        co_await wait;
        completion->frame.TrySetResult();
    });
    completion.reset();
    co_await frame;
}

Task<> AM::OnLoadingCompletedEnum() {
    while (!PopupManager() && (!farmScene_ || !farmScene_->HasPopupManager())) {
        if (startFailed_) {
            co_return;
        }
        co_await NextFrame();
    }
    if (eventManager_) {
        Analytics::AnalyticsEventBuilder event(*eventManager_, "application_loaded");
        Tillora::AnalyticsExtensions::AddLoadingFunnel(event, this)
            .AddParameter("iap_initialized", analyticsSources_.IapInitialized && analyticsSources_.IapInitialized())
            .AddParameter("is_default_configs",
                          analyticsSources_.IsDefaultConfigs && analyticsSources_.IsDefaultConfigs())
            .Send();
    }
    farmScene_->HideLoadingScreen();
    farmScene_->AppLoaded();

    const auto player = farmPlayer_;
    if (!player) {
        co_return;
    }
    if (player->TimeSinceInstall() < std::chrono::hours(24 * 7)) {
        const auto sendOnce = [this](const char* key, const char* event) {
            Engine::PlayerPrefs::SetInt(key, 1);
            for (const auto& sink : {eventManager_, attribution_}) {
                if (sink) {
                    Analytics::AnalyticsEventBuilder(*sink, event).Send();
                }
            }
        };
        if (Engine::PlayerPrefs::GetInt(RunsInARowSentKey, 0) == 0 && player->RunsInARow() == 3) {
            sendOnce(RunsInARowSentKey, "three_days_in_raw_played");
        }
        if (Engine::PlayerPrefs::GetInt(DaysInWeekSentKey, 0) == 0 && player->DaysActive() == 3) {
            sendOnce(DaysInWeekSentKey, "three_days_in_week_played");
        }
    }
    const auto inAny = [this](const std::vector<std::string>& list) {
        return !list.empty() && segments_ && segments_->IsPlayerSegmentAny(list);
    };
    const auto list = [this](const char* key) {
        return segments_ ? segments_->SegmentList(key, "") : std::vector<std::string>{};
    };
    if (inAny(list("ftue_start_from_level_segments"))) {
        player->SetShoultStartFtueFromLevel(true);
    }
    if (!player->FirstRun()) {
        co_return;
    }
    if (inAny(list("story_disabled_segments"))) {
        player->SetShouldSkipStory(true);
        player->SetInStoryDisabledGroup(true);
    }
    if (inAny(list("skip_first_location_new_users_segments"))) {
        player->SetDidUserSkipFirstLocation(true);
    }
}

} // namespace Corvella::App
