// The game played in a terminal: the executable with typed lines on its standard input and a fresh data
// folder. Sessions play the first levels of the shipped "en" pack to their end and resume from the saved game:
// the start screen's level, the coins on the level screen's counter, a level left half-way (afresh before the fifth
// level, with its words from it on), and the moves bought for a level; a script piped in at once plays as a person
// does.

#include "FarmSession.h"
#include "GameProcess.h"
#include "InLevelRewardCoins.h"
#include "LevelRoad.h"
#include "LevelRushCoins.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"
#include "ShippedLevels.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

namespace fs = std::filesystem;
using Tillora::WordLevelRulesV2;

class PlaySessionTest : public FarmSession {
protected:
    PlaySessionTest() : FarmSession("play") {}
};

TEST_F(PlaySessionTest, TheFirstTwoLevelsArePlayedToTheirEndAndTheNextSessionResumesFromTheSave) {
    const auto first = levels_->Words(1);
    const auto second = levels_->Words(2);
    const auto third = levels_->Words(3);
    ASSERT_GE(first.size(), 2u);
    ASSERT_GE(second.size(), 2u);
    ASSERT_GE(third.size(), 2u);

    // The first session plays the first level to its end.
    {
        auto game = Launch();
        const std::string start = WaitForLobbyPlay(*game);
        EXPECT_TRUE(Contains(start, "Level 1\n")) << start;

        PlayFromLobby(*game);
        const std::string level = game->WaitForScreen("the first level's board and wheel", [](const std::string& s) {
            return Contains(s, "Level 1\n") && Contains(s, "Letters: ") && Contains(s, "_");
        });
        EXPECT_TRUE(Contains(level, "[1] Shuffle")) << level;
        EXPECT_EQ(CounterOf(level, "Coins"), 0) << level;
        const std::string emptyBoard = BoardOf(level);
        ASSERT_FALSE(emptyBoard.empty()) << level;

        // Each word found fills its cells (the one the words tutorial guides first); the last one completes the
        // level.
        const GuidedLevel guided = PlayTheGuidedWord(*game, first);
        ASSERT_FALSE(guided.screen.empty());
        EXPECT_EQ(PlayAllButTheLast(*game, BoardOf(guided.screen), guided.rest), guided.rest.size() - 1);
        game->Type(guided.rest.back());
        LeaveWonLevel(*game);
        const std::string won = game->WaitForText("Level 1 complete!");
        EXPECT_TRUE(Contains(won, "Level 2\n")) << won;
        EXPECT_EQ(game->Quit(), 0);
    }
    Json::JsonValue save = ReadSave(root_ / "data" / "save.json");
    ASSERT_TRUE(save.is_object()) << "save.json holds no save object";
    const std::string group = save["player"].value("dif_group", std::string());
    ASSERT_FALSE(group.empty());
    // The level's coins and the daily bonus's first day, collected on the way back to the lobby, with what the
    // end-level reward paid where it runs.
    const Json::JsonValue firstSave = save;
    const std::int64_t firstCoins =
        CoinsOf(levels_->Rules(1, group)) + DailyBonusDayOneCoins + EndLevelRewardCoinsPaid(Json::JsonValue(), save);
    EXPECT_EQ(save["player"]["inventory"].value("Coins", std::int64_t{-1}), firstCoins);
    EXPECT_EQ(save["player"]["vars"].value("level", std::string()), "1");

    // The next one starts at the second level with the saved coins on the level screen's counter, plays it to its
    // end, and the counter of the third level has counted the win's coins in.
    std::int64_t rushCoins = 0;
    {
        auto game = Launch();
        const std::string start = WaitForLobbyPlay(*game);
        EXPECT_TRUE(Contains(start, "Level 2\n")) << start;
        PlayFromLobby(*game);
        const std::string secondLevel = game->WaitForScreen("the second level's board", [](const std::string& s) {
            return Contains(s, "Level 2\n") && !BoardOf(s).empty();
        });
        EXPECT_EQ(CounterOf(secondLevel, "Coins"), firstCoins) << secondLevel;
        EXPECT_EQ(PlayAllButTheLast(*game, BoardOf(secondLevel), second), second.size() - 1);
        game->Type(second.back());
        LeaveWonLevel(*game);
        const std::string secondWon = game->WaitForText("Level 2 complete!");
        EXPECT_TRUE(Contains(secondWon, "Level 3\n")) << secondWon;

        // A word of the third level, then back to the lobby: before the level the word game saves unfinished
        // levels from (the fifth), a level left half-way starts afresh, through its start popup.
        PlayFromLobby(*game);
        const std::string level = game->WaitForScreen("the third level's board", [](const std::string& s) {
            return Contains(s, "Level 3\n") && !BoardOf(s).empty();
        });
        // With the level rush's stage reward where the rush runs (the first won level starts it, the second pays its
        // stage): the coins its completion popups showed, none without the rush.
        rushCoins = LevelRushCoinsShown(game->Output());
        EXPECT_EQ(CounterOf(level, "Coins"), firstCoins + CoinsOf(levels_->Rules(2, group)) + rushCoins) << level;
        const std::string before = BoardOf(level);
        const std::string& word = third[0];
        game->Type(word);
        game->WaitForScreen(word + " on the board", [&before, &word](const std::string& s) {
            const std::string board = BoardOf(s);
            return BoardShows(board, word) && HiddenCells(board) < HiddenCells(before);
        });
        // Leaving asks first, as what was found is lost.
        game->Type("back");
        game->WaitForText("The progress of this level will be lost.");
        game->Type("Leave");
        const std::string left = WaitForLobbyPlay(*game);
        EXPECT_TRUE(Contains(left, "Level 3\n")) << left;
        EXPECT_FALSE(Contains(left, "complete!")) << left;
        PlayFromLobby(*game);
        const std::string again = game->WaitForScreen("the third level afresh", [](const std::string& s) {
            return Contains(s, "Level 3\n") && !BoardOf(s).empty();
        });
        // A reward item may sit on another cell of the fresh board.
        EXPECT_EQ(WithoutItems(BoardOf(again)), WithoutItems(before)) << "the level starts afresh\n" << again;
        EXPECT_EQ(game->Quit(), 0);
    }
    save = ReadSave(root_ / "data" / "save.json");
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save["player"]["inventory"].value("Coins", std::int64_t{-1}),
              firstCoins + CoinsOf(levels_->Rules(2, group)) + rushCoins + EndLevelRewardCoinsPaid(firstSave, save));
    EXPECT_EQ(save["player"]["vars"].value("level", std::string()), "2");

    // From the fifth level on a level left half-way goes on as it was left, in the same session and the next.
    save["player"]["vars"]["level"] = "4";
    WriteSave(root_ / "data" / "save.json", save);
    const auto fifth = levels_->Words(5);
    ASSERT_GE(fifth.size(), 2u);
    const std::string& word = fifth[0];
    const auto withWord = [&word](const std::string& s) {
        return Contains(s, "Level 5\n") && BoardShows(BoardOf(s), word) && CounterOf(s, "Moves").has_value();
    };
    std::string foundBoard;
    {
        auto game = Launch();
        WaitForLobbyPlaySkippingStories(*game);
        PlayFromLobby(*game);
        const std::string before = BoardOf(WaitForTheLevel(*game, 5));
        game->Type(word);
        foundBoard = BoardOf(game->WaitForScreen(word + " on the board", [&before, &word](const std::string& s) {
            const std::string board = BoardOf(s);
            return BoardShows(board, word) && HiddenCells(board) < HiddenCells(before);
        }));
        ASSERT_FALSE(foundBoard.empty());
        game->Type("back");
        WaitForLobbyPlay(*game);
        PressLobbyPlay(*game);
        const std::string resumed = game->WaitForScreen("the fifth level again with " + word, withWord);
        EXPECT_EQ(BoardOf(resumed), foundBoard) << "the board is as it was left";
        EXPECT_EQ(game->Quit(), 0);
    }

    // The next session finds the half-played level in the save file.
    auto game = Launch();
    WaitForLobbyPlaySkippingStories(*game);
    PressLobbyPlay(*game);
    const std::string resumed = game->WaitForScreen("the fifth level with " + word + " in a new session", withWord);
    EXPECT_EQ(BoardOf(resumed), foundBoard);

    // The resumed level is finished like any other: the game comes back to the lobby.
    const std::vector<std::string> rest(fifth.begin() + 1, fifth.end());
    EXPECT_EQ(PlayAllButTheLast(*game, BoardOf(resumed), rest), rest.size() - 1);
    game->Type(rest.back());
    LeaveWonLevel(*game);
    const std::string won = game->WaitForText("Level 5 complete!");
    EXPECT_TRUE(Contains(won, "Level 6\n")) << won;
    EXPECT_EQ(game->Quit(), 0);
}

