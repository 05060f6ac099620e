// The puzzle adventure played in a terminal over a copy of the configuration whose first campaign ends at the flower
// beds: a player past the first levels buys the Square's tasks, the lobby shows "Puzzle 0/6" in the tasks button's
// place with its tutorial once, the button opens
// the main popup with its six covers, its shovels and its three offered pieces, a bought piece takes its price and
// goes, and after a restart the lobby and the popup show the saved progress. The last piece's campaign reward is
// paid once however the game is killed right after the last reveal (over a copy whose pieces pay nothing of their own).
// Over the shipped configuration as it is, the adventure comes once the Harbor's and the flower beds' first tasks
// follow the Square's.

#include "LevelCompletedSession.h"
#include "PuzzleAdventureSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#if defined(TILLORA_EXECUTABLE) && defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {
namespace {

// The shovels the main popup shows (the line after its "Shovels"); -1 when it shows none.
std::int64_t PopupShovels(const std::string& screen) {
    const std::size_t popup = screen.find(AdventureLayer);
    const std::size_t label = popup == std::string::npos ? popup : screen.find("Shovels\n", popup);
    if (label == std::string::npos) {
        return -1;
    }
    const std::size_t value = label + 8;
    return std::strtoll(screen.c_str() + value, nullptr, 10);
}

class PuzzleAdventureSessionTest : public PuzzleAdventureSession {
protected:
    PuzzleAdventureSessionTest() : PuzzleAdventureSession("puzzle_adventure") {}

    // A player with 30 shovels launched, the squares' tasks bought: the lobby with the adventure's button at "0/6".
    std::unique_ptr<GameProcess> LaunchWithTheAdventureRunning() {
        PrepareThePlayer(30);
        auto game = LaunchShipped();
        BuyTheSquaresTasks(*game);
        WaitForTheAdventureButton(*game, "0/6");
        return game;
    }

