// The game's purchasing: the payment pages over the configuration and the player's record, the billing stand-in
// that sells what they price, and the purchase manager over both (with the root's event manager and application
// information for the purchase analytics), made by the service composition's steps through the parts handed here.
// The root's purchase reactions hear the store's start and the purchases it delivers at once (a purchase a kill
// interrupted comes again before the store is ready). After the segments the pages are read for the cards, and the
// bundle and store cards' services are installed over the manager.

#include "app/compose/PurchasingInstaller.h"

#include "app/compose/GameInstaller.h"
#include "app/compose/GamePurchasing.h"
#include "app/compose/IGamePurchasing.h"

#include "app/GameApplicationInfo.h"
#include "app/GamePurchaseReactions.h"
#include "app/GameRewardedVideoAds.h"
#include "app/PlayGame.h"
#include "app/infrastructure/InfrastructurePublicApi.h"
#include "app/infrastructure/ServiceComposition.h"
#include "app/root/AM.h"

#include "framework/core/Exceptions.h"
#include "player/state/Player2.h"
#include "store/engine/EnginePurchaseManager.h"
#include "store/pages/PaymentPageCollection.h"
#include "ui/items/bundles/BundleItemServices.h"

namespace Corvella::App {

namespace {

// What the root's purchase reactions reach of the game, read at each step through the game held weakly.
GamePurchaseGame PurchaseReactionsGameOf(const std::shared_ptr<PlayGame>& game) {
    const std::weak_ptr<PlayGame> weak = game;
    GamePurchaseGame parts;
    parts.EventManager = game->Data()->Analytics();
    parts.Manager = [weak]() -> Modes::GameManager* {
        const auto held = weak.lock();
        return held ? held->ManagerSide()->Manager().get() : nullptr;
    };
    parts.Record = [weak]() -> Tillora::Player2* {
        const auto held = weak.lock();
        return held ? held->Data()->Record().get() : nullptr;
    };
    parts.Saves = [weak]() -> Tillora::Save::SaveManager* {
        const auto held = weak.lock();
        return held ? held->Data()->Saves().get() : nullptr;
    };
    parts.Placements = [weak]() -> Tillora::PlacementCollection* {
        const auto held = weak.lock();
        return held ? held->Data()->Placements().get() : nullptr;
    };
    parts.Segments = [weak]() -> Segments::SegmentCollection* {
        const auto held = weak.lock();
        return held ? held->Data()->Segments().get() : nullptr;
    };
    return parts;
}

class GamePurchasingState final : public IGamePurchasing {
public:
    std::shared_ptr<Store::EnginePurchaseManager> Manager() const override { return manager; }
    std::shared_ptr<Tillora::PaymentPageCollection> Pages() const override { return pages; }

