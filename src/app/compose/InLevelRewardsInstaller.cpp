#include "app/compose/InLevelRewardsInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"

#include "events/inlevel/EndLevelRewardFeature.h"
#include "events/inlevel/ExcellentWordFeature.h"
#include "wordgame/game/ForwardingInLevelFeatures.h"
#include "wordgame/game/WordGameServices.h"

namespace Corvella::App {

namespace {

// The end-level reward and the congratulation of a found word; the rest, and both when their feature is off, go
// to the parts underneath.
class InLevelRewardsFeatures final : public Tillora::ForwardingInLevelFeatures {
public:
    InLevelRewardsFeatures(std::weak_ptr<Tillora::EndLevelRewardFeature> endLevel,
                           std::weak_ptr<Tillora::ExcellentWordFeature> excellent,
                           std::shared_ptr<Tillora::IInLevelFeatures> inner)
        : ForwardingInLevelFeatures(std::move(inner)), endLevel_(std::move(endLevel)),
          excellent_(std::move(excellent)) {}

    // The reward's payment used up here is staged with the player record; the level flow grants the reward in the
    // same frame, so the won level's save holds both.
    bool TryTakeEndLevelReward(Tillora::SkuBundle& reward) override {
        const auto feature = endLevel_.lock();
        if (!feature || !feature->IsInitializedAndEnabled()) {
            return Inner().TryTakeEndLevelReward(reward);
        }
        return feature->TryTakeReward(reward);
    }

    bool TryGetExcellentWordCongratulation(std::int32_t wordLength, std::string& congratulation) const override {
        const auto feature = excellent_.lock();
        if (!feature || !feature->IsInitializedAndEnabled()) {
            return Inner().TryGetExcellentWordCongratulation(wordLength, congratulation);
        }
        Tillora::ExcellentWordType type = Tillora::ExcellentWordType::None;
        if (!feature->TryGetCongratulation(wordLength, type)) {
            return false;
        }
        congratulation = std::string(Tillora::ExcellentWordTypeName(type));
        return true;
    }

private:
    std::weak_ptr<Tillora::EndLevelRewardFeature> endLevel_;
    std::weak_ptr<Tillora::ExcellentWordFeature> excellent_;
};

class InLevelRewardsInstaller final : public GameInstaller {
public:
    void InitFeatures(GameInstall& install) override {
        const auto game = install.Game();
        const auto& features = game ? game->Features()->ComposedFeatures() : nullptr;
        if (!features) {
            return;
        }
        endLevel_ = features->EndLevelRewardFeature();
        excellent_ = features->ExcellentWordFeature();
    }

    void AddLevelServices(GameInstall&, Tillora::WordGameServices& game) override {
        game.Features = std::make_shared<InLevelRewardsFeatures>(endLevel_, excellent_, std::move(game.Features));
    }

private:
    std::weak_ptr<Tillora::EndLevelRewardFeature> endLevel_;
    std::weak_ptr<Tillora::ExcellentWordFeature> excellent_;
};

} // namespace

std::unique_ptr<GameInstaller> MakeInLevelRewardsInstaller() {
    return std::make_unique<InLevelRewardsInstaller>();
}

} // namespace Corvella::App
