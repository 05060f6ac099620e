// The level rush played in a terminal over a copy of the shipped files whose rush is on: one SKU campaign of three
// stages paying coins, running 30 days from its activation. The first won level starts the rush without a popup and
// the lobby shows its button ("Rush New"); the second level shows the rush's tip and, won, pays the stage and shows
// the completion popup back in the farm; the button ("Rush Stage 1") then opens the main popup with the three
// stages' rewards, the time per level and the campaign's time left.

#include "GameProcess.h"
#include "LevelRoad.h"
#include "LevelRushSession.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"
#include "ShippedLevels.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

constexpr const char* MainPopupLayer = LevelRushMainPopupLayer;

// Whether a screen of `output` shows the rush's tip together with the level's hammer tip.
bool ShowsTheRushTipOverAnotherTip(const std::string& output) {
    std::size_t at = 0;
    while (at < output.size()) {
        const std::size_t next = output.find("----\n", at + 1);
        const std::string screen = output.substr(at, next == std::string::npos ? std::string::npos : next - at);
        if (Contains(screen, LevelRushDropdownTip) && Contains(screen, "] Try it\n")) {
            return true;
        }
        at = next == std::string::npos ? output.size() : next;
    }
    return false;
}

class LevelRushSessionTest : public LevelRushSession {
protected:
    LevelRushSessionTest() : LevelRushSession("levelrush", 4) {}

    // The multiple promotion is met rather than closed.
    std::unique_ptr<GameProcess> LaunchOverTheCopy() {
        auto game = LevelRushSession::LaunchOverTheCopy();
        game->AnswerPromotion(false);
        return game;
    }
};

TEST_F(LevelRushSessionTest, TheFirstWonLevelStartsTheRushTheNextPaysItsStageAndTheLobbyButtonOpensTheMainPopup) {
    auto game = LaunchOverTheCopy();
    const auto words = levels_->Words(1);
    const auto secondWords = levels_->Words(2);
    ASSERT_FALSE(words.empty() || secondWords.empty());
    WaitForLobbyPlaySkippingStories(*game);
    PlayFromLobby(*game);
    PlayTheFirstLevel(*game, words);
    LeaveWonLevel(*game);
    const std::string lobby = WaitSkippingStories(*game, "the rush's button", [](const std::string& s) {
        return Contains(s, "Level 2\n") && CounterOf(s, "Shovels") == 1 && !ButtonNumber(s, "Rush New").empty() &&
               !ShowsStory(s);
    });
    EXPECT_FALSE(Contains(lobby, MainPopupLayer)) << "starting the rush opens no popup\n" << lobby;

    // The second level is timed and, won, pays the stage's 50 coins. Its tip waits while the level's hammer tip
    // stands over the level (the clock with it: a player who leaves the hammer's tip up plays the level untimed).
    const std::size_t secondStart = game->Output().size();
    BuyTheFountainAndWinTheSecondLevel(*game, CounterOf(lobby, "Coins").value_or(0), secondWords);
    const std::string back = WaitSkippingStories(*game, "the rush's first stage", [](const std::string& s) {
        return Contains(s, "Level 3\n") && !ButtonNumber(s, "Rush Stage 1").empty() && !ShowsStory(s);
    });
    const std::string played = game->Output().substr(secondStart);
    EXPECT_FALSE(ShowsTheRushTipOverAnotherTip(played)) << "the rush's tip over the hammer's\n" << played;
    EXPECT_TRUE(Contains(played, "+ LevelRushCompletePopup\n")) << "the completion popup back in the farm";

    const auto opened = [](const std::string& s) {
        return Contains(s, MainPopupLayer) && Contains(s, "Solve levels in 4 minutes to get more rewards!");
    };
    // A press that met a popup still going (the placements busy) is made again.
    std::string main;
    for (int attempt = 0; attempt < 4 && main.empty(); ++attempt) {
        game->WaitForScreen("the lobby without popups", [](const std::string& s) {
            return !Contains(s, "+ TasksButtonsPopup\n") && !Contains(s, "+ LevelRushCompletePopup\n") &&
                   !ButtonNumber(s, "Rush Stage 1").empty();
        });
        game->Type("Rush Stage 1");
        main = game->WaitForScreenWithin(std::chrono::seconds(10), opened);
    }
    ASSERT_FALSE(main.empty()) << "the button opened no main popup\n" << LastScreen(*game);
    for (const char* reward : {"+50\n", "+75\n", "+100\n"}) {
        EXPECT_TRUE(Contains(main, reward)) << reward << main;
    }
    EXPECT_TRUE(Contains(main, "29d 23h")) << "thirty days from its activation\n" << main;
    game->Type("X");
    game->WaitForScreen("the main popup closed", [](const std::string& s) { return !Contains(s, MainPopupLayer); });
    EXPECT_EQ(game->Quit(), 0);
}