// A script piped in at once is played as a person plays it: each line waits until the screen can take it (the
// level's letters are there, the start screen is back), and each word is answered as it was typed.
TEST_F(PlaySessionTest, APipedSessionFilePlaysTheFirstTwoLevelsAsAPersonDoes) {
    const auto first = levels_->Words(1);
    const auto second = levels_->Words(2);
    ASSERT_GE(first.size(), 2u);
    const std::string wrong = levels_->NotAWord(1);
    ASSERT_FALSE(wrong.empty());
    // The lobby's "Level 1", the start popup's "Play", and the "Skip" of the story before the first puzzle. (The
    // first level's words tutorial lifts every letter of the wheel with its first word, and blocks the shuffle.)
    std::string script = "Level 1\nPlay\nSkip\n" + first[0] + "\n" + first[0] + "\n" + wrong + "\n";
    for (std::size_t i = 1; i < first.size(); ++i) {
        script += first[i] + "\n";
    }
    // The "Skip" above comes while the start popup is still going and is refused as covered, so the story stays
    // over the level as its words go in; the level's end waits for it: its "Skip". The first won level's progress
    // message of the farm challenge comes first ("OK"); the reward presented after each won level closes by itself;
    // after the first one the daily bonus opens on the way back to the lobby, collected with its "Tap to collect"
    // (it closes by itself), and then the challenge's start message ("OK").
    script += "Skip\nOK\nTap to collect\nOK\nLevel 2\nPlay\nShuffle\n";
    for (const auto& word : second) {
        script += word + "\n";
    }
    // The second level's butterfly, caught before its last word, starts the bubble gift, whose tip holds the end of
    // the level until its "OK" (caught with the last word, no tip comes, and the "OK" finds nothing to press).
    script += "OK\n";
    // The lobby's "Level 3" waits for the start screen after the second level.
    script += "Level 3\nquit";

    auto game = Launch();
    game->Type(script);
    EXPECT_EQ(game->EndInput(), 0);
    const std::string& out = game->Output();
    EXPECT_FALSE(Contains(out, "! Cannot spell")) << out;
    std::string pressed = out;
    if (const std::size_t tip = pressed.find("! Nothing to press for \"OK\""); tip != std::string::npos) {
        pressed.erase(tip, 2);
    }
    EXPECT_FALSE(Contains(pressed, "! Nothing to press")) << out;
    EXPECT_FALSE(Contains(out, "take no swipe")) << out;
    // Each word is answered in the order typed: the repeated one, then the wrong one.
    const std::size_t again = out.find("! Already found\n");
    const std::size_t wrongWord = out.find("! Not a word\n");
    EXPECT_NE(again, std::string::npos) << out;
    EXPECT_NE(wrongWord, std::string::npos) << out;
    EXPECT_LT(again, wrongWord) << out;
    EXPECT_TRUE(Contains(out, "Level 1 complete!")) << out;
    EXPECT_TRUE(Contains(out, "Level 2 complete!")) << out;
    const Json::JsonValue save = ReadSave(root_ / "data" / "save.json");
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save["player"]["vars"].value("level", std::string()), "2");
}

