// Re-choice in a terminal: a restored object held with "hold <object name>" reopens its choices in change
// mode, the current option free and the others at their change costs, and the ending writes the save with
// the object's chosen look kept. (The game's choices popup is a stand-in here: it lists the options and
// closes as cancelled, so no change is made.)

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "SessionScreens.h"
#include "ShippedLevels.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

class RechoiceSessionTest : public FarmSession {
protected:
    RechoiceSessionTest() : FarmSession("rechoice") {}
};

// The state the save keeps for the farm object, or -1.
int SavedLook(const fs::path& file, const std::string& objectId) {
    const Json::JsonValue save = ReadSave(file);
    if (!save.is_object() || !save["player"].contains("vistara") || !save["player"]["vistara"].is_array()) {
        return -1;
    }
    for (const auto& entry : save["player"]["vistara"]) {
        if (entry.is_object() && entry.value("objId", std::string()) == objectId) {
            return entry.value("stateId", -1);
        }
    }
    return -1;
}

TEST_F(RechoiceSessionTest, HoldingARestoredObjectReopensItsChoicesWithTheCurrentOneFreeAndSavesAtTheEnd) {
    const auto words = levels_->Words(1);
    ASSERT_FALSE(words.empty());
    GameProcess game({"--resources", TILLORA_RESOURCES_DIR, "--data-dir", (root_ / "data").string(), "--cache-dir",
                      (root_ / "cache").string()});
    WaitForLobbyPlaySkippingStories(game);
    PlayFromLobby(game);
    PlayTheFirstLevel(game, words);
    LeaveWonLevel(game);
    WaitForTextSkippingStories(game, "] Tasks\n");
    BuyTaskFromRows(game, "Clean the fountain");
    ChooseOption(game, "Gold");
    // The task's closing script thanks the player with a message after the fountain shows restored, and the next
    // tasks' buttons follow; the hold comes once both are up, or either would come up over the re-opened choices.
    bool thanked = false;
    WaitSkippingStories(game, "the fountain restored, its closing message answered and the next tasks offered",
                        [&thanked](const std::string& s) {
                            if (Contains(s, "Well done, ")) {
                                thanked = true;
                                return false;
                            }
                            // The buttons of the location's next tasks come back over the farm once the task is done.
                            return thanked && Contains(s, "Town square (1/2)") &&
                                   Contains(s, "+ TasksButtonsPopup\n") && !ShowsStory(s) &&
                                   StoryPromptAnswer(s).empty();
                        });
    const int chosen = SavedLook(root_ / "data" / "save.json", "clean_fountain");
    ASSERT_GT(chosen, 0) << "the chosen gold look is saved";
    const auto saved = fs::last_write_time(root_ / "data" / "save.json");

    game.Type("hold Fountain");
    const std::string reopened =
        WaitSkippingStories(game, "the fountain's choices in change mode", [](const std::string& s) {
            return Contains(s, "] Cancel\n") && Contains(s, " FREE\n"); // input open: Cancel no longer "(disabled)"
        });
    const auto free = reopened.find(" FREE\n");
    EXPECT_EQ(reopened.find(" FREE\n", free + 1), std::string::npos) << "only the current option is free\n" << reopened;
    EXPECT_TRUE(Contains(reopened, "] Gold FREE\n")) << "the current option is the free one\n" << reopened;
    EXPECT_TRUE(Contains(reopened, "] Marble ")) << "the other options are offered too\n" << reopened;
    game.Type("Cancel");
    WaitSkippingStories(game, "the popup closed",
                        [](const std::string& s) { return !Contains(s, "] Cancel\n") && !ShowsStory(s); });
    EXPECT_EQ(game.Quit(), 0);

    const std::string log = LogText();
    EXPECT_TRUE(Contains(log, "Holding Fountain")) << log;
    EXPECT_GE(fs::last_write_time(root_ / "data" / "save.json"), saved);
    EXPECT_EQ(SavedLook(root_ / "data" / "save.json", "clean_fountain"), chosen) << "a cancelled re-choice keeps it";
}

} // namespace
} // namespace Corvella::App::Testing

#endif