// The time-is-up popup (106) over the level: its header, the stage reward still to win and its buy button.
constexpr const char* TimeIsUpLayer = "+ LevelRushBuyTimePopup\n";

bool ShowsTimeIsUp(const std::string& screen) {
    return Contains(screen, TimeIsUpLayer) && Contains(screen, "Time's up!") && Contains(screen, "] Give up\n");
}

// The number of the button whose line starts "[n] <start>"; empty when the screen has none.
std::string RushButtonStartingWith(const std::string& screen, const std::string& start) {
    std::istringstream lines(screen);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t open = line.find('[');
        const std::size_t close = line.find("] ");
        if (open != std::string::npos && close != std::string::npos && open < close &&
            line.compare(close + 2, start.size(), start) == 0) {
            return line.substr(open + 1, close - open - 1);
        }
    }
    return {};
}

// How many times the screens of `output` opened `layer`: the screens that show it after one that did not.
int TimesOpened(const std::string& output, const std::string& layer) {
    int opened = 0;
    bool showing = false;
    std::size_t at = 0;
    while (at < output.size()) {
        std::size_t next = output.find("----\n", at + 1);
        const std::string screen = output.substr(at, next == std::string::npos ? std::string::npos : next - at);
        const bool shows = Contains(screen, layer);
        opened += shows && !showing ? 1 : 0;
        showing = shows;
        at = next == std::string::npos ? output.size() : next;
    }
    return opened;
}

// From the lobby into the next level: its play button pressed (again when the press met a popup still going, as
// the rush's completion popup and the promotion after it), past the level's start popup.
void EnterTheNextRushLevel(GameProcess& game) {
    const auto entered = [](const std::string& s) { return ShowsLevelStartPopup(s) || ShowsLevelBoard(s); };
    std::string screen;
    for (int attempt = 0; attempt < 4 && screen.empty(); ++attempt) {
        WaitSkippingStories(game, "the lobby's play button", [](const std::string& s) {
            return ShowsLobbyPlay(s) && !ShowsStory(s) && !Contains(s, "+ LevelRushCompletePopup\n") &&
                   !Contains(s, "+ MultiplePromotionPopup\n");
        });
        PressLobbyPlay(game);
        screen = game.WaitForScreenWithin(std::chrono::seconds(15), entered);
    }
    ASSERT_FALSE(screen.empty()) << "the play button opened no level\n" << LastScreen(game);
    if (ShowsLevelStartPopup(screen) && !ShowsLevelBoard(screen)) {
        game.Type("Play");
    }
}

// From the lobby, the next level (`level`, its words `words`) played to its end and left as a won level is.
void WinTheNextLevel(GameProcess& game, std::int32_t level, const std::vector<std::string>& words) {
    EnterTheNextRushLevel(game);
    const std::string screen = WaitForTheLevel(game, level);
    PlayAllButTheLast(game, BoardOf(screen), words);
    game.Type(words.back());
    LeaveWonLevel(game);
}

class LevelRushClockSessionTest : public LevelRushSession {
protected:
    LevelRushClockSessionTest() : LevelRushSession("levelrush_clock", 1) {}

