// A bought task's story played line by line in a terminal on the story layer over the farm: its name prompt
// answered, its two-answer choice made, the farm's choices popup that its run on the farm opens, and the message
// that pays coins; the save keeps the name, the coins and the task.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "SessionScreens.h"
#include "ShippedLevels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

class StorySessionTest : public FarmSession {
protected:
    StorySessionTest() : FarmSession("story") {}

    // Wins the first level from the farm and returns the farm with its first task on offer.
    std::string WinTheFirstLevel(GameProcess& game) {
        const auto words = levels_->Words(1);
        EXPECT_FALSE(words.empty());
        WaitForLobbyPlaySkippingStories(game);
        PlayFromLobby(game);
        PlayTheFirstLevel(game, words);
        LeaveWonLevel(game);
        return WaitSkippingStories(game, "the farm with its first task on offer", [](const std::string& s) {
            return Contains(s, "] Tasks\n") && Contains(s, "Town square (0/2)") && !ShowsStory(s);
        });
    }

    // Wins the first level and buys the fountain's task; the balance before the purchase (none: the farm did not
    // show with its coins).
    std::optional<std::int64_t> BuyTheFountainAfterTheFirstLevel(GameProcess& game) {
        const std::string farm = WinTheFirstLevel(game);
        // The balance the save holds once the farm offers the task: the won level's coins and the daily bonus's
        // first day, collected on the way back (the tasks offered after the level may hide the HUD).
        const Json::JsonValue save = ReadSave(SavePath());
        const std::optional<std::int64_t> coins =
            save.is_object() ? std::optional<std::int64_t>(save["player"]["inventory"].value("Coins", std::int64_t{0}))
                             : std::nullopt;
        EXPECT_TRUE(coins.has_value()) << farm;
        if (coins) {
            BuyTaskFromRows(game, "Clean the fountain");
        }
        return coins;
    }
};

// The story's line on the screen ("speaker: text" on the story layer), or empty between lines.
std::string StoryLineShownIn(const std::string& screen) {
    std::istringstream lines(screen.substr(std::min(screen.find("+ StoryLayer\n"), screen.size())));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("  ", 0) == 0 && line.size() > 2 && line[2] != ' ' && line[2] != '[' && line[2] != '+' &&
            line.find(": ") != std::string::npos) {
            return line.substr(2);
        }
    }
    return {};
}

