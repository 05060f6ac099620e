#include "app/compose/VipBenefitsInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"

#include "backend/localization/LocalizationProvider.h"
#include "events/saga/SagaFeature.h"
#include "features/segments/app/SegmentCollection.h"
#include "platform/ui/UILayoutLoader.h"
#include "store/features/VipBenefitsFeature.h"
#include "store/popups/SubscriptionOfferPopup.h"
#include "store/popups/SubscriptionOfferScreenServices.h"
#include "store/tiles/TileFeature.h"
#include "wordgame/game/ForwardingInLevelFeatures.h"
#include "wordgame/game/WordGameServices.h"

namespace Corvella::App {

namespace {

// The VIP extra of a level's reward; the rest goes to the parts underneath.
class VipInLevelFeatures final : public Tillora::ForwardingInLevelFeatures {
public:
    VipInLevelFeatures(std::weak_ptr<Tillora::VipBenefitsFeature> vip, std::shared_ptr<Tillora::IInLevelFeatures> inner)
        : ForwardingInLevelFeatures(std::move(inner)), vip_(std::move(vip)) {}

    // The campaign pays the extra into the inventory itself; the level flow only presents it with the level's
    // reward, in the same frame, so the won level's save holds both.
    bool TryGetVipExtraReward(const Tillora::SkuBundle& levelReward, const FunnelPtr& funnel,
                              Tillora::SkuBundle& extra) override {
        const auto feature = vip_.lock();
        const auto campaign = feature ? feature->ActiveCampaign() : nullptr;
        if (!campaign || !feature->IsInitializedAndEnabled()) {
            return Inner().TryGetVipExtraReward(levelReward, funnel, extra);
        }
        std::shared_ptr<Tillora::SkuBundle> paid;
        if (!campaign->TryCollectWordGameExtraReward(levelReward, funnel ? funnel : Funnel::CreateDefault(), paid) ||
            !paid) {
            return false;
        }
        extra.Clear();
        extra.Add(*paid);
        return true;
    }

private:
    std::weak_ptr<Tillora::VipBenefitsFeature> vip_;
};

class VipBenefitsInstaller final : public GameInstaller {
public:
    void InitFeatures(GameInstall& install) override {
        const auto game = install.Game();
        const auto& features = game ? game->Features()->ComposedFeatures() : nullptr;
        if (features) {
            vip_ = features->VipBenefitsFeature();
        }
        // The selection again once the feature is initialized, over memberships evaluated afresh: the one run as it
        // was enabled answered from segments evaluated before the feature existed (the VipSubscriber property then
        // matches neither subscribers nor the others, and the snapshot lives a second), and the purchase service,
        // whose end of initialization asks for a selection too, had finished before the feature was made.
        if (const auto feature = vip_.lock()) {
            std::weak_ptr<Segments::SegmentCollection> segments = game ? game->Data()->Segments() : nullptr;
            feature->InvokeWhenInitialized([weak = vip_, segments] {
                if (const auto held = segments.lock()) {
                    held->Invalidate();
                }
                if (const auto held = weak.lock()) {
                    held->StartNewCampaign();
                }
            });
        }
    }

    void AddLevelServices(GameInstall&, Tillora::WordGameServices& game) override {
        game.Features = std::make_shared<VipInLevelFeatures>(vip_, std::move(game.Features));
    }

    void ListPopups(GameInstall&, ListedPopups& popups) override {
        popups = [inner = std::move(popups)](Engine::UI::UILayoutLoader& loader, std::vector<PopupTemplate>& listed) {
            if (inner) {
                inner(loader, listed);
            }
            Tillora::SubscriptionOfferPopup::RegisterLayout(loader);
            listed.push_back(
                {Popups::PopupID::vip_subscription_offer_popup, Tillora::SubscriptionOfferPopup::LayoutKey});
        };
    }

    // What the offer popup takes of the game, each looked up when it shows.
    void Present(GameInstall& install) override {
        const auto game = install.Game();
        if (!game) {
            return;
        }
        std::weak_ptr<PlayGame> weak = game;
        auto services = std::make_shared<Tillora::SubscriptionOfferScreenServices>();
        services->feature = [vip = vip_] { return vip.lock(); };
        services->sagaMaxLevel = [weak]() -> std::int32_t {
            const auto held = weak.lock();
            const auto& features = held ? held->Features()->ComposedFeatures() : nullptr;
            const auto saga = features ? features->SagaFeature() : nullptr;
            const auto campaign = saga ? saga->Campaign() : nullptr;
            return campaign ? campaign->MaxLevel() : 0;
        };
        services->tiles = [tiles = std::weak_ptr<Tillora::Presentation::TileFeature>(
                               install.Find<Tillora::Presentation::TileFeature>())] { return tiles.lock(); };
        services->rightToLeft = [] {
            const auto localization = Localization::LocalizationProvider::Shared();
            const auto culture = localization ? localization->Culture() : nullptr;
            return culture && culture->IsRightToLeft();
        };
        Tillora::SubscriptionOfferEnvironment::Install(std::move(services));
        installed_ = true;
    }

    void Release(GameInstall&) override {
        if (installed_) {
            Tillora::SubscriptionOfferEnvironment::Install(nullptr);
            installed_ = false;
        }
    }

private:
    std::weak_ptr<Tillora::VipBenefitsFeature> vip_;
    bool installed_ = false;
};

} // namespace

std::unique_ptr<GameInstaller> MakeVipBenefitsInstaller() {
    return std::make_unique<VipBenefitsInstaller>();
}

} // namespace Corvella::App
