#include "app/compose/BubbleGiftInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/PlayGame.h"
#include "app/features/FeatureCompositionSetup.h"

#include "events/bubblegift/BubbleGiftFeature.h"
#include "features/config/schema/StoreConfigs.h"
#include "features/segments/app/SegmentCollection.h"
#include "store/engine/EnginePurchaseManager.h"
#include "store/pages/PaymentPageCollection.h"

namespace Corvella::App {

namespace {

class BubbleGiftInstaller final : public GameInstaller {
public:
    void AddFeatures(GameInstall& install, FeatureCompositionSetup& setup) override {
        const auto game = install.Game();
        if (!game) {
            return;
        }
        std::weak_ptr<PlayGame> weakGame = game;
        std::weak_ptr<std::shared_ptr<Tillora::BubbleGiftFeature>> holder = feature_;
        auto logger = install.Logger(Tillora::BubbleGiftFeature::FeatureTag);
        setup.BubbleGift =
            [weakGame, holder,
             logger](std::shared_ptr<Tillora::FeatureContext> context) -> std::shared_ptr<Features::IFeature> {
            const auto game = weakGame.lock();
            const auto slot = holder.lock();
            if (!game || !slot) {
                return nullptr;
            }
            AM* root = AM::AliveInstance();
            Tillora::BubbleGiftServices services;
            services.Analytics = std::make_shared<Tillora::BubbleGiftAnalytics>(game->Analytics());
            services.Updates = root ? root->UpdateProvider() : nullptr;
            services.Purchasing = game->Purchasing();
            services.Pages = root ? root->GetService<Tillora::PaymentPageCollection>() : nullptr;
            std::weak_ptr<Segments::SegmentCollection> segments = game->Segments();
            services.BiProperties = [segments]() -> const Segments::BiPropertyCollection* {
                const auto locked = segments.lock();
                return locked ? &locked->BiProperties() : nullptr;
            };
            auto feature = Tillora::BubbleGiftFeature::Create(std::move(context), std::move(services));
            // A gift bought in the store is paid by the feature, inside the purchase manager's change.
            if (const auto& purchasing = game->Purchasing()) {
                try {
                    purchasing->SetConsumer(Tillora::PaymentPageTypes::BubbleGift,
                                            std::weak_ptr<Tillora::IPurchaseConsumer>(feature));
                } catch (const std::exception&) {
                    if (logger) {
                        logger->LogError(std::current_exception(), "The bubble gift's store page has another consumer");
                    }
                }
            }
            // The level plugins read it from the game's registry (the butterfly on a board cell).
            game->PluginServices().Add<Tillora::IBubbleGiftFeature>(feature);
            *slot = feature;
            return feature;
        };
    }

    void Release(GameInstall& install) override {
        const auto game = install.Game();
        if (game && game->Purchasing() && *feature_) {
            game->Purchasing()->SetConsumer(Tillora::PaymentPageTypes::BubbleGift,
                                            std::weak_ptr<Tillora::IPurchaseConsumer>());
        }
    }

private:
    std::shared_ptr<std::shared_ptr<Tillora::BubbleGiftFeature>> feature_ =
        std::make_shared<std::shared_ptr<Tillora::BubbleGiftFeature>>();
};

} // namespace

std::unique_ptr<GameInstaller> MakeBubbleGiftInstaller() {
    return std::make_unique<BubbleGiftInstaller>();
}

} // namespace Corvella::App