TEST_F(StorySessionTest, ATasksStoryAsksTheNameOffersAChoiceRunsOnTheFarmAndPaysItsCoinsWhichAreSaved) {
    auto game = Launch();
    const auto coinsBefore = BuyTheFountainAfterTheFirstLevel(*game);
    ASSERT_TRUE(coinsBefore.has_value());
    // Every screen the story shows is read; each step is taken once.
    std::string seen;
    bool named = false, chose = false, picked = false, thanked = false;
    // The line "Next" was last pressed for, and how often a press for it was refused as covered: every line is
    // pressed for once (a counter rolling under a popup or the same line shown again takes no press), or the
    // presses left over would wait in the game's input for buttons that never come, each for its whole wait.
    std::string pressedFor;
    int refusals = 0;
    std::string done;
    for (int step = 0; step < 200 && done.empty(); ++step) {
        const std::string screen = game->WaitForScreen("the story's next step", [](const std::string& s) {
            return ShowsStory(s) || Contains(s, "Popup\n") || Contains(s, "Town square (1/2)");
        });
        ASSERT_FALSE(screen.empty()) << seen;
        seen += screen;
        if (!named && Contains(screen, "+ ChooseNamePopup\n")) {
            const std::string field = NumberOfButtonStarting(screen, "Your name:");
            ASSERT_FALSE(field.empty()) << screen;
            // Typed in lower case: the name is kept capitalised.
            game->Type(field + " sam");
            game->Type("That's me");
            named = true;
        } else if (!chose && Contains(screen, "+ TwoChoicePopup\n")) {
            EXPECT_TRUE(Contains(screen, "How shall we clean the fountain?")) << screen;
            game->Type("Use the hose");
            chose = true;
        } else if (!picked && Contains(screen, "] Gold ") && Contains(screen, "] OK")) {
            game->Type("Gold");
            game->WaitForScreen("gold chosen", [](const std::string& s) { return Contains(s, "] OK\n"); });
            game->Type("OK");
            picked = true;
        } else if (!thanked && Contains(screen, "] Thanks\n")) {
            EXPECT_TRUE(Contains(screen, "Well done, Sam!")) << screen;
            EXPECT_TRUE(Contains(screen, "Here are 25 coins for the square.")) << screen;
            game->Type("Thanks");
            thanked = true;
        } else if (ShowsStory(screen) && Contains(screen, "] Next\n") && !Contains(screen, "Popup\n")) {
            const std::string line = StoryLineShownIn(screen);
            if (line != pressedFor) {
                refusals = 0;
            }
            // A press that came while something still covered the button (a popup leaving) is made again.
            const bool refused = line == pressedFor && Contains(screen, "] Next is covered\n") && refusals < 4;
            if (!line.empty() && (line != pressedFor || refused)) {
                refusals += refused ? 1 : 0;
                // The line shows whole while it types: the first press ends its typing (the screen stays as it
                // is), the second goes on to the next line.
                game->Type("Next");
                game->Type("Next");
                pressedFor = line;
            }
        } else if (!ShowsStory(screen) && Contains(screen, "Town square (1/2)") &&
                   (!Contains(screen, "Popup\n") || Contains(screen, "+ TasksButtonsPopup\n"))) {
            // The farm, or the buttons of the location's next tasks over it.
            done = screen;
        }
    }
    ASSERT_FALSE(done.empty()) << "the story did not end\n" << seen;
    EXPECT_TRUE(named && chose && picked && thanked) << seen;
    EXPECT_TRUE(Contains(seen, "mila: Before we start: what should I call you?\n")) << seen;
    EXPECT_TRUE(Contains(seen, "mila: Nice to meet you, Sam!\n")) << "the answered name\n" << seen;
    EXPECT_TRUE(Contains(seen, "mila: The hose? Mind the pigeons.\n")) << "the chosen branch\n" << seen;
    EXPECT_FALSE(Contains(seen, "mila: By hand it is.")) << "the other branch is jumped over\n" << seen;
    EXPECT_FALSE(Contains(done, "  Fountain: dry\n")) << "the fountain took its new look\n" << done;
    // The task buttons move the counters aside; the farm shows them.
    if (!Contains(done, "+ TasksButtonsPopup\n")) {
        EXPECT_EQ(CounterOf(done, "Coins"), *coinsBefore + 25) << done;
    }
    EXPECT_EQ(game->Quit(), 0);

    const Json::JsonValue save = ReadSave(SavePath());
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save["player"]["inventory"].value("Coins", std::int64_t{-1}), *coinsBefore + 25) << save.dump();
    EXPECT_EQ(save["player"]["vars"].value("name", std::string()), "Sam") << save.dump();
    const std::string log = LogText();
    EXPECT_TRUE(Contains(log, "Sku awarded: Coins=25")) << "the message pays its coins once\n" << log;
}

TEST_F(StorySessionTest, ATasksStorySkippedOnItsFirstLineStillAsksItsPromptsAndKeepsItsRewards) {
    auto game = Launch();
    const auto coinsBefore = BuyTheFountainAfterTheFirstLevel(*game);
    ASSERT_TRUE(coinsBefore.has_value());
    game->WaitForScreen("the story's first line", [](const std::string& s) {
        return ShowsStory(s) && Contains(s, "mila: Let us get to work.\n");
    });
    game->Type("Skip");
    // The prompts of a skipped story still wait for their answers; the skip helpers give the shown ones.
    ChooseOption(*game, "Gold");
    // The skipped layer is faded out while the story goes on to its message, which pays.
    const std::string done =
        WaitSkippingStories(*game, "the fountain in its new look and the coins paid", [&](const std::string& s) {
            // The farm with its coins, or the buttons of the location's next task over it (they hide the HUD).
            return Contains(s, "Town square (1/2)") && !Contains(s, "  Fountain: dry\n") && !ShowsStory(s) &&
                   (Contains(s, "+ TasksButtonsPopup\n") ||
                    (!Contains(s, "Popup\n") && CounterOf(s, "Coins") == *coinsBefore + 25));
        });
    ASSERT_FALSE(done.empty()) << LogText();
    EXPECT_EQ(game->Quit(), 0);
    const Json::JsonValue save = ReadSave(SavePath());
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save["player"]["inventory"].value("Coins", std::int64_t{-1}), *coinsBefore + 25) << save.dump();
}

} // namespace
} // namespace Corvella::App::Testing

#endif
