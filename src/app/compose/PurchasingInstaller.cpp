// The purchases: the service composition registers the manager under its interfaces (IPurchasingApi,
// IPurchaseManager, IPurchaseProvider) and the billing service (IStoreService); the pages keep pointers to the stand-in
// products, which the billing stand-in keeps alive.

#include "app/compose/PurchasingInstaller.h"

#include "app/compose/GameInstaller.h"
#include "app/compose/GameParts.h"
#include "app/compose/GameSettings.h"

#include "app/GameApplicationInfo.h"
#include "app/GamePlacements.h"
#include "app/GameServices.h"
#include "app/PlayGame.h"
#include "app/infrastructure/InfrastructurePublicApi.h"
#include "app/infrastructure/ServiceComposition.h"
#include "app/root/AMPlacements.h"

#include "ads/IRewardedVideoAds.h"
#include "analytics/CVEventManager.h"
#include "backend/data/IDataProvider.h"
#include "features/segments/app/SegmentCollection.h"
#include "framework/app/ConfigurationRoot.h"
#include "framework/core/Exceptions.h"
#include "placements/PlacementCollection.h"
#include "player/state/Player2.h"
#include "store/IStoreScreen.h"
#include "store/actions/StoreAction.h"
#include "store/engine/EnginePurchaseManager.h"
#include "store/pages/PaymentPageCollection.h"
#include "store/pages/ProductCollection.h"
#include "store/pages/StandInProducts.h"
#include "ui/items/bundles/BundleItemServices.h"

namespace Corvella::App {

namespace {

class PurchasingInstaller final : public GameInstaller {
public:
    void InstallPlayer(GameInstall&) override {
        // A coin price the player cannot pay (the out-of-moves offer's "Buy", say) sends the player to the store: the
        // store screen registered when the placement runs.
        const auto registrations = FindPart<GamePlacementRegistrations>();
        if (!registrations || !registrations->Placements()) {
            return;
        }
        (*registrations->Placements())[AMPlacements::OutOfCoinsPlacement]->AddListener(
            [](Tillora::IUiActionQueue& queue, Tillora::PlacementArgs& args) {
                if (const auto store = FindPart<Store::IStoreScreen>()) {
                    queue.Add(std::make_shared<Tillora::StoreAction>(store, args.GetPlacement(), args.Funnel(), true),
                              0);
                }
            });
    }

    void AddServiceParts(GameInstall& install, Tillora::ServiceCompositionParts& parts,
                         const CancellationToken&) override {
        const GameFacts facts = install.Facts();
        const std::weak_ptr<PlayGame> game = install.Game();
        parts.CreatePurchasing = [facts, game] {
            const auto held = game.lock();
            if (!held) {
                throw InvalidOperationException("The game is gone");
            }
            const auto player = FindPart<Tillora::Player2>();
            auto provider = std::make_shared<GamePurchaseProvider>();
            // Over the player, the segments and the payment pages of the earlier steps, with the root's event
            // manager and application information (the purchase analytics).
            Store::EnginePurchaseManagerServices services;
            services.Store = provider;
            services.Clock = facts.Clock;
            auto purchasing = Tillora::InfrastructurePublicApi::CreatePurchasingApi(
                player, FindPart<Segments::SegmentCollection>(), FindPart<Tillora::PaymentPageCollection>(),
                facts.AppInfo, FindPart<Analytics::CVEventManager>(),
                facts.LoggerFactory->CreateLogger(Store::EnginePurchaseManager::Tag), std::move(services));
            held->Install().Register<GamePurchaseProvider>(provider);
            held->Install().Register<Store::EnginePurchaseManager>(purchasing);
            return Tillora::PurchasingServices{
                .Purchasing = purchasing, .PurchaseManager = purchasing, .Provider = provider};
        };
        AM::AnalyticsSources sources;
        sources.IapInitialized = [] {
            const auto purchasing = FindPart<Store::EnginePurchaseManager>();
            return purchasing && purchasing->IsInitialized();
        };
        install.Root().SetAnalyticsSources(std::move(sources));
        const auto settings = FindPart<GameSettings>();
        if (!settings || !settings->Archive() || !settings->Configuration() || !FindPart<Tillora::Player2>()) {
            return;
        }
        parts.CreatePaymentPages = [clock = facts.Clock](CancellationToken) -> std::shared_ptr<Tillora::PaymentPageCollection> {
            const auto held = FindPart<GameSettings>();
            const auto player = FindPart<Tillora::Player2>();
            if (!held || !player) {
                return nullptr;
            }
            return std::make_shared<Tillora::PaymentPageCollection>(held->Configuration(), held->Archive(), player,
                                                                    clock);
        };
    }

    Task<> InstallServicesAsync(GameInstall& install, CancellationToken cancellationToken) override {
        return PricePagesAsync(install.Facts(), install.Logger("Game"), std::move(cancellationToken));
    }

    void Dispose(GameInstall&) override { Tillora::BundleItemEnvironment::Install(nullptr); }

private:
    // No billing service: the payment pages (the service composition's) are priced by the stand-in products, which
    // the billing stand-in knows too (the bundle cards' prices); every purchase is unavailable.
    static Task<> PricePagesAsync(GameFacts facts, std::shared_ptr<Logging::ILogger> logger,
                                  CancellationToken cancellationToken) {
        if (const auto pages = FindPart<Tillora::PaymentPageCollection>()) {
            try {
                auto read = pages->InitializeAsync(cancellationToken);
                co_await read;
            } catch (const OperationCanceledException&) {
                throw;
            } catch (const std::exception& error) {
                logger->LogWarning("The payment pages could not be read: {Error}", error.what());
            }
            // The pages keep pointers to the products, which the billing stand-in keeps alive: without it (its
            // step failed) the pages stay unpriced rather than point at products that go with this call.
            if (const auto provider = FindPart<GamePurchaseProvider>()) {
                Store::ProductCollection products = Tillora::StandInProducts::FromPages(*pages);
                pages->SetProductInfo(&products);
                provider->SetProducts(std::move(products));
            }
        }
        InstallBundleItemServices(facts);
    }

    // The services of the bundle and store cards.
    static void InstallBundleItemServices(const GameFacts& facts) {
        auto services = std::make_shared<Tillora::BundleItemServices>();
        services->purchasing = FindPart<Store::EnginePurchaseManager>();
        services->eventManager = FindPart<Analytics::CVEventManager>();
        services->appInfo = FindPart<GameApplicationInfo>();
        const auto settings = FindPart<GameSettings>();
        services->gameConfig = settings ? settings->Configuration() : nullptr;
        services->rewardedAds = std::make_shared<Tillora::NoRewardedVideoAds>();
        services->random = facts.Random;
        std::weak_ptr<Tillora::Player2> player = FindPart<Tillora::Player2>();
        services->awardBundle = [player](const Tillora::SkuBundle& reward, const std::string& sender,
                                         std::shared_ptr<const Funnel> funnel) {
            if (const auto owner = player.lock()) {
                owner->Inventory().Add(reward, "BundleItem", sender, std::move(funnel),
                                       Tillora::SkuTransactionFlags::None, 0);
            }
        };
        Tillora::BundleItemEnvironment::Install(std::move(services));
    }
};

} // namespace

std::unique_ptr<GameInstaller> MakePurchasingInstaller() {
    return std::make_unique<PurchasingInstaller>();
}

} // namespace Corvella::App