    // A session of its own over the copy: the first level won (the rush started) and the lobby showing the rush's
    // button ("Rush New"); the game quits cleanly.
    void WinTheFirstLevelToTheRushsButton() {
        auto game = LaunchOverTheCopy();
        WaitForLobbyPlaySkippingStories(*game);
        PlayFromLobby(*game);
        PlayTheFirstLevel(*game, levels_->Words(1));
        LeaveWonLevel(*game);
        WaitSkippingStories(*game, "the rush's button", [](const std::string& s) {
            return Contains(s, "Level 2\n") && !ButtonNumber(s, "Rush New").empty() && !ShowsStory(s);
        });
        ASSERT_EQ(game->Quit(), 0);
    }
};

// Levels 2 and 3 are paid with their tip left open (the clock waits for it); the fourth's tip is answered, its
// minute runs out, the time-is-up popup opens once and its 60 seconds for 100 coins let the level go on: the coins
// are taken once, on the counter and in save.json, and the won level reaches the second stage.
TEST_F(LevelRushClockSessionTest, TheClockRunsOutOnceTimeBoughtWithCoinsGoesOnAndTheWonLevelReachesStageTwo) {
    auto game = LaunchOverTheCopy();
    std::vector<std::vector<std::string>> words;
    for (int level = 1; level <= 4; ++level) {
        words.push_back(levels_->Words(level));
        ASSERT_GE(words.back().size(), 2u) << "level " << level;
    }
    WaitForLobbyPlaySkippingStories(*game);
    PlayFromLobby(*game);
    PlayTheFirstLevel(*game, words[0]);
    LeaveWonLevel(*game);
    // The first level's rewards counted in (its shovel), so that the coins read are the ones the fountain adds to.
    const std::string lobby = WaitSkippingStories(*game, "the rush's button", [](const std::string& s) {
        return Contains(s, "Level 2\n") && CounterOf(s, "Shovels") == 1 && !ButtonNumber(s, "Rush New").empty() &&
               !ShowsStory(s);
    });
    BuyTheFountainAndWinTheSecondLevel(*game, CounterOf(lobby, "Coins").value_or(0), words[1]);
    WaitSkippingStories(*game, "the third level's lobby", [](const std::string& s) {
        return Contains(s, "Level 3\n") && !ButtonNumber(s, "Rush Stage 1").empty() && !ShowsStory(s);
    });
    WinTheNextLevel(*game, 3, words[2]);
    WaitSkippingStories(*game, "the fourth level's lobby", [](const std::string& s) {
        return Contains(s, "Level 4\n") && !ButtonNumber(s, "Rush Stage 1").empty() && !ShowsStory(s);
    });

    EnterTheNextRushLevel(*game);
    const std::string tip = WaitForTheRushLevelsTip(*game, 4);
    const std::size_t clockStart = game->Output().size();
    game->Type(RushTipOk(tip));
    const std::string up =
        game->WaitForScreenWithin(std::chrono::seconds(60) + 2 * GameProcess::Patience, ShowsTimeIsUp);
    ASSERT_FALSE(up.empty()) << "the minute ran out without the popup\n" << LastScreen(*game);
    EXPECT_TRUE(Contains(up, "+50\n")) << "the stage reward still to win\n" << up;
    const std::string buy = RushButtonStartingWith(up, "60 s for");
    ASSERT_FALSE(buy.empty()) << up;
    const std::int64_t coins = CounterOf(up, "Coins").value_or(-1);
    ASSERT_GE(coins, 100) << up;

    game->Type(buy);
    const std::string bought =
        game->WaitForScreen("the level going on with the bought minute", [coins](const std::string& s) {
            return !Contains(s, TimeIsUpLayer) && ShowsLevelBoard(s) && CounterOf(s, "Coins") == coins - 100;
        });
    EXPECT_TRUE(Contains(bought, "Level 4\n")) << bought;
    // The coins and the level's new time are saved at once.
    std::int64_t saved = -1;
    for (int attempt = 0; attempt < 50 && saved != coins - 100; ++attempt) {
        saved = SavedBalances(ReadSave(SavePath())).coins;
        if (saved != coins - 100) {
            game->Watch(std::chrono::milliseconds(200));
        }
    }
    EXPECT_EQ(saved, coins - 100) << "save.json after the purchase";

    PlayAllButTheLast(*game, BoardOf(bought), words[3]);
    game->Type(words[3].back());
    LeaveWonLevel(*game);
    // The stage reached: the main popup comes once the level is left (closed), the button reads the new stage.
    std::string stageTwo;
    for (int attempt = 0; attempt < 4 && stageTwo.empty(); ++attempt) {
        const std::string screen =
            WaitSkippingStories(*game, "the lobby with the second stage", [](const std::string& s) {
                return (Contains(s, MainPopupLayer) && !ButtonNumber(s, "X").empty()) ||
                       (Contains(s, "Level 5\n") && !ButtonNumber(s, "Rush Stage 2").empty() && !ShowsStory(s) &&
                        !Contains(s, "+ LevelRushCompletePopup\n"));
            });
        if (Contains(screen, MainPopupLayer)) {
            game->Type(ButtonNumber(screen, "X"));
            game->WaitForScreen("the main popup closed",
                                [](const std::string& s) { return !Contains(s, MainPopupLayer); });
        } else {
            stageTwo = screen;
        }
    }
    ASSERT_FALSE(stageTwo.empty()) << LastScreen(*game);
    const std::string played = game->Output().substr(clockStart);
    EXPECT_EQ(TimesOpened(played, TimeIsUpLayer), 1) << "the time-is-up popup opens once";
    const std::int64_t shown = CounterOf(stageTwo, "Coins").value_or(-1);
    EXPECT_EQ(game->Quit(), 0);
    const Json::JsonValue save = ReadSave(SavePath());
    EXPECT_EQ(SavedBalances(save).coins, shown) << "the lobby's coins are the save's";
    const std::string group = save["player"].value("dif_group", std::string());
    EXPECT_EQ(shown, coins - 100 + CoinsOf(levels_->Rules(4, group)) + 50)
        << "the level's coins and the stage's 50, the minute's 100 taken once";
}

