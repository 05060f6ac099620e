#include "app/compose/StoreFeaturesInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/features/FeatureCompositionSetup.h"
#include "app/root/AM.h"

#include "backend/images/IImageLoader.h"
#include "store/features/BundlesFeature.h"
#include "store/features/SagaAnalytics.h"

namespace Corvella::App {

namespace {

class StoreFeaturesInstaller final : public GameInstaller {
public:
    void AddFeatures(GameInstall&, FeatureCompositionSetup& setup) override {
        setup.Bundles = [](std::shared_ptr<Tillora::FeatureContext> context) {
            AM* root = AM::AliveInstance();
            auto images = root ? root->GetService<Assets::IImageLoader>() : nullptr;
            return std::make_shared<Tillora::BundlesFeature>(std::move(context), std::move(images));
        };
        AM* root = AM::AliveInstance();
        setup.SagaAnalytics = std::make_shared<Tillora::SagaAnalytics>(root ? root->EventManager() : nullptr);
    }
};

} // namespace

std::unique_ptr<GameInstaller> MakeStoreFeaturesInstaller() {
    return std::make_unique<StoreFeaturesInstaller>();
}

} // namespace Corvella::App
