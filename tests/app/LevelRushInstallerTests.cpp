// The level rush's installer on the game booted in process as the executable boots it (the root over the game's
// steps, the shipped folder): the composed feature is the real one, which the shipped "levelRush" data set gives to
// every player (a new player's rush starts with the first won level), and the level plugins find it.

#include "RecordedGameSteps.h"
#include "support/BuildPaths.h"

#include "app/GamePlacements.h"
#include "app/GameSteps.h"
#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"
#include "app/root/AM.h"
#include "ui/popups/PopupID.h"
#include "ui/popups/framework/PopupManager.h"

#include <algorithm>

#include "events/levelrush/LevelRushFeature.h"
#include "framework/app/ServiceProviderExtensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvella::App {
namespace {

class LevelRushInstallerTest : public Testing::ShippedGameBootTest {
protected:
    LevelRushInstallerTest() : ShippedGameBootTest("level_rush_installer") {}
};

TEST_F(LevelRushInstallerTest, TheComposedRushReachesTheLevelPluginsAndHandsOutTheShippedCampaignToANewPlayer) {
    const auto features = BootComposedFeatures();
    ASSERT_NE(features, nullptr);
    const auto game = steps_->Steps()->Game();
    const auto feature = features->LevelRushFeature();
    ASSERT_NE(feature, nullptr);
    EXPECT_EQ(feature->Tag(), "LevelRush");
    EXPECT_EQ(ServiceProviderExtensions::GetService<Tillora::LevelRushFeature>(game->Shell()->PluginServices()),
              feature)
        << "the level plugins find the feature";
    // The shipped data set holds every player: the coin rush of three stages, counted only once started.
    EXPECT_TRUE(feature->IsInitializedAndEnabled());
    std::shared_ptr<Tillora::LevelRushCampaign> campaign;
    EXPECT_FALSE(feature->TryGetCampaign(campaign)) << "not started before a won level";
    feature->TryStartCampaign();
    ASSERT_TRUE(feature->TryGetCampaign(campaign));
    ASSERT_NE(campaign, nullptr);
    EXPECT_EQ(campaign->Type(), Tillora::LevelRushTypes::SKU);
    std::vector<std::int32_t> levels;
    std::vector<std::int32_t> rewards;
    for (const auto& stage : campaign->Stages()) {
        levels.push_back(stage.LevelsPerStage());
        rewards.push_back(stage.RewardAmount());
    }
    EXPECT_EQ(levels, (std::vector<std::int32_t>{3, 5, 7}));
    EXPECT_EQ(rewards, (std::vector<std::int32_t>{50, 75, 100}));
}

TEST_F(LevelRushInstallerTest, TheRushsPopupsAreListed) {
    ASSERT_NE(BootComposedFeatures(), nullptr);
    Popups::PopupManager* popups = GamePopupManager();
    ASSERT_NE(popups, nullptr);
    for (const Popups::PopupID id :
         {Popups::PopupID::level_rush_time_is_up_popup, Popups::PopupID::level_rush_main_popup,
          Popups::PopupID::level_rush_complete_popup}) {
        const bool listed = std::any_of(popups->popupInfos.begin(), popups->popupInfos.end(),
                                        [id](const auto& info) { return info.popupId == id; });
        EXPECT_TRUE(listed) << Popups::PopupIDs::ToString(id);
    }
}

} // namespace
} // namespace Corvella::App
