// The farm's tasks tutorial in a terminal session: after the level that unlocks it, once the won level's reward
// is closed, the lobby is dimmed with only its tasks button pressable; pressing it opens the tasks and ends the
// tutorial, which is recorded and never comes again. The re-choice tutorial, started by a farm story, looks at
// the whole farm and steps on with its continue button until it lets the player re-choose.

#include "FarmTutorialSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

class FarmTutorialSessionTest : public FarmTutorialSession {
protected:
    FarmTutorialSessionTest() : FarmTutorialSession("farm_tutorial") {}

    // A copy of the game's resources whose first farm story only starts that farm tutorial.
    fs::path ResourcesWithFirstStoryStarting(const std::string& tutorial) {
        const fs::path resources = root_ / "resources";
        fs::copy(TILLORA_RESOURCES_DIR, resources, fs::copy_options::recursive);
        std::ofstream(resources / "farms" / "Venice" / "scripts" / "first_tutorial.txt", std::ios::trunc)
            << "@@ingametutorial " << tutorial << "\n";
        return resources;
    }
};

TEST_F(FarmTutorialSessionTest, TheTasksTutorialLiftsTheTasksButtonAfterTheRewardAndEndsOnItsPress) {
    SaveBeforeTheTasksTutorial();
    {
        auto game = Launch();
        const std::string tutorial = WinTheTutorialLevel(*game, "the tasks tutorial", ShowsTasksTutorial);
        // The reward was closed before the tutorial dimmed the lobby; everything but the tasks button is blocked.
        EXPECT_FALSE(Contains(tutorial, "NonBlockingRewardPopup")) << tutorial;
        EXPECT_EQ(PressableButtons(tutorial), std::vector<std::string>{"Tasks"}) << tutorial;
        EXPECT_TRUE(Contains(tutorial, "- Map\n")) << tutorial;

        game->Type("Tasks");
        const std::string tasks = game->WaitForScreen("the tasks after the tutorial", [](const std::string& s) {
            return !Contains(s, "+ TutorialPopup") && Contains(s, "] Clean the fountain");
        });
        EXPECT_TRUE(Contains(tasks, "] Map\n")) << "the lobby takes input again\n" << tasks;
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_TRUE(Contains(LogText(), "TasksTutorialStrategy tutoriall ENDED")) << LogText();
    const Json::JsonValue save = ReadSave(SavePath());
    ASSERT_TRUE(save.is_object());
    const auto& watched = save["player"]["tutorials"];
    EXPECT_NE(std::find(watched.begin(), watched.end(), "Tasks"), watched.end()) << save.dump();

    // The same level won again after a restart: the lobby comes back without the tutorial.
    MoveSaveToLevelWon(TasksTutorialLevel - 1);
    auto again = Launch();
    WinTheTutorialLevel(*again, "the lobby's tasks button", [](const std::string& s) {
        return Contains(s, "] Tasks\n") && !Contains(s, "- Tasks\n") && !ShowsStory(s);
    });
    again->Type("Tasks");
    again->WaitForScreen("the tasks", [](const std::string& s) { return Contains(s, "] Clean the fountain"); });
    EXPECT_FALSE(Contains(again->Output(), "+ TutorialPopup")) << again->Output();
    EXPECT_EQ(again->Quit(), 0);
}

TEST_F(FarmTutorialSessionTest, TheRechoiceTutorialLooksAtTheFarmAndStepsOnToTheRechoice) {
    auto game = Launch({"--resources", ResourcesWithFirstStoryStarting("Rechoices").string()});
    const std::string greeting = game->WaitForScreen("the re-choice tutorial", [](const std::string& s) {
        return Contains(s, "+ TutorialPopup\n") && Contains(s, "Welcome back, ");
    });
    // The player's name replaces the placeholder; only the tutorial's continue button can be pressed.
    EXPECT_FALSE(Contains(greeting, "%%name%%")) << greeting;
    EXPECT_EQ(PressableButtons(greeting), std::vector<std::string>{"Next"}) << greeting;

    const char* const steps[] = {"Every choice you make shapes the farm.", "Changed your mind about one?",
                                 "You can pick again at any time."};
    for (const char* text : steps) {
        game->Type("Next");
        const std::string step = game->WaitForText(text);
        EXPECT_EQ(PressableButtons(step), std::vector<std::string>{"Next"}) << step;
    }
    // The pointing step lifts the dimming and the blocker: the farm takes input again.
    game->Type("Next");
    const std::string pointing = game->WaitForText("Tap the choice to pick another look, ");
    EXPECT_TRUE(Contains(pointing, "] Town square\n")) << pointing;
    EXPECT_EQ(game->Quit(), 0);
    EXPECT_TRUE(Contains(LogText(), "The re-choice tutorial rolls the farm camera to overview")) << LogText();
}

// The farm shows no moves or shuffle button: those tutorials, started by a farm story, end at once with a logged
// error and the farm goes on undimmed.
TEST_F(FarmTutorialSessionTest, AFarmTutorialWithoutItsButtonEndsAtOnceAndTheFarmGoesOn) {
    for (const std::string tutorial : {"Moves", "Shuffle"}) {
        SCOPED_TRACE(tutorial);
        fs::remove_all(root_ / "resources");
        fs::remove_all(root_ / "data");
        auto game = Launch({"--resources", ResourcesWithFirstStoryStarting(tutorial).string()});
        const std::string lobby = WaitForLobbyPlay(*game);
        EXPECT_TRUE(Contains(lobby, "] Map\n")) << lobby;
        EXPECT_EQ(game->Quit(), 0);
        EXPECT_FALSE(Contains(game->Output(), "+ TutorialPopup")) << game->Output();
        EXPECT_TRUE(
            Contains(LogText(), "The " + tutorial + " tutorial found no button to point at on the screen: it ends"))
            << LogText();
    }
}

} // namespace
} // namespace Corvella::App::Testing

#endif
