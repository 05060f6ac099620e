// The daily chase's installer on the game booted in process as the executable boots it (the root over the game's
// steps, the shipped folder): once the features are composed, the level controller reads the chase's level files
// through the composed feature's loader (offline: the shipped built-in files), the level loader and the level
// plugins find the feature, and the loader keeps what it downloads in the engine's stored preferences. With the
// chase running (a copy of the shipped files), a new chase level carries the chase's plugin, which counts the
// level's items into the campaign. As shipped, the chase opens to a player once fifteen levels are won.

#include "DailyChaseSession.h"
#include "RecordedGameSteps.h"
#include "support/BuildPaths.h"

#include "app/GameSteps.h"
#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"
#include "app/modes/GameManager.h"
#include "app/root/AM.h"

#include "events/dailychase/DailyChaseFeature.h"
#include "framework/app/ServiceProviderExtensions.h"
#include "player/profile/Player.h"
#include "puzzle/engine/WordPuzzleGame.h"
#include "wordgame/level/WordGameLevelController.h"
#include "wordgame/level/WordGamePuzzleLoader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/compose/ILevelServices.h"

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
        ASSERT_EQ(FoundLevelController()->TryGetDailyChaseLevel(c.name, level, rules), c.found);
        if (c.found) {
            EXPECT_EQ(level.id.value_or(""), c.id);
            ASSERT_TRUE(level.ws);
            EXPECT_EQ(level.ws->size(), 7u);
        }
    }
    EXPECT_EQ(ServiceProviderExtensions::GetService<Tillora::IDailyChaseFeature>(game->Shell()->PluginServices()),
              feature)
        << "the level plugins find the feature";
}

TEST_F(DailyChaseInstallerTest, ANewChaseLevelCarriesTheChasePluginThatCountsItsItems) {
    const std::filesystem::path shipped = folder_ / "shipped";
    Testing::WriteShippedChaseForEveryPlayer(shipped);
    std::filesystem::create_directory_symlink(std::filesystem::path(TILLORA_SHIPPED_DIR) / "dailychase",
                                              shipped / "dailychase");
    const auto features = BootComposedFeatures(shipped.string());
    ASSERT_NE(features, nullptr);
    const auto game = steps_->Steps()->Game();
    const auto campaign = features->DailyChaseFeature() ? features->DailyChaseFeature()->Campaign() : nullptr;
    ASSERT_NE(campaign, nullptr) << "the copy runs the chase for every player";
    ASSERT_EQ(campaign->LevelFileName(), "0");
    WordPuzzle::Serialization::WordPuzzleChunkLevelDto level;
    Tillora::WordLevelRulesV2 rules;
    ASSERT_TRUE(FoundLevelController()->TryGetDailyChaseLevel(campaign->LevelFileName(), level, rules));
    ASSERT_TRUE(level.ws);

    // The chase level as the game manager starts it (the screen's own start is left out).
    game->ManagerSide()->Manager()->GameModeTransition(Tillora::GameMode::Word, true, {}, true, true, false);
    ASSERT_TRUE(game->ManagerSide()->Manager()->IsDailyChaseActive());
    const auto chase = FoundPuzzleLoader()->CreatePuzzleGame(level, rules, Tillora::LevelType::DailyChase);
    ASSERT_NE(chase, nullptr);
    EXPECT_NE(chase->Plugins().Find("DailyChase"), nullptr) << "the chase level's plugin";
    EXPECT_EQ(campaign->MaxItemsToCollect(), static_cast<std::int32_t>(level.ws->size()))
        << "one item for each word of the level";
    EXPECT_EQ(campaign->CollectedItemsCount(), 0);
}

TEST_F(DailyChaseInstallerTest, TheShippedChaseOpensToAPlayerOnceTheFifteenthLevelIsWon) {
    const auto features = BootComposedFeatures();
    ASSERT_NE(features, nullptr);
    const auto game = steps_->Steps()->Game();
    const auto feature = features->DailyChaseFeature();
    ASSERT_NE(feature, nullptr);
    const auto open = [&feature] { return feature->IsInitializedAndEnabled() && feature->Campaign() != nullptr; };
    // The players' segments are evaluated again about once a second: each level is given a few seconds.
    const auto openAfterAWhile = [&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        boot_->RunUntil([&] { return open() || std::chrono::steady_clock::now() > until; });
        return open();
    };
    EXPECT_TRUE(feature->IsInitialized()) << "the gate is the player's level, not the switch";
    struct Case {
        std::int32_t won;
        bool open;
    };
    for (const Case& c : {Case{0, false}, Case{14, false}, Case{15, true}, Case{40, true}}) {
        SCOPED_TRACE(c.won);
        game->Data()->Profile()->SetLastLevelWon(c.won);
        EXPECT_EQ(openAfterAWhile(), c.open);
    }
    const auto campaign = feature->Campaign();
    ASSERT_NE(campaign, nullptr);
    EXPECT_EQ(campaign->LevelFileName(), "0") << "the first chase plays the tutorial level";
}

} // namespace
} // namespace Corvella::App
