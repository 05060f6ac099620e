// The services a level needs, built from the layers below, and the start-from-level row of the popup flow
// (RunWordGameAction over the level's services and the modes' game manager, held weakly).

#include "app/compose/LevelInstaller.h"

#include "app/compose/GameFarmSwitch.h"
#include "app/compose/GameInstaller.h"
#include "app/compose/GameLevel.h"
#include "app/compose/GameLevelScreens.h"
#include "app/compose/GameParts.h"
#include "app/compose/GameSettings.h"

#include "app/GameApplicationInfo.h"
#include "app/GameFeatures.h"
#include "app/GamePlacements.h"
#include "app/LevelScreenView.h"
#include "app/features/FeatureComposition.h"
#include "app/modes/GameManager.h"

#include "analytics/CVEventManager.h"
#include "backend/localization/ILocalizationProvider.h"
#include "farm/scene/switching/VistaraSwitchController.h"
#include "features/segments/app/SegmentCollection.h"
#include "framework/app/ConfigurationRoot.h"
#include "framework/core/IDisposable.h"
#include "framework/json/FieldBasedJson.h"
#include "framework/platform/JsonObjectSerializer.h"
#include "player/state/Player2.h"
#include "puzzle/game/WordGameFeature.h"
#include "puzzle/levelbank/ILevelBank.h"
#include "puzzle/levelbank/LevelBankBuilder.h"
#include "puzzle/levelbank/LevelBankOptionsScriptableObject.h"
#include "puzzle/levelbank/LevelDiffConfig.h"
#include "puzzle/levelbank/StreamingAssetsFallbackChunkProvider.h"
#include "puzzle/plugins/FeatureServices.h"
#include "puzzle/plugins/LiveOpsServices.h"
#include "puzzle/plugins/TilloraPluginSerializer.h"
#include "puzzle/plugins/TournamentServices.h"
#include "ui/popups/framework/PopupManager.h"
#include "wordgame/boosters/pregame/PreGameBoosterController.h"
#include "wordgame/level/ConfigurationWordGameLevelConfig.h"
#include "wordgame/level/OldModelSynchronizationSystemPlugin.h"
#include "wordgame/level/RunWordGameAction.h"
#include "wordgame/level/WordGameLevelController.h"
#include "wordgame/level/WordGamePuzzleLoader.h"

namespace Corvella::App {

namespace {

using Tillora::GameMode;

// Without a content server the bank is pointed at the loopback discard port: every download is refused at once
// and the shipped pack serves the levels.
constexpr const char* NoContentServer = "http://127.0.0.1:9/";

// Adds a composed feature under the interface the plugins look it up by. A feature that was not
// composed is left out of the registry instead of being entered as null. The entry shares
// ownership of the feature until Dispose replaces the registry.
template <typename TService, typename TFeature>
void AddFeature(ServiceRegistry& services, const std::shared_ptr<TFeature>& feature) {
    if (feature) {
        services.Add<TService>(std::static_pointer_cast<TService>(feature));
    }
}

// The level's services, the plugins' context over the game's parts.
class Level final : public GameLevel, public std::enable_shared_from_this<Level> {
public:
    explicit Level(std::shared_ptr<Logging::ILogger> wordGameLogger) : wordGameLogger_(std::move(wordGameLogger)) {}

    std::shared_ptr<Tillora::WordGameFeature> Feature() const override { return feature_; }
    std::shared_ptr<Tillora::ConfigurationWordGameLevelConfig> Config() const override { return config_; }
    std::shared_ptr<Tillora::WordGameLevelController> Controller() const override { return controller_; }
    std::shared_ptr<Tillora::WordGamePuzzleLoader> PuzzleLoader() const override { return loader_; }
    ServiceRegistry& PluginServices() override { return services_; }
    // Writes the feature's whole state into the player's feature states under the feature's tag,
    // the same key ReadWordGameAsync reads it back from. Nothing is written before Create has made
    // the feature or while there is no player.
    void StoreWordGameState() override {
        const auto player = FindPart<Tillora::Player2>();
        if (feature_ && player) {
            player->Features().SetState(Tillora::WordGameFeature::Tag,
                                        Json::FieldBased::ToJson(feature_->GetFeatureState()));
        }
    }