// The first level won over the copy (the rush started, no ads), then, in a game whose house inventory fills
// rewarded videos without gaps between them, the second level's minute runs out: a video closed before its reward
// leaves the time-is-up popup open; one watched to its reward closes it, and the level goes on with the bought
// minute and its coins untouched, and pays its stage once won.
TEST_F(LevelRushClockSessionTest, TheTimeIsUpVideoGivesTheMinuteOnlyOnceItsRewardIsEarned) {
    WriteShippedFolder(shipped_, [](const std::string& file, std::string& text) {
        if (file == "levelRush.json") {
            text = LevelRushConfiguration(1);
        } else if (file == "advertisement.json") {
            RemoveTheGapsBetweenVideos(text);
        } else if (file == "segments.json") {
            // The level's video gift (its double gift over the board) is not this session's matter.
            LeaveTheVideoGiftOut(text);
        }
    });
    const auto second = levels_->Words(2);
    ASSERT_GE(second.size(), 2u);
    WinTheFirstLevelToTheRushsButton();
    auto game = LaunchOverTheCopy({"--ads-fill", "house"});
    WaitForLobbyPlaySkippingStories(*game);
    PlayFromLobby(*game);
    const std::string tip = WaitForTheRushLevelsTip(*game, 2);
    game->Type(RushTipOk(tip));
    const std::string up =
        game->WaitForScreenWithin(std::chrono::seconds(60) + 2 * GameProcess::Patience, ShowsTimeIsUp);
    ASSERT_FALSE(up.empty()) << "the minute ran out without the popup\n" << LastScreen(*game);
    const std::string watch = ButtonNumber(up, "Watch a video");
    ASSERT_FALSE(watch.empty()) << "the video offer\n" << up;
    const std::int64_t coins = CounterOf(up, "Coins").value_or(-1);
    const auto showsVideo = [](const std::string& s) {
        return Contains(s, "Reward in ") && !ButtonNumber(s, "Close").empty();
    };

    game->Type(watch);
    const std::string early = game->WaitForScreen("the video", showsVideo);
    game->Type(ButtonNumber(early, "Close"));
    const std::string still = game->WaitForScreen("the video gone", [](const std::string& s) {
        return !Contains(s, "Reward in ") && !Contains(s, "Reward earned");
    });
    EXPECT_TRUE(ShowsTimeIsUp(still)) << "a video closed early gives no time\n" << still;

    // The offer shows again once the next video has loaded; pressed again until one plays.
    std::string again;
    for (int attempt = 0; attempt < 6 && again.empty(); ++attempt) {
        const std::string offer = game->WaitForScreen("the offer again", [](const std::string& s) {
            return ShowsTimeIsUp(s) && !ButtonNumber(s, "Watch a video").empty();
        });
        game->Type(ButtonNumber(offer, "Watch a video"));
        again = game->WaitForScreenWithin(std::chrono::seconds(10), showsVideo);
    }
    ASSERT_FALSE(again.empty()) << "no second video\n" << LastScreen(*game);
    const std::string earned = game->WaitForText("Reward earned");
    game->Type(ButtonNumber(earned, "Close"));
    const std::string goesOn =
        game->WaitForScreen("the level going on with the video's minute", [](const std::string& s) {
            return !Contains(s, TimeIsUpLayer) && !Contains(s, "Reward earned") && ShowsLevelBoard(s);
        });
    EXPECT_EQ(CounterOf(goesOn, "Coins"), coins) << "the video's minute costs no coins\n" << goesOn;

    PlayAllButTheLast(*game, BoardOf(goesOn), second);
    game->Type(second.back());
    // Back in the lobby (through the level-completed popup when it shows).
    const auto paidLobby = [](const std::string& s) {
        return Contains(s, "Level 3\n") && !ButtonNumber(s, "Rush Stage 1").empty() && !ShowsStory(s);
    };
    std::string paid = WaitSkippingStories(*game, "the paid stage", [paidLobby](const std::string& s) {
        return paidLobby(s) || ShowsLevelCompletedPopup(s);
    });
    if (!paidLobby(paid)) {
        game->Type("Home");
        paid = WaitSkippingStories(*game, "the paid stage", paidLobby);
    }
    EXPECT_FALSE(Contains(paid, "No Rush")) << paid;
    EXPECT_EQ(game->Quit(), 0);
}

