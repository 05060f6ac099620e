// A task with choices played in a terminal: bought with its shovel, it opens the choices popup, which lists its
// tiles with their prices; typing a tile's name previews that look on the farm, OK pays it in coins, and the
// save keeps the chosen look.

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

class FarmChoicesSessionTest : public FarmSession {
protected:
    FarmChoicesSessionTest() : FarmSession("choices") {}
};

const Json::JsonValue* LookOf(const Json::JsonValue& save, const std::string& task) {
    const Json::JsonValue& player = save["player"];
    if (!player.is_object() || !player.contains("vistara") || !player["vistara"].is_array()) {
        return nullptr;
    }
    for (const auto& entry : player["vistara"]) {
        if (entry.is_object() && entry.value("objId", std::string()) == task) {
            return &entry;
        }
    }
    return nullptr;
}

TEST_F(FarmChoicesSessionTest, ABoughtTaskListsItsChoicesPreviewsTheTypedOneAndPaysAndSavesItOnOk) {
    const auto words = levels_->Words(1);
    ASSERT_FALSE(words.empty());
    {
        // The first level pays the shovel of the first task.
        auto game = Launch();
        WaitForLobbyPlaySkippingStories(*game);
        PlayFromLobby(*game);
        PlayTheFirstLevel(*game, words);
        LeaveWonLevel(*game);
        WaitForTextSkippingStories(*game, "] Tasks\n");
        EXPECT_EQ(game->Quit(), 0);
    }
    const fs::path file = root_ / "data" / "save.json";
    Json::JsonValue save = ReadSave(file);
    ASSERT_TRUE(save.is_object());
    save["player"]["inventory"]["Coins"] = 500;
    WriteSave(file, save);

    {
        auto game = Launch();
        WaitForTextSkippingStories(*game, "] Tasks\n");
        BuyTaskFromRows(*game, "Clean the fountain");
        const std::string popup = WaitSkippingStories(*game, "the fountain's choices", [](const std::string& s) {
            return Contains(s, "] Marble 100 +100\n") && Contains(s, "] OK");
        });
        EXPECT_TRUE(Contains(popup, "] Bronze 150 +150\n")) << "no video is offered, so it is paid in coins\n" << popup;
        EXPECT_TRUE(Contains(popup, "] Gold FREE\n")) << popup;
        EXPECT_TRUE(Contains(popup, "] OK (disabled)\n")) << "OK waits for a choice\n" << popup;
        EXPECT_FALSE(Contains(popup, "] Cancel")) << "a first choice cannot be cancelled\n" << popup;

        game->Type("Marble");
        const std::string preview = game->WaitForScreen("the marble fountain previewed", [](const std::string& s) {
            return Contains(s, "  Fountain: marble\n") && Contains(s, "] OK\n");
        });
        // (OK takes input once the popup's input has opened, which the wait above includes.)
        EXPECT_TRUE(Contains(preview, "] Marble 100 +100\n")) << "the popup stays open\n" << preview;

        game->Type("OK");
        // The marble design's gift (20 coins) shows, then the task's story pays its 25.
        const std::string done =
            WaitSkippingStories(*game, "the popup closed on the marble fountain", [](const std::string& s) {
                return Contains(s, "  Fountain: marble\n") && !Contains(s, "] Marble 100 +100\n") &&
                       CounterOf(s, "Coins") == 445;
            });
        EXPECT_FALSE(Contains(done, "ChoicesPopup")) << done;
        EXPECT_EQ(game->Quit(), 0);
    }
    const std::string log = LogText();
    EXPECT_TRUE(Contains(log, "Sku consumed: Coins=100")) << "the choice is paid in coins\n" << log;

    const Json::JsonValue after = ReadSave(file);
    ASSERT_TRUE(after.is_object());
    EXPECT_EQ(after["player"]["inventory"].value("Coins", 0), 445) << after.dump();
    const Json::JsonValue* look = LookOf(after, "clean_fountain");
    ASSERT_NE(look, nullptr) << after.dump();
    EXPECT_EQ(look->value("stateId", 0), 1) << "the marble look's choice id is saved: " << look->dump();
}

} // namespace
} // namespace Corvella::App::Testing

#endif
