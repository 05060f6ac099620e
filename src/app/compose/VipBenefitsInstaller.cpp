#include "app/compose/VipBenefitsInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"

#include "store/features/VipBenefitsFeature.h"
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
        const auto& features = game ? game->ComposedFeatures() : nullptr;
        if (features) {
            vip_ = features->VipBenefitsFeature();
        }
    }

    void AddLevelServices(GameInstall&, Tillora::WordGameServices& game) override {
        game.Features = std::make_shared<VipInLevelFeatures>(vip_, std::move(game.Features));
    }

private:
    std::weak_ptr<Tillora::VipBenefitsFeature> vip_;
};

} // namespace

std::unique_ptr<GameInstaller> MakeVipBenefitsInstaller() {
    return std::make_unique<VipBenefitsInstaller>();
}

} // namespace Corvella::App
