#include "app/compose/SagaInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/GameLevelBanks.h"
#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"
#include "app/features/FeatureCompositionSetup.h"

#include "events/saga/SagaFeature.h"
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
    void AddFeatures(GameInstall& install, FeatureCompositionSetup& setup) override {
        const GameContext facts = install.Facts();
        const auto logger = install.Logger("Saga");
        setup.VipLevelBank = [facts, logger]() { return BuildSagaBank(facts, "en", logger); };
    }

    void InitFeatures(GameInstall& install) override {
        const auto game = install.Game();
        const auto& features = game ? game->ComposedFeatures() : nullptr;
        feature_ = features ? features->SagaFeature() : nullptr;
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

    void Release(GameInstall&) override { feature_ = nullptr; }

private:
    std::shared_ptr<Tillora::SagaFeature> feature_;
};

} // namespace

std::unique_ptr<GameInstaller> MakeSagaInstaller() { return std::make_unique<SagaInstaller>(); }

} // namespace Corvella::App
