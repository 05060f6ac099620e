#include "app/compose/NoAdsInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"
#include "app/features/FeatureCompositionSetup.h"

#include "ads/LowEcpmRVFeature.h"
#include "ads/rules/LowEcpmRVFeature.h"
#include "features/framework/AbstractFeature.h"
#include "features/framework/IFeatureContext.h"

namespace Corvella::App {

namespace {

class NoAdsInstaller final : public GameInstaller {
public:
    void AddFeatures(GameInstall& install, FeatureCompositionSetup& setup) override {
        const std::weak_ptr<PlayGame> game = install.Game();
        setup.LowEcpmRV = [game](std::shared_ptr<Features::IFeatureContext> context)
            -> std::shared_ptr<Tillora::LowEcpmRV::LowEcpmRVFeature> {
            Tillora::LowEcpmRV::LowEcpmRVServices services;
            // The advance, the shown flag and both rewards are one change of the record, written here before any
            // reward popup (a kill before it pays nothing and offers the item again).
            services.SaveNow = [game] {
                if (const auto held = game.lock()) {
                    held->SaveNow();
                }
            };
            auto analytics = std::make_shared<Tillora::LowEcpmRV::LowEcpmRVAnalytics>(context->Analytics());
            return Features::AbstractFeature::Create<Tillora::LowEcpmRV::LowEcpmRVFeature>(
                std::move(context), Features::FeatureOptions{}, std::move(analytics), std::move(services));
        };
    }

    void Present(GameInstall& install) override {
        const auto game = install.Game();
        const auto& features = game ? game->ComposedFeatures() : nullptr;
        if (std::shared_ptr<Tillora::LowEcpmRVFeature> offers = features ? features->LowEcpmRVFeature() : nullptr) {
            install.Register<Tillora::LowEcpmRVFeature>(std::move(offers));
        }
    }
};

} // namespace

std::unique_ptr<GameInstaller> MakeNoAdsInstaller() {
    return std::make_unique<NoAdsInstaller>();
}

} // namespace Corvella::App