// The first level won (the rush started), the second level's minute runs out and the player gives up: the level
// goes on untimed and, won, pays the rush nothing; back in the lobby the button reads "Rush No Rush", and the save
// holds the rush given up (no progress, failed once) and no stage reward.
TEST_F(LevelRushClockSessionTest, GivingUpAtTimesUpEndsTheRushSoTheWonLevelPaysNothingAndTheButtonReadsNoRush) {
    const auto second = levels_->Words(2);
    ASSERT_GE(second.size(), 2u);
    WinTheFirstLevelToTheRushsButton();
    auto game = LaunchOverTheCopy();
    WaitForLobbyPlaySkippingStories(*game);
    PlayFromLobby(*game);
    const std::string tip = WaitForTheRushLevelsTip(*game, 2);
    game->Type(RushTipOk(tip));
    const std::string up =
        game->WaitForScreenWithin(std::chrono::seconds(60) + 2 * GameProcess::Patience, ShowsTimeIsUp);
    ASSERT_FALSE(up.empty()) << "the minute ran out without the popup\n" << LastScreen(*game);
    const std::int64_t coins = CounterOf(up, "Coins").value_or(-1);
    game->Type(ButtonNumber(up, "Give up"));
    const std::string goesOn = game->WaitForScreen("the level going on without the rush", [](const std::string& s) {
        return !Contains(s, TimeIsUpLayer) && ShowsLevelBoard(s);
    });
    EXPECT_EQ(CounterOf(goesOn, "Coins"), coins) << "giving up costs nothing\n" << goesOn;

    const std::size_t won = game->Output().size();
    PlayAllButTheLast(*game, BoardOf(goesOn), second);
    game->Type(second.back());
    const auto noRush = [](const std::string& s) {
        return Contains(s, "Level 3\n") && !ButtonNumber(s, "Rush No Rush").empty() && !ShowsStory(s);
    };
    std::string back = WaitSkippingStories(*game, "the rush given up", [noRush](const std::string& s) {
        return noRush(s) || ShowsLevelCompletedPopup(s);
    });
    if (!noRush(back)) {
        game->Type("Home");
        back = WaitSkippingStories(*game, "the rush given up", noRush);
    }
    const std::string played = game->Output().substr(won);
    EXPECT_FALSE(Contains(played, "+ LevelRushCompletePopup\n")) << "nothing paid to show\n" << played;
    const std::int64_t shown = CounterOf(back, "Coins").value_or(-1);
    EXPECT_EQ(game->Quit(), 0);
    const Json::JsonValue save = ReadSave(SavePath());
    const Json::JsonValue rush = SavedFeatureState(save, "LevelRush");
    EXPECT_EQ(rush.value("p", -1), 0) << rush.dump();
    EXPECT_TRUE(rush.value("isef", false)) << rush.dump();
    EXPECT_EQ(SavedBalances(save).coins, shown) << "the lobby's coins are the save's";
    const std::string group = save["player"].value("dif_group", std::string());
    EXPECT_EQ(shown, coins + CoinsOf(levels_->Rules(2, group))) << "the level's own coins only";
}

