// PlayGame's start-up phases that read and build its data: the data sets, the configuration, the player and the
// segments (the root calls them in its order, GameSteps).

// The root first: its header names namespaces that later headers would shadow.
#include "app/root/AM.h"

#include "app/PlayGame.h"

#include "app/FarmDataHooks.h"
#include "app/FarmScene.h"
#include "app/GameApplicationInfo.h"
#include "app/GameModesView.h"
#include "app/LocationEffectServices.h"
#include "app/PlayerSaveBridge.h"
#include "app/RootEventManager.h"
#include "app/compose/IGameMusic.h"
#include "app/compose/ISeasonalRooms.h"
#include "app/infrastructure/ServiceComposition.h"
#include "backend/data/GameClientConfigProvider.h"
#include "backend/data/IDataProvider.h"
#include "backend/data/RemoteZipArchiveDataProviderBuilder.h"
#include "backend/data/ResourcesDataProvider.h"
#include "backend/localization/DataLocalizationManager.h"
#include "backend/localization/LocalizationProvider.h"
#include "farm/scene/containers/DefaultTaskContainer.h"
#include "features/segments/app/SegmentCollection.h"
#include "framework/core/Exceptions.h"
#include "framework/globalization/Culture.h"
#include "framework/platform/SyncContextUtility.h"
#include "platform/assets/ResourceStore.h"
#include "platform/assets/engine/EngineAssets.h"
#include "platform/engine/SystemInfo.h"
#include "player/profile/Player.h"
#include "player/profile/app/PlayerProfileReports.h"
#include "player/state/Player2.h"
#include "save/SaveManager.h"
#include "store/pages/PaymentPageCollection.h"
#include "store/pages/ProductCollection.h"
#include "ui/effects/EffectEnvironment.h"
#include "ui/effects/IDegradedMode.h"

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "app/compose/IGameFarm.h"

namespace Corvella::App {

using namespace Tillora;

namespace {

// The effects' degraded mode: the application root's, asked each time (none without a root).
class RootDegradedMode final : public Effects::IDegradedMode {
public:
    bool IsDegradedMode() const override {
        const AM* root = AM::AliveInstance();
        return root != nullptr && root->IsDegradedMode();
    }
};

// The game's localization as the process's shared provider (LocalizationProvider::Shared, which the labels and
// the store's items read) while the game lasts: held with the game's services, which the game lets go of when it is
// disposed, so the shared provider is dropped with it (only while it is still this one).
class SharedLocalizationRegistration final {
public:
    explicit SharedLocalizationRegistration(std::shared_ptr<Localization::ILocalizationProvider> provider)
        : provider_(std::move(provider)) {}
    SharedLocalizationRegistration(const SharedLocalizationRegistration&) = delete;
    SharedLocalizationRegistration& operator=(const SharedLocalizationRegistration&) = delete;
    ~SharedLocalizationRegistration() { Release(); }

    // Drops the shared provider while it is still this one.
    void Release() {
        if (provider_ && Localization::LocalizationProvider::Shared() == provider_) {
            Localization::LocalizationProvider::ResetShared();
        }
        provider_.reset();
    }