    // ITilloraPluginContext
    States::IServiceProvider& ServiceProvider() override { return services_; }
    std::shared_ptr<Tillora::IPlayerInventory> PlayerInventory() override {
        const auto player = FindPart<Tillora::Player2>();
        // The pointer shares ownership of the player while pointing at the inventory inside it, so
        // whoever holds the inventory keeps the whole player alive.
        return player ? std::shared_ptr<Tillora::IPlayerInventory>(player, &player->Inventory()) : nullptr;
    }
    std::shared_ptr<Tillora::IWordGameFeature> WordGameFeature() override { return feature_; }
    std::shared_ptr<Tillora::IPreGameBoosterController> PreGameBoosterController() override {
        return AM::PreGameBoosterController();
    }
    // The farm switch controller; none without a farm.
    std::shared_ptr<Tillora::IVistaraSwitchController> SwitchController() override {
        const auto farms = FindPart<GameFarmSwitch>();
        return farms ? farms->Controller() : nullptr;
    }
    std::shared_ptr<Logging::ILogger> WordGameLogger() override { return wordGameLogger_; }
    // The level screen now loaded; none without one (a handle kept after the screen is released locks to none).
    std::shared_ptr<Tillora::IWordGame> WordGame() override {
        const auto screens = FindPart<GameLevelScreens>();
        const auto& view = screens ? screens->Current() : nullptr;
        Tillora::IWordGame* game = view ? view->PluginScreen() : nullptr;
        if (!game || !screens->Lifetime()) {
            return nullptr;
        }
        // The game's address travels under the count of the lifetime token, so a weak handle made
        // from this pointer expires once the token's last holder lets go, whatever becomes of the
        // raw address.
        return std::shared_ptr<Tillora::IWordGame>(screens->Lifetime(), game);
    }

    void Create(GameInstall& install);
    void Dispose();