// The clock of the rush on the level's dropdown header ("[n] Rush 3:59") in seconds; -1 when the screen has none.
int RushClockSecondsOnTheHeader(const std::string& screen) {
    const std::string marker = "] Rush ";
    for (std::size_t at = screen.find(marker); at != std::string::npos; at = screen.find(marker, at + 1)) {
        const std::size_t from = at + marker.size();
        const std::string clock = screen.substr(from, screen.find('\n', from) - from);
        if (clock.size() == 4 && std::isdigit(static_cast<unsigned char>(clock[0])) && clock[1] == ':' &&
            std::isdigit(static_cast<unsigned char>(clock[2])) && std::isdigit(static_cast<unsigned char>(clock[3]))) {
            return (clock[0] - '0') * 60 + (clock[2] - '0') * 10 + (clock[3] - '0');
        }
    }
    return -1;
}

// The seconds left the rush's plugin saved with the level in progress ("sl" of its state, in the level's saved
// text); -1 when the save holds no saved rush level.
int SavedRushLevelSeconds(const Json::JsonValue& save) {
    const std::string text = save.dump();
    const std::size_t plugin = text.find("LevelRush\\");
    const std::size_t key = plugin == std::string::npos ? plugin : text.find("sl", plugin);
    if (key == std::string::npos) {
        return -1;
    }
    const std::size_t digits = text.find_first_of("0123456789", key);
    return digits == std::string::npos ? -1 : std::atoi(text.c_str() + digits);
}

// The rush over the shipped copy (four minutes a level in its first stage), on a player prepared in a first game:
// the first level won there (the rush started), then the save moved on by hand.
class LevelRushPreparedSessionTest : public LevelRushSession {
protected:
    LevelRushPreparedSessionTest() : LevelRushSession("levelrush_prepared", ShippedStageMinutes) {}

    // The first level won over the copy, then the save set to `won` levels won and the rush's streak (and what the
    // player has seen of it) to `streak`.
    void StartTheRushAndMoveOn(std::int32_t won, std::int32_t streak) {
        {
            auto game = LaunchOverTheCopy();
            WaitForLobbyPlaySkippingStories(*game);
            PlayFromLobby(*game);
            PlayTheFirstLevel(*game, levels_->Words(1));
            LeaveWonLevel(*game);
            WaitSkippingStories(*game, "the rush's button", [](const std::string& s) {
                return Contains(s, "Level 2\n") && !ButtonNumber(s, "Rush New").empty() && !ShowsStory(s);
            });
            ASSERT_EQ(game->Quit(), 0);
        }
        Json::JsonValue save = ReadSave(SavePath());
        ASSERT_TRUE(save.is_object());
        save["player"]["vars"]["level"] = std::to_string(won);
        bool moved = false;
        for (Json::JsonValue& entry : save["player"]["features"]) {
            if (!entry.is_object() || entry.value("f", std::string()) != "LevelRush" || !entry["s"].is_string()) {
                continue;
            }
            std::string text = entry["s"].get<std::string>();
            std::replace(text.begin(), text.end(), '\'', '"');
            Json::JsonValue state = Json::JsonValue::parse(text, nullptr, false);
            ASSERT_TRUE(state.is_object()) << text;
            ASSERT_TRUE(state.value("iss", false)) << "the first won level started the rush: " << text;
            state["p"] = streak;
            state["lsp"] = streak;
            text = state.dump();
            std::replace(text.begin(), text.end(), '"', '\'');
            entry["s"] = text;
            moved = true;
        }
        ASSERT_TRUE(moved) << "no rush in the save";
        WriteSave(SavePath(), save);
    }

