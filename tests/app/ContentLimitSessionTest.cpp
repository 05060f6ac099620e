// The content limit inside the built-in farm, in the game's executable, in the terminal: with a configuration
// archive of the test's own whose limit ends the released content at the first farm's first location, a player
// who buys that location's last task reaches the end of content: the game reports it ("end_of_content" and its
// log line), the puzzle adventure's campaign for players out of content ("Puzzle 0/9", with its lobby tutorial
// answered) takes the task button's place, and no task of the next location is offered.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"

#include <gtest/gtest.h>

#include <string>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

class ContentLimitSessionTest : public FarmSession {
protected:
    ContentLimitSessionTest() : FarmSession("content_limit") {
        WriteShippedFolder(shipped_, [](const std::string& file, std::string& text) {
            if (file == "vistara_content_availability.json") {
                Json::JsonValue limit = Json::JsonValue::parse(text);
                limit["items"] = Json::JsonValue::array(
                    {{{"id", 7}, {"f", "Venice"}, {"l", 1}, {"sl", 0}, {"vmin", 0}, {"vmax", 0}, {"s_ts", 0}}});
                text = limit.dump();
            }
        });
        // A player past the tutorials with the fountain restored, the benches open and the shovels for them.
        Json::JsonValue statuses = Json::JsonValue::array();
        statuses.push_back({{"t", "clean_fountain"},
                            {"g", "Square"},
                            {"f", "Venice"},
                            {"ia", true},
                            {"ic", true},
                            {"b", 100},
                            {"icl", true}});
        statuses.push_back({{"t", "fix_benches"},
                            {"g", "Square"},
                            {"f", "Venice"},
                            {"ia", true},
                            {"ic", false},
                            {"b", 100},
                            {"icl", false}});
        Json::JsonValue save = {{"player",
                                 {{"tutorials", {"FirstTutorial_Venice", "GameIntro", "Square"}},
                                  {"inventory", {{"Shovel", 5}, {"Coins", 0}}},
                                  {"vars", {{"level", "6"}}},
                                  {"vistara", {{{"objId", "clean_fountain"}, {"stateId", 1}}}},
                                  {"taskStatuses", statuses}}}};
        fs::create_directories(SavePath().parent_path());
        WriteSave(SavePath(), save);
    }

    fs::path shipped_ = root_ / "shipped";
};

TEST_F(ContentLimitSessionTest, TheLastTaskBeforeTheLimitEndsTheReleasedContent) {
    auto game = Launch({"--shipped", shipped_.string()});
    // A player past level 1 meets the day's daily bonus at the start.
    EndTheDailyBonus(*game);
    BuyTaskFromRows(*game, "Fix the benches");
    // The square restored: its popups are collected, and the adventure's lobby tutorial answered, until the
    // adventure's button shows in the task button's place once the restored square is collected.
    bool collected = false;
    const auto ended = [&collected](const std::string& s) {
        return collected && Contains(s, "] Puzzle 0/9\n") && !ShowsStory(s) &&
               !Contains(s, "+ LocationRestoredPopup\n") && !Contains(s, "] Tap to continue\n");
    };
    std::string lobby;
    for (int popups = 0; popups < 6 && lobby.empty(); ++popups) {
        const std::string screen = WaitSkippingStories(*game, "the end of content", [&](const std::string& s) {
            return ended(s) || (Contains(s, "+ LocationRestoredPopup\n") && Contains(s, "] Collect\n")) ||
                   Contains(s, "] Tap to continue\n");
        });
        ASSERT_FALSE(screen.empty());
        if (ended(screen)) {
            lobby = screen;
        } else if (Contains(screen, "] Tap to continue\n")) {
            game->Type("Tap to continue");
            game->WaitForScreen("the tutorial answered",
                                [](const std::string& s) { return !Contains(s, "] Tap to continue\n"); });
        } else {
            game->Type("Collect");
            collected = true;
        }
    }
    ASSERT_FALSE(lobby.empty()) << game->Output();
    EXPECT_TRUE(Contains(lobby, "Town square (2/2)")) << lobby;
    EXPECT_FALSE(Contains(lobby, "\nArea complete\n")) << "the adventure takes the task button's place\n" << lobby;
    EXPECT_FALSE(Contains(game->Output(), "] Repair the pier  ")) << "the next location's tasks are not released";
    EXPECT_EQ(game->Quit(), 0);
    const std::string log = LogText();
    EXPECT_TRUE(Contains(log, "The player has reached the end of the released content with task fix_benches"))
        << "the end of content is reported\n"
        << log;
}

} // namespace
} // namespace Corvella::App::Testing

#endif
