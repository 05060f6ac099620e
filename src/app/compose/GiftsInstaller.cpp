#include "app/compose/GiftsInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/GamePlacements.h"
#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"

#include "events/gifts/screens/InstallGiftRewardAction.h"
#include "save/SaveManager.h"
#include "store/actions/SkuBundleRewardAction.h"

namespace Corvella::App {

namespace {

class GiftsInstaller final : public GameInstaller {
public:
    void AddPlacements(GameInstall& install, Tillora::PlacementCollection&,
                       GamePlacementRegistrations& registrations) override {
        const std::weak_ptr<PlayGame> weak = install.Game();
        registrations.Add("InstallGiftRewardAction", [weak](Tillora::PlacementCollection& collection) {
            Tillora::InstallGiftRewardServices services;
            services.Feature = [weak]() -> std::shared_ptr<Tillora::InGameInstallGiftFeature> {
                const auto game = weak.lock();
                const auto& features = game ? game->ComposedFeatures() : nullptr;
                return features ? features->InGameInstallGiftFeature() : nullptr;
            };
            services.Presentation = [](const Tillora::SkuBundle& reward, std::shared_ptr<Tillora::Placement> placement,
                                       Tillora::FunnelPtr funnel) -> Tillora::UiActionPtr {
                return std::make_shared<Tillora::Presentation::SkuBundleRewardAction>(
                    reward, std::move(placement), std::move(funnel), std::string(), std::string(), true, 0.0f, -1.0f);
            };
            Tillora::InstallGiftRewardAction::RegisterPlacements(collection, std::move(services));
        });
    }

    void InitFeatures(GameInstall& install) override {
        const auto game = install.Game();
        const auto& features = game ? game->ComposedFeatures() : nullptr;
        const auto& feature = features ? features->InGameInstallGiftFeature() : nullptr;
        if (!feature) {
            return;
        }
        const std::weak_ptr<PlayGame> weak = game;
        feature->SetSaveNow([weak] {
            if (const auto held = weak.lock(); held && held->Saves()) {
                held->Saves()->SaveLocal({}, true);
            }
        });
    }
};

} // namespace

std::unique_ptr<GameInstaller> MakeGiftsInstaller() {
    return std::make_unique<GiftsInstaller>();
}

} // namespace Corvella::App
