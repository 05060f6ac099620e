// The level rush's installer on the game booted in process as the executable boots it (the root over the game's
// steps, the shipped folder): the composed feature is the real one, which the shipped "levelRush" data set leaves
// off (so no level of the main road is timed), and the level plugins find it.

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

namespace Corvella::App {
namespace {

class LevelRushInstallerTest : public Testing::ShippedGameBootTest {
protected:
    LevelRushInstallerTest() : ShippedGameBootTest("level_rush_installer") {}
};

TEST_F(LevelRushInstallerTest, TheComposedRushReachesTheLevelPluginsAndHandsOutNoShippedCampaign) {
    const auto features = BootComposedFeatures();
    ASSERT_NE(features, nullptr);
    const auto game = steps_->Steps()->Game();
    const auto feature = features->LevelRushFeature();
    ASSERT_NE(feature, nullptr);
    EXPECT_EQ(feature->Tag(), "LevelRush");
    EXPECT_EQ(ServiceProviderExtensions::GetService<Tillora::LevelRushFeature>(game->Shell()->PluginServices()),
              feature)
        << "the level plugins find the feature";
    // The shipped data set names no segments of its own: the rush stays off, and no level of the road is timed.
    EXPECT_TRUE(feature->IsInitialized() || HasFlag(feature->Flags(), Features::StateFlags::InitOff));
    EXPECT_FALSE(feature->IsInitializedAndEnabled());
    std::shared_ptr<Tillora::LevelRushCampaign> campaign;
    feature->TryStartCampaign();
    EXPECT_FALSE(feature->TryGetCampaign(campaign));
    EXPECT_EQ(campaign, nullptr);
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