    void PlayTheFifthLevelAndRestoreItsTime(bool closeTheGameInTheLevel);
};

// Three levels won in a row after the rush started (the second stage reached, "Rush Stage 2"), the sixth level is
// played on the clock and failed (its moves run out and none are bought): the rush is reset, so the save holds no
// streak and the rush failed once, and the lobby's button reads "Rush No Rush".
TEST_F(LevelRushPreparedSessionTest, AFailedSixthLevelResetsTheRushAndTheButtonReadsNoRush) {
    StartTheRushAndMoveOn(5, 3);
    const std::string wrong = levels_->NotAWord(6);
    ASSERT_FALSE(wrong.empty());
    auto game = LaunchOverTheCopy();
    WaitSkippingStories(*game, "the second stage's button", [](const std::string& s) {
        return Contains(s, "Level 6\n") && !ButtonNumber(s, "Rush Stage 2").empty() && !ShowsStory(s);
    });
    PlayFromLobby(*game);
    const std::string tip = WaitForTheRushLevelsTip(*game, 6);
    game->Type(RushTipOk(tip));
    // The second stage's three minutes running.
    const std::string timed = game->WaitForScreen("the level on the clock", [](const std::string& s) {
        const int clock = RushClockSecondsOnTheHeader(s);
        return !Contains(s, LevelRushDropdownTip) && clock > 0 && clock <= 180;
    });
    const auto moves = CounterOf(timed, "Moves");
    ASSERT_TRUE(moves.has_value()) << timed;
    // Every wrong word costs a move.
    for (std::int64_t i = 0; i < *moves; ++i) {
        game->Type(wrong);
    }
    const std::string offer = game->WaitForText("Out of moves!");
    game->Type(ButtonNumber(offer, "X").empty() ? "X" : ButtonNumber(offer, "X"));
    // The failed level offered again, or the farm (where a tutorial may come over the rush's button).
    const std::string failed = game->WaitForScreen("the level failed", [](const std::string& s) {
        return !Contains(s, "Out of moves!") && !ShowsLevelBoard(s) &&
               (Contains(s, "StartLevelPopup") || Contains(s, "StartLevelPreGameBoostersPopup") ||
                Contains(s, " Rush No Rush\n") || Contains(s, " Rush Stage 2\n"));
    });
    EXPECT_FALSE(Contains(failed, " Rush Stage 2\n")) << failed;
    EXPECT_EQ(game->Quit(), 0);
    const Json::JsonValue rush = SavedFeatureState(ReadSave(SavePath()), "LevelRush");
    EXPECT_EQ(rush.value("p", -1), 0) << rush.dump();
    EXPECT_TRUE(rush.value("isef", false)) << rush.dump();
    EXPECT_TRUE(rush.value("iss", false)) << "the rush itself goes on: " << rush.dump();

    auto again = LaunchOverTheCopy();
    const std::string lobby = WaitSkippingStories(*again, "the rush given up", [](const std::string& s) {
        return Contains(s, "Level 6\n") &&
               (!ButtonNumber(s, "Rush No Rush").empty() || !ButtonNumber(s, "Rush Stage 2").empty()) && !ShowsStory(s);
    });
    EXPECT_FALSE(ButtonNumber(lobby, "Rush No Rush").empty()) << lobby;
    EXPECT_EQ(again->Quit(), 0);
}