    // From that lobby, level 6 played and won: the level-completed popup with the adventure's task card.
    std::string WinLevelSixToItsPuzzleCard(GameProcess& game) {
        PlayFromLobby(game);
        WinShippedLevel(game, *levels_, 6);
        return WaitSkippingStories(game, "the puzzle card", [](const std::string& s) {
            return ShowsLevelCompletedPopup(s) && Contains(s, "] Puzzle adventure") && !ShowsStory(s);
        });
    }
};

TEST_F(PuzzleAdventureSessionTest, TheLobbyButtonOpensThePopupWhoseBoughtPieceStaysBoughtAfterARestart) {
    PrepareThePlayer(30);
    {
        auto game = LaunchShipped();
        BuyTheSquaresTasks(*game);
        const std::string lobby = WaitForTheAdventureButton(*game, "0/6");
        EXPECT_FALSE(Contains(lobby, "] Tasks\n")) << "the adventure takes the tasks button's place\n" << lobby;
        const std::string popup = OpenTheMainPopup(*game, "0/6");
        const std::int64_t shovels = PopupShovels(popup);
        EXPECT_GT(shovels, 3) << popup;
        for (const char* piece : {"Piece 1\n", "Piece 2\n", "Piece 3\n"}) {
            EXPECT_TRUE(Contains(popup, piece)) << piece << popup;
        }
        EXPECT_FALSE(Contains(popup, "Piece 4\n")) << "three offered\n" << popup;
        const std::string buy = BuyButtonOf(popup, "Piece 1");
        ASSERT_FALSE(buy.empty()) << popup;
        game->Type(buy);
        const std::string bought = game->WaitForScreen("the piece bought", [](const std::string& s) {
            return Contains(s, AdventureLayer) && Contains(s, "Piece 4\n") && !Contains(s, "Piece 1\n");
        });
        EXPECT_TRUE(Contains(bought, "Piece 2\n")) << bought;
        EXPECT_EQ(PopupShovels(bought), shovels - 3) << "a piece of share 0.5 capped at 3\n" << bought;
        ASSERT_EQ(game->Quit(), 0);
    }
    EXPECT_TRUE(Watched(ReadSave(SavePath()), "puzzle_adventure_main"));
    {
        // Back in the lobby with no popup over it, the lobby tutorial comes once (answered by the wait).
        auto game = LaunchShipped();
        WaitForTheAdventureButton(*game, "1/6");
        const std::string popup = OpenTheMainPopup(*game, "1/6");
        EXPECT_FALSE(Contains(popup, "Piece 1\n")) << "the bought piece stays bought\n" << popup;
        EXPECT_TRUE(Contains(popup, "Piece 4\n")) << popup;
        ASSERT_EQ(game->Quit(), 0);
    }
    EXPECT_TRUE(Watched(ReadSave(SavePath()), "puzzle_adventure_lobby"));
}

// The main popup's collection button opens the wall of the configured collection: its name, no finished picture
// of two, the second picture locked, the wall's tutorial once.
TEST_F(PuzzleAdventureSessionTest, TheMainPopupsCollectionButtonOpensTheWallOfVeniceWithItsTutorialOnce) {
    auto game = LaunchWithTheAdventureRunning();
    const std::string popup = OpenTheMainPopup(*game, "0/6");
    const std::string button = NumberOfButtonStarting(popup.substr(popup.find(AdventureLayer)), "Collection");
    ASSERT_FALSE(button.empty()) << popup;
    game->Type(button);
    const std::string wall = game->WaitForScreen("the collection wall", [](const std::string& s) {
        return Contains(s, "+ PuzzleCollectionView\n") && Contains(s, "Puzzle collection\n") &&
               Contains(s, "Venice\n") && Contains(s, "/2\n");
    });
    const std::string view = wall.substr(wall.find("+ PuzzleCollectionView\n"));
    EXPECT_TRUE(Contains(view, "] Locked\n")) << "the second picture is not reached yet\n" << view;
    EXPECT_TRUE(Contains(view, "] Tap to continue\n")) << "the wall's tutorial\n" << view;
    ASSERT_EQ(game->Quit(), 0);
    EXPECT_TRUE(Watched(ReadSave(SavePath()), "puzzle_adventure_collection"));
}

// The main popup's map button opens the farm map over the popup (its buttons take input), the puzzle tile in the
// farm's place shows the campaign's progress, and the tile leads back to the popup beneath by closing the map.
TEST_F(PuzzleAdventureSessionTest, TheMainPopupsMapOpensAboveItWithThePuzzleTileLeadingBack) {
    auto game = LaunchWithTheAdventureRunning();
    const std::string popup = OpenTheMainPopup(*game, "0/6");
    const std::string map = NumberOfButtonStarting(popup.substr(popup.find(AdventureLayer)), "Map");
    ASSERT_FALSE(map.empty()) << popup;
    game->Type(map);
    const std::string farms = game->WaitForScreen("the farm map over the popup", [](const std::string& s) {
        return Contains(s, "+ FarmNavigation\n") && Contains(s, "] Open the puzzle\n");
    });
    const std::string tab = farms.substr(farms.find("+ FarmNavigation\n"));
    EXPECT_TRUE(Contains(tab, "Puzzle adventure\n") && Contains(tab, "0/6\n")) << tab;
    game->Type("Open the puzzle");
    const std::string back = game->WaitForScreen("the main popup again", [](const std::string& s) {
        return Contains(s, AdventureLayer) && Contains(s, "] Buy\n") && !Contains(s, "+ FarmNavigation\n");
    });
    EXPECT_TRUE(Contains(back, "Piece 1\n")) << back;
    ASSERT_EQ(game->Quit(), 0);
}

// A level won while the adventure runs: the level-completed popup offers the first unopened piece among its task
// cards, with its price and its videos, and the card's press leaves for the main popup, which buys that piece at
// once.
TEST_F(PuzzleAdventureSessionTest, AWonLevelsTaskCardOffersTheNextPieceAndItsPressBuysItInTheMainPopup) {
    auto game = LaunchWithTheAdventureRunning();
    const std::string completed = WinLevelSixToItsPuzzleCard(*game);
    // The piece's number and its price (3 shovels: half the 30 held, capped at 3); no videos without ads.
    EXPECT_TRUE(Contains(completed, "] Puzzle adventure Piece 1 3 shovels\n")) << completed;
    game->Type(NumberOfButtonStarting(completed, "Puzzle adventure"));
    const std::string bought = game->WaitForScreen("the main popup buying piece 1", [](const std::string& s) {
        return Contains(s, AdventureLayer) && Contains(s, "Piece 4\n") && !Contains(s, "Piece 1\n");
    });
    EXPECT_FALSE(ShowsLevelCompletedPopup(bought)) << bought;
    ASSERT_EQ(game->Quit(), 0);
}

// The main popup opened from a won level's task card buys piece 1, and after its tutorial pieces 2 (paying a reward)
// and 3 in a row: the reward's collect popup goes once collected and takes no press of the popup beneath.
TEST_F(PuzzleAdventureSessionTest, PiecesBoughtInARowLeaveNoRewardPopupOverTheNextBuy) {
    auto game = LaunchWithTheAdventureRunning();
    const std::string completed = WinLevelSixToItsPuzzleCard(*game);
    game->Type(NumberOfButtonStarting(completed, "Puzzle adventure"));
    std::string popup = game->WaitForScreen("the main popup buying piece 1", [](const std::string& s) {
        return Contains(s, AdventureLayer) && Contains(s, "Piece 4\n") && !Contains(s, "Piece 1\n") &&
               Contains(s, "] Buy\n") && Contains(s, "] Continue\n");
    });
    game->Type("Continue");
    popup = game->WaitForScreen("the tutorial answered", [](const std::string& s) {
        return Contains(s, AdventureLayer) && Contains(s, "] Buy\n") && !Contains(s, "] Continue\n");
    });
    for (int piece = 2; piece <= 3; ++piece) {
        const std::string name = "Piece " + std::to_string(piece);
        const std::string buy = BuyButtonOf(popup, name);
        ASSERT_FALSE(buy.empty()) << name << popup;
        game->Type(buy);
        popup = game->WaitForScreen(name + " bought, nothing over the popup", [&](const std::string& s) {
            return Contains(s, AdventureLayer) && !Contains(s, name + "\n") && Contains(s, "] Buy\n") &&
                   !Contains(s, "WelcomeBackGiftPopup");
        });
    }
    ASSERT_EQ(game->Quit(), 0);
}

// The game killed outright at a random moment right after the last piece's purchase: the next start holds the
// campaign's 200 coins once with the picture complete, or neither with the last piece still to buy, whose purchase
// then pays once. Its seed is printed (TILLORA_KILL_SEED replays one).
class PuzzleAdventureKillSessionTest : public PuzzleAdventureSession {
protected:
    PuzzleAdventureKillSessionTest() : PuzzleAdventureSession("puzzle_adventure_kill", false) {}
};

TEST_F(PuzzleAdventureKillSessionTest, AKillRightAfterTheLastPieceNeverPaysTheCampaignTwiceNorLosesIt) {
    PrepareThePlayer(60);
    {
        auto game = LaunchShipped();
        BuyTheSquaresTasks(*game);
        WaitForTheAdventureButton(*game, "0/6");
        std::string popup = OpenTheMainPopup(*game, "0/6");
        for (int piece = 1; piece <= 5; ++piece) {
            const std::string name = "Piece " + std::to_string(piece);
            const std::string buy = BuyButtonOf(popup, name);
            ASSERT_FALSE(buy.empty()) << name << popup;
            game->Type(buy);
            popup = game->WaitForScreen(name + " bought", [&](const std::string& s) {
                return Contains(s, AdventureLayer) && !Contains(s, name + "\n") && Contains(s, "] Buy\n");
            });
        }
        ASSERT_EQ(game->Quit(), 0);
    }
    const Json::JsonValue prepared = ReadSave(SavePath());
    const std::int64_t base = SavedBalances(prepared).coins;

    std::uint32_t seed = std::random_device()();
    if (const char* text = std::getenv("TILLORA_KILL_SEED")) {
        seed = static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
    }
    std::cout << "puzzle adventure kill seed " << seed << "\n";
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> moment(0, 400);
    for (int round = 0; round < 3; ++round) {
        const int delay = round == 0 ? 0 : moment(random);
        const std::string when = "killed " + std::to_string(delay) + " ms after the last Buy (seed " +
                                 std::to_string(seed) + ", round " + std::to_string(round) + ")";
        WriteSave(SavePath(), prepared);
        {
            auto game = LaunchShipped();
            WaitForTheAdventureButton(*game, "5/6");
            const std::string popup = OpenTheMainPopup(*game, "5/6");
            const std::string buy = BuyButtonOf(popup, "Piece 6");
            ASSERT_FALSE(buy.empty()) << when << popup;
            game->Type(buy);
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            game->Kill();
        }
        const std::int64_t afterKill = SavedBalances(ReadSave(SavePath())).coins;
        EXPECT_TRUE(afterKill == base || afterKill == base + 200) << when << ": " << afterKill << " from " << base;
        {
            auto game = LaunchShipped();
            WaitForLobbyPlaySkippingStories(*game);
            if (afterKill == base) {
                WaitForTheAdventureButton(*game, "5/6");
                const std::string popup = OpenTheMainPopup(*game, "5/6");
                game->Type(BuyButtonOf(popup, "Piece 6"));
                game->WaitForScreen("the congratulation", [](const std::string& s) {
                    return Contains(s, "+ PuzzleAdventureCongratulationsPopup\n");
                });
            }
            ASSERT_EQ(game->Quit(), 0);
        }
        EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, base + 200) << when;
    }
}

