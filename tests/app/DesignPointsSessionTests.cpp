// The design points bar of the choices popup played in a terminal: the first farm's choice shows the running
// campaign's bar, a committed design adds its points and pays its gift, and the points that cross the first
// milestone (25 % of 1200) pay its gift once, kept in the save across a restart.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "SessionScreens.h"
#include "ShippedLevels.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

class DesignPointsSessionTest : public FarmSession {
protected:
    DesignPointsSessionTest() : FarmSession("design_points") {}

    // The first level won (it pays the fountain's shovel), then 500 coins and `points` design points in a window
    // that runs three more days.
    void FirstLevelThenPoints(std::int64_t points) {
        const auto words = levels_->Words(1);
        ASSERT_FALSE(words.empty());
        {
            auto game = Launch();
            WaitForLobbyPlaySkippingStories(*game);
            PlayFromLobby(*game);
            PlayTheFirstLevel(*game, words);
            LeaveWonLevel(*game);
            WaitForTextSkippingStories(*game, "] Tasks\n");
            EXPECT_EQ(game->Quit(), 0);
        }
        Json::JsonValue save = ReadSave(SavePath());
        ASSERT_TRUE(save.is_object());
        save["player"]["inventory"]["Coins"] = 500;
        save["player"]["inventory"]["DesignPoint"] = points;
        const auto now =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        const std::string state = "{'cId':1,'dpc':" + std::to_string(points) +
                                  ",'dpfo':0,'offerEnd':" + std::to_string(now + 3 * 86400) + ",'gp':[]}";
        Json::JsonValue& features = save["player"]["features"];
        if (!features.is_array()) {
            features = Json::JsonValue::array();
        }
        bool replaced = false;
        for (Json::JsonValue& entry : features) {
            if (entry.is_object() && entry.value("f", std::string()) == "DesignPoints") {
                entry["s"] = state;
                replaced = true;
            }
        }
        if (!replaced) {
            features.push_back({{"f", "DesignPoints"}, {"s", state}});
        }
        WriteSave(SavePath(), save);
    }
};

TEST_F(DesignPointsSessionTest, AChoiceShowsTheBarAndTheDesignThatCrossesTheFirstMilestonePaysItsGiftOnce) {
    FirstLevelThenPoints(290);
    {
        auto game = Launch();
        WaitForTextSkippingStories(*game, "] Tasks\n");
        BuyTaskFromRows(*game, "Clean the fountain");
        // The bar's points and maximum, and the markers of the milestones still ahead (60 % is 720 points).
        WaitSkippingStories(*game, "the choices with the bar", [](const std::string& s) {
            return Contains(s, "] Marble 100 +100\n") && Contains(s, "  /1200\n") && Contains(s, "  290\n") &&
                   Contains(s, "] 720\n");
        });
        game->Type("Marble");
        game->WaitForScreen("the marble fountain previewed", [](const std::string& s) {
            return Contains(s, "  Fountain: marble\n") && Contains(s, "] OK\n");
        });
        game->Type("OK");
        // 500 less the marble's 100, its design's gift of 20, the 25 % milestone's 150 and the task story's 25.
        const std::string paid = WaitSkippingStories(*game, "every gift paid", [](const std::string& s) {
            return Contains(s, "  Fountain: marble\n") && !Contains(s, "] Marble 100") && CounterOf(s, "Coins") == 595;
        });
        EXPECT_FALSE(paid.empty());
        EXPECT_EQ(game->Quit(), 0);
    }
    const std::string log = LogText();
    EXPECT_TRUE(Contains(log, "Sku awarded: DesignPoint=20")) << log;
    const auto milestone = log.find("Sku awarded: Coins=150");
    ASSERT_NE(milestone, std::string::npos) << "the milestone's gift\n" << log;
    EXPECT_EQ(log.find("Sku awarded: Coins=150", milestone + 1), std::string::npos) << "paid once\n" << log;

    Json::JsonValue save = ReadSave(SavePath());
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save["player"]["inventory"].value("Coins", 0), 595) << save.dump();
    Json::JsonValue state = SavedFeatureState(save, "DesignPoints");
    ASSERT_TRUE(state.is_object()) << save.dump();
    EXPECT_EQ(state.value("dpc", 0), 310) << state.dump();
    EXPECT_EQ(state["gp"], Json::JsonValue::array({25})) << "the paid milestone is kept\n" << state.dump();

    {
        // A restart keeps the points and pays nothing again.
        auto game = Launch();
        WaitForTextSkippingStories(*game, "] Tasks\n");
        EXPECT_EQ(game->Quit(), 0);
    }
    save = ReadSave(SavePath());
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save["player"]["inventory"].value("Coins", 0), 595) << save.dump();
    state = SavedFeatureState(save, "DesignPoints");
    ASSERT_TRUE(state.is_object()) << save.dump();
    EXPECT_EQ(state.value("dpc", 0), 310) << state.dump();
}

} // namespace
} // namespace Corvella::App::Testing

#endif
