// The farm's tasks tutorial in a terminal session: after the level that unlocks it, once the won level's reward
// is closed, the lobby is dimmed with only its tasks button pressable; pressing it opens the tasks and ends the
// tutorial, which is recorded and never comes again.

#include "FarmTutorialSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

class FarmTutorialSessionTest : public FarmTutorialSession {
protected:
    FarmTutorialSessionTest() : FarmTutorialSession("farm_tutorial") {}
};

TEST_F(FarmTutorialSessionTest, TheTasksTutorialLiftsTheTasksButtonAfterTheRewardAndEndsOnItsPress) {
    SaveBeforeTheTasksTutorial();
    {
        auto game = Launch();
        const std::string tutorial = WinTheTutorialLevel(*game, "the tasks tutorial", ShowsTasksTutorial);
        // The reward was closed before the tutorial dimmed the lobby; everything but the tasks button is blocked.
        EXPECT_FALSE(Contains(tutorial, "NonBlockingRewardStandInPopup")) << tutorial;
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

} // namespace
} // namespace Corvella::App::Testing

#endif