TEST_F(PlaySessionTest, TheBackKeyOnTheStartScreenAsksToLeaveAndYesEndsTheGame) {
    auto game = Launch();
    WaitForLobbyPlay(*game);
    game->Type("back");
    const std::string asked = game->WaitForText("Do you want to leave the game?");
    EXPECT_TRUE(Contains(asked, "] No")) << asked;
    game->Type("Yes");
    EXPECT_EQ(game->WaitForExit(), 0);
}

// (With the debug flag, whose level line shows the level's rules row in place of "Level N".)
// A new player (no level won, no task yet) is sent from the farm straight back into the first level.
TEST_F(PlaySessionTest, RunningOutOfMovesOffersMoreWhichWithoutCoinsTellsThemMissingAndGivingUpFailsTheLevel) {
    auto game = Launch({"--debug"});
    WaitForLobbyPlay(*game);
    PlayFromLobby(*game);
    const std::string level = WaitForTheFirstLevelsGuide(*game);
    ASSERT_TRUE(Contains(level, "L:1 D:") && CounterOf(level, "Moves").has_value()) << level;
    // Every wrong word costs a move.
    const std::string wrong = levels_->NotAWord(1);
    ASSERT_FALSE(wrong.empty());
    const auto moves = CounterOf(level, "Moves");
    for (std::int64_t i = 0; i < moves.value_or(0); ++i) {
        game->Type(wrong);
    }
    const std::string offer = game->WaitForText("Out of moves!");
    EXPECT_TRUE(Contains(offer, "] Buy")) << offer;
    // Without the coins the moves cost, "Buy" opens the store, telling that coins are missing.
    game->Type("Buy");
    const std::string told = game->WaitForText("You don't have enough coins");
    EXPECT_EQ(CounterOf(told, "Moves"), 0) << told;
    EXPECT_TRUE(Contains(told, "Bag of coins\n")) << told;
    game->Type(ButtonNumber(told, "Close"));
    // The first store closed without a purchase brings the starter offer over the level: closed too (else "X" may
    // go to the offer that covers the out-of-moves popup).
    CloseTheStoreStarterOffer(*game);
    game->WaitForScreen("the offer again", [](const std::string& s) {
        return Contains(s, "Out of moves!") && !Contains(s, "enough coins");
    });
    game->Type("X");
    ConfirmLevelStart(*game);
    const std::int64_t full = moves.value_or(0);
    const std::string failed = game->WaitForScreen("the first level again", [full](const std::string& s) {
        return Contains(s, "L:1 D:") && CounterOf(s, "Moves") == full && !Contains(s, "Out of moves!");
    });
    EXPECT_TRUE(Contains(failed, "L:1 D:")) << "a failed level is played again";
    EXPECT_FALSE(Contains(failed, "complete!")) << failed;
    EXPECT_EQ(game->Quit(), 0);

    const Json::JsonValue save = ReadSave(root_ / "data" / "save.json");
    ASSERT_TRUE(save.is_object());
    // Only the end-level reward, where it runs, which a failed level's screen pays as a won one's does.
    EXPECT_EQ(save["player"]["inventory"].value("Coins", std::int64_t{0}),
              EndLevelRewardCoinsPaid(Json::JsonValue(), save))
        << "a failed level pays nothing of its own";
    EXPECT_EQ(save["player"]["vars"].value("level", std::string()), "0");
}

