// The application's own objects and the service composition's parts over them: every event goes to the log
// ("Analytics <name> <name=value>..."; there is no analytics backend to send to), the placements a level raises exist
// even where no action listens on them yet, and the registrations the parts make are handed to the root's wiring
// once the game is composed.

#include "app/compose/ApplicationInstaller.h"

#include "app/compose/GameInstaller.h"
#include "app/compose/GameParts.h"
#include "app/compose/GameSettings.h"

#include "app/GameApplicationInfo.h"
#include "app/GameFeatures.h"
#include "app/GamePlacements.h"
#include "app/features/NoRemoteImages.h"
#include "app/infrastructure/InfrastructurePublicApi.h"
#include "app/infrastructure/ServiceComposition.h"

#include "analytics/CVEventManager.h"
#include "backend/cloud/FirebaseExtensions.h"
#include "backend/cloud/ICloudConfig.h"
#include "backend/cloud/InboxMessagesService.h"
#include "backend/cloud/OfflineFirebaseApi.h"
#include "features/config/ConfigExtensions.h"
#include "framework/app/ConfigurationRoot.h"
#include "framework/core/Exceptions.h"
#include "framework/states/StateFactory.h"
#include "placements/PlacementCollection.h"
#include "player/skus/SkuCatalog.h"
#include "player/skus/SkusExtensions.h"
#include "player/state/Player2.h"

namespace Corvella::App {

namespace {

// The cloud client's remote values over the game's configuration (none: every value is its default).
class GameCloudConfig final : public Cloud::ICloudConfig {
public:
    explicit GameCloudConfig(std::shared_ptr<const IReadOnlyKeyValueStorage> configuration)
        : configuration_(std::move(configuration)) {}
    std::string UserProfileDatabaseUrl() const override {
        return Tillora::ConfigExtensions::GetUserProfileDatabaseUrl(configuration_.get());
    }
    std::string AnalyticsBlacklist() const override {
        return Tillora::ConfigExtensions::GetAnalyticsBlacklist(configuration_.get()).value_or(std::string());
    }
    bool InboxMessagesServiceEnabled() const override {
        return Tillora::ConfigExtensions::GetInboxMessagesServiceEnabled(configuration_.get());
    }

private:
    std::shared_ptr<const IReadOnlyKeyValueStorage> configuration_;
};

class ApplicationInstaller final : public GameInstaller {
public:
    void InstallPlayer(GameInstall& install) override {
        const GameFacts& facts = install.Facts();
        events_ = std::make_shared<Analytics::CVEventManager>(nullptr, facts.LoggerFactory, true, false);
        install.Register<Analytics::CVEventManager>(events_);
        install.Register<GameApplicationInfo>(
            std::make_shared<GameApplicationInfo>(facts.AppInfo, facts.SetGameFunnelId, events_));
        if (!Tillora::SkuCatalog::Default()) {
            Tillora::SkusExtensions::CreateCatalog(true);
        }
        placements_ = std::make_shared<Tillora::PlacementCollection>(install.Logger("Placements"));
        registrations_ = std::make_shared<GamePlacementRegistrations>(placements_);
        install.Register<GamePlacementRegistrations>(registrations_);
        install.Root().SetEventManager(events_);
        install.Root().SetPlacements(placements_);
    }

    void AddServiceParts(GameInstall& install, Tillora::ServiceCompositionParts& parts,
                         const CancellationToken&) override {
        const auto loggers = install.Facts().LoggerFactory;
        // The states and their extension points the feature composition registers its states into.
        parts.CreateStateFactory = [] { return std::make_shared<States::StateFactory>(); };
        parts.CreateStateExtensionPoints = []() -> std::shared_ptr<States::IStateExtensionPoints> {
            return std::make_shared<States::StateExtensionsPoints>();
        };
        // The desktop game shows no remote pictures.
        parts.CreateImageLoader = []() -> std::shared_ptr<Assets::IImageLoader> {
            return std::make_shared<NoRemoteImages>();
        };
        // Sharing over the desktop's share sheet, which shares nothing and says so in the log.
        parts.CreateShareApi = [loggers]() -> std::shared_ptr<Tillora::IShareApi> {
            const auto player = FindPart<Tillora::Player2>();
            if (!player) {
                throw InvalidOperationException("The game has no player record");
            }
            return Tillora::InfrastructurePublicApi::CreateShareApi(player, loggers);
        };
        // No cloud backend is reached from the desktop game: the cloud client is the offline one, which signs
        // nobody in; the inbox polls it (while the configuration turns the inbox on) and finds nothing; the
        // start-up's sign-in ends not signed in.
        const auto cloud =
            std::make_shared<Cloud::OfflineFirebaseApi>(loggers->CreateLogger(Cloud::OfflineFirebaseApi::Tag));
        parts.CreateCloudClient = [cloud] {
            return Tillora::CloudClient{.Firebase = cloud, .Analytics = nullptr, .Providers = {}};
        };
        parts.CreateInbox = [cloud, loggers]() -> std::shared_ptr<Cloud::InboxMessagesService> {
            const auto settings = FindPart<GameSettings>();
            if (!settings) {
                throw InvalidOperationException("The game is gone");
            }
            return std::make_shared<Cloud::InboxMessagesService>(
                cloud, std::make_shared<GameCloudConfig>(settings->Configuration()), nullptr, loggers);
        };
        parts.SignInAsync = [cloud, loggers](CancellationToken token) {
            const auto reachability = GameConnectionReachability::OfRoot();
            return Cloud::FirebaseExtensions::InitializeAndSignInAsync(
                cloud,
                [reachability] {
                    return reachability->IsInternetReachable()
                               ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                               : Engine::NetworkReachability::NotReachable;
                },
                loggers->CreateLogger(Cloud::OfflineFirebaseApi::Tag), std::move(token));
        };
        const std::weak_ptr<GamePlacementRegistrations> registrations = registrations_;
        parts.CreatePlacements = [registrations]() -> std::shared_ptr<Tillora::PlacementCollection> {
            const auto held = registrations.lock();
            return held ? held->Placements() : nullptr;
        };
    }

    void HandPlacements(GameInstall&, AMPlacements& wiring) override {
        if (!placements_) {
            return;
        }
        // The placements a level raises exist even where no action listens on them yet.
        for (const char* placement :
             {"AppLoaded", "LevelStarted", "LevelCompleted", "LevelFailed", "LevelQuit", "WrongWord"}) {
            if (std::shared_ptr<Tillora::Placement> existing; !placements_->TryGetPlacement(placement, existing)) {
                placements_->AddPlacement(placement);
            }
        }
        if (registrations_) {
            registrations_->HandTo(wiring);
        }
    }

    void Release(GameInstall&) override {
        // Registrations never handed to the root's wiring hold the game's services.
        if (registrations_) {
            registrations_->Clear();
        }
    }

    void Dispose(GameInstall&) override {
        if (placements_) {
            placements_->Dispose();
        }
        registrations_.reset();
        placements_.reset();
        events_.reset();
    }

private:
    std::shared_ptr<Analytics::CVEventManager> events_;
    std::shared_ptr<Tillora::PlacementCollection> placements_;
    std::shared_ptr<GamePlacementRegistrations> registrations_;
};

} // namespace

std::unique_ptr<GameInstaller> MakeApplicationInstaller() {
    return std::make_unique<ApplicationInstaller>();
}

} // namespace Corvella::App
