// The configuration of the game: the built-in archive is its configuration (no configuration server is reached from
// the desktop game), read with the "gc" settings and the texts; the coin prices and the configured segments come over
// it (the server half of the segments is not reachable: the configured segments only).

#include "app/compose/ConfigurationInstaller.h"

#include "app/compose/GameInstaller.h"
#include "app/compose/GameParts.h"
#include "app/compose/GameSettings.h"

#include "app/GameApplicationInfo.h"
#include "app/infrastructure/ServiceComposition.h"

#include "analytics/CVEventManager.h"
#include "backend/data/GameClientConfigProvider.h"
#include "backend/data/IDataProvider.h"
#include "backend/data/RemoteZipArchiveDataProviderBuilder.h"
#include "backend/data/ResourcesDataProvider.h"
#include "backend/localization/DataLocalizationManager.h"
#include "features/segments/SegmentPropertyExpressionFactory.h"
#include "features/segments/app/SegmentCollection.h"
#include "features/segments/app/SegmentPropertyCollectionExtensions.h"
#include "framework/app/ConfigurationRoot.h"
#include "framework/core/AsciiText.h"
#include "framework/core/Exceptions.h"
#include "framework/globalization/Culture.h"
#include "framework/platform/SyncContextUtility.h"
#include "platform/assets/ResourceStore.h"
#include "player/skus/SkuCostProvider.h"
#include "player/state/Player2.h"

namespace Corvella::App {

namespace {

// The server half of the segments is not reachable from the desktop game: the configured segments only.
class OfflineSegmentApi final : public Segments::ISegmentApi {
public:
    // Answers with an already completed task that holds null, so a caller awaiting the player's
    // segments goes on at once and must accept a null result.
    Task<std::shared_ptr<Segments::BiSegmentInfoDto>> GetPlayerSegmentsAsync(AsyncActionPriority,
                                                                             CancellationToken) override {
        return Task<std::shared_ptr<Segments::BiSegmentInfoDto>>::FromResult(nullptr);
    }
};

// Holds what ConfigurationInstaller::BuildAsync reads and answers for it as GameSettings. The
// archive, configuration and texts start out null and are filled in that order while BuildAsync
// runs, so the getters can answer null before it finishes and, for the archive and the texts,
// after a failed read as well.
class Settings final : public GameSettings {
public:
    explicit Settings(std::shared_ptr<Logging::ILogger> logger) : logger_(std::move(logger)) {}

    std::shared_ptr<Data::IDataProvider> Archive() const override { return archive_; }
    std::shared_ptr<ConfigurationRoot> Configuration() const override { return configuration_; }
    std::shared_ptr<const Localization::ILocalizationProvider> Texts() const override { return texts_; }
    // Nullopt means that there is no configuration yet or that it lacks the key. A key that is
    // present with an empty value comes back as an empty string, so callers can tell the two
    // apart.
    std::optional<std::string> Value(const std::string& key) const override {
        std::string value;
        if (configuration_ && configuration_->TryGetValue(key, value)) {
            return value;
        }
        return std::nullopt;
    }
    // Hands the coroutine its own copies of the archive and logger pointers, so a read in progress
    // does not depend on this object staying alive.
    Task<std::optional<std::string>> ReadDataSetAsync(std::string tag, CancellationToken cancellationToken) override {
        return ReadAsync(archive_, logger_, std::move(tag), std::move(cancellationToken));
    }

    // Static, with every parameter taken by value: the coroutine frame owns what it uses across
    // the suspension. Turning it into a member function would tie a suspended read to the lifetime
    // of the settings.
    static Task<std::optional<std::string>> ReadAsync(std::shared_ptr<Data::IDataProvider> archive,
                                                      std::shared_ptr<Logging::ILogger> logger, std::string tag,
                                                      CancellationToken cancellationToken) {
        if (!archive) {
            co_return std::nullopt;
        }
        std::shared_ptr<std::string> text;
        try {
            auto read = archive->GetDataAsync<std::string>(tag, cancellationToken);
            text = co_await read;
        } catch (const OperationCanceledException&) {
            // A cancellation must reach the caller as one. Handled like the errors below, it would
            // look like a data set that is missing.
            throw;
        } catch (const std::exception& error) {
            logger->LogWarning("The data set {Tag} could not be read: {Error}", tag, error.what());
        }
        // Null after a logged failure and null handed back by the archive end the same way: the
        // caller gets nullopt and cannot tell which it was, only the log can.
        if (!text) {
            co_return std::nullopt;
        }
        co_return *text;
    }

    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<Data::IDataProvider> archive_;
    // Kept by its concrete type because BuildAsync has to call ConfigureAsync on it;
    // configuration_ holds the same object as its one provider.
    std::shared_ptr<Data::GameClientConfigProvider> gameConfig_;
    std::shared_ptr<ConfigurationRoot> configuration_;
    std::shared_ptr<const Localization::ILocalizationProvider> texts_;
};

// The steps depend on each other through settings_: InstallPlayer makes it, ConfigureAsync fills
// it, AddServiceParts looks at its archive to decide which factories to offer, and
// InstallServicesAsync loads what those factories made. InstallPlayer has to come first, since the
// later steps use settings_ without a null check.
class ConfigurationInstaller final : public GameInstaller {
public:
    void InstallPlayer(GameInstall& install) override {
        settings_ = std::make_shared<Settings>(install.Logger("Game"));
        install.Register<GameSettings>(settings_);
    }