    // False (nothing changed) while another provider is shared.
    static std::shared_ptr<SharedLocalizationRegistration>
    TryRegister(const std::shared_ptr<Localization::ILocalizationProvider>& provider) {
        if (!provider || Localization::LocalizationProvider::Shared()) {
            return nullptr;
        }
        Localization::LocalizationProvider::SetShared(provider);
        return std::make_shared<SharedLocalizationRegistration>(provider);
    }

private:
    std::shared_ptr<Localization::ILocalizationProvider> provider_;
};

} // namespace

Task<std::optional<std::string>> PlayGame::ReadDataSetAsync(std::string tag, CancellationToken cancellationToken) {
    if (!configurationArchive_) {
        co_return std::nullopt;
    }
    std::shared_ptr<std::string> text;
    try {
        auto read = configurationArchive_->GetDataAsync<std::string>(tag, cancellationToken);
        text = co_await read;
    } catch (const OperationCanceledException&) {
        throw;
    } catch (const std::exception& error) {
        logger_->LogWarning("The data set {Tag} could not be read: {Error}", tag, error.what());
    }
    if (!text) {
        co_return std::nullopt;
    }
    co_return *text;
}

Task<> PlayGame::BuildConfigurationAsync(std::string address, CancellationToken cancellationToken) {
    // The built-in archive is the configuration of this game; a damaged one leaves it on the defaults.
    try {
        Data::RemoteZipArchiveDataProviderBuilder builder(context_.LoggerFactory, context_.HttpClients,
                                                          "Configuration");
        if (!address.empty()) {
            builder.WithDataUri(address);
        }
        builder.WithFileCache(context_.DataPath);
        Data::RemoteZipArchiveDataProviderBuilderExtensions::WithStreamingAssetsFallback(builder, "Configuration.zip",
                                                                                         context_.Shipped.string());
        Data::RemoteZipArchiveDataProviderBuilderExtensions::WithJsonDataDeserializer(builder, true);
        auto archive = builder.Build();
        auto opened = archive->InitializeAsync(cancellationToken);
        co_await opened;
        configurationArchive_ = archive;
    } catch (const OperationCanceledException&) {
        throw;
    } catch (const std::exception& error) {
        logger_->LogError("The configuration archive could not be opened: {Error}", error.what());
    }

    if (configurationArchive_) {
        gameConfig_ = std::make_shared<Data::GameClientConfigProvider>([] { return std::string(Language); }, appInfo_,
                                                                       configurationArchive_);
        try {
            auto configure = gameConfig_->ConfigureAsync(cancellationToken);
            co_await configure;
        } catch (const OperationCanceledException&) {
            throw;
        } catch (const std::exception& error) {
            logger_->LogWarning("The game settings could not be read: {Error}", error.what());
        }
        configuration_ =
            std::make_shared<ConfigurationRoot>(std::vector<std::shared_ptr<IConfigurationProvider>>{gameConfig_});
    } else {
        configuration_ = std::make_shared<ConfigurationRoot>(std::vector<std::shared_ptr<IConfigurationProvider>>{});
    }

    try {
        auto texts = std::make_shared<Data::ResourcesDataProvider>(
            logger_, nullptr, std::make_shared<const Engine::ResourceStore>(context_.Resources));
        auto localization =
            Localization::DataLocalizationManager::Create(logger_, texts, Globalization::Culture::Get(Language),
                                                          SyncContextUtility::EngineSynchronizationContext(), false);
        auto loaded = localization->InitializeAsync(cancellationToken);
        co_await loaded;
        localization_ = localization;
        // Texts read again (the configuration built anew) are shared in place of the game's earlier ones.
        if (const auto earlier = std::static_pointer_cast<SharedLocalizationRegistration>(
                services_.GetService(std::type_index(typeid(SharedLocalizationRegistration))))) {
            earlier->Release();
        }
        if (auto shared = SharedLocalizationRegistration::TryRegister(localization)) {
            services_.Add<SharedLocalizationRegistration>(std::move(shared));
        } else {
            logger_->LogWarning("Another localization is shared: the labels keep reading it");
        }
    } catch (const OperationCanceledException&) {
        throw;
    } catch (const std::exception& error) {
        logger_->LogWarning("The texts could not be read: {Error}", error.what());
    }
}

void PlayGame::CreatePlayer() {
    saveManager_ = std::make_shared<Tillora::Save::SaveManager>(shared_from_this(), saveBridge_, nullptr, appInfo_,
                                                                context_.Clock);
    saveBridge_->SetSaveManager(saveManager_);
    saveManager_->Init();
    saveManager_->Register(saveBridge_);

    const std::string deviceId = Engine::SystemInfo::DeviceUniqueIdentifier();
    player2_ = std::make_shared<Player2>(appInfo_, Player2Dependencies{context_.Clock, context_.Random,
                                                                       [deviceId] { return deviceId; },
                                                                       context_.LoggerFactory->CreateLogger("Player")});
    PlayerProfileDependencies profile;
    profile.SaveStore = saveBridge_;
    profile.Clock = context_.Clock;
    profile.Logger = context_.LoggerFactory->CreateLogger("Profile");
    profile.DeviceUniqueIdentifier = [deviceId] { return deviceId; };
    profile.AppVersion = context_.VersionStr;
    farmData_ = FarmDataHooks::LoadBuiltIn(context_.Resources, context_.LoggerFactory->CreateLogger("FarmData"));
    screensFarmData_ = std::make_shared<ScreensFarmDataSet>(farmData_);
    FarmDataHooks::FillProfile(profile, farmData_);
    std::weak_ptr<PlayGame> weak = weak_from_this();
    profile.GameManager = [weak]() -> ILivesGameManager* {
        const auto self = weak.lock();
        return self && self->gameManager_ ? self->gameManager_.get() : nullptr;
    };
    // A farm completed and a tutorial ended are reported from the profile's hooks.
    profile.FarmCompleted = PlayerProfileReports::FarmCompleted(
        analytics_,
        [weak] {
            const auto self = weak.lock();
            return self && self->gameManager_ && self->gameManager_->CurrentGameMode() == GameMode::SeasonRoom;
        },
        {});
    profile.TutorialEnded = PlayerProfileReports::TutorialEnded(analytics_);
    profile.ActiveSeasonalRoomFarm = []() -> std::optional<std::string> {
        const auto rooms = FindSeasonalRooms();
        return rooms ? rooms->ActiveRoomFarm() : std::nullopt;
    };
    player_ = std::make_shared<Tillora::Player>(std::move(profile));
    // A save the profile cannot read is refused by the profile itself (set aside, the backups tried); any
    // other failure of the start-up step is logged and the game goes on with what was built.
    try {
        player_->Initialize(player2_);
    } catch (const std::exception& error) {
        logger_->LogError("The player could not be initialized: {Error}", error.what());
    }
    saveBridge_->SetPlayer(player_);
    // What the effects reach of the game: analytics, the task objects' notices, the one audio controller (their
    // sounds), the root's degraded mode, and the player and the farm for the location effects.
    auto effectServices = std::make_shared<Effects::EffectServices>();
    effectServices->analytics = analytics_;
    const auto music = FindGameMusic();
    effectServices->audioController.Reset(music ? music->MakeController() : nullptr);
    effectServices->degradedMode = std::make_shared<RootDegradedMode>();
    effectServices->taskContainerEvents = Tillora::DefaultTaskContainer::Notices();
    std::weak_ptr<PlayGame> game = weak_from_this();
    effectServices->farm =
        std::make_shared<LocationEffectServices>(player_, [game]() -> const Tillora::ContentController* {
            const auto self = game.lock();
            FarmScene* farm = self ? FoundFarmScene() : nullptr;
            return farm ? &farm->Content() : nullptr;
        });
    Effects::EffectEnvironment::Install(std::move(effectServices));
    if (!saveManager_->LastLoadError().empty() &&
        saveManager_->LastLoadError() != Tillora::Save::SaveManager::NoSaveFileError) {
        logger_->LogWarning("The save could not be read ({Error}); the player starts afresh",
                            saveManager_->LastLoadError());
    }
}

Task<> PlayGame::CreateSegmentsAsync(CancellationToken cancellationToken) {
    // The collection is the service composition's (ServiceParts); none without the configuration archive.
    const std::shared_ptr<Segments::SegmentCollection> segments = segments_;
    if (!segments) {
        co_return;
    }
    try {
        auto initialized = segments->InitializeAsync(cancellationToken);
        co_await initialized;
    } catch (const OperationCanceledException&) {
        throw;
    } catch (const std::exception& error) {
        logger_->LogWarning("The segments could not be read: {Error}", error.what());
    }
}

std::optional<std::string> PlayGame::ConfigurationValue(const std::string& key) const {
    std::string value;
    if (configuration_ && configuration_->TryGetValue(key, value)) {
        return value;
    }
    return std::nullopt;
}

} // namespace Corvella::App