    std::shared_ptr<Logging::ILogger> wordGameLogger_;
    // Handed out by reference and by a pointer into this object, so it must stay in place:
    // FeaturesComposed adds to it after Create, and holders of the reference see those entries.
    ServiceRegistry services_;
    std::shared_ptr<Tillora::TilloraPluginSerializer> serializer_;
    std::shared_ptr<LevelBank::ILevelBank> bank_;
    std::shared_ptr<Tillora::WordGameFeature> feature_;
    std::shared_ptr<Tillora::ConfigurationWordGameLevelConfig> config_;
    std::shared_ptr<Tillora::WordGameLevelController> controller_;
    std::shared_ptr<Tillora::WordGamePuzzleLoader> loader_;
};

// Builds the services in the order they need each other: registry, serializer, bank, feature,
// configuration, controller, then the loader, which takes most of the others. This object must
// already be owned by a shared_ptr, since shared_from_this and weak_from_this are used below; that
// rules out doing this work in the constructor.
void Level::Create(GameInstall& install) {
    const GameFacts& facts = install.Facts();
    const auto events = FindPart<Analytics::CVEventManager>();
    const auto player = FindPart<Tillora::Player2>();
    const auto appInfo = FindPart<GameApplicationInfo>();
    const auto settings = FindPart<GameSettings>();
    // The live-operations features a level's plugins read join these once they are composed (FeaturesComposed).
    services_.Add<Analytics::IAnalyticsProvider>(events)
        .Add<Tillora::IPlayer>(player)
        .Add<Tillora::INetworkReachability>(GameConnectionReachability::OfRoot())
        .Add<Logging::ILoggerFactory>(facts.LoggerFactory)
        .Add<IMessenger>(facts.Messenger)
        .Add<IAppInfo>(appInfo);

    // The serializer gets this object as its plugin context through a shared pointer while this
    // object owns the serializer. That ownership cycle lasts until Dispose resets serializer_.
    serializer_ = std::make_shared<Tillora::TilloraPluginSerializer>(
        shared_from_this(), Tillora::TilloraPluginSerializer::AdditionalEntries{
                                Tillora::OldModelSynchronizationSystemPlugin::CreateSerializerEntry(facts.Messenger)});

    // The bank over the shipped pack; without a content server nothing is downloaded.
    LevelBank::LevelBankOptionsScriptableObject asset;
    // The cache lists a single language, the one described from the shipped folder. It is set
    // before ToOptions turns the asset into the options the bank is built with.
    asset.SetCache({asset.DescribeShippedLanguage(facts.Shipped, GameFacts::Language)});
    const auto options =
        asset.ToOptions(facts.ContentUrl.empty() ? std::string(NoContentServer) : facts.ContentUrl, facts.DataPath);
    // The JSON serializer is a shared instance the bank must not free, so its pointer carries a
    // deleter that does nothing. With the default deleter, the last release would call delete on
    // that instance.
    bank_ = LevelBank::LevelBankBuilder::Create(
        options, *facts.LoggerFactory, *facts.HttpClients,
        std::shared_ptr<const IObjectSerializer>(&JsonObjectSerializer::Instance(), [](const IObjectSerializer*) {}),
        std::make_shared<LevelBank::StreamingAssetsFallbackChunkProvider>(
            asset.Tag(), asset.StreamingAssetsFolderName(), facts.Shipped.string()),
        nullptr, facts.Clock);

    // The settings are looked up on each call and not captured, so the level difference
    // configuration and the level controller, which both keep a copy of this callback, do not keep
    // the settings alive. With no settings registered, a key simply has no value.
    const auto configurationValue = [](const std::string& key) -> std::optional<std::string> {
        const auto held = FindPart<GameSettings>();
        return held ? held->Value(key) : std::nullopt;
    };
    // The group is asked of the player on each call, so a group that changes later is seen without
    // rebuilding this object. Unlike the settings above, the player is held strongly by the
    // callback.
    auto diffConfig = std::make_shared<LevelBank::DiffConfig::LevelDiffConfig>(
        [player]() -> std::optional<std::string> { return player->DiffGroup(); }, configurationValue,
        LevelBank::DiffConfig::LevelDiffConfig::MainLevelsPrefix);

    Tillora::WordGameFeature::Services feature;
    feature.Player = player;
    // A game without its own segment collection gets a lazy one over the same clock, so the
    // feature is handed a collection either way.
    if (const auto segments = FindPart<Segments::SegmentCollection>()) {
        feature.Segments = segments;
    } else {
        feature.Segments = std::make_shared<Segments::LazySegmentCollection>(facts.Clock);
    }
    feature.LevelBank = bank_;
    feature.LevelDiffConfig = diffConfig;
    feature.PluginSerializer = serializer_;
    feature.Logger = facts.LoggerFactory->CreateLogger(Tillora::WordGameFeature::Tag);
    // This object owns the feature, and Dispose leaves feature_ set. A strong capture in
    // StoreState would therefore form a cycle that nothing here breaks; the weak one just stops
    // storing once the level is gone.
    const std::weak_ptr<Level> weak = weak_from_this();
    feature.StoreState = [weak] {
        if (const auto self = weak.lock()) {
            self->StoreWordGameState();
        }
    };
    feature.Random = facts.Random;
    feature.Clock = facts.Clock;
    feature.AppInfo = appInfo;
    feature_ = std::make_shared<Tillora::WordGameFeature>(std::move(feature));

    // Without settings the configuration is still made, over a null source, so Config() has an
    // object to return after Create.
    config_ = std::make_shared<Tillora::ConfigurationWordGameLevelConfig>(settings ? settings->Configuration()
                                                                                  : nullptr);
    Tillora::WordGameLevelController::Services controller;
    controller.Feature = feature_;
    controller.Player = player;
    controller.Config = config_;
    controller.ConfigurationValue = configurationValue;
    controller.Logger = wordGameLogger_;
    controller_ = std::make_shared<Tillora::WordGameLevelController>(std::move(controller));

    Tillora::WordGamePuzzleLoader::Services loader;
    loader.Feature = feature_;
    loader.PluginSerializer = serializer_;
    loader.Config = config_;
    loader.Application = appInfo;
    loader.LevelController = controller_;
    // Looked up once, at this moment: a game manager registered after Create would not reach the
    // loader, so it has to be in place before InstallServicesAsync runs.
    loader.GameManager = FindPart<Modes::GameManager>();
    loader.Localization = settings ? settings->Texts() : nullptr;
    // Points at the registry inside this object but counts as an owner of the object itself. The
    // loader thus keeps the level alive until Dispose resets loader_.
    loader.ServiceProvider = std::shared_ptr<IServiceProvider>(shared_from_this(), &services_);
    loader.PlayerInventory = PlayerInventory();
    loader.Messenger = facts.Messenger;
    loader.Random = facts.Random;
    loader.Clock = facts.Clock;
    loader.Logger = wordGameLogger_;
    loader_ = Tillora::WordGamePuzzleLoader::Create(std::move(loader));
}

// Breaks the ownership cycles; releasing the installer's pointer alone would not free the level.
// The feature, the bank and the configuration stay set, so a caller still holding the level gets a
// feature and a configuration from it but no controller and no loader.
void Level::Dispose() {
    // A chunk download still retrying holds the level bank and waits on the timers: cancelled here, it ends instead
    // of staying suspended past the game.
    if (const auto bank = std::dynamic_pointer_cast<IDisposable>(bank_)) {
        bank->Dispose();
    }
    // The puzzle loader, the plugin serializer and the services hold this context: let go of them.
    loader_.reset();
    controller_.reset();
    // Assigning an empty registry drops the entries at once while the member keeps its address, so
    // references given out by ServiceProvider still point at a registry, now an empty one.
    services_ = ServiceRegistry{};
    serializer_.reset();
}

// The modes' game manager as the action reads it, held weakly: the placements are the game's, and the game manager
// holds the game's screens. Without it no mode is on.
class WeakGameManager final : public Tillora::IGameManager {
public:
    explicit WeakGameManager(std::weak_ptr<Modes::GameManager> manager) : manager_(std::move(manager)) {}
    GameMode CurrentGameMode() const override {
        // The locked pointer is kept in a local so that the manager cannot be destroyed between
        // the check and the call.
        const auto held = manager_.lock();
        return held ? held->CurrentGameMode() : GameMode::None;
    }
    bool IsDailyChaseActive() const override {
        const auto held = manager_.lock();
        return held && held->IsDailyChaseActive();
    }

private:
    std::weak_ptr<Modes::GameManager> manager_;
};

// The action's calls into the game: the popups' loading error, the pre-game boosters and the switch to the word
// game. The game has no store offer action yet, so the session-started-from-level flag has no reader.
class GameRunWordGameServices final : public Tillora::IRunWordGameServices {
public:
    GameRunWordGameServices(std::weak_ptr<Lexiweave::PreGameBoosterController> boosters,
                            std::weak_ptr<Modes::GameManager> manager)
        : boosters_(std::move(boosters)), manager_(std::move(manager)) {}

