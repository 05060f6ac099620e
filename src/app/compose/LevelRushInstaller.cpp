#include "app/compose/LevelRushInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/GameFeatures.h"
#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"

#include "events/levelrush/LevelRushFeature.h"
#include "events/levelrush/WordPuzzleLevelRushPlugin.h"
#include "wordgame/level/WordGamePuzzleLoader.h"

namespace Corvella::App {

namespace {

class LevelRushInstaller final : public GameInstaller {
public:
    void InitFeatures(GameInstall& install) override {
        const auto game = install.Game();
        const auto& features = game ? game->ComposedFeatures() : nullptr;
        const auto feature = features ? features->LevelRushFeature() : nullptr;
        if (!feature) {
            return;
        }
        feature->SetReachability(GameConnectionReachability::OfRoot());
        // The plugin reads the feature from the game's registry.
        game->PluginServices().Add<Tillora::LevelRushFeature>(feature);
        if (const auto& loader = game->PuzzleLoader()) {
            loader->SetFeaturePlugin(Tillora::WordPuzzleLevelRushPlugin::PluginId,
                                     Tillora::LevelRushPluginEntries::Factory(game));
        }
    }
};

} // namespace

std::unique_ptr<GameInstaller> MakeLevelRushInstaller() {
    return std::make_unique<LevelRushInstaller>();
}

} // namespace Corvella::App
