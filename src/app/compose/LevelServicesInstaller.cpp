// The services a level is played over, built over the start-up's data as the level services step begins: the plugin
// serializer (with the old model's synchronisation and the level rush's entries), the level bank over the shipped
// pack (without a content server nothing is downloaded), the word-game feature over the player, the segments and
// the level difficulty groups, the level configuration and the level controller. The puzzle loader comes once the
// game manager and every other part's level services stand, with the seasonal quest's item for new levels. The
// level bank ends and the services are let go as the game's own services go, after its game manager.

#include "app/compose/LevelServicesInstaller.h"

#include "app/compose/GameInstaller.h"
#include "app/compose/ILevelServices.h"

#include "app/GameApplicationInfo.h"
#include "app/GameLevelBanks.h"
#include "app/PlayGame.h"
#include "app/modes/GameManager.h"
#include "app/root/AM.h"

#include "events/levelrush/WordPuzzleLevelRushPlugin.h"
#include "features/segments/LazySegmentCollection.h"
#include "features/segments/app/SegmentCollection.h"
#include "player/state/Player2.h"
#include "puzzle/game/WordGameFeature.h"
#include "puzzle/levelbank/ILevelBank.h"
#include "puzzle/levelbank/LevelBankOptionsScriptableObject.h"
#include "puzzle/levelbank/LevelDiffConfig.h"
#include "puzzle/plugins/TilloraPluginSerializer.h"
#include "puzzle/plugins/WordPuzzleSeasonalQuestPlugin.h"
#include "wordgame/level/ConfigurationWordGameLevelConfig.h"
#include "wordgame/level/OldModelSynchronizationSystemPlugin.h"
#include "wordgame/level/WordGameLevelController.h"
#include "wordgame/level/WordGamePuzzleLoader.h"

#include <optional>
#include <string>

namespace Corvella::App {

namespace {

class GameLevelServices final : public ILevelServices {
public:
    std::shared_ptr<LevelBank::ILevelBank> Bank() const override { return bank; }
    std::shared_ptr<Tillora::TilloraPluginSerializer> Serializer() const override { return serializer; }
    std::shared_ptr<Tillora::WordGameFeature> Feature() const override { return feature; }
    std::shared_ptr<Tillora::ConfigurationWordGameLevelConfig> Config() const override { return config; }
    std::shared_ptr<Tillora::WordGameLevelController> Controller() const override { return controller; }
    std::shared_ptr<Tillora::WordGamePuzzleLoader> Loader() const override { return loader; }

    std::shared_ptr<Tillora::TilloraPluginSerializer> serializer;
    std::shared_ptr<LevelBank::ILevelBank> bank;
    std::shared_ptr<Tillora::WordGameFeature> feature;
    std::shared_ptr<Tillora::ConfigurationWordGameLevelConfig> config;
    std::shared_ptr<Tillora::WordGameLevelController> controller;
    std::shared_ptr<Tillora::WordGamePuzzleLoader> loader;
};

class LevelServicesInstaller final : public GameInstaller {
public:
    void BeginLevelServices(GameInstall& install) override {
        const auto game = install.Game();
        if (!game) {
            return;
        }
        const GameContext& facts = install.Facts();
        // The serializer and its entries hold the game as the plugins' context; the game lets go of them as it ends.
        services_->serializer = std::make_shared<Tillora::TilloraPluginSerializer>(
            game->Shell(), Tillora::TilloraPluginSerializer::AdditionalEntries{
                               Tillora::OldModelSynchronizationSystemPlugin::CreateSerializerEntry(facts.Messenger),
                               Tillora::LevelRushPluginEntries::SerializerEntry(game->Shell())});

        LevelBank::LevelBankOptionsScriptableObject asset;
        asset.SetCache({asset.DescribeShippedLanguage(facts.Shipped, PlayGame::Language)});
        services_->bank = MakeGameLevelBank(facts, asset);

        const std::weak_ptr<PlayGame> weak = game;
        const auto configurationValue = [weak](const std::string& key) -> std::optional<std::string> {
            const auto self = weak.lock();
            return self ? self->Data()->ConfigurationValue(key) : std::nullopt;
        };
        auto player2 = game->Data()->Record();
        auto diffConfig = std::make_shared<LevelBank::DiffConfig::LevelDiffConfig>(
            [player2]() -> std::optional<std::string> { return player2->DiffGroup(); }, configurationValue,
            LevelBank::DiffConfig::LevelDiffConfig::MainLevelsPrefix);

        Tillora::WordGameFeature::Services feature;
        feature.Player = player2;
        if (game->Data()->Segments()) {
            feature.Segments = game->Data()->Segments();
        } else {
            feature.Segments = std::make_shared<Segments::LazySegmentCollection>(facts.Clock);
        }
        feature.LevelBank = services_->bank;
        feature.LevelDiffConfig = diffConfig;
        feature.PluginSerializer = services_->serializer;
        feature.Logger = facts.LoggerFactory->CreateLogger(Tillora::WordGameFeature::Tag);
        feature.StoreState = [weak] {
            if (const auto self = weak.lock()) {
                self->Data()->StoreWordGameState();
            }
        };
        feature.Random = facts.Random;
        feature.Clock = facts.Clock;
        feature.AppInfo = game->Data()->ApplicationInfo();
        services_->feature = std::make_shared<Tillora::WordGameFeature>(std::move(feature));

        services_->config = std::make_shared<Tillora::ConfigurationWordGameLevelConfig>(game->Data()->Configuration());
        Tillora::WordGameLevelController::Services controller;
        controller.Feature = services_->feature;
        controller.Player = player2;
        controller.Config = services_->config;
        controller.ConfigurationValue = configurationValue;
        controller.Logger = game->Shell()->WordGameLogger();
        services_->controller = std::make_shared<Tillora::WordGameLevelController>(std::move(controller));
        if (!registered_) {
            registered_ = true;
            install.Register<ILevelServices>(services_);
        }
    }