// Every player is in the adventure's segments: the Square's two tasks leave the tasks button, and once the Harbor's
// and the flower beds' first tasks are bought the lobby shows "Puzzle 0/6" in its place, which opens the main popup
// of the Venice campaign with its six pieces.
class PuzzleAdventureShippedSessionTest : public PuzzleAdventureSession {
protected:
    PuzzleAdventureShippedSessionTest()
        : PuzzleAdventureSession("puzzle_adventure_shipped", true, Campaigns::AsShipped) {}
};

TEST_F(PuzzleAdventureShippedSessionTest, TheHarborsAndTheFlowerBedsTasksBringThePuzzleButtonInPlaceOfTheTasks) {
    PrepareThePlayer(30);
    auto game = LaunchShipped();
    BuyTheSquaresTasks(*game);
    const std::string before = BuyTheHarborsAndTheFlowerBedsTasks(*game);
    EXPECT_FALSE(Contains(before, "] Puzzle ")) << "the Square is before the campaign\n" << before;
    const std::string lobby = WaitForTheAdventureButton(*game, "0/6");
    EXPECT_FALSE(Contains(lobby, "] Tasks\n")) << "the adventure takes the tasks button's place\n" << lobby;
    const std::string popup = OpenTheMainPopup(*game, "0/6");
    for (const char* piece : {"Piece 1\n", "Piece 2\n", "Piece 3\n"}) {
        EXPECT_TRUE(Contains(popup, piece)) << piece << popup;
    }
    ASSERT_EQ(game->Quit(), 0);
    EXPECT_TRUE(Watched(ReadSave(SavePath()), "puzzle_adventure_main"));
}

} // namespace
} // namespace Corvella::App::Testing

#endif
