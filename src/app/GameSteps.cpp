#include "app/GameSteps.h"

#include "app/FarmTaskServices.h"
#include "app/GameFarmScene.h"
#include "app/GameModes.h"
#include "app/GamePlacements.h"
#include "app/GameServices.h"
#include "app/StandInCustomerSupport.h"
#include "app/compose/GameInstallers.h"
#include "app/root/AM.h"

#include "app/GamePresentation.h"

#include "backend/http/EngineWebRequestUtility.h"
#include "backend/http/HttpClientFactory.h"
#include "backend/http/HttpConnectionStatusHandler.h"
#include "backend/http/NetworkDownHandler.h"
#include "features/config/ConfigExtensions.h"
#include "framework/app/IUpdatable.h"
#include "framework/core/AsciiText.h"
#include "framework/core/Exceptions.h"
#include "framework/core/IDisposable.h"
#include "framework/core/TaskUtilities.h"
#include "framework/logging/ApplicationLogging.h"
#include "framework/logging/CrashlyticsApiBuilder.h"
#include "framework/logging/EngineLoggerTarget.h"
#include "framework/logging/FirebaseInitializer.h"
#include "framework/logging/UnobservedErrorLogging.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineRuntime.h"
#include "store/engine/EnginePurchaseManager.h"

#include <cstdio>
#include <exception>
#include <optional>

#include "app/compose/IGameFarmTasks.h"
#include "app/compose/IGamePurchasing.h"

namespace Corvella::App {

namespace {

// A shared pointer that does not own (the root's lifetime is the engine's).
template <typename T> std::shared_ptr<T> Unowned(T* object) {
    return std::shared_ptr<T>(std::shared_ptr<void>{}, object);
}

// The root's disposal reaches the game through its registry.
class GameShutdown final : public IDisposable {
public:
    explicit GameShutdown(std::weak_ptr<GameSteps> steps) : steps_(std::move(steps)) {}
    void Dispose() override {
        if (const auto steps = steps_.lock()) {
            steps->Shutdown();
        }
    }

private:
    std::weak_ptr<GameSteps> steps_;
};

// Retries a failed push of the save, one frame in the root's round of lazy updates.
class PendingPushRetry final : public IUpdatable {
public:
    explicit PendingPushRetry(std::weak_ptr<PlayGame> game) : game_(std::move(game)) {}
    void Update() override {
        if (const auto game = game_.lock()) {
            game->Data()->RetryPendingPush();
        }
    }

private:
    std::weak_ptr<PlayGame> game_;
};

// The configuration archive at its address on the content server (the file name and the request query the
// root gives), served by the shipped archive: there is no configuration server to reach from the desktop
// game, so the fetch is never made (it has nothing to wait for) and the archive never changes.
class GameConfiguration final : public IAMConfiguration {
public:
    GameConfiguration(std::weak_ptr<PlayGame> game, std::string address)
        : game_(std::move(game)), address_(std::move(address)) {}
    Task<> BuildAsync(CancellationToken cancellationToken) override {
        return BuildGameAsync(game_.lock(), address_, std::move(cancellationToken));
    }
    Task<> FetchAsync() override { return Task<>::CompletedTask(); }
    Task<> ConfigureAsync() override { return Task<>::CompletedTask(); }
    Event<const AMConfigurationChange&>& Changed() override { return changed_; }
    void ClearCachedEntries() override {}

private:
    static Task<> BuildGameAsync(std::shared_ptr<PlayGame> game, std::string address,
                                 CancellationToken cancellationToken) {
        if (game) {
            co_await game->BuildConfigurationAsync(std::move(address), std::move(cancellationToken));
        }
    }