    void ShowNextLevelLoadingErrorPopup() override {
        if (Popups::PopupManager* popups = GamePopupManager()) {
            popups->ShowNextLevelLoadingErrorPopup();
        }
    }
    // Once the controller is gone the boosters count as not ready, and activating them below does
    // nothing.
    bool ArePreGameBoostersReady() const override {
        const auto held = boosters_.lock();
        return held && held->IsPreGameBoostersReady();
    }
    void ActivateUnlimitedPreGameBoosters() override {
        if (const auto held = boosters_.lock()) {
            held->ActivateUnlimitedPregameBoosters();
        }
    }
    void SetSessionStartedFromLevel(bool) override {}
    void SwitchToWordGame() override {
        if (const auto held = manager_.lock()) {
            held->SwitchGameMode(GameMode::Word, Tillora::GameModeSwitch{});
        }
    }

private:
    std::weak_ptr<Lexiweave::PreGameBoosterController> boosters_;
    std::weak_ptr<Modes::GameManager> manager_;
};

class LevelInstaller final : public GameInstaller {
public:
    // Queues a callback and looks up nothing of the level yet. The level and the player are found
    // when the callback runs, so this step may come before InstallServicesAsync has registered
    // GameLevel.
    void InstallPlayer(GameInstall& install) override {
        const auto registrations = FindPart<GamePlacementRegistrations>();
        if (!registrations) {
            return;
        }
        // When the root's wiring runs it, the action is registered over the game's player, segments, level
        // configuration and controller and the modes' game manager; a game without its level services logs that
        // and registers nothing.
        registrations->Add("RunWordGameAction",
                           [clock = install.Facts().Clock,
                            logger = install.Logger("Game")](Tillora::PlacementCollection& placements) {
                               const auto level = FindPart<GameLevel>();
                               const auto player = FindPart<Tillora::Player2>();
                               if (!player || !level || !level->Config() || !level->Controller()) {
                                   logger->LogWarning(
                                       "The start from a level is not offered: the game has no level services");
                                   return;
                               }
                               // A missing manager does not stop the registration, unlike a
                               // missing player or level: the weak wrappers below then report mode
                               // None, an inactive daily chase and a mode switch that does
                               // nothing.
                               const auto manager = FindPart<Modes::GameManager>();
                               auto services = std::make_shared<Tillora::RunWordGameAction::Services>();
                               services->Player = player;
                               // Asked anew on each call, so the action follows the collection
                               // registered at that time; the answer is null when there is none.
                               services->SegmentQuery = []() -> std::shared_ptr<const Segments::ISegmentQuery> {
                                   const auto segments = FindPart<Segments::SegmentCollection>();
                                   return segments ? segments->Query() : nullptr;
                               };
                               services->Config = level->Config();
                               services->GameManager = std::make_shared<WeakGameManager>(manager);
                               services->LevelController = level->Controller();
                               // The boosters are taken from the root when the wiring runs and
                               // kept weakly from then on. A controller the root makes later would
                               // not be picked up here, whereas Level::PreGameBoosterController
                               // asks the root each time.
                               services->Shell = std::make_shared<GameRunWordGameServices>(
                                   AM::PreGameBoosterController(), manager);
                               services->Clock = clock;
                               services->Logger = logger;
                               Tillora::RunWordGameAction::RegisterPlacements(placements, std::move(services));
                           });
    }

