#include "app/compose/InLevelRewardsInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"

#include "app/compose/ILevelServices.h"

#include "backend/config/IAppInfo.h"
#include "events/inlevel/EndLevelRewardFeature.h"
#include "events/inlevel/ExcellentWordFeature.h"
#include "events/inlevel/InGameRewardsFeature.h"
#include "framework/app/IMessenger.h"
#include "framework/app/ServiceProviderExtensions.h"
#include "player/record/IPlayer.h"
#include "puzzle/plugins/LiveOpsServices.h"
#include "puzzle/plugins/TilloraPluginFactory.h"
#include "puzzle/plugins/WordPuzzleInGameRewardsPlugin.h"
#include "wordgame/game/ForwardingInLevelFeatures.h"
#include "wordgame/game/WordGameServices.h"
#include "wordgame/level/WordGamePuzzleLoader.h"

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
        if (const auto& rewards = features->InGameRewardsFeature()) {
            // The reward items' plugin reads the feature from the game's registry (also a saved level's plugin).
            game->Shell()->PluginServices().Add<Tillora::IInGameRewardsFeature>(rewards);
        }
    }

    // Every part's features are registered by now: the reward items join new levels only when each service their
    // plugin requires is there (the weekly bonus and the saga come from their own parts), so that a part left out
    // never makes a new level fail to load.
    void Present(GameInstall& install) override {
        const auto game = install.Game();
        const auto loader = game ? FoundPuzzleLoader() : nullptr;
        if (!loader) {
            return;
        }
        auto& services = game->Shell()->PluginServices();
        using Services = ServiceProviderExtensions;
        const bool complete = Services::GetService<Tillora::IInGameRewardsFeature>(services) &&
                              Services::GetService<Tillora::IWeeklyBonusFeature>(services) &&
                              Services::GetService<Tillora::ISagaFeature>(services) &&
                              Services::GetService<Tillora::IPlayer>(services) &&
                              Services::GetService<IAppInfo>(services) && Services::GetService<IMessenger>(services);
        if (!complete) {
            install.Logger("InGameRewards")
                ->LogWarning("The in-level reward items take no part in new levels: a service of theirs is missing");
            return;
        }
        std::weak_ptr<PlayGame> weakGame = game;
        loader->SetFeaturePlugin(
            Tillora::WordPuzzleInGameRewardsPlugin::PluginId, [weakGame]() -> WordPuzzle::PluginPtr {
                const auto locked = weakGame.lock();
                return locked ? Tillora::TilloraPluginFactory::CreateInGameRewards(*locked->Shell(), std::nullopt)
                              : nullptr;
            });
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