    Task<> ConfigureAsync(GameInstall& install, const std::string& address,
                          CancellationToken cancellationToken) override {
        // BuildAsync takes the address and the facts by value, so the caller's string may go away
        // while the task is still running.
        return BuildAsync(settings_, install.Facts(), address, std::move(cancellationToken));
    }

    void AddServiceParts(GameInstall& install, Tillora::ServiceCompositionParts& parts,
                         const CancellationToken& cancellationToken) override {
        // The callbacks below can be called long after this method returns. They hold the settings
        // weakly and lock them on each call, so they do not keep them alive and have an answer for
        // when they are gone.
        const std::weak_ptr<Settings> weak = settings_;
        // The configuration's own marker: the shipped archive says it is the default one.
        AM::AnalyticsSources sources;
        // Read at each call, not once here. The marker counts only when its text is "true" in any
        // letter case: "TRUE" gives true, while "1", an empty value, a missing key or released
        // settings give false.
        sources.IsDefaultConfigs = [weak] {
            const auto held = weak.lock();
            const auto marker = held ? held->Value("is_this_sheet_default_configs") : std::nullopt;
            return marker && AsciiText::EqualsIgnoreCase(*marker, "true");
        };
        install.Root().SetAnalyticsSources(std::move(sources));
        // The archive is checked once, here, so ConfigureAsync must have finished before this
        // step. An archive that opened later would still leave both factories unset. The analytics
        // sources are set above this return and so exist either way.
        if (!settings_->archive_) {
            // Without the configuration archive there are no coin prices or segments to read.
            return;
        }
        // Only builds the provider; the prices are loaded later by ReadServicesAsync, which finds
        // it as a registered part.
        parts.CreateSkuCosts = [weak](CancellationToken) -> std::shared_ptr<Tillora::SkuCostProvider> {
            const auto held = weak.lock();
            if (!held) {
                return nullptr;
            }
            // The coin prices (the out-of-moves offer's); until they are read everything is priced 0.
            return std::make_shared<Tillora::SkuCostProvider>(
                Tillora::SkuCostProvider::FromDataProvider(held->archive_), held->logger_);
        };
        const GameFacts& facts = install.Facts();
        // The clock, the logger factory and the token are captured by value, because the factory
        // can run after this method and its local reference to the facts are gone.
        parts.CreateSegments = [weak, clock = facts.Clock, loggers = facts.LoggerFactory,
                                cancellationToken]() -> std::shared_ptr<Segments::SegmentCollection> {
            const auto held = weak.lock();
            if (!held) {
                return nullptr;
            }
            auto properties = std::make_shared<Segments::SegmentPropertyExpressionFactory>(64, 4096);
            // One collection goes to two places: AddCommonAppProperties receives it here and the
            // segment collection receives it below. Both must get the same instance, or the
            // segments would work on a collection that never went through that call.
            auto biProperties = std::make_shared<Segments::BiPropertyCollection>();
            // The player is looked up when the factory runs, so it has to be registered by then,
            // not when the factory is set. The platform name is fixed to "Linux" whatever the
            // machine.
            Segments::SegmentPropertyCollectionExtensions::AddCommonAppProperties(
                *properties, FindPart<Tillora::Player2>(), biProperties, "Linux", std::nullopt, std::nullopt);
            auto segments = std::make_shared<Segments::SegmentCollection>(
                FindPart<GameApplicationInfo>(), held->archive_, std::make_shared<OfflineSegmentApi>(), properties,
                biProperties, false, clock, loggers);
            // The first of two steps: this call hands over the event manager and the token, and
            // ReadServicesAsync later awaits InitializeAsync on the same collection.
            segments->Initialize(FindPart<Analytics::CVEventManager>(), cancellationToken);
            return segments;
        };
    }

    Task<> InstallServicesAsync(GameInstall&, CancellationToken cancellationToken) override {
        // Passes on the logger alone, so the running task does not hold the settings. It must be
        // called before Dispose, which empties settings_.
        return ReadServicesAsync(settings_->logger_, std::move(cancellationToken));
    }

