#include "app/compose/MultiplePromotionInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/GamePlacements.h"
#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"
#include "app/features/FeatureCompositionSetup.h"

#include "features/config/schema/StoreConfigs.h"
#include "player/profile/Player.h"
#include "player/record/IPlayer.h"
#include "promotions/MultiplePromotionAction.h"
#include "promotions/MultiplePromotionFeature.h"
#include "store/engine/EnginePurchaseManager.h"

namespace Corvella::App {

namespace {

class MultiplePromotionInstaller final : public GameInstaller {
public:
    void AddPlacements(GameInstall& install, Tillora::PlacementCollection&,
                       GamePlacementRegistrations& registrations) override {
        std::weak_ptr<PlayGame> weak = install.Game();
        registrations.Add("MultiplePromotionAction", [weak](Tillora::PlacementCollection& collection) {
            const auto game = weak.lock();
            if (!game) {
                return;
            }
            const auto& features = game->ComposedFeatures();
            AM* root = AM::AliveInstance();
            Tillora::MultiplePromotionAction::RegisterPlacements(
                root ? root->GetService<Tillora::IPlayer>() : nullptr, collection,
                features ? features->MultiplePromotionFeature() : nullptr, game->Purchasing());
        });
    }

    void AddFeatures(GameInstall& install, FeatureCompositionSetup& setup) override {
        const auto game = install.Game();
        if (!game) {
            return;
        }
        std::weak_ptr<PlayGame> weakGame = game;
        std::weak_ptr<std::shared_ptr<Tillora::MultiplePromotionFeature>> holder = feature_;
        setup.MultiplePromotion = [weakGame, holder](std::shared_ptr<Tillora::FeatureContext> context)
            -> std::shared_ptr<Tillora::MultiplePromotionFeature> {
            const auto game = weakGame.lock();
            const auto slot = holder.lock();
            if (!game || !slot) {
                return nullptr;
            }
            Tillora::MultiplePromotionServices services;
            services.Purchasing = game->Purchasing();
            // The profile's older record is read and removed once, when the player has no saved feature state.
            services.LegacyRecord = [weakGame]() -> Json::JsonValue {
                const auto held = weakGame.lock();
                return held && held->Profile() ? held->Profile()->CurrentMultiPromotionSave() : Json::JsonValue();
            };
            services.ClearLegacyRecord = [weakGame] {
                if (const auto held = weakGame.lock(); held && held->Profile()) {
                    held->Profile()->SetCurrentMultiPromotionSave(Json::JsonValue());
                }
            };
            auto feature = std::make_shared<Tillora::MultiplePromotionFeature>(std::move(context), std::move(services));
            *slot = feature;
            return feature;
        };
    }

    // The end of a level (its screens come after) asks the feature for the triggered promotion.
    void InitFeatures(GameInstall& install) override {
        if (*feature_) {
            install.Register<Tillora::IMultiplePromotions>(*feature_);
        }
    }

    void Release(GameInstall& install) override {
        const auto game = install.Game();
        if (game && game->Purchasing() && *feature_) {
            game->Purchasing()->SetConsumer(Tillora::PaymentPageTypes::Promotion,
                                            std::weak_ptr<Tillora::IPurchaseConsumer>());
        }
    }

private:
    std::shared_ptr<std::shared_ptr<Tillora::MultiplePromotionFeature>> feature_ =
        std::make_shared<std::shared_ptr<Tillora::MultiplePromotionFeature>>();
};

} // namespace

std::unique_ptr<GameInstaller> MakeMultiplePromotionInstaller() {
    return std::make_unique<MultiplePromotionInstaller>();
}

} // namespace Corvella::App