// Moves bought when the moves run out are the level's from then on: the level is saved with them, so that a
// restart finds it going on with those moves, and the coins paid are gone from the counter and the save. (The
// built-in configuration saves a level in progress from the fifth level on: "msl" 5.)
TEST_F(PlaySessionTest, MovesBoughtWhenOutOfMovesAreKeptAcrossARestart) {
    const auto first = levels_->Words(1);
    const auto fifth = levels_->Words(5);
    ASSERT_GE(fifth.size(), 2u);
    // A player who has won four levels (the fifth is saved when left) and has coins to spend: the first session's
    // save, with more levels and coins.
    {
        auto game = Launch();
        WaitForLobbyPlay(*game);
        PlayFromLobby(*game);
        PlayTheFirstLevel(*game, first);
        LeaveWonLevel(*game);
        game->WaitForText("Level 1 complete!");
        EXPECT_EQ(game->Quit(), 0);
    }
    const fs::path file = root_ / "data" / "save.json";
    Json::JsonValue save = ReadSave(file);
    ASSERT_TRUE(save.is_object());
    save["player"]["inventory"]["Coins"] = 250;
    save["player"]["vars"]["level"] = "4";
    WriteSave(file, save);

    {
        auto game = Launch();
        WaitForLobbyPlaySkippingStories(*game);
        PlayFromLobby(*game);
        const std::string level = WaitForTheLevel(*game, 5);
        EXPECT_EQ(CounterOf(level, "Coins"), 250) << level;
        const auto moves = CounterOf(level, "Moves");
        ASSERT_TRUE(moves.has_value()) << level;
        // Every wrong word costs a move.
        const std::string wrong = levels_->NotAWord(5);
        ASSERT_FALSE(wrong.empty());
        for (std::int64_t i = 0; i < *moves; ++i) {
            game->Type(wrong);
        }
        const std::string offer = game->WaitForText("Out of moves!");
        EXPECT_EQ(CounterOf(offer, "Moves"), 0) << offer;
        game->Type("Buy");
        // The counter counts the coins paid down.
        game->WaitForScreen("the level with the moves bought and the coins paid", [](const std::string& s) {
            return !Contains(s, "Out of moves!") && CounterOf(s, "Moves") == 5 && CounterOf(s, "Coins") == 150;
        });
        EXPECT_EQ(game->Quit(), 0);
    }
    save = ReadSave(file);
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save["player"]["inventory"].value("Coins", std::int64_t{-1}), 150);

    // After the restart the level goes on with the moves bought (a saved level in progress goes on at once).
    auto game = Launch();
    WaitForLobbyPlaySkippingStories(*game);
    PressLobbyPlay(*game);
    const std::string level = game->WaitForScreen(
        "the fifth level again", [](const std::string& s) { return Contains(s, "Level 5\n") && ShowsLevelBoard(s); });
    EXPECT_EQ(CounterOf(level, "Moves"), 5) << level;
    EXPECT_EQ(CounterOf(level, "Coins"), 150) << level;
    EXPECT_FALSE(Contains(level, "Out of moves!")) << level;
    game->Type(fifth[0]);
    const std::string played = game->WaitForScreen(
        fifth[0] + " on the board", [&fifth](const std::string& s) { return BoardShows(BoardOf(s), fifth[0]); });
    EXPECT_EQ(CounterOf(played, "Moves"), 4) << played;
    EXPECT_EQ(game->Quit(), 0);
}