    // Does its work before returning, so the task is already complete. The level is created first
    // and filled second because Create needs a shared owner, and it is registered last so that a
    // lookup of GameLevel does not find one half built.
    Task<> InstallServicesAsync(GameInstall& install, CancellationToken) override {
        level_ = std::make_shared<Level>(install.Logger("WordGame"));
        level_->Create(install);
        install.Register<GameLevel>(level_);
        return Task<>::CompletedTask();
    }

    // The coroutine is static and takes its arguments by value, so its frame owns the level and
    // the logger. It can resume after the await without touching this installer, even if Dispose
    // has cleared level_ meanwhile.
    Task<> ReadFeatureDataAsync(GameInstall& install, CancellationToken cancellationToken) override {
        return ReadWordGameAsync(level_, install.Logger("Game"), std::move(cancellationToken));
    }

    void AddFeatures(GameInstall&, FeatureCompositionSetup& setup) override {
        // Looks the level up when called instead of capturing level_, so composing the features
        // without a registered level gives null and no dangling owner.
        setup.WordGame = []() -> std::shared_ptr<Tillora::WordGameFeature> {
            const auto level = FindPart<GameLevel>();
            return level ? level->Feature() : nullptr;
        };
    }

    // What the level's plugins read of the composed features.
    void FeaturesComposed(GameInstall&, FeatureComposition& features) override {
        if (!level_) {
            return;
        }
        // This is the registry the plugin context and the loader already point at, so adding
        // entries here is enough; nothing has to be rebuilt or handed over again.
        ServiceRegistry& services = level_->PluginServices();
        AddFeature<Tillora::IVipBenefitsFeature>(services, features.VipBenefitsFeature());
        AddFeature<Tillora::ITournamentsFeature>(services, features.TournamentsFeature());
        AddFeature<Tillora::ITeamsTournamentsFeature>(services, features.TeamsTournamentsFeature());
        AddFeature<Tillora::ISeasonalQuestFeature>(services, features.SeasonalQuestFeature());
        AddFeature<Tillora::IBonusWordsFeature>(services, features.BonusWordsFeature());
    }

    // The level's own Dispose has to come before the reset, because the serializer and the loader
    // still share the level. A second call finds level_ empty and does nothing.
    void Dispose(GameInstall&) override {
        if (level_) {
            level_->Dispose();
        }
        level_.reset();
    }

private:
    // The word-game feature's settings and saved state.
    static Task<> ReadWordGameAsync(std::shared_ptr<Level> level, std::shared_ptr<Logging::ILogger> logger,
                                    CancellationToken cancellationToken) {
        const auto settings = FindPart<GameSettings>();
        if (!level || !level->feature_) {
            co_return;
        }
        std::optional<std::string> configText;
        if (settings) {
            auto read = settings->ReadDataSetAsync("wordGame", cancellationToken);
            configText = co_await read;
        }
        std::optional<Tillora::WordGameConfig> config;
        // Missing text and text that does not parse end the same way, with an empty config; just
        // the second is logged. The exception is caught here so that bad settings do not stop the
        // saved state below from being read.
        if (configText) {
            try {
                config = Json::FieldBased::FromJson<Tillora::WordGameConfig>(*configText);
            } catch (const std::exception& error) {
                logger->LogWarning("The word game's configuration could not be read: {Error}", error.what());
            }
        }
        // Runs with or without a config, and before Fetch hands over the saved state.
        level->feature_->Initialize(config);
        std::optional<Tillora::WordGameFeatureState> state;
        // Looked up after the await, so the state comes from the player registered once the
        // settings have been read.
        const auto player = FindPart<Tillora::Player2>();
        if (const auto stored = player ? player->Features().Item(Tillora::WordGameFeature::Tag) : std::nullopt) {
            // A saved state that does not parse is logged, and Fetch then runs with none, as it
            // would for a player with nothing stored. The unreadable text stays in the player's
            // feature states until StoreWordGameState next overwrites it.
            try {
                state = Json::FieldBased::FromJson<Tillora::WordGameFeatureState>(*stored);
            } catch (const std::exception& error) {
                logger->LogWarning("The word game's saved state could not be read: {Error}", error.what());
            }
        }
        level->feature_->Fetch(state);
    }

    // Empty before InstallServicesAsync and after Dispose; the steps in this class that use it
    // check for that.
    std::shared_ptr<Level> level_;
};

} // namespace

std::unique_ptr<GameInstaller> MakeLevelInstaller() {
    return std::make_unique<LevelInstaller>();
}

} // namespace Corvella::App
