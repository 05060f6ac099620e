// The daily chase's installer on the game booted in process as the executable boots it (the root over the game's
// steps, the shipped folder): once the features are composed, the level controller reads the chase's level files
// through the composed feature's loader (offline: the shipped built-in files), the level loader and the level
// plugins find the feature, and the loader keeps what it downloads in the engine's stored preferences.

#include "RecordedGameSteps.h"
#include "support/BuildPaths.h"

#include "app/GameSteps.h"
#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"
#include "app/root/AM.h"

#include "events/dailychase/DailyChaseFeature.h"
#include "framework/app/ServiceProviderExtensions.h"
#include "wordgame/level/WordGameLevelController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Corvella::App {
namespace {

class DailyChaseInstallerTest : public Testing::ShippedGameBootTest {
protected:
    DailyChaseInstallerTest() : ShippedGameBootTest("daily_chase_installer") {}
};

TEST_F(DailyChaseInstallerTest, TheLevelControllerReadsTheChaseLevelsThroughTheComposedFeature) {
    const auto features = BootComposedFeatures();
    ASSERT_NE(features, nullptr);
    const auto game = steps_->Steps()->Game();
    const auto feature = features->DailyChaseFeature();
    ASSERT_NE(feature, nullptr);
    EXPECT_EQ(feature->TutorialLevelName(), "0");

    struct Case {
        std::string name;
        bool found;
        std::string id;
    };
    for (const Case& c : {Case{"0", true, "dc_0"}, Case{"chase_1", true, "dc_chase_1"}, Case{"chase_9", false, ""}}) {
        SCOPED_TRACE(c.name);
        WordPuzzle::Serialization::WordPuzzleChunkLevelDto level;
        Tillora::WordLevelRulesV2 rules;
        ASSERT_EQ(game->LevelController()->TryGetDailyChaseLevel(c.name, level, rules), c.found);
        if (c.found) {
            EXPECT_EQ(level.id.value_or(""), c.id);
            ASSERT_TRUE(level.ws);
            EXPECT_EQ(level.ws->size(), 7u);
        }
    }
    EXPECT_EQ(ServiceProviderExtensions::GetService<Tillora::IDailyChaseFeature>(game->PluginServices()), feature)
        << "the level plugins find the feature";
}

} // namespace
} // namespace Corvella::App