    void InstallLevelServices(GameInstall& install) override {
        const auto game = install.Game();
        if (!game || !services_->feature) {
            return;
        }
        const GameContext& facts = install.Facts();
        Tillora::WordGamePuzzleLoader::Services loader;
        loader.Feature = services_->feature;
        loader.PluginSerializer = services_->serializer;
        loader.Config = services_->config;
        loader.Application = game->Data()->ApplicationInfo();
        loader.LevelController = services_->controller;
        loader.GameManager = game->ManagerSide()->Manager();
        loader.Localization = game->Data()->Texts();
        // The level plugins' services the game's registry holds, which holds the game (let go as the game ends).
        loader.ServiceProvider = std::shared_ptr<IServiceProvider>(game, &game->Shell()->PluginServices());
        loader.PlayerInventory = game->Data()->PlayerInventory();
        loader.Messenger = facts.Messenger;
        loader.Random = facts.Random;
        loader.Clock = facts.Clock;
        loader.Logger = game->Shell()->WordGameLogger();
        // The seasonal quest's item joins new levels: its installer puts the collectables beside the quest feature.
        loader.FeaturePlugins[Tillora::WordPuzzleSeasonalQuestPlugin::PluginId] = [provider = loader.ServiceProvider] {
            return std::make_shared<Tillora::WordPuzzleSeasonalQuestPlugin>(*provider, std::nullopt);
        };
        services_->loader = Tillora::WordGamePuzzleLoader::Create(std::move(loader));
    }

    void EndLevelServices(GameInstall&) override {
        EndGameLevelBank(services_->bank);
        // The loader, the controller and the serializer hold the game: nothing keeps it alive after its end.
        services_->loader.reset();
        services_->controller.reset();
        services_->serializer.reset();
    }

private:
    std::shared_ptr<GameLevelServices> services_ = std::make_shared<GameLevelServices>();
    bool registered_ = false;
};

} // namespace

std::shared_ptr<ILevelServices> FindLevelServices() {
    AM* root = AM::AliveInstance();
    return root ? root->GetService<ILevelServices>() : nullptr;
}

std::unique_ptr<GameInstaller> MakeLevelServicesInstaller() {
    return std::make_unique<LevelServicesInstaller>();
}

std::shared_ptr<Tillora::WordGameLevelController> FoundLevelController() {
    const auto services = FindLevelServices();
    return services ? services->Controller() : nullptr;
}

std::shared_ptr<Tillora::WordGamePuzzleLoader> FoundPuzzleLoader() {
    const auto services = FindLevelServices();
    return services ? services->Loader() : nullptr;
}

std::shared_ptr<Tillora::WordGameFeature> FoundLevelFeature() {
    const auto services = FindLevelServices();
    return services ? services->Feature() : nullptr;
}

} // namespace Corvella::App
