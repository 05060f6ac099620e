#include "app/compose/SagaInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/GameLevelBanks.h"
#include "app/GamePlacements.h"
#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"
#include "app/features/FeatureCompositionSetup.h"

#include "events/saga/SagaFeature.h"
#include "events/saga/actions/SagaLobbyButtonUnlockAction.h"
#include "placements/PlacementCollection.h"
#include "player/profile/Player.h"
#include "puzzle/levelbank/LevelBankOptionsScriptableObject.h"
#include "wordgame/game/WordGameServices.h"
#include "wordgame/level/WordGameLevelController.h"

#include <filesystem>

namespace Corvella::App {

namespace {

// The saga pack's settings: a bank of its own beside the main one (tag, content folder, cache and shipped folder).
LevelBank::LevelBankOptionsScriptableObject SagaBankAsset() {
    LevelBank::LevelBankOptionsScriptableObject asset;
    asset.SetTag("SagaLevelBank");
    asset.SetCdnFolder("SagaBanks");
    asset.SetCacheDirectoryName("saga_level_bank");
    asset.SetStreamingAssetsFolderName("saga_banks");
    return asset;
}

// The saga's bank over its shipped pack for the language, when the build shipped one.
std::shared_ptr<LevelBank::ILevelBank> BuildSagaBank(const GameContext& facts, const std::string& language,
                                                     const std::shared_ptr<Logging::ILogger>& logger) {
    if (!facts.LoggerFactory || !facts.HttpClients) {
        return nullptr;
    }
    auto asset = SagaBankAsset();
    if (!facts.Shipped.empty() &&
        std::filesystem::exists(facts.Shipped / asset.StreamingAssetsFolderName() / language / "params.json")) {
        try {
            asset.SetCache({asset.DescribeShippedLanguage(facts.Shipped, language)});
        } catch (const std::exception& error) {
            // A damaged shipped pack: the saga levels come from the content server only.
            if (logger) {
                logger->LogWarning("The shipped saga pack does not read: {Error}", std::string(error.what()));
            }
        }
    }
    return MakeGameLevelBank(facts, asset);
}

class SagaInstaller final : public GameInstaller {
public:
    void AddPlacements(GameInstall& install, Tillora::PlacementCollection&,
                       GamePlacementRegistrations& registrations) override {
        // The unlock on the way back to the lobby in place of the stand-in row. The lobby has no saga button yet,
        // so it queues nothing until the button comes.
        const std::weak_ptr<Links> links = links_;
        const std::weak_ptr<PlayGame> weak = install.Game();
        Tillora::SagaUnlockSources sources;
        sources.Feature = [links]() -> std::shared_ptr<Tillora::SagaFeature> {
            const auto held = links.lock();
            return held ? held->feature : nullptr;
        };
        sources.LastWonLevel = [weak]() -> std::int32_t {
            const auto game = weak.lock();
            return game && game->Profile() ? game->Profile()->LastLevelWon() : 0;
        };
        sources.Button = []() -> std::shared_ptr<Tillora::ISagaLobbyButton> { return nullptr; };
        registrations.Add("SagaLobbyButtonUnlockAction", [sources](Tillora::PlacementCollection& placements) {
            Tillora::SagaLobbyButtonUnlockAction::RegisterPlacements(placements, sources);
        });
    }

    void AddFeatures(GameInstall& install, FeatureCompositionSetup& setup) override {
        const GameContext facts = install.Facts();
        const auto logger = install.Logger("Saga");
        setup.VipLevelBank = [facts, logger]() { return BuildSagaBank(facts, "en", logger); };
    }

    void InitFeatures(GameInstall& install) override {
        const auto game = install.Game();
        const auto& features = game ? game->ComposedFeatures() : nullptr;
        feature_ = features ? features->SagaFeature() : nullptr;
        links_->feature = feature_;
        if (!feature_) {
            return;
        }
        if (const auto& levels = game->LevelController()) {
            levels->SetSagaFeature(feature_);
        }
        // The level plugins read it from the game's registry (the in-level rewards at a won saga level's end).
        game->PluginServices().Add<Tillora::ISagaFeature>(feature_);
    }

    void AddLevelServices(GameInstall&, Tillora::WordGameServices& game) override {
        if (feature_) {
            game.Saga = feature_;
        }
    }

    void Release(GameInstall&) override {
        feature_ = nullptr;
        links_->feature = nullptr;
    }

private:
    // What the placement listeners read, held weakly by them.
    struct Links {
        std::shared_ptr<Tillora::SagaFeature> feature;
    };

    std::shared_ptr<Tillora::SagaFeature> feature_;
    std::shared_ptr<Links> links_ = std::make_shared<Links>();
};

} // namespace

std::unique_ptr<GameInstaller> MakeSagaInstaller() {
    return std::make_unique<SagaInstaller>();
}

} // namespace Corvella::App
