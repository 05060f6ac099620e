#include "app/compose/DailyChaseInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"
#include "app/features/FeatureCompositionSetup.h"

#include "events/dailychase/DailyChaseFeature.h"
#include "platform/assets/engine/EngineAssets.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/PlayerPrefs.h"
#include "wordgame/game/WordGameServices.h"
#include "wordgame/level/WordGameLevelController.h"
#include "wordgame/level/WordGamePuzzleLoader.h"

namespace Corvella::App {

namespace {

// The daily chase's last level file in the stored preferences of the engine's current runtime (nothing while no
// runtime runs).
class EngineDailyChasePreferences final : public Tillora::IDailyChasePreferences {
public:
    std::optional<std::string> GetString(const std::string& key) const override {
        if (Engine::EngineRuntime::Current() == nullptr || !Engine::PlayerPrefs::HasKey(key)) {
            return std::nullopt;
        }
        return Engine::PlayerPrefs::GetString(key);
    }
    void SetString(const std::string& key, const std::string& value) override {
        if (Engine::EngineRuntime::Current() != nullptr) {
            Engine::PlayerPrefs::SetString(key, value);
        }
    }
    void DeleteKey(const std::string& key) override {
        if (Engine::EngineRuntime::Current() != nullptr) {
            Engine::PlayerPrefs::DeleteKey(key);
        }
    }
};

class DailyChaseInstaller final : public GameInstaller {
public:
    void AddFeatures(GameInstall& install, FeatureCompositionSetup& setup) override {
        // The content the feature's key names ("DailyChase") is built in: its level files.
        if (Engine::EngineAssets::IsInstalled() && !contentListed_) {
            contentListed_ = true;
            Engine::EngineAssets::Addressables().AddCatalog(
                R"({"entries": [{"key": "DailyChase", "path": "dailychase/en/0.json", "type": "json"}]})");
        }
        std::filesystem::path builtIn;
        if (!install.Facts().Shipped.empty()) {
            builtIn = install.Facts().Shipped / "dailychase" / "en";
        }
        setup.DailyChaseLoader = [builtIn](Tillora::DailyChaseLevelLoaderOptions& options) {
            options.Preferences = std::make_shared<EngineDailyChasePreferences>();
            options.BuiltInFolder = builtIn;
        };
    }

    void InitFeatures(GameInstall& install) override {
        const auto game = install.Game();
        const auto& features = game ? game->ComposedFeatures() : nullptr;
        feature_ = features ? features->DailyChaseFeature() : nullptr;
        if (!feature_) {
            return;
        }
        if (const auto& levels = game->LevelController()) {
            levels->SetDailyChaseLevelLoader(feature_->LevelLoader());
        }
        if (const auto& loader = game->PuzzleLoader()) {
            loader->SetDailyChaseFeature(feature_);
        }
        // The level plugins read it from the game's registry (the bee on a board cell).
        game->PluginServices().Add<Tillora::IDailyChaseFeature>(feature_);
    }

    void AddLevelServices(GameInstall&, Tillora::WordGameServices& game) override {
        if (feature_) {
            game.DailyChaseFeature = feature_;
            game.DailyChaseRewards = feature_;
        }
    }

private:
    std::shared_ptr<Tillora::DailyChaseFeature> feature_;
    bool contentListed_ = false;
};

} // namespace

std::unique_ptr<GameInstaller> MakeDailyChaseInstaller() {
    return std::make_unique<DailyChaseInstaller>();
}

} // namespace Corvella::App
