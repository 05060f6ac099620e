// The collections album opened from the lobby in the game's executable, in the terminal, over a copy of the shipped
// files whose three collection data sets are switched on: after the first won level the bottom bar's album button
// opens the album ("Garden" at 0% and the wild-card bar out of 100); its tile opens the collection with its six
// items, the event's milestone, "Play" and "Albums", which leads back to the album.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"
#include "ShippedLevels.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#if defined(TILLORA_EXECUTABLE) && defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {
namespace {

class CollectionsAlbumSessionTest : public FarmSession {
protected:
    CollectionsAlbumSessionTest() : FarmSession("collections_album") {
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

// The number of the last button whose text starts with `text` (the popup on top is listed after the lobby).
std::string LastButtonStarting(const std::string& screen, const std::string& text) {
    std::istringstream lines(screen);
    std::string line;
    std::string number;
    while (std::getline(lines, line)) {
        const auto open = line.find('[');
        const auto close = line.find("] ");
        if (open != std::string::npos && close != std::string::npos && close > open &&
            line.compare(close + 2, text.size(), text) == 0) {
            number = line.substr(open + 1, close - open - 1);
        }
    }
    return number;
}

bool ShowsAlbum(const std::string& screen) {
    return Contains(screen, "Albums\n") && Contains(screen, "/100") && Contains(screen, "0%");
}

TEST_F(CollectionsAlbumSessionTest, TheAlbumButtonOpensTheAlbumAndItsTileTheCollection) {
    auto game = Launch({"--shipped", shipped_.string()});
    const auto words = levels_->Words(1);
    ASSERT_FALSE(words.empty());
    WaitForLobbyPlaySkippingStories(*game);
    PlayFromLobby(*game);
    PlayTheFirstLevel(*game, words);
    LeaveWonLevel(*game);
    // The first won level makes the bottom bar show the album's button, until the task buttons and the farm's
    // first task take the lobby; the album is opened once the fountain's task and its story are done.
    const std::string won =
        WaitSkippingStories(*game, "the album's button in the bottom bar",
                            [](const std::string& s) { return Contains(s, "] Album new\n") && !ShowsStory(s); });
    BuyTaskFromRows(*game, "Clean the fountain");
    ChooseOption(*game, "Gold");
    const std::int64_t paid = CounterOf(won, "Coins").value_or(0) + 25;
    WaitSkippingStories(*game, "the fountain's story to its end", [paid](const std::string& s) {
        return Contains(s, "Town square (1/2)") && !ShowsStory(s) && !Contains(s, "+ GenericMessagePopup\n") &&
               CounterOf(s, "Coins") == paid && Contains(s, "] Album new\n");
    });
    // A press while the start's own work still holds the queue is ignored: it is made again.
    std::string shown;
    for (int press = 0; press < 10 && shown.empty(); ++press) {
        game->Type("Album new");
        shown = game->WaitForScreenWithin(std::chrono::seconds(5), ShowsAlbum);
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(Contains(shown, "Garden")) << shown;

    // The rules popup comes over the album and its full-screen back closes it again.
    const auto rules = [](const std::string& s) {
        return Contains(s, "Play levels during an event to earn its items");
    };
    const std::string info = PressSkippingStories(*game, "i", "the collections' rules", rules);
    ASSERT_FALSE(info.empty());
    // By its number: the word "back" is the device's back key.
    const std::string back = LastButtonStarting(info, "Back");
    ASSERT_FALSE(back.empty()) << info;
    ASSERT_FALSE(PressSkippingStories(*game, back, "the album without its rules", [&rules](const std::string& s) {
                     return ShowsAlbum(s) && !rules(s);
                 }).empty());

    const std::string tile = LastButtonStarting(shown, "Garden");
    ASSERT_FALSE(tile.empty()) << shown;
    const std::string collection = PressSkippingStories(*game, tile, "the collection", [](const std::string& s) {
        return Contains(s, "Collect every item to win the reward") && Contains(s, "] Play\n") &&
               Contains(s, "] Albums\n") && Contains(s, "0/2");
    });
    ASSERT_FALSE(collection.empty());
    // Its items by their copies, and the event's first milestone at the two items of the won level.
    EXPECT_TRUE(Contains(collection, "] 0/3\n") && Contains(collection, "2/\n")) << collection;

    // "Albums" closes the collection and brings the album back, its tile answering again.
    const std::string again = PressSkippingStories(*game, "Albums", "the album again", [](const std::string& s) {
        return ShowsAlbum(s) && !Contains(s, "Collect every item to win the reward");
    });
    ASSERT_FALSE(again.empty());
    EXPECT_FALSE(LastButtonStarting(again, "Garden").empty()) << again;

    ASSERT_EQ(game->Quit(), 0);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
