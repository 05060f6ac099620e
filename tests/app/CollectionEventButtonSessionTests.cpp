// The collection event's lobby button played in the game's executable, in the terminal, over a copy of the shipped
// files whose three collection data sets are switched on: the lobby shows the running event "Garden" at 0/3 with its
// time left ("Garden 0/3 · 6d 23h"); the first won level's two items are held back until the return to the lobby, where
// "+2" flies into the button and its bar fills to 2/3. The bottom bar shows the album's button with its "new" badge.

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
#include <string>
#include <vector>

#if defined(TILLORA_EXECUTABLE) && defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {
namespace {

class CollectionEventButtonSessionTest : public FarmSession {
protected:
    CollectionEventButtonSessionTest() : FarmSession("collection_event_button") {
        WriteShippedFolder(shipped_,
                           [](const std::string& file, std::string& text) { TurnTheCollectionsOn(file, text); });
    }

    fs::path shipped_ = root_ / "shipped";
};

// The event's button: "Garden", its items of the milestone and a timer.
bool ShowsEventButton(const std::string& screen, const std::string& progress) {
    return Contains(screen, "Garden") && Contains(screen, progress);
}

// Plays all the level's words but the last. The second level's hammer tip may come up a moment after the board
// (later on a loaded machine) and takes the input while it shows: it is followed, and a word it took is typed again.
void PlayAllButTheLastPastTheTip(GameProcess& game, std::string board, const std::vector<std::string>& words) {
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        const std::string& word = words[i];
        for (int attempt = 0; attempt < 3 && !board.empty(); ++attempt) {
            const auto hidden = HiddenCells(board);
            game.Type(word);
            const std::string shown = game.WaitForScreen(word + " on the board", [hidden, &word](const std::string& s) {
                const std::string now = BoardOf(s);
                return (BoardShows(now, word) && HiddenCells(now) < hidden) || Contains(s, "] Try it\n");
            });
            const std::string after = Contains(shown, "] Try it\n") ? FollowTheHammerTip(game) : shown;
            board = BoardOf(after);
            if (BoardShows(board, word)) {
                break;
            }
        }
    }
}

TEST_F(CollectionEventButtonSessionTest, TheFirstWonLevelsItemsFlyIntoTheLobbyButton) {
    auto game = Launch({"--shipped", shipped_.string()});
    const auto words = levels_->Words(1);
    ASSERT_FALSE(words.empty());
    WaitForLobbyPlaySkippingStories(*game);
    const std::string lobby = WaitSkippingStories(*game, "the event's button in the lobby", [](const std::string& s) {
        return ShowsEventButton(s, "0/3") && !ShowsStory(s);
    });
    EXPECT_NE(lobby.find("Garden 0/3 · 6d 23h"), std::string::npos) << "the event's seven days\n" << lobby;

    PlayFromLobby(*game);
    PlayTheFirstLevel(*game, words);
    const std::size_t beforeReturn = game->Output().size();
    LeaveWonLevel(*game);
    const std::string back = WaitSkippingStories(*game, "the bar filled to 2/3", [](const std::string& s) {
        return Contains(s, "Level 2\n") && ShowsEventButton(s, "2/3") && !ShowsStory(s);
    });
    EXPECT_NE(game->Output().find("+2", beforeReturn), std::string::npos) << "the items flew into the button";
    EXPECT_NE(back.find("Album new"), std::string::npos) << "the album's button in the bottom bar, new\n" << back;

    // Of the second level's two items, all its words but the last take one (the last word holds the other): a quit
    // would lose it, and the quit popup says so.
    const auto second = levels_->Words(2);
    ASSERT_FALSE(second.empty());
    BuyTaskFromRows(*game, "Clean the fountain");
    ChooseOption(*game, "Gold");
    // The story ends with the fountain's thanks, which pays 25 coins once it is closed.
    const std::int64_t paid = CounterOf(back, "Coins").value_or(0) + 25;
    WaitSkippingStories(*game, "the fountain's story to its end", [paid](const std::string& s) {
        return Contains(s, "Town square (1/2)") && !ShowsStory(s) && !Contains(s, "+ GenericMessagePopup\n") &&
               CounterOf(s, "Coins") == paid;
    });
    PlayFromLobby(*game);
    PlayAllButTheLastPastTheTip(*game, BoardOf(WaitForTheLevel(*game, 2)), second);
    game->Type("back");
    // One item, or both when the tip's hammer smashed the last word's tile that holds the other.
    game->WaitForScreen("the items a quit loses on the quit popup", [](const std::string& s) {
        return Contains(s, "The progress of this level will be lost.") && (Contains(s, "-1\n") || Contains(s, "-2\n"));
    });
    ASSERT_EQ(game->Quit(), 0);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
