// The level screen's feature dropdown played in the game's executable, in the terminal, over a copy of the shipped
// files whose collection data sets are switched on (the shipped ones keep them off; the weekly bonus runs for
// every player): the second level's top panel carries "[n] Events"; pressed, it lists the running events' elements
// (the weekly bonus' letters, the collection event's items of the level) and closes by itself after 3 s.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"
#include "ShippedLevels.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <string>

#if defined(TILLORA_EXECUTABLE) && defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {
namespace {

class DropdownSessionTest : public FarmSession {
protected:
    DropdownSessionTest() : FarmSession("dropdown") {
        WriteShippedFolder(shipped_, [](const std::string& file, std::string& text) {
            if (file == "collections.json" || file == "collection_events.json" || file == "wild_cards.json") {
                Json::JsonValue config = Json::JsonValue::parse(text);
                config["f"] = 0;
                text = config.dump();
            }
        });
    }

    fs::path shipped_ = root_ / "shipped";
};

bool ListsTheElements(const std::string& screen) {
    return Contains(screen, "Weekly bonus") && Contains(screen, "Collection event") && Contains(screen, "0/2");
}

TEST_F(DropdownSessionTest, TheLevelsEventsListTheRunningElementsAndCloseByThemselves) {
    auto game = Launch({"--shipped", shipped_.string()});
    const auto words = levels_->Words(1);
    ASSERT_FALSE(words.empty());
    // The first level's words tutorial covers the screen: the second level shows the list.
    WaitForLobbyPlaySkippingStories(*game);
    PlayFromLobby(*game);
    PlayTheFirstLevel(*game, words);
    LeaveWonLevel(*game);
    WaitForLobbyPlayOfLevelSkippingStories(*game, 2);
    PlayFromLobby(*game);
    // Past the hammer's tip, which covers the screen.
    WaitForTheLevel(*game, 2);
    const std::string level = game->WaitForScreen("the level's events button", [](const std::string& s) {
        return ShowsLevelBoard(s) && Contains(s, "] Events\n") && !Contains(s, "] Try it\n");
    });
    EXPECT_FALSE(ListsTheElements(level)) << "the list starts closed";
    game->Type("Events");
    game->WaitForScreen("the open list", ListsTheElements);
    game->WaitForScreen("the list closed by itself", [](const std::string& s) {
        return Contains(s, "] Events\n") && !Contains(s, "Collection event");
    });
    ASSERT_EQ(game->Quit(), 0);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
