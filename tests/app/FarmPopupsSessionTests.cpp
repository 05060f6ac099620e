// The farm's popups in a terminal session: a task bought without its shovels opens the out-of-shovels popup with
// its wording, count and buttons, and its close button leaves the farm as it was; a restored location shows its
// popup, and collecting grants the location's reward and shows the location reward popup.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "PopupBlocks.h"
#include "SessionScreens.h"
#include "ShippedLevels.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

class FarmPopupsSessionTest : public FarmSession {
protected:
    FarmPopupsSessionTest() : FarmSession("farm_popups") {}

    // Plays the first level, then writes the balances into the save.
    void FirstLevelThenBalances(std::int64_t coins, std::int64_t shovels) {
        const auto words = levels_->Words(1);
        ASSERT_FALSE(words.empty());
        auto game = Launch();
        WaitForLobbyPlaySkippingStories(*game);
        PlayFromLobby(*game);
        PlayTheFirstLevel(*game, words);
        LeaveWonLevel(*game);
        WaitForTextSkippingStories(*game, "] Tasks\n");
        EXPECT_EQ(game->Quit(), 0);
        Json::JsonValue save = ReadSave(SavePath());
        ASSERT_TRUE(save.is_object());
        save["player"]["inventory"]["Coins"] = coins;
        save["player"]["inventory"]["Shovel"] = shovels;
        WriteSave(SavePath(), save);
    }
};

TEST_F(FarmPopupsSessionTest, ATaskWithoutItsShovelOpensOutOfShovelsAndCloseLeavesTheFarm) {
    FirstLevelThenBalances(0, 0);
    auto game = Launch();
    WaitForTextSkippingStories(*game, "] Tasks\n");
    BuyTaskFromRows(*game, "Clean the fountain");
    const std::string popup = game->WaitForScreen("the out-of-shovels popup", [](const std::string& s) {
        return Contains(s, "Out of shovels") && Contains(s, "] Play\n");
    });
    EXPECT_EQ(PopupBlock(popup, "OutOfShovelsPopup"), "+ OutOfShovelsPopup\n"
                                                      "  Out of shovels\n"
                                                      "  1\n"
                                                      "  Play a level to earn the missing shovel!\n"
                                                      "  [n] Play\n"
                                                      "  [n] Close\n")
        << popup;
    game->Type("Close");
    const std::string farm = game->WaitForScreen("the farm again", [](const std::string& s) {
        return !Contains(s, "Out of shovels") && Contains(s, "] Tasks\n");
    });
    EXPECT_TRUE(Contains(farm, "Town square (0/2)\n  Fountain: dry\n")) << "nothing was bought\n" << farm;
    EXPECT_EQ(game->Quit(), 0);
}

TEST_F(FarmPopupsSessionTest, ARestoredLocationShowsItsPopupThenItsRewardIsGranted) {
    FirstLevelThenBalances(500, 5);
    auto game = Launch();
    WaitForTextSkippingStories(*game, "] Tasks\n");
    BuyTaskFromRows(*game, "Clean the fountain");
    WaitSkippingStories(*game, "the fountain's choices",
                        [](const std::string& s) { return Contains(s, "] Marble 100 +100\n"); });
    game->Type("Marble");
    game->WaitForScreen("the marble fountain chosen", [](const std::string& s) {
        return Contains(s, "  Fountain: marble\n") && Contains(s, "] OK\n");
    });
    game->Type("OK");
    WaitSkippingStories(*game, "the farm after the fountain",
                        [](const std::string& s) { return Contains(s, "] Tasks\n") && !Contains(s, "] OK"); });
    BuyTaskFromRows(*game, "Fix the benches");
    const std::string restored = WaitSkippingStories(*game, "the location restored popup", [](const std::string& s) {
        return Contains(s, "+ LocationRestoredPopup\n");
    });
    EXPECT_EQ(PopupBlock(restored, "LocationRestoredPopup"), "+ LocationRestoredPopup\n"
                                                             "  Square restored\n"
                                                             "  [n] Collect\n")
        << restored;
    game->Type("Collect");
    const std::string reward =
        game->WaitForScreen("the location reward popup", [](const std::string& s) { return Contains(s, "[Collect]"); });
    EXPECT_TRUE(Contains(reward, "+ LocationRewardPopup\n  Square\n")) << reward;
    EXPECT_EQ(game->Quit(), 0);
    // The fountain's marble cost 100 coins, its design's gift paid 20 and its story's message 25, its shovel and
    // the benches' two came from the five; the square's reward gave 100 coins and 2 shovels back.
    const Json::JsonValue save = ReadSave(SavePath());
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save["player"]["inventory"].value("Coins", 0), 545) << save.dump();
    EXPECT_EQ(save["player"]["inventory"].value("Shovel", 0), 4) << save.dump();
}

} // namespace
} // namespace Corvella::App::Testing

#endif
