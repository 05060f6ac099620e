// The collection events played in the game's executable, in the terminal, over a copy of the shipped files whose
// three collection data sets are switched on (as shipped): each of a new player's first two
// levels carries two event items, the words that reveal their cells take them and the won level keeps them (the
// event's saved state holds 4 items, its first milestone of 3 complete). A start 8 days later finds the event over:
// it pays the first milestone once (50 coins, album items 1 and 2) and runs the event afresh; a further start pays
// nothing more.

#include "CollectionsSave.h"
#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"
#include "ShippedLevels.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#if defined(TILLORA_EXECUTABLE) && defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {
namespace {

std::int32_t SavedEventItems(const Json::JsonValue& save) {
    const Json::JsonValue event = SavedFeatureState(save, "CollectionEvents");
    return event.is_object() && event["c"].is_object() ? event["c"].value("ic", -1) : -1;
}

class CollectionsSessionTest : public FarmSession {
protected:
    CollectionsSessionTest() : FarmSession("collections") {
        WriteShippedFolder(shipped_,
                           [](const std::string& file, std::string& text) { TurnTheCollectionsOn(file, text); });
    }

    std::unique_ptr<GameProcess> LaunchOverTheCopy(std::vector<std::string> extra = {}) {
        extra.insert(extra.begin(), {"--shipped", shipped_.string()});
        return Launch(extra);
    }

    fs::path shipped_ = root_ / "shipped";
};

TEST_F(CollectionsSessionTest, TwoWonLevelsKeepTheirItemsAndTheStartAfterTheEventPaysItsMilestoneOnce) {
    std::int64_t coins = 0;
    {
        auto game = LaunchOverTheCopy({"--debug"});
        const auto words = levels_->Words(1);
        const auto secondWords = levels_->Words(2);
        ASSERT_FALSE(words.empty() || secondWords.empty());
        WaitForLobbyPlaySkippingStories(*game);
        PlayFromLobby(*game);
        PlayTheFirstLevel(*game, words);
        LeaveWonLevel(*game);
        const std::string won = WaitSkippingStories(*game, "the lobby after the first level", [](const std::string& s) {
            return Contains(s, "Level 2\n") && CounterOf(s, "Shovels") == 1 && !ShowsStory(s);
        });
        BuyTheFountainAndWinTheSecondLevel(*game, CounterOf(won, "Coins").value_or(0), secondWords);
        const std::string lobby =
            WaitSkippingStories(*game, "the lobby after the second level", [](const std::string& s) {
                return Contains(s, "Level 3\n") && !ShowsStory(s) && CounterOf(s, "Coins").has_value();
            });
        coins = CounterOf(lobby, "Coins").value_or(0);
        ASSERT_EQ(game->Quit(), 0);
        EXPECT_NE(LogText().find("ItemsAdded=2, TemporaryItemsAdded=-2"), std::string::npos)
            << "the won level's progress message";
    }
    const Json::JsonValue played = ReadSave(SavePath());
    ASSERT_EQ(SavedEventItems(played), 4) << played.dump();
    EXPECT_EQ(SavedAlbumCount(played, 1), 0);
    EXPECT_EQ(SavedBalances(played).coins, coins);

    // The start 8 days later pays other rewards of its own too (the days' bonuses): the event's share is told by its
    // milestone message, its album copies and its state.
    const auto milestonesPaid = [this] {
        const std::string log = LogText();
        std::size_t count = 0;
        for (std::size_t at = log.find("CollectionEventsMilestoneRewardCollectedMessage("); at != std::string::npos;
             at = log.find("CollectionEventsMilestoneRewardCollectedMessage(", at + 1)) {
            ++count;
        }
        return count;
    };
    {
        auto game = LaunchOverTheCopy({"--debug", "--clock-offset", "8d"});
        WaitForLobbyPlaySkippingStories(*game);
        ASSERT_EQ(game->Quit(), 0);
    }
    EXPECT_EQ(milestonesPaid(), 1u) << "the first milestone, once";
    EXPECT_NE(LogText().find("Milestone={Index=0, "), std::string::npos);
    const Json::JsonValue settled = ReadSave(SavePath());
    EXPECT_GE(SavedBalances(settled).coins, coins + 50) << "the first milestone's coins";
    EXPECT_EQ(SavedAlbumCount(settled, 1), 1);
    EXPECT_EQ(SavedAlbumCount(settled, 2), 1);
    EXPECT_EQ(SavedAlbumCount(settled, 3), 0);
    EXPECT_EQ(SavedEventItems(settled), 0) << "the event runs afresh";

    {
        auto game = LaunchOverTheCopy({"--debug", "--clock-offset", "8d"});
        WaitForLobbyPlaySkippingStories(*game);
        ASSERT_EQ(game->Quit(), 0);
    }
    EXPECT_EQ(milestonesPaid(), 0u) << "nothing paid twice";
    const Json::JsonValue again = ReadSave(SavePath());
    EXPECT_EQ(SavedBalances(again).coins, SavedBalances(settled).coins) << "nothing paid twice";
    EXPECT_EQ(SavedAlbumCount(again, 1), 1);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
