#include "app/compose/ThreePartedPromotionInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/GamePlacements.h"
#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"
#include "app/features/FeatureCompositionSetup.h"
#include "app/modes/GameManager.h"
#include "app/root/AM.h"

#include "backend/config/IAppInfo.h"
#include "features/config/schema/StoreConfigs.h"
#include "placements/PlacementCollection.h"
#include "player/record/IPlayer.h"
#include "promotions/threeparted/ThreePartedPromotionAction.h"
#include "promotions/threeparted/ThreePartedPromotionFeature.h"
#include "store/engine/EnginePurchaseManager.h"
#include "store/pages/PaymentPageCollection.h"

#include "framework/common/Guid.h"

namespace Corvella::App {

namespace {

class ThreePartedPromotionInstaller final : public GameInstaller {
public:
    // The promotion's openings: its lobby buttons' placement and the triggers of the active campaign.
    void AddPlacements(GameInstall& install, Tillora::PlacementCollection&,
                       GamePlacementRegistrations& registrations) override {
        std::weak_ptr<PlayGame> weak = install.Game();
        registrations.Add("ThreePartedPromotionAction", [weak](Tillora::PlacementCollection& collection) {
            const auto game = weak.lock();
            if (!game) {
                return;
            }
            const auto& features = game->ComposedFeatures();
            AM* root = AM::AliveInstance();
            std::weak_ptr<Modes::GameManager> manager = game->Manager();
            Tillora::ThreePartedPromotionActionServices services;
            services.CurrentGameMode = [manager]() -> std::optional<Tillora::GameMode> {
                const auto held = manager.lock();
                if (!held) {
                    return std::nullopt;
                }
                return held->CurrentGameMode();
            };
            Tillora::ThreePartedPromotionAction::RegisterPlacements(
                root ? root->GetService<Tillora::IPlayer>() : nullptr, collection,
                features ? features->ThreePoFeature() : nullptr, game->Purchasing(), std::move(services));
        });
    }

    void AddFeatures(GameInstall& install, FeatureCompositionSetup& setup) override {
        std::weak_ptr<PlayGame> weakGame = install.Game();
        if (weakGame.expired()) {
            return;
        }
        setup.ThreePartedPromotion = [weakGame](std::shared_ptr<Features::IFeatureContext> context)
            -> std::shared_ptr<Tillora::ThreePartedPromotionFeature> {
            const auto game = weakGame.lock();
            if (!game || !context) {
                return nullptr;
            }
            std::weak_ptr<Features::IFeatureContext> weakContext = context;
            Tillora::ThreePartedPromotionServices services;
            services.Purchasing = game->Purchasing();
            // The ThreePO page's option of a group for the player's segments now.
            services.FindOption =
                [weakContext](std::int32_t group) -> std::shared_ptr<const Tillora::PaymentPageOption> {
                AM* root = AM::AliveInstance();
                const auto pages = root ? root->GetService<Tillora::PaymentPageCollection>() : nullptr;
                const auto held = weakContext.lock();
                const auto segments = held ? held->Segments() : nullptr;
                const auto query = segments ? segments->Query() : nullptr;
                if (!pages || !query) {
                    return nullptr;
                }
                Tillora::PaymentPageCollection::OptionPtr option;
                pages->GetPaymentOptions(Tillora::PaymentPageTypes::ThreePO, *query).TryGetOptionByGroup(group, option);
                return option;
            };
            // The offers find their options on the pages: they are read first.
            services.WaitPaymentPages = [](CancellationToken token) -> Task<> {
                AM* root = AM::AliveInstance();
                const auto pages = root ? root->GetService<Tillora::PaymentPageCollection>() : nullptr;
                if (!pages || pages->Count() > 0) {
                    return Task<>::CompletedTask();
                }
                return pages->InitializeAsync(std::move(token));
            };
            services.GameModeId = []() -> std::optional<std::string> {
                AM* root = AM::AliveInstance();
                return root ? static_cast<const IAppInfo&>(*root).GameModeId() : std::nullopt;
            };
            Tillora::ThreePartedPromotionAnalyticsServices sink;
            AM* root = AM::AliveInstance();
            sink.Events = root ? root->EventManager() : nullptr;
            sink.GameFunnelId = [] {
                AM* alive = AM::AliveInstance();
                return alive ? static_cast<const IAppInfo&>(*alive).GameFunnelId() : std::string();
            };
            sink.Segments = context->Segments();
            sink.NewEventId = [] { return Guid::NewGuid().ToHex(); };
            std::shared_ptr<Tillora::IThreePartedPromotionFeatureAnalytics> analytics;
            if (sink.Events) {
                analytics = std::make_shared<Tillora::ThreePartedPromotionAnalytics>(std::move(sink));
            }
            return Features::AbstractFeature::Create<Tillora::ThreePartedPromotionFeature>(
                std::move(context), Tillora::ThreePartedPromotionFeature::DefaultOptions(), std::move(services),
                std::move(analytics));
        };
    }
};

} // namespace

std::unique_ptr<GameInstaller> MakeThreePartedPromotionInstaller() {
    return std::make_unique<ThreePartedPromotionInstaller>();
}

} // namespace Corvella::App