// The fifth level (the first one saved while in progress) is played on the clock for half a minute and then left for
// the lobby, or the game is closed in it: the rush goes on (not given up), the level's save holds the seconds it had
// left, and after a restart the level goes on from those seconds, its clock running and its tip not shown again.
void LevelRushPreparedSessionTest::PlayTheFifthLevelAndRestoreItsTime(bool closeTheGameInTheLevel) {
    StartTheRushAndMoveOn(4, 0);
    auto game = LaunchOverTheCopy();
    WaitForLobbyPlaySkippingStories(*game);
    PlayFromLobby(*game);
    const std::string tip = WaitForTheRushLevelsTip(*game, 5);
    game->Type(RushTipOk(tip));
    const std::string played = game->WaitForScreen("half a minute on the clock", [](const std::string& s) {
        const int clock = RushClockSecondsOnTheHeader(s);
        return !Contains(s, LevelRushDropdownTip) && clock > 0 && clock <= 210;
    });
    const int left = RushClockSecondsOnTheHeader(played);
    if (!closeTheGameInTheLevel) {
        // A saved level loses nothing: it is left at once (a leave popup, when one asks, is answered).
        game->Type("back");
        const std::string asked = game->WaitForScreen("the level left", [](const std::string& s) {
            return !ButtonNumber(s, "Leave").empty() || ShowsLobbyPlay(s);
        });
        if (!ButtonNumber(asked, "Leave").empty()) {
            game->Type(ButtonNumber(asked, "Leave"));
        }
        const std::string lobby =
            WaitSkippingStories(*game, "the lobby with the rush going on", [](const std::string& s) {
                return ShowsLobbyPlay(s) && (!ButtonNumber(s, "Rush New").empty() || Contains(s, "No Rush")) &&
                       !ShowsStory(s);
            });
        EXPECT_FALSE(Contains(lobby, "No Rush")) << "leaving a saved level keeps the rush\n" << lobby;
    }
    EXPECT_EQ(game->Quit(), 0);
    const Json::JsonValue save = ReadSave(SavePath());
    EXPECT_FALSE(SavedFeatureState(save, "LevelRush").value("isef", true)) << "the rush goes on";
    const int saved = SavedRushLevelSeconds(save);
    EXPECT_LE(saved, left) << "the level's save: " << save.dump();
    EXPECT_GE(saved, left - 15) << "the level's save: " << save.dump();

    auto again = LaunchOverTheCopy();
    WaitForLobbyPlaySkippingStories(*again);
    PressLobbyPlay(*again);
    const std::size_t restored = again->Output().size();
    const std::string level = again->WaitForScreen("the fifth level going on", [](const std::string& s) {
        return Contains(s, "Level 5\n") && RushClockSecondsOnTheHeader(s) > 0;
    });
    const int resumed = RushClockSecondsOnTheHeader(level);
    EXPECT_LE(resumed, saved) << level;
    EXPECT_GE(resumed, saved - 15) << "a restored level resumes where its save left it\n" << level;
    again->WaitForScreen("the restored clock running", [resumed](const std::string& s) {
        const int clock = RushClockSecondsOnTheHeader(s);
        return clock > 0 && clock < resumed;
    });
    EXPECT_FALSE(Contains(again->Output().substr(restored), LevelRushDropdownTip)) << "the tip once";
    EXPECT_EQ(again->Quit(), 0);
}

TEST_F(LevelRushPreparedSessionTest, ASavedLevelLeftAndRestoredAfterARestartKeepsItsTime) {
    PlayTheFifthLevelAndRestoreItsTime(false);
}

// The game closed with the clock running (as the system ends a game in the background): the level's save takes the
// clock as it stood, not the time of the level's last word.
TEST_F(LevelRushPreparedSessionTest, ASavedLevelWhoseGameIsClosedInItKeepsItsTime) {
    PlayTheFifthLevelAndRestoreItsTime(true);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
