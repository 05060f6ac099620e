// The level rush's installer on the game booted in process as the executable boots it (the root over the game's
// steps, the shipped folder): the composed feature is the real one, which the shipped "levelRush" data set leaves
// off (so no level of the main road is timed), and the level plugins find it.

#include "RecordedGameSteps.h"
#include "support/BuildPaths.h"

#include "app/GameSteps.h"
#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"
#include "app/root/AM.h"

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
    EXPECT_EQ(ServiceProviderExtensions::GetService<Tillora::LevelRushFeature>(game->PluginServices()), feature)
        << "the level plugins find the feature";
    // The shipped data set names no segments of its own: the rush stays off, and no level of the road is timed.
    EXPECT_TRUE(feature->IsInitialized() || HasFlag(feature->Flags(), Features::StateFlags::InitOff));
    EXPECT_FALSE(feature->IsInitializedAndEnabled());
    std::shared_ptr<Tillora::LevelRushCampaign> campaign;
    feature->TryStartCampaign();
    EXPECT_FALSE(feature->TryGetCampaign(campaign));
    EXPECT_EQ(campaign, nullptr);
}

} // namespace
} // namespace Corvella::App