    std::weak_ptr<PlayGame> game_;
    std::string address_;
    Event<const AMConfigurationChange&> changed_;
};

// "major.minor.patch" as major * 10000 + minor * 100 + patch.
std::int32_t VersionCodeOf(const std::string& version) {
    int major = 0;
    int minor = 0;
    int patch = 0;
    std::sscanf(version.c_str(), "%d.%d.%d", &major, &minor, &patch);
    return major * 10000 + minor * 100 + patch;
}

// The features step has ended (its features initialized, or failed): the purchases the store delivered meanwhile
// reach the pages' consumers now, the fallback only where none registered.
void ReleaseHeldPurchases(const std::shared_ptr<PlayGame>& game) {
    if (game && FoundPurchaseManager()) {
        FoundPurchaseManager()->ConsumersReady();
    }
}

} // namespace

// --- GameSteps ------------------------------------------------------------------------------------------

GameSteps::GameSteps(std::shared_ptr<PlayState> state) : state_(std::move(state)) {
    if (!state_) {
        throw ArgumentNullException("state");
    }
}

GameSteps::~GameSteps() {
    Shutdown();
}

std::shared_ptr<Logging::ICrashlyticsApi> GameSteps::BuildCrashlyticsApi() {
    return Logging::CrashlyticsApiBuilder::Build();
}

AMLoggingParts GameSteps::BuildLoggerFactory(std::shared_ptr<Logging::ICrashlyticsApi> crashlytics,
                                             std::shared_ptr<IClock> clock) {
    clock_ = clock;
    auto setup = Logging::ApplicationLogging::CreateLoggerFactory(Engine::Application::PersistentDataPath(),
                                                                  std::move(crashlytics), std::move(clock));
    state_->FileTarget = setup.FileTarget;
    Logging::EngineLoggerExtensions::AsEngineLogHandler(setup.Factory);
    Logging::UnobservedErrorLogging::Install(setup.Factory->CreateLogger("Tasks"));
    return {.Factory = setup.Factory, .LogsProvider = setup.LogsProvider};
}

std::shared_ptr<Http::HttpMessageHandler> GameSteps::CreateTransport() {
    if (state_->Offline) {
        return std::make_shared<Http::NetworkDownHandler>();
    }
    return Http::EngineWebRequestUtility::CreateHttpMessageHandler();
}

std::shared_ptr<Http::HttpConnectionStatusHandler>
GameSteps::CreateConnectionStatusHandler(std::shared_ptr<Http::HttpMessageHandler> transport,
                                         const Http::HttpConnectionStatusOptions& options) {
    if (state_->Offline) {
        // No interface up: a failed request reads as no network at all, not as an unreachable server.
        Http::HttpConnectionStatusOptions offline = options;
        offline.IsNetworkAvailable = [] { return false; };
        if (!offline.PingUri()) {
            // Only so that the check runs from the start: with no interface up it reports no network at once and
            // never sends its probe.
            offline.SetPingUri(Http::Uri("http://127.0.0.1/generate_204"));
        }
        return Http::EngineWebRequestUtility::CreateHttpConnectionStatusHandler(std::move(transport), offline);
    }
    return Http::EngineWebRequestUtility::CreateHttpConnectionStatusHandler(std::move(transport), options);
}

void GameSteps::CreateApplicationServices(AM& root) {
    root.Register<GameShutdown>(std::make_shared<GameShutdown>(weak_from_this()));
    // Clients are made through the HTTP stack's interface.
    root.Register<Http::IHttpClientFactory>(
        std::dynamic_pointer_cast<Http::IHttpClientFactory>(root.HttpClientFactory()));
}

void GameSteps::RegisterAssetServices(AM&) {
    // The addressable assets are the engine's (the executable installs them before the root wakes up).
}

void GameSteps::InitPlayer(AM& root) {
    auto clients = std::dynamic_pointer_cast<Http::IHttpClientFactory>(root.HttpClientFactory());
    if (!clients) {
        throw InvalidOperationException("The root has no HTTP client factory");
    }
    PlayGame::Context context;
    context.LoggerFactory = root.LoggerFactory();
    context.Messenger = root.Messenger();
    context.HttpClients = std::move(clients);
    context.Clock = clock_ ? clock_ : Engine::EngineRuntime::Require().Options().clock;
    context.Random = Engine::EngineRuntime::Require().Options().random;
    context.Resources = Engine::Application::StreamingAssetsPath();
    context.Shipped = state_->ShippedPath.empty() ? context.Resources : state_->ShippedPath;
    context.DataPath = Engine::Application::PersistentDataPath();
    context.AppInfo = Unowned<IAppInfo>(&root);
    context.SetGameFunnelId = [](std::string id) {
        if (AM* current = AM::Instance()) {
            current->SetGameFunnelId(std::move(id));
        }
    };
    context.VersionStr = Engine::Application::Version();
    context.VersionCode = VersionCodeOf(context.VersionStr);
    context.ContentUrl = state_->ContentUrl;
    context.Debug = state_->Debug;
    context.BillingAnswers = state_->BillingAnswers;
    context.KillAtPurchaseStep = state_->KillAtPurchaseStep;
    context.HouseAds = state_->HouseAds;
    context.EventLogUrl = state_->EventLogUrl;
    context.ContentServerUrl = state_->ContentServerUrl;
    // The game's timed waits (a farm switch's time-outs) run on the application's frames.
    context.UpdateProvider = root.UpdateProvider();
    const std::weak_ptr<PlayState> state = state_;
    context.FrameCapture = [state]() -> std::shared_ptr<Engine::IFrameCapture> {
        const auto held = state.lock();
        return held ? held->FrameCapture : nullptr;
    };
    game_ = PlayGame::Create(std::move(context));
    game_->Install(MakeGameInstallers());
    state_->Game = game_;
    game_->InitPlayer();
    ConnectRoot(root);
    state_->LoadingScreenComplete = [weak = weak_from_this()] {
        const auto steps = weak.lock();
        return steps && GameFarmScene::IsLoadingScreenComplete(steps->Game());
    };
    state_->LoadingCover = [weak = weak_from_this()] {
        const auto steps = weak.lock();
        return GameFarmScene::LoadingCoverOf(steps ? steps->Game() : nullptr);
    };
}

void GameSteps::ConnectRoot(AM& root) {
    const std::weak_ptr<PlayGame> game = game_;
    root.SetEventManager(game_->Data()->Analytics());
    root.SetPlacements(game_->Data()->Placements());
    root.SetSaveManager(game_->Data()->Saves());
    root.SetFarmsData(game_->Data()->FarmData());
    root.SetFarmPlayer(std::make_shared<GameFarmPlayer>(game));
    root.SetFarmScene(std::make_shared<GameFarmScene>(weak_from_this()));
    root.SetSegments(std::make_shared<GameSegments>(weak_from_this()));
    root.AddLazyUpdatable(std::make_shared<PendingPushRetry>(game));
    AMPlayerHooks hooks;
    hooks.UserId = [game] {
        const auto held = game.lock();
        return held && held->Data()->Record() ? held->Data()->Record()->UserId() : std::string();
    };
    hooks.LanguageCode = [game] {
        const auto held = game.lock();
        return held && held->Data()->Record() ? held->Data()->Record()->Language() : std::string();
    };
    hooks.IsChanged = [game] {
        const auto held = game.lock();
        return held && held->Data()->Record() && held->Data()->Record()->IsChanged();
    };
    hooks.SaveLocal = [game] {
        if (const auto held = game.lock()) {
            held->Data()->SaveNow();
        }
    };
    hooks.SetLastRunEnd = [game](UtcTime now) {
        if (const auto held = game.lock(); held && held->Data()->Record()) {
            held->Data()->Record()->UpdateSessionEndTime(now);
        }
    };
    root.SetPlayerHooks(std::move(hooks));
    game_->Shell()->ConnectFarmReload(root);
}

Task<> GameSteps::InitSettingsAsync(AM& root, CancellationToken cancellationToken) {
    // The cloud SDK's start-up check comes first; then the settings store over "prefs.bin", which reads its file
    // once and survives a damaged one (set aside and logged).
    auto& firebase = Logging::FirebaseInitializer::Shared();
    firebase.Initialize(Logging::FirebaseOptions{});
    const auto logger = root.Logger();
    co_await firebase.WaitInitializedAsync(cancellationToken);
    logger->LogInformation("Application initialized");
    auto settings = std::make_shared<FileKeyValueStorage>(
        std::filesystem::path(Engine::Application::PersistentDataPath()) / "prefs.bin", KeyComparer::OrdinalIgnoreCase,
        logger, clock_);
    settings_ = settings;
    co_await settings->InitializeAsync(std::move(cancellationToken));
}

std::shared_ptr<IAMConfiguration> GameSteps::CreateConfiguration(AM& root, const std::string& fileName,
                                                                 const std::string& query) {
    if (!game_) {
        return nullptr;
    }
    std::string address = Tillora::ConfigExtensions::GetOriginalCdnConfigUrl(root, true, fileName, query);
    // The query carries the user id: the address is not written to the log.
    root.Logger()->LogInformation("The configuration {FileName} is served by the shipped archive", fileName);
    return std::make_shared<GameConfiguration>(game_, std::move(address));
}

Task<> GameSteps::InitServicesAsync(AM& root, CancellationToken cancellationToken) {
    if (game_) {
        // The infrastructure services, steps 1 to 20 now; the start-up events follow the yield of the task.
        const auto logger = root.Logger();
        auto inputs = GameServices::Inputs(root, game_, *state_, Engine::Application::StreamingAssetsPath(), *logger);
        auto parts = game_->ServiceParts(cancellationToken);
        if (settings_) {
            parts.SettingsStore = [settings = std::weak_ptr<FileKeyValueStorage>(settings_)] {
                return std::shared_ptr<IKeyValueStorage>(settings.lock());
            };
        }
        try {
            services_ = std::make_shared<Tillora::ServiceComposition>(root, std::move(inputs), std::move(parts));
            servicesTask_ = services_->InitServicesAsync(cancellationToken);
        } catch (...) {
            logger->LogError(std::current_exception(), "The service composition could not start");
        }
        const std::weak_ptr<PlayGame> game = game_;
        AM::AnalyticsSources sources;
        sources.IapInitialized = [game] {
            const auto held = game.lock();
            return held && FoundPurchaseManager() && FoundPurchaseManager()->IsInitialized();
        };
        // The configuration's own marker: the shipped archive says it is the default one.
        sources.IsDefaultConfigs = [game] {
            const auto held = game.lock();
            const auto marker = held ? held->Data()->ConfigurationValue("is_this_sheet_default_configs") : std::nullopt;
            return marker && AsciiText::EqualsIgnoreCase(*marker, "true");
        };
        // The player's farm, task category, last task and pass, as the root's event manager reports them.
        const auto playerText = [game](std::optional<std::string> Analytics::AnalyticsPlayerData::*field) {
            return [game, field] { return (AnalyticsPlayerDataOf(game).*field).value_or(std::string()); };
        };
        sources.CurrentFarm = playerText(&Analytics::AnalyticsPlayerData::FarmName);
        sources.CurrentTaskCategory = playerText(&Analytics::AnalyticsPlayerData::Location);
        sources.LastTask = playerText(&Analytics::AnalyticsPlayerData::Task);
        sources.IsPass = [game] { return AnalyticsPlayerDataOf(game).IsPass; };
        root.SetAnalyticsSources(std::move(sources));
    }
    return ServicesAsync(shared_from_this(), std::move(cancellationToken));
}

Task<> GameSteps::InitFeaturesAsync(AM& root, CancellationToken cancellationToken) {
    return FeaturesAsync(shared_from_this(), root, std::move(cancellationToken));
}

Task<> GameSteps::ServicesAsync(std::shared_ptr<GameSteps> self, CancellationToken cancellationToken) {
    Task<> composition = std::move(self->servicesTask_);
    self->servicesTask_ = Task<>{};
    try {
        // The game's own services over what the composition built of it.
        if (const auto game = self->game_) {
            co_await game->InitServicesAsync(cancellationToken);
            // The farm's task rules came after the farm loader: its loads hand them the cost table from now on.
            if (self->services_ && FoundFarmTasks()) {
                self->services_->SetFarmTaskCosts(FoundFarmTasks()->Costs());
            }
        }
    } catch (...) {
        self->servicesDone_.Set();
        throw;
    }
    self->servicesDone_.Set();
    // The features go on meanwhile; the start-up events and the sign-in end the composition.
    if (composition.IsValid()) {
        co_await composition;
    }
}

Task<> GameSteps::FeaturesAsync(std::shared_ptr<GameSteps> self, AM& root, CancellationToken cancellationToken) {
    try {
        auto services = self->servicesDone_.WaitAsync();
        co_await services;
        if (const auto game = self->game_; game && game->ManagerSide()->Manager()) {
            // The live-operations features (over the data of the game's own) and the boosters; the presentation
            // goes on over them while the collection's initialization runs. A composition that fails still lets
            // the game present itself, and the step reports the failure.
            auto data = game->ReadFeatureDataAsync(cancellationToken);
            co_await data;
            std::exception_ptr failed;
            std::optional<Task<>> initialization;
            try {
                initialization.emplace(game->ComposeFeatures(root, cancellationToken));
            } catch (const OperationCanceledException&) {
                throw;
            } catch (...) {
                failed = std::current_exception();
            }
            auto boosters = game->InitFeaturesAsync(cancellationToken);
            co_await boosters;
            self->featuresComposed_ = true;
            self->featuresReady_.Set();
            if (failed) {
                std::rethrow_exception(failed);
            }
            co_await *initialization;
        } else {
            // Without its level services there is no game to present: the executable stops waiting for the lobby.
            self->Fail("the game's level services could not be made");
        }
    } catch (...) {
        if (!self->featuresComposed_) {
            self->state_->InitializationEnded = true;
        }
        ReleaseHeldPurchases(self->game_);
        self->EndComposition(false);
        throw;
    }
    ReleaseHeldPurchases(self->game_);
    self->EndComposition(false);
}

void GameSteps::InitPresentation(AM& root) {
    // The root's presentation objects and the game's screens need the composed features: made as soon as the
    // features step has them (at once when it already has).
    const auto logger = root.Logger();
    Forget(PresentationAsync(weak_from_this()),
           [logger](std::exception_ptr error) { logger->LogError(error, "The presentation could not be made"); });
}

Task<> GameSteps::PresentationAsync(std::weak_ptr<GameSteps> weak) {
    // Held weakly while it waits: steps that go before their features end it (the wait is cancelled).
    Task<> features = Task<>::CompletedTask();
    if (const auto self = weak.lock()) {
        features = self->featuresReady_.WaitAsync();
    }
    co_await features;
    const auto self = weak.lock();
    if (!self) {
        co_return;
    }
    try {
        AM* root = AM::AliveInstance();
        if (!root) {
            throw InvalidOperationException("The presentation has no application root");
        }
        const auto logger = root->Logger();
        GamePresentation::CreateRootObjects(*root, self->game_, *logger);
        const bool leveled = self->game_ && self->game_->ManagerSide()->Manager();
        if (leveled && !self->featuresComposed_) {
            logger->LogError("The game's screens are not built: {Reason}",
                             std::string("the features step ended before the features were composed"));
            self->Fail("the game's screens could not be built");
        } else if (!GamePresentation::CreateScreens(self->game_, *logger)) {
            // Without its screens there is no game to play: the executable ends instead of waiting for the lobby.
            self->Fail("the game's screens could not be built");
        }
    } catch (...) {
        self->Fail("the game's presentation could not be made");
        self->EndComposition(true);
        throw;
    }
    self->EndComposition(true);
}

void GameSteps::Fail(const std::string& reason) {
    if (state_->FailedStart.empty()) {
        state_->FailedStart = reason;
    }
    state_->InitializationEnded = true;
}

void GameSteps::EndComposition(bool presentation) {
    // A features step without features still lets the presentation go on (to find nothing to present).
    featuresReady_.Set();
    (presentation ? presentationEnded_ : featuresEnded_) = true;
    if (featuresEnded_ && presentationEnded_) {
        composed_.Set();
    }
}

void GameSteps::InitPlacements(AM& root) {
    // The game's parts hand over their registrations while it is composed, which ends after this step: the
    // root's wiring runs once they are all there (before the first farm load, which waits for the same moment).
    const auto logger = root.Logger();
    Forget(WireGamePlacementsAsync(weak_from_this()),
           [logger](std::exception_ptr error) { logger->LogError(error, "The placements could not be wired"); });
}

void GameSteps::InitNotifications(AM& root) {
    // Whatever an earlier run scheduled goes; the reminders follow the features that ask for them.
    if (!notifications_) {
        notifications_ = std::make_shared<Tillora::StandInLocalNotifications>();
    }
    notifications_->CancelAllNotifications();
    const auto logger = root.Logger();
    Forget(ConnectRemindersAsync(weak_from_this()),
           [logger](std::exception_ptr error) { logger->LogError(error, "The reminders could not be made"); });
}

void GameSteps::RefreshCustomerSupport(AM& root) {
    if (game_) {
        StandInCustomerSupport::Instance()->RefreshData(
            game_->Data()->ConfigurationValue("preloader_contact_support_delay"), *root.Logger());
    }
}

void GameSteps::Shutdown() {
    if (shutDown_) {
        return;
    }
    shutDown_ = true;
    // The composition holds what it built of the game; what it started and still runs (a country lookup in
    // flight) ends with it.
    if (services_) {
        services_->Dispose();
    }
    services_.reset();
    if (game_) {
        game_->Data()->SaveNow();
        game_->Dispose();
        game_.reset();
    }
    if (settings_) {
        // Writes a change still pending.
        settings_->Dispose();
        settings_.reset();
    }
    Logging::UnobservedErrorLogging::Uninstall();
}

} // namespace Corvella::App