TEST_F(PlaySessionTest, ADamagedSaveAndADamagedConfigurationAreSetAsideAndTheGameStartsAfresh) {
    const std::string garbage = "{\"player\": {\"inventory\": ";
    fs::create_directories(root_ / "data");
    { std::ofstream(root_ / "data" / "save.json", std::ios::binary) << garbage; }
    // The shipped files with a configuration archive that is not one.
    const fs::path shipped = root_ / "shipped";
    fs::create_directories(shipped);
    fs::create_directory_symlink(fs::path(TILLORA_SHIPPED_DIR) / "banks", shipped / "banks");
    { std::ofstream(shipped / "Configuration.zip", std::ios::binary) << "not an archive"; }

    const auto words = levels_->Words(1);
    auto game = Launch({"--shipped", shipped.string()});
    const std::string start = WaitForLobbyPlay(*game);
    EXPECT_TRUE(Contains(start, "Level 1\n")) << start;
    PlayFromLobby(*game);
    EXPECT_FALSE(PlayTheGuidedWord(*game, words).screen.empty());
    EXPECT_EQ(game->Quit(), 0);

    // The damaged save is kept aside untouched, and a readable one took its place.
    std::ifstream corrupt(root_ / "data" / "save.json.corrupt", std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(corrupt)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, garbage);
    EXPECT_TRUE(ReadSave(root_ / "data" / "save.json").is_object());
    std::ifstream log(root_ / "data" / "Logs" / "current.log");
    const std::string logText((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(Contains(logText, "The archive is damaged")) << logText;
    EXPECT_TRUE(Contains(logText, "the player starts afresh")) << logText;
}

// A save that parses but whose "player" member does not read (a member of the wrong type, or out of range) is
// set aside like a damaged file: the game starts from the previous version when there is one, else afresh,
// and plays; the unreadable file is kept.
TEST_F(PlaySessionTest, ASaveWhosePlayerDoesNotReadIsSetAsideAndTheGameStartsFromTheBackupOrAfresh) {
    const struct {
        const char* what;
        std::string save;
        std::optional<std::string> previous; // save.json.bak
        const char* startsAt;
    } cases[] = {
        {"runs as text", R"({"player": {"runs": "twelve", "vars": {"level": "5"}}})", std::nullopt, "Level 1\n"},
        {"runs beyond 32 bits", R"({"player": {"runs": 4294967296, "vars": {"level": "5"}}})", std::nullopt,
         "Level 1\n"},
        {"runs as text, with a readable previous version", R"({"player": {"runs": "twelve"}})",
         R"({"player": {"runs": 3, "vars": {"level": "2"}}})", "Level 3\n"},
    };
    const auto words = levels_->Words(1);
    for (const auto& c : cases) {
        fs::remove_all(root_ / "data");
        fs::create_directories(root_ / "data");
        { std::ofstream(root_ / "data" / "save.json", std::ios::binary) << c.save; }
        if (c.previous) {
            std::ofstream(root_ / "data" / "save.json.bak", std::ios::binary) << *c.previous;
        }

        auto game = Launch();
        const std::string start = WaitForLobbyPlay(*game);
        EXPECT_TRUE(Contains(start, c.startsAt)) << c.what << "\n" << start;
        if (!c.previous) {
            PlayFromLobby(*game);
            EXPECT_FALSE(PlayTheGuidedWord(*game, words).screen.empty()) << c.what;
        }
        EXPECT_EQ(game->Quit(), 0) << c.what;

        std::ifstream corrupt(root_ / "data" / "save.json.corrupt", std::ios::binary);
        const std::string kept((std::istreambuf_iterator<char>(corrupt)), std::istreambuf_iterator<char>());
        EXPECT_EQ(kept, c.save) << c.what << ": the unreadable save is kept as it was";
        const Json::JsonValue save = ReadSave(root_ / "data" / "save.json");
        ASSERT_TRUE(save.is_object()) << c.what;
        EXPECT_TRUE(save["player"]["runs"].is_number_integer()) << c.what;
        EXPECT_EQ(save["player"]["vars"].value("level", std::string()), c.previous ? "2" : "0") << c.what;

        std::ifstream log(root_ / "data" / "Logs" / "current.log");
        const std::string logText((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(Contains(logText, "Player save member \"runs\" is not")) << c.what << "\n" << logText;
        EXPECT_EQ(Contains(logText, "the player starts afresh"), !c.previous) << c.what << "\n" << logText;
    }
}

// The first built-in farm is in view on the start screen: its loaded locations with their objects in their
// looks before any task, and a button per location. Typing a location's name moves the farm camera there; the
// farm is hidden in a level and back when the level is won.
TEST_F(PlaySessionTest, TheFirstFarmIsInViewATypedLocationNameMovesTheCameraAndALevelHidesItUntilItEnds) {
    auto game = Launch();
    const std::string lobby = game->WaitForText("Old harbor (0/2)");
    EXPECT_TRUE(Contains(lobby, "Town square (0/2)\n  Fountain: dry\n  Benches: broken\nOld harbor (0/2)\n")) << lobby;
    EXPECT_TRUE(Contains(lobby, "] Town square\n")) << lobby;
    EXPECT_TRUE(ShowsLobbyPlay(lobby)) << lobby;
    game->Type("Old harbor");
    game->WaitForText("Camera on: Old harbor\n");
    PlayFromLobby(*game);
    const std::string level = game->WaitForScreen("the first level", [](const std::string& s) {
        return !BoardOf(s).empty() && CounterOf(s, "Moves").has_value();
    });
    EXPECT_FALSE(Contains(level, "Town square")) << level;
    const auto words = levels_->Words(1);
    ASSERT_FALSE(words.empty());
    PlayTheFirstLevel(*game, words);
    LeaveWonLevel(*game);
    const std::string back = game->WaitForScreen("the start screen with the farm again", [](const std::string& s) {
        return ShowsLobbyPlay(s) && Contains(s, "Town square (0/2)") && Contains(s, "Level 2\n");
    });
    EXPECT_TRUE(Contains(back, "  Pier: rotten")) << back;
    EXPECT_EQ(game->Quit(), 0);

    std::ifstream log(root_ / "data" / "Logs" / "current.log");
    const std::string lines{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
    EXPECT_TRUE(Contains(lines, "The farm camera moves to Harbor")) << "no camera move in the log";
}

// The second farm's locations come from the farm server: with its bundle missing there, a player on that farm
// gets the farm without locations and the missing-content download's failure message, and plays on; with the
// bundle served, the next start downloads the locations and shows them.
TEST_F(PlaySessionTest, ADownloadableFarmWhoseBundleIsMissingShowsTheDownloadFailureAndTheGameGoesOn) {
    {
        auto first = Launch();
        WaitForLobbyPlay(*first);
        ASSERT_EQ(first->Quit(), 0);
    }
    const fs::path saveFile = root_ / "data" / "save.json";
    Json::JsonValue save = ReadSave(saveFile);
    ASSERT_TRUE(save.is_object());
    // A player on the second farm has visited both (a farm is visited once switched to).
    save["player"]["currentFarm"] = "Villa";
    save["player"]["visited_farms"] = {"Venice", "Villa"};
    WriteSave(saveFile, save);
    fs::remove(root_ / "data" / "save.json.bak");
    fs::create_directories(root_ / "no_server");

    // The loading screen stays up while the download runs, so that its failure comes before the lobby's
    // message of a load left incomplete.
    auto offline = Launch({"--farm-server", (root_ / "no_server").string(), "--loading-hold", "2"});
    const std::string failed = offline->WaitForText("Poor Connection");
    EXPECT_TRUE(Contains(failed, "Loading failed due to poor Internet connection. Please try again later.")) << failed;
    EXPECT_FALSE(Contains(failed, "Villa gate (")) << failed;
    offline->Type("Ok");
    offline->WaitForScreen("the start screen",
                           [](const std::string& s) { return ShowsLobbyPlay(s) && !Contains(s, "Poor Connection"); });
    PlayFromLobby(*offline);
    offline->WaitForScreen("the first level", [](const std::string& s) { return !BoardOf(s).empty(); });
    EXPECT_EQ(offline->Quit(), 0);

    auto online = Launch();
    const std::string villa = online->WaitForText("Villa gate (0/1)");
    EXPECT_TRUE(Contains(villa, "  Gate: rusted shut")) << villa;
    EXPECT_FALSE(Contains(villa, "Poor Connection")) << villa;
    EXPECT_EQ(online->Quit(), 0);
}

// A location whose scene content cannot be read leaves the farm load incomplete: once the game has loaded it
// says so, and the game goes on with the locations it has.
TEST_F(PlaySessionTest, AFarmLoadLeftIncompleteByADamagedLocationIsReportedOnceTheGameHasLoaded) {
    const fs::path resources = root_ / "resources";
    fs::copy(TILLORA_RESOURCES_DIR, resources, fs::copy_options::recursive);
    std::ofstream(resources / "farms" / "Venice" / "locations" / "Harbor.json", std::ios::trunc)
        << R"({"name": "Harbor", "components": [)";

    auto game = Launch({"--resources", resources.string()});
    const std::string shown = game->WaitForText("Loading Error");
    EXPECT_TRUE(Contains(shown, "Farm download incomplete. Some items may not be displayed correctly.")) << shown;
    EXPECT_TRUE(Contains(shown, "Town square (0/2)")) << shown;
    EXPECT_FALSE(Contains(shown, "Old harbor (")) << shown;
    game->Type("Ok");
    game->WaitForScreen("the start screen",
                        [](const std::string& s) { return ShowsLobbyPlay(s) && !Contains(s, "Loading Error"); });
    EXPECT_EQ(game->Quit(), 0);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
