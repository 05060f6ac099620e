// A paid re-choice in a terminal: after a free first look, holding the restored object reopens its choices in
// change mode; another option picked and confirmed costs its change price in coins, and the save keeps the new
// look and the lowered balance.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "SessionScreens.h"
#include "ShippedLevels.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <string>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

class RechoicePaidSessionTest : public FarmSession {
protected:
    RechoicePaidSessionTest() : FarmSession("rechoice_paid") {}
};

// The look the save keeps for the farm object, or -1.
int LookIn(const Json::JsonValue& save, const std::string& objectId) {
    const Json::JsonValue& player = save["player"];
    if (!player.is_object() || !player.contains("vistara") || !player["vistara"].is_array()) {
        return -1;
    }
    for (const auto& entry : player["vistara"]) {
        if (entry.is_object() && entry.value("objId", std::string()) == objectId) {
            return entry.value("stateId", -1);
        }
    }
    return -1;
}

TEST_F(RechoicePaidSessionTest, HoldingTheFountainAndPickingAnotherLookPaysItsChangePriceAndSavesIt) {
    const auto words = levels_->Words(1);
    ASSERT_FALSE(words.empty());
    const fs::path file = root_ / "data" / "save.json";
    {
        auto game = Launch();
        WaitForLobbyPlaySkippingStories(*game);
        PlayFromLobby(*game);
        PlayTheFirstLevel(*game, words);
        LeaveWonLevel(*game);
        WaitForTextSkippingStories(*game, "] Tasks\n");
        BuyTaskFromRows(*game, "Clean the fountain");
        ChooseOption(*game, "Gold");
        // The story goes on to its message, answered, and ends (the save then owes nothing).
        WaitSkippingStories(*game, "the fountain's story ended", [&file](const std::string& s) {
            return Contains(s, "Town square (1/2)") && !ShowsStory(s) && StoryPromptAnswer(s).empty() &&
                   !ReadSave(file)["player"]["vars"].contains("owed_task");
        });
        WaitUntilNoTaskIsOwed(file);
        EXPECT_EQ(game->Quit(), 0);
    }
    Json::JsonValue save = ReadSave(file);
    ASSERT_TRUE(save.is_object());
    ASSERT_EQ(LookIn(save, "clean_fountain"), 3) << "the free gold look was chosen first";
    save["player"]["inventory"]["Coins"] = 500;
    WriteSave(file, save);

    {
        auto game = Launch();
        WaitForTextSkippingStories(*game, "] Tasks\n");
        game->Type("hold Fountain");
        const std::string reopened = game->WaitForScreen("the change popup, input open", [](const std::string& s) {
            return Contains(s, "] Cancel\n") && Contains(s, "] Gold FREE\n");
        });
        EXPECT_TRUE(Contains(reopened, "] Marble 60 +60\n")) << "the others at their change price\n" << reopened;
        game->Type("Marble");
        game->WaitForScreen("the marble look previewed", [](const std::string& s) {
            return Contains(s, "  Fountain: marble\n") && Contains(s, "] OK\n");
        });
        game->Type("OK");
        game->WaitForScreen("the popup closed on the marble look", [](const std::string& s) {
            return Contains(s, "  Fountain: marble\n") && !Contains(s, "] Cancel\n");
        });
        EXPECT_EQ(game->Quit(), 0);
    }
    const std::string log = LogText();
    EXPECT_TRUE(Contains(log, "Sku consumed: Coins=60")) << log;
    const Json::JsonValue after = ReadSave(file);
    ASSERT_TRUE(after.is_object());
    // 500 less the change price of 60, and the marble design's gift of 20 coins.
    EXPECT_EQ(after["player"]["inventory"].value("Coins", 0), 460) << after.dump();
    EXPECT_EQ(LookIn(after, "clean_fountain"), 1) << "the marble look is kept";
}

} // namespace
} // namespace Corvella::App::Testing

#endif