    std::shared_ptr<Tillora::PaymentPageCollection> pages;
    std::shared_ptr<Billing::BillingStandIn> provider;
    std::shared_ptr<Store::EnginePurchaseManager> manager;
};

void InstallBundleItemServices(const GamePurchasingState& state, const PlayGame& game,
                               std::shared_ptr<IRandom> random) {
    auto services = std::make_shared<Tillora::BundleItemServices>();
    services->purchasing = state.manager;
    services->eventManager = game.Data()->Analytics();
    services->appInfo = game.Data()->ApplicationInfo();
    services->gameConfig = game.Data()->Configuration();
    services->rewardedAds = std::make_shared<GameRewardedVideoAds>();
    services->random = std::move(random);
    std::weak_ptr<Tillora::Player2> player = game.Data()->Record();
    services->awardBundle = [player](const Tillora::SkuBundle& reward, const std::string& sender,
                                     std::shared_ptr<const Funnel> funnel) {
        if (const auto owner = player.lock()) {
            owner->Inventory().Add(reward, "RewardedVideo", sender, std::move(funnel),
                                   Tillora::SkuTransactionFlags::None, 0);
        }
    };
    Tillora::BundleItemEnvironment::Install(std::move(services));
}

// The payment pages read for the cards (the purchase manager prices them from the billing stand-in once the store
// is ready), then the cards' services.
Task<> ReadPaymentPagesAsync(std::shared_ptr<GamePurchasingState> state, std::weak_ptr<PlayGame> game,
                             std::shared_ptr<IRandom> random, std::shared_ptr<Logging::ILogger> logger,
                             CancellationToken cancellationToken) {
    if (const std::shared_ptr<Tillora::PaymentPageCollection> pages = state->pages) {
        try {
            auto read = pages->InitializeAsync(cancellationToken);
            co_await read;
        } catch (const OperationCanceledException&) {
            throw;
        } catch (const std::exception& error) {
            logger->LogWarning("The payment pages could not be read: {Error}", error.what());
        }
    }
    if (const auto held = game.lock()) {
        InstallBundleItemServices(*state, *held, std::move(random));
    }
}

class PurchasingInstaller final : public GameInstaller {
public:
    void AddServiceParts(GameInstall& install, Tillora::ServiceCompositionParts& parts) override {
        const auto game = install.Game();
        if (!game) {
            return;
        }
        install.Register<IGamePurchasing>(state_);
        const std::weak_ptr<PlayGame> weak = game;
        const std::weak_ptr<GamePurchasingState> weakState = state_;
        parts.CreatePurchasing = [weak, weakState, facts = install.Facts()] {
            const auto self = weak.lock();
            const auto state = weakState.lock();
            if (!self || !state) {
                throw InvalidOperationException("The game is gone");
            }
            state->provider = MakeGameBillingService(facts, state->pages);
            // Over the player, the segments and the payment pages of the earlier steps, with the root's event
            // manager and application information (the purchase analytics).
            state->manager = Tillora::InfrastructurePublicApi::CreatePurchasingApi(
                self->Data()->Record(), self->Data()->Segments(), state->pages, facts.AppInfo,
                self->Data()->Analytics(), facts.LoggerFactory->CreateLogger(Store::EnginePurchaseManager::Tag),
                GamePurchaseServices(facts, state->provider, self->Data()->Saves()));
            HookPurchaseKillStep(facts, *state->manager);
            if (AM* root = AM::AliveInstance()) {
                ConnectPurchaseReactions(*root, state->manager,
                                         GamePurchaseSources(*root, PurchaseReactionsGameOf(self)));
            }
            return Tillora::PurchasingServices{
                .Purchasing = state->manager, .PurchaseManager = state->manager, .Provider = state->provider};
        };
        // Without the configuration archive there are no payment pages to read.
        if (!game->Data()->ConfigurationArchive() || !game->Data()->Configuration() || !game->Data()->Record()) {
            return;
        }
        parts.CreatePaymentPages = [weak, weakState, clock = install.Facts().Clock](
                                       CancellationToken) -> std::shared_ptr<Tillora::PaymentPageCollection> {
            const auto self = weak.lock();
            const auto state = weakState.lock();
            if (!self || !state) {
                return nullptr;
            }
            state->pages = std::make_shared<Tillora::PaymentPageCollection>(
                self->Data()->Configuration(), self->Data()->ConfigurationArchive(), self->Data()->Record(), clock);
            return state->pages;
        };
    }

    Task<> ReadServiceDataAsync(GameInstall& install, CancellationToken cancellationToken) override {
        return ReadPaymentPagesAsync(state_, install.Game(), install.Facts().Random, install.Logger("Game"),
                                     std::move(cancellationToken));
    }

    void Release(GameInstall&) override { Tillora::BundleItemEnvironment::Install(nullptr); }

private:
    // Held for the game's life: the purchase manager is held as long as the game is.
    std::shared_ptr<GamePurchasingState> state_ = std::make_shared<GamePurchasingState>();
};

} // namespace

std::shared_ptr<IGamePurchasing> FindGamePurchasing() {
    AM* root = AM::AliveInstance();
    return root ? root->GetService<IGamePurchasing>() : nullptr;
}

std::unique_ptr<GameInstaller> MakePurchasingInstaller() {
    return std::make_unique<PurchasingInstaller>();
}

std::shared_ptr<Store::EnginePurchaseManager> FoundPurchaseManager() {
    const auto purchasing = FindGamePurchasing();
    return purchasing ? purchasing->Manager() : nullptr;
}

} // namespace Corvella::App
