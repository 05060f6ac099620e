// The pre-game boosters' switch as the booted game reaches it: the root finds the composed switch like any of its
// services, and the level start's pre-game pick decides by its own segment setting ("pre_game_boosters_segments"),
// so the switch changes nothing on a new player's road.

#include "RecordedGameSteps.h"
#include "ShippedConfiguration.h"
#include "support/BuildPaths.h"

#include "app/features/FeatureComposition.h"
#include "app/root/AM.h"

#include "store/features/StoreFeatures.h"
#include "wordgame/boosters/pregame/PreGameBoosterController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Corvella::App {
namespace {

class PregameBoostersSwitchTest : public Testing::ShippedGameBootTest {
protected:
    PregameBoostersSwitchTest() : ShippedGameBootTest("pregame_switch") {}

    // The shipped files, or a copy of them whose pick setting is `pickSegments`.
    std::string ShippedWithPickSegments(const char* pickSegments) {
        if (pickSegments == nullptr) {
            return TILLORA_SHIPPED_DIR;
        }
        const auto shipped = folder_ / "shipped";
        Testing::WriteShippedFolder(shipped, [pickSegments](const std::string& file, std::string& text) {
            const std::string setting = R"("pre_game_boosters_segments", "602")";
            if (const auto at = text.find(setting); file == "gc.json" && at != std::string::npos) {
                text.replace(at, setting.size(),
                             std::string(R"("pre_game_boosters_segments", ")") + pickSegments + "\"");
            }
        });
        return shipped.string();
    }
};

TEST_F(PregameBoostersSwitchTest, TheRootGivesTheComposedSwitchAndThePickKeepsToItsOwnSetting) {
    struct Case {
        const char* name;
        const char* pickSegments;
        bool pickReady;
    } cases[] = {
        {"shipped: both on segment 602, which a new player is outside", nullptr, false},
        {"the pick set for every player", "0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (boot_) {
            boot_->Shutdown();
            boot_.reset();
            std::filesystem::remove_all(folder_);
        }
        const auto features = BootComposedFeatures(ShippedWithPickSegments(c.pickSegments));
        ASSERT_NE(features, nullptr);
        const auto composed = features->PregameBoostersFeature();
        ASSERT_NE(composed, nullptr);
        EXPECT_EQ(AM::Instance()->GetService<Tillora::PregameBoostersFeature>(), composed)
            << "the root reaches the composed switch";
        EXPECT_FALSE(composed->IsInitializedAndEnabled()) << "a new player is outside segment 602";

        const auto controller = AM::PreGameBoosterController();
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->IsPreGameBoostersReady(), c.pickReady);
    }
}

} // namespace
} // namespace Corvella::App