    void Dispose(GameInstall&) override {
        // The segments exist only if their factory was set and used, so the lookup may find
        // nothing. They are disposed before this installer gives up its hold on the settings,
        // whose archive they were built on.
        if (const auto segments = FindPart<Segments::SegmentCollection>()) {
            segments->Dispose();
        }
        settings_.reset();
    }

private:
    // A static coroutine that owns its arguments: the shared pointer in its frame keeps the
    // settings alive until it ends, which is also what keeps the logger reference below valid
    // across each suspension. Apart from a cancellation, a failure in one of the three reads is
    // logged and the next part still runs.
    static Task<> BuildAsync(std::shared_ptr<Settings> settings, GameFacts facts, std::string address,
                             CancellationToken cancellationToken) {
        const auto& logger = settings->logger_;
        // The built-in archive is the configuration of this game; a damaged one leaves it on the defaults.
        try {
            Data::RemoteZipArchiveDataProviderBuilder builder(facts.LoggerFactory, facts.HttpClients, "Configuration");
            // An empty address sets no data address at all, which leaves the builder with the file
            // cache and the shipped archive.
            if (!address.empty()) {
                builder.WithDataUri(address);
            }
            builder.WithFileCache(facts.DataPath);
            Data::RemoteZipArchiveDataProviderBuilderExtensions::WithStreamingAssetsFallback(
                builder, "Configuration.zip", facts.Shipped.string());
            Data::RemoteZipArchiveDataProviderBuilderExtensions::WithJsonDataDeserializer(builder, true);
            auto archive = builder.Build();
            auto opened = archive->InitializeAsync(cancellationToken);
            co_await opened;
            // Stored only once it has opened, so a non-null archive_ means an opened archive. The
            // branch below, ReadDataSetAsync and AddServiceParts rely on that.
            settings->archive_ = archive;
        } catch (const OperationCanceledException&) {
            throw;
        } catch (const std::exception& error) {
            logger->LogError("The configuration archive could not be opened: {Error}", error.what());
        }

        if (settings->archive_) {
            settings->gameConfig_ = std::make_shared<Data::GameClientConfigProvider>(
                [] { return std::string(GameFacts::Language); }, FindPart<GameApplicationInfo>(), settings->archive_);
            try {
                auto configure = settings->gameConfig_->ConfigureAsync(cancellationToken);
                co_await configure;
            } catch (const OperationCanceledException&) {
                throw;
            } catch (const std::exception& error) {
                logger->LogWarning("The game settings could not be read: {Error}", error.what());
            }
            // The provider joins the configuration even after the warning above, so a failed read
            // does not take the branch without providers.
            settings->configuration_ = std::make_shared<ConfigurationRoot>(
                std::vector<std::shared_ptr<IConfigurationProvider>>{settings->gameConfig_});
        } else {
            // A root without providers instead of null: after a BuildAsync that was not cancelled,
            // Configuration() has an object to give even when the archive failed.
            settings->configuration_ =
                std::make_shared<ConfigurationRoot>(std::vector<std::shared_ptr<IConfigurationProvider>>{});
        }

        try {
            // The texts come from the resources folder, not from the archive, so they can load
            // when the archive did not.
            auto texts = std::make_shared<Data::ResourcesDataProvider>(
                logger, nullptr, std::make_shared<const Engine::ResourceStore>(facts.Resources));
            auto localization = Localization::DataLocalizationManager::Create(
                logger, texts, Globalization::Culture::Get(GameFacts::Language),
                SyncContextUtility::EngineSynchronizationContext(), false);
            auto loaded = localization->InitializeAsync(cancellationToken);
            co_await loaded;
            // Assigned after the load has succeeded; when it fails, Texts() stays null.
            settings->texts_ = localization;
        } catch (const OperationCanceledException&) {
            throw;
        } catch (const std::exception& error) {
            logger->LogWarning("The texts could not be read: {Error}", error.what());
        }
    }

    // The segments and the coin prices the service composition made, read now.
    static Task<> ReadServicesAsync(std::shared_ptr<Logging::ILogger> logger, CancellationToken cancellationToken) {
        // Null when AddServiceParts found no archive and set no factory. A failed read of the
        // segments is logged and the prices are still read, but a cancellation ends the method
        // before them.
        if (const auto segments = FindPart<Segments::SegmentCollection>()) {
            try {
                auto initialized = segments->InitializeAsync(cancellationToken);
                co_await initialized;
            } catch (const OperationCanceledException&) {
                throw;
            } catch (const std::exception& error) {
                logger->LogWarning("The segments could not be read: {Error}", error.what());
            }
        }
        // The coin prices (the out-of-moves offer's); without them everything is priced 0 and nothing is sold.
        if (const auto costs = FindPart<Tillora::SkuCostProvider>()) {
            try {
                auto read = costs->InitializeAsync(cancellationToken);
                co_await read;
            } catch (const OperationCanceledException&) {
                throw;
            } catch (const std::exception& error) {
                logger->LogWarning("The coin prices could not be read: {Error}", error.what());
            }
        }
    }

    // Null before InstallPlayer and after Dispose.
    std::shared_ptr<Settings> settings_;
};

} // namespace

std::unique_ptr<GameInstaller> MakeConfigurationInstaller() {
    return std::make_unique<ConfigurationInstaller>();
}

} // namespace Corvella::App
