/*
 * Supplies the composition with a factory for the tile styles' feature, then publishes the feature
 * it made to the rest of the game. AddFeatures only stores the factory, so InitFeatures finds
 * something to register only after the composition has run it.
 */
#include "app/compose/TileStylesInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"
#include "app/features/FeatureCompositionSetup.h"
#include "app/root/AM.h"

#include "backend/images/IImageLoader.h"
#include "store/tiles/StoreTileFeature.h"

namespace Corvella::App {

namespace {

class TileStylesInstaller final : public GameInstaller {
public:
    void AddFeatures(GameInstall&, FeatureCompositionSetup& setup) override {
        setup.Tiles = [](std::shared_ptr<Tillora::FeatureContext> context,
                         std::function<std::optional<Tillora::TileFeatureState>()> legacy)
            -> std::shared_ptr<Tillora::TileFeature> {
            // Without a context no feature is made, and InitFeatures then registers nothing.
            if (!context) {
                return nullptr;
            }
            AM* root = AM::AliveInstance();
            // Null without a root; the feature is still created, just with no image loader.
            auto images = root ? root->GetService<Assets::IImageLoader>() : nullptr;
            return std::make_shared<Tillora::TileFeature>(std::move(context), std::move(images), std::move(legacy));
        };
    }

    void InitFeatures(GameInstall& install) override {
        const auto game = install.Game();
        const auto& features = game ? game->Features()->ComposedFeatures() : nullptr;
        // Registered under the presentation type, so other parts must look it up by that type.
        if (features && features->TilesFeature()) {
            install.Register<Tillora::Presentation::TileFeature>(features->TilesFeature());
        }
    }
};

} // namespace

std::unique_ptr<GameInstaller> MakeTileStylesInstaller() {
    return std::make_unique<TileStylesInstaller>();
}

} // namespace Corvella::App
