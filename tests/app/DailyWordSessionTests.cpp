// The daily word puzzle played in the game's executable, in the terminal: the lobby's "Daily puzzle" opens the
// running puzzle (its word on the debug line "DW:<id> <word>"), a typed line presses the keyboard's keys, a
// checked row shows its marks ("PAPER  y . G . y"), a bought hammer reveals the letter of the cell picked by its
// button ("[n] Cell 3"), and a win's "Claim" pays the puzzle's coins once, into the save. A kill right after a result
// has shown keeps it: the save held it before it showed. A lost puzzle buys one more row for coins (kept across a
// kill), the calendar it then closes into starts today's other one, which is lost, and the lobby's button then
// shows the calendar's face and opens it; a lost puzzle's video watched to its end opens one more row for no coins
// (one closed early brings the buttons back), kept across a kill; a claimed win's reward popup is followed by the
// close interstitial; kills at random moments keep every shown row and pay each claim once.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "LevelSessions.h"
#include "MainRoadSteps.h"
#include "ScreenshotPicture.h"
#include "SessionScreens.h"
#include "ShippedLevels.h"

#include "platform/window/WindowTestSupport.h"
#include "support/BuildPaths.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#if defined(TILLORA_EXECUTABLE) && defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {
namespace {

// The puzzle's win pays 50 coins (resources/dailyword/puzzles.json).
constexpr std::int64_t WinCoins = 50;
// A bundle of three hammers in the buy popup.
constexpr std::int64_t HammersPrice = 300;
// One more row after a loss.
constexpr std::int64_t OnceMorePrice = 100;

struct ShownPuzzle {
    std::int32_t id = 0;
    std::string word;
};

// The debug line's puzzle; none when the screen has no daily puzzle on it.
std::optional<ShownPuzzle> PuzzleOf(const std::string& screen) {
    std::istringstream lines(screen);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t at = line.find("DW:");
        if (at == std::string::npos) {
            continue;
        }
        std::istringstream fields(line.substr(at + 3));
        ShownPuzzle puzzle;
        if (fields >> puzzle.id >> puzzle.word) {
            return puzzle;
        }
    }
    return std::nullopt;
}

// A line of the screen is `text`, indented or not.
bool ShowsLine(const std::string& screen, const std::string& text) {
    std::istringstream lines(screen);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0 &&
            line.find_first_not_of(' ') == line.size() - text.size()) {
            return true;
        }
    }
    return false;
}

bool ShowsDailyPuzzleButton(const std::string& screen) {
    return Contains(screen, "] Daily puzzle\n");
}

// The lobby's daily puzzle button once no puzzle runs: its calendar face ("[5] Calendar").
bool ShowsCalendarButton(const std::string& screen) {
    return Contains(screen, "] Calendar\n");
}

// The row line of `word` once it is checked: the letters, two spaces and a mark per letter.
bool ShowsCheckedRow(const std::string& screen, const std::string& word) {
    std::istringstream lines(screen);
    std::string line;
    while (std::getline(lines, line)) {
        line.erase(0, std::min(line.find_first_not_of(' '), line.size()));
        if (line.rfind(word + "  ", 0) != 0 || line.size() != word.size() + 2 + word.size() * 2 - 1) {
            continue;
        }
        bool marks = true;
        for (std::size_t i = 0; i < word.size(); ++i) {
            const char mark = line[word.size() + 2 + i * 2];
            marks = marks && (mark == 'G' || mark == 'y' || mark == '.');
        }
        if (marks) {
            return true;
        }
    }
    return false;
}

// The player's daily word state in a save (the features store keeps it with single quotes); null when none.
Json::JsonValue SavedDailyWord(const Json::JsonValue& save) {
    const Json::JsonValue& features = save["player"]["features"];
    if (!features.is_array()) {
        return {};
    }
    for (const Json::JsonValue& entry : features) {
        if (entry.is_object() && entry.value("f", std::string()) == "DailyWord" && entry["s"].is_string()) {
            std::string text = entry["s"].get<std::string>();
            std::replace(text.begin(), text.end(), '\'', '"');
            return Json::JsonValue::parse(text, nullptr, false);
        }
    }
    return {};
}

// The saved play state of a puzzle (0 not finished, 1 guessed, 2 lost); none when it is not saved.
std::optional<std::int32_t> SavedPlayState(const Json::JsonValue& state, std::int32_t id) {
    if (!state.is_object() || !state["ws"].is_array()) {
        return std::nullopt;
    }
    for (const Json::JsonValue& puzzle : state["ws"]) {
        if (puzzle.value("id", 0) == id) {
            return puzzle.value("s", 0);
        }
    }
    return std::nullopt;
}

// A puzzle's saved state; null when it is not saved.
Json::JsonValue SavedPuzzle(const Json::JsonValue& state, std::int32_t id) {
    if (state.is_object() && state["ws"].is_array()) {
        for (const Json::JsonValue& puzzle : state["ws"]) {
            if (puzzle.value("id", 0) == id) {
                return puzzle;
            }
        }
    }
    return {};
}

std::size_t SavedUnclaimedRewards(const Json::JsonValue& state) {
    return state.is_object() && state["rs"].is_array() ? state["rs"].size() : 0;
}

class DailyWordSessionTest : public FarmSession {
protected:
    DailyWordSessionTest() : FarmSession("dailyword") {}

    // A player past the first level, whose lobby starts idle (a new player's lobby starts the first level).
    void StartPastTheFirstLevel() {
        auto game = Launch();
        WinTheFirstLevel(*game, *levels_);
    }

    std::unique_ptr<GameProcess> LaunchDebug() { return Launch({"--debug"}); }

    // Presses the lobby's "Daily puzzle"; the popup's first screen. A press while the lobby's placements
    // still run (the start's) opens nothing: the button is pressed again until the popup shows.
    static std::string OpenDailyPuzzle(GameProcess& game) {
        WaitSkippingStories(game, "the lobby's daily puzzle button",
                            [](const std::string& s) { return ShowsDailyPuzzleButton(s) && !ShowsStory(s); });
        const auto shown = [](const std::string& s) {
            // The board, or the reward view of a won puzzle whose reward waits for its claim.
            return (Contains(s, "Daily puzzle \xC2\xB7 6 tries") || Contains(s, "] Claim\n")) &&
                   Contains(s, "] Close\n");
        };
        for (int press = 0; press < 10; ++press) {
            game.Type("Daily puzzle");
            const std::string screen = game.WaitForScreenWithin(std::chrono::seconds(3), shown);
            if (!screen.empty()) {
                return screen;
            }
        }
        return game.WaitForScreen("the daily puzzle", shown);
    }

    // Presses the popup's button of that label on the last screen shown.
    static void Press(GameProcess& game, const std::string& screen, const std::string& label) {
        const std::string number = ButtonNumber(screen, label);
        ASSERT_FALSE(number.empty()) << "no [n] " << label << " on\n" << screen;
        game.Type(number);
    }

    // Types letters on the keyboard and checks the row, which then reads `word` (the letters, and any revealed
    // one); the screen that shows the row checked.
    static std::string CheckWord(GameProcess& game, const std::string& word, const std::string& letters = {}) {
        game.Type(letters.empty() ? word : letters);
        const std::string typed = game.WaitForScreen("the row " + word, [&word](const std::string& s) {
            return ShowsLine(s, word) && Contains(s, "] Check\n");
        });
        Press(game, typed, "Check");
        return game.WaitForScreen("the row " + word + " checked",
                                  [&word](const std::string& s) { return ShowsCheckedRow(s, word); });
    }

    static std::string WrongWord(const std::string& target) { return target == "PAPER" ? "APPLE" : "PAPER"; }

    friend struct DailyWordSessionTestAccess;
};

// The session's steps for helpers outside its class.
struct DailyWordSessionTestAccess {
    static std::string CheckWord(GameProcess& game, const std::string& word) {
        return DailyWordSessionTest::CheckWord(game, word);
    }
};

TEST_F(DailyWordSessionTest, APuzzlePlayedFromTheLobbyMarksItsRowsAndPaysItsWinOnceIntoTheSave) {
    StartPastTheFirstLevel();
    // Coins for a bundle of hammers (3 for 300).
    Json::JsonValue start = ReadSave(SavePath());
    ASSERT_TRUE(start.is_object());
    const std::int64_t coinsBefore = SavedBalances(start).coins;
    start["player"]["inventory"]["Coins"] = coinsBefore + HammersPrice;
    WriteSave(SavePath(), start);
    auto game = LaunchDebug();
    const std::string opened = OpenDailyPuzzle(*game);
    const auto puzzle = PuzzleOf(opened);
    ASSERT_TRUE(puzzle.has_value()) << opened;
    ASSERT_EQ(puzzle->word.size(), 5u) << opened;
    EXPECT_TRUE(Contains(opened, "G right place \xC2\xB7 y in the word, elsewhere \xC2\xB7 . not in it")) << opened;

    // A word of the list that is not the puzzle's is marked and leaves the next row open.
    const std::string wrong = CheckWord(*game, WrongWord(puzzle->word));
    EXPECT_TRUE(Contains(wrong, "] Check\n")) << wrong;
    EXPECT_FALSE(Contains(wrong, "Well done!")) << wrong;

    // A full row that is no word: the check button says so, and its press empties the row.
    game->Type("QZXJV");
    const std::string nonWord = game->WaitForScreen("the non-word refused", [](const std::string& s) {
        return ShowsLine(s, "QZXJV") && Contains(s, "] Not a valid word\n");
    });
    Press(*game, nonWord, "Not a valid word");
    game->WaitForScreen("the non-word emptied",
                        [](const std::string& s) { return !Contains(s, "QZXJV") && Contains(s, "] Check\n"); });

    // A bought hammer reveals the word's third letter in the open row, as the player picks its cell.
    Press(*game, game->WaitForText("] Buy hammer\n"), "Buy hammer");
    Press(*game, game->WaitForText("] Buy 300\n"), "Buy 300");
    Press(*game,
          game->WaitForScreen(
              "the hammers bought",
              [](const std::string& s) { return Contains(s, "] Hammer\n") && !Contains(s, "] Buy 300\n"); }),
          "Hammer");
    const std::string picking = game->WaitForScreen("the cells to pick", [](const std::string& s) {
        return Contains(s, "Reveal a letter: pick its cell") && Contains(s, "] Cell 1\n") && Contains(s, "] Cell 5\n");
    });
    Press(*game, picking, "Cell 3");
    const std::string revealed = std::string("__") + puzzle->word[2] + "__";
    const std::string hammered = game->WaitForScreen("the third letter revealed", [&](const std::string& s) {
        return ShowsLine(s, revealed) && Contains(s, "Hammers 1/2");
    });
    EXPECT_FALSE(Contains(hammered, "Reveal a letter")) << hammered;
    EXPECT_FALSE(Contains(hammered, "] Cell 3\n")) << hammered;

    // The puzzle's word wins (its third letter already there): every letter in place, the reward offered, then
    // claimed and shown.
    const std::string won = CheckWord(*game, puzzle->word, puzzle->word.substr(0, 2) + puzzle->word.substr(3));
    const std::string offer = game->WaitForScreen("the win's claim", [](const std::string& s) {
        return Contains(s, "Well done! +50 Coins") && Contains(s, "] Claim\n");
    });
    EXPECT_TRUE(Contains(won, puzzle->word + "  G G G G G")) << won;
    Press(*game, offer, "Claim");
    game->WaitForScreen("the reward popup", [](const std::string& s) { return Contains(s, "Coins +50\n"); });
    const std::string lobby = game->WaitForScreen("the lobby again", [&](const std::string& s) {
        return !Contains(s, "Daily puzzle \xC2\xB7") && !Contains(s, "Coins +50\n") && ShowsDailyPuzzleButton(s);
    });
    EXPECT_EQ(CounterOf(lobby, "Coins"), std::optional<std::int64_t>(coinsBefore + WinCoins)) << lobby;
    EXPECT_EQ(game->Quit(), 0);

    const Json::JsonValue save = ReadSave(SavePath());
    EXPECT_EQ(SavedBalances(save).coins, coinsBefore + WinCoins);
    const Json::JsonValue state = SavedDailyWord(save);
    EXPECT_EQ(SavedPlayState(state, puzzle->id), std::optional<std::int32_t>(1)) << state.dump();
    EXPECT_EQ(SavedUnclaimedRewards(state), 0u) << state.dump();

    // The next start offers the other running puzzle, not the won one, and pays nothing again.
    auto again = LaunchDebug();
    const std::string next = OpenDailyPuzzle(*again);
    const auto other = PuzzleOf(next);
    ASSERT_TRUE(other.has_value()) << next;
    EXPECT_NE(other->id, puzzle->id) << next;
    EXPECT_FALSE(Contains(next, "] Claim\n")) << next;
    EXPECT_EQ(again->Quit(), 0);
    EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, coinsBefore + WinCoins);
}

// Words of the list to lose with, none of them a puzzle's word twice in a row: six for the tries, one for the row
// bought after the loss.
const std::vector<std::string>& LosingWords() {
    static const std::vector<std::string> words{"APPLE", "PAPER", "HOUSE", "WATER", "LIGHT",
                                                "MONEY", "PLANT", "HEART", "STONE"};
    return words;
}

// Checks `count` words of the list that are not `target`, each on a new row.
void CheckWrongWords(GameProcess& game, const std::string& target, std::size_t count, std::size_t& next) {
    for (std::size_t checked = 0; checked < count; ++next) {
        ASSERT_LT(next, LosingWords().size());
        if (LosingWords()[next] == target) {
            continue;
        }
        DailyWordSessionTestAccess::CheckWord(game, LosingWords()[next]);
        ++checked;
    }
}

// Today's day of the month (UTC), as the calendar's grid numbers it.
std::string TodaysDayInTheGrid() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    return std::to_string(utc.tm_mday);
}

// A lost puzzle closes into the calendar, whose first visit opens its info popup: past it, today's day opens its
// tooltip, whose "Play" starts the day's other puzzle.
void PlayTodaysOtherPuzzleFromTheCalendar(GameProcess& game) {
    // With the ad SDK filling, the puzzle's close interstitial comes first.
    std::string info;
    while (info.empty()) {
        const std::string shown =
            game.WaitForScreen("the calendar and its info after the loss", [](const std::string& s) {
                return (Contains(s, "+ DailyWordCalendarPopup\n") && Contains(s, "] Got it\n")) ||
                       (Contains(s, "Ad \xC2\xB7 ") && !ButtonNumber(s, "Close").empty() && !Contains(s, "Close in "));
            });
        if (Contains(shown, "+ DailyWordCalendarPopup\n") && Contains(shown, "] Got it\n")) {
            info = shown;
        } else {
            game.Type(ButtonNumber(shown, "Close"));
        }
    }
    const std::string gotIt = ButtonNumber(info, "Got it");
    ASSERT_FALSE(gotIt.empty()) << info;
    game.Type(gotIt);
    game.WaitForScreen("the calendar after its info", [](const std::string& s) {
        return Contains(s, "+ DailyWordCalendarPopup\n") && !Contains(s, "] Got it\n");
    });
    game.Type("day " + TodaysDayInTheGrid());
    game.Type(ButtonNumber(game.WaitForText("] Play\n"), "Play"));
}

TEST_F(DailyWordSessionTest, ALostPuzzleBuysOneMoreRowForCoinsThenTheOtherIsLostAndTheButtonOpensTheCalendar) {
    StartPastTheFirstLevel();
    Json::JsonValue start = ReadSave(SavePath());
    ASSERT_TRUE(start.is_object());
    // Coins for one more row (100).
    const std::int64_t coins = SavedBalances(start).coins + OnceMorePrice;
    start["player"]["inventory"]["Coins"] = coins;
    WriteSave(SavePath(), start);
    auto game = LaunchDebug();
    const auto first = PuzzleOf(OpenDailyPuzzle(*game));
    ASSERT_TRUE(first.has_value());
    std::size_t next = 0;
    CheckWrongWords(*game, first->word, 6, next);

    // Lost: one more row for coins, killed as soon as it is open.
    Press(*game, game->WaitForText("] One more try\n"), "One more try");
    Press(*game, game->WaitForText("] 100 coins\n"), "100 coins");
    game->WaitForScreen("the bought row open",
                        [](const std::string& s) { return Contains(s, "] Check\n") && !Contains(s, "] 100 coins\n"); });
    game->Kill();
    const Json::JsonValue killed = ReadSave(SavePath());
    EXPECT_EQ(SavedBalances(killed).coins, coins - OnceMorePrice) << "the row's coins were saved with it";
    const Json::JsonValue row = SavedPuzzle(SavedDailyWord(killed), first->id);
    EXPECT_TRUE(row.value("nom", false)) << row.dump();
    EXPECT_EQ(row.value("lva", -1), 4) << "the oldest checked row made room\n" << row.dump();

    // The next start opens the same puzzle on its bought row; losing it again moves on to the other puzzle.
    game = LaunchDebug();
    const std::string reopened = OpenDailyPuzzle(*game);
    ASSERT_EQ(PuzzleOf(reopened).value_or(ShownPuzzle{}).id, first->id) << reopened;
    EXPECT_FALSE(ShowsCheckedRow(reopened, LosingWords()[0] == first->word ? LosingWords()[1] : LosingWords()[0]))
        << reopened;
    CheckWrongWords(*game, first->word, 1, next);
    PlayTodaysOtherPuzzleFromTheCalendar(*game);
    const std::string moved = game->WaitForScreen("the other puzzle", [&first](const std::string& s) {
        const auto shown = PuzzleOf(s);
        return shown && shown->id != first->id && Contains(s, "] Check\n");
    });
    const auto second = PuzzleOf(moved);
    ASSERT_TRUE(second.has_value());
    next = 0;
    CheckWrongWords(*game, second->word, 6, next);
    // Both running puzzles are played: closed into the calendar, and once it is closed the lobby's button shows
    // the calendar's face, also after a restart, where it opens the calendar.
    Press(*game, game->WaitForText("] One more try\n"), "One more try");
    Press(*game, game->WaitForText("] Close\n"), "Close");
    const std::string calendar = game->WaitForScreen("the calendar after the second loss", [](const std::string& s) {
        return Contains(s, "+ DailyWordCalendarPopup\n") && !Contains(s, "Daily puzzle \xC2\xB7");
    });
    Press(*game, calendar, "Close");
    const std::string lobby = game->WaitForScreen("the button's calendar face", [](const std::string& s) {
        return !Contains(s, "DailyWordCalendarPopup") && !ShowsDailyPuzzleButton(s) && ShowsCalendarButton(s);
    });
    EXPECT_FALSE(lobby.empty());
    EXPECT_EQ(game->Quit(), 0);
    const Json::JsonValue save = ReadSave(SavePath());
    EXPECT_EQ(SavedBalances(save).coins, coins - OnceMorePrice) << "the row is paid once";
    EXPECT_EQ(SavedPlayState(SavedDailyWord(save), first->id), std::optional<std::int32_t>(2));
    EXPECT_EQ(SavedPlayState(SavedDailyWord(save), second->id), std::optional<std::int32_t>(2));

    game = Launch();
    const std::string restarted = game->WaitForScreen("the calendar face after a restart", [](const std::string& s) {
        return !ShowsStory(s) && Contains(s, "] Level 2\n") && ShowsCalendarButton(s);
    });
    EXPECT_FALSE(ShowsDailyPuzzleButton(restarted)) << restarted;
    Press(*game, restarted, "Calendar");
    const std::string opened = game->WaitForScreen("the calendar from the lobby", [](const std::string& s) {
        return Contains(s, "+ DailyWordCalendarPopup\n") && Contains(s, "Mo Tu We Th Fr Sa Su\n");
    });
    EXPECT_FALSE(Contains(opened, "Daily puzzle \xC2\xB7")) << "no puzzle runs\n" << opened;
    EXPECT_EQ(game->Quit(), 0);
}

// A full-screen ad of the ad SDK's stand-in on the screen ("Ad · Golden Wheat", "Reward in 5", "[n] Close").
bool ShowsVideoAd(const std::string& screen) {
    return Contains(screen, "Ad \xC2\xB7 ") && Contains(screen, "Reward in ") && !ButtonNumber(screen, "Close").empty();
}

// Presses the loss's "Watch video" until the SDK has a video that may show (loaded, and past the cooldown that
// follows a shown video, a minute) and shows it; the ad's screen.
std::string WatchVideoOnceMore(GameProcess& game) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (std::chrono::steady_clock::now() < until) {
        const std::string offer = game.WaitForScreen(
            "the once-more video offered", [](const std::string& s) { return Contains(s, "] Watch video\n"); });
        game.Type(ButtonNumber(offer, "Watch video"));
        const std::string ad = game.WaitForScreenWithin(std::chrono::seconds(3), ShowsVideoAd);
        if (!ad.empty()) {
            return ad;
        }
    }
    return game.WaitForScreen("the once-more video", ShowsVideoAd);
}

TEST_F(DailyWordSessionTest, ALostPuzzleGetsOneMoreRowForAVideoWatchedToItsEndAndKeepsItAcrossAKill) {
    StartPastTheFirstLevel();
    const std::int64_t coins = SavedBalances(ReadSave(SavePath())).coins;
    // The ad SDK's stand-in fills from its house inventory.
    const std::vector<std::string> videos{"--debug", "--ads-fill", "house"};
    auto game = Launch(videos);
    const auto puzzle = PuzzleOf(OpenDailyPuzzle(*game));
    ASSERT_TRUE(puzzle.has_value());
    std::size_t next = 0;
    CheckWrongWords(*game, puzzle->word, 6, next);
    Press(*game, game->WaitForText("] One more try\n"), "One more try");

    // Closed before its reward: no row, and the once-more buttons take presses again.
    std::string ad = WatchVideoOnceMore(*game);
    game->Type(ButtonNumber(ad, "Close"));
    const std::string back = game->WaitForScreen("the once-more buttons again", [](const std::string& s) {
        return !ShowsVideoAd(s) && Contains(s, "] Watch video\n") && Contains(s, "] 100 coins\n");
    });
    EXPECT_FALSE(Contains(back, "] Check\n")) << back;

    // Watched to its end: the row opens, paid by the video alone; killed as soon as it is open.
    ad = WatchVideoOnceMore(*game);
    ad = game->WaitForText("Reward earned");
    game->Type(ButtonNumber(ad, "Close"));
    game->WaitForScreen("the video's row open", [](const std::string& s) {
        return !ShowsVideoAd(s) && Contains(s, "] Check\n") && !Contains(s, "] Watch video\n");
    });
    game->Kill();
    const Json::JsonValue killed = ReadSave(SavePath());
    EXPECT_EQ(SavedBalances(killed).coins, coins) << "the video's row costs no coins";
    const Json::JsonValue row = SavedPuzzle(SavedDailyWord(killed), puzzle->id);
    EXPECT_TRUE(row.value("nom", false)) << "the row was saved before it showed\n" << row.dump();
    EXPECT_EQ(row.value("lva", -1), 4) << row.dump();

    // The next start opens the same puzzle on its row; no second once more is offered for it.
    game = Launch(videos);
    const std::string reopened = OpenDailyPuzzle(*game);
    EXPECT_EQ(PuzzleOf(reopened).value_or(ShownPuzzle{}).id, puzzle->id) << reopened;
    EXPECT_TRUE(Contains(reopened, "] Check\n")) << reopened;
    CheckWrongWords(*game, puzzle->word, 1, next);
    PlayTodaysOtherPuzzleFromTheCalendar(*game);
    const std::string moved = game->WaitForScreen("the other puzzle", [&puzzle](const std::string& s) {
        const auto shown = PuzzleOf(s);
        return shown && shown->id != puzzle->id && Contains(s, "] Check\n");
    });
    EXPECT_FALSE(Contains(moved, "] Watch video\n")) << moved;
    EXPECT_EQ(game->Quit(), 0);
    const Json::JsonValue save = ReadSave(SavePath());
    EXPECT_EQ(SavedBalances(save).coins, coins);
    EXPECT_EQ(SavedPlayState(SavedDailyWord(save), puzzle->id), std::optional<std::int32_t>(2));
}

// With the ad SDK's stand-in filling, a claimed win's reward popup is followed by the close interstitial, a
// full-screen ad that counts down to its close; a game quit while it shows ends cleanly, its coins paid once.
TEST_F(DailyWordSessionTest, AClaimedWinsRewardPopupIsFollowedByTheCloseInterstitial) {
    StartPastTheFirstLevel();
    const std::int64_t coins = SavedBalances(ReadSave(SavePath())).coins;
    auto game = Launch({"--debug", "--ads-fill", "house"});
    const auto puzzle = PuzzleOf(OpenDailyPuzzle(*game));
    ASSERT_TRUE(puzzle.has_value());
    CheckWord(*game, puzzle->word);
    Press(*game, game->WaitForText("] Claim\n"), "Claim");
    game->WaitForScreen("the reward popup", [](const std::string& s) { return Contains(s, "Coins +50\n"); });
    const std::string ad = game->WaitForScreen("the close interstitial", [](const std::string& s) {
        return Contains(s, "Ad \xC2\xB7 ") && Contains(s, "Close in ") && !Contains(s, "Coins +50\n") &&
               !Contains(s, "Daily puzzle \xC2\xB7");
    });
    EXPECT_FALSE(ButtonNumber(ad, "Close").empty()) << ad;
    EXPECT_TRUE(Contains(LogText(), "at DailyWordClose presented")) << "the ad of the puzzle's close";
    EXPECT_EQ(game->Quit(), 0);
    EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, coins + WinCoins);
}

// The marks of a checked row's line ("SOLAR  y G y . ."): how many of each.
struct RowMarks {
    int green = 0;
    int yellow = 0;
    int grey = 0;
};

RowMarks MarksOf(const std::string& screen, const std::string& word) {
    std::istringstream lines(screen);
    std::string line;
    RowMarks marks;
    while (std::getline(lines, line)) {
        line.erase(0, std::min(line.find_first_not_of(' '), line.size()));
        if (line.rfind(word + "  ", 0) != 0) {
            continue;
        }
        for (const char mark : line.substr(word.size() + 2)) {
            marks.green += mark == 'G' ? 1 : 0;
            marks.yellow += mark == 'y' ? 1 : 0;
            marks.grey += mark == '.' ? 1 : 0;
        }
    }
    return marks;
}

// The same puzzle in the game's window, on a virtual display of the test's own (Xvfb): the checked row's cells are
// drawn in the colours of their marks, as many of each as the terminal's line says, and the keyboard's lines
// stand apart, key by key.
class DailyWordWindowSession : public DailyWordSessionTest {};

TEST_F(DailyWordWindowSession, TheCheckedRowIsDrawnInGreenYellowAndGreyBoxesAsTheTerminalMarksIt) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    StartPastTheFirstLevel();
    const fs::path shot = root_ / "dailyword.png";
    RowMarks marks;
    {
        auto game = Launch({"--window", "--input", "--debug", "--screenshot", shot.string()});
        const std::string opened = OpenDailyPuzzle(*game);
        const auto puzzle = PuzzleOf(opened);
        ASSERT_TRUE(puzzle.has_value()) << opened;
        const std::string word = WrongWord(puzzle->word);
        marks = MarksOf(CheckWord(*game, word), word);
        EXPECT_EQ(game->EndInput(), 0) << game->Output();
    }
    ASSERT_EQ(marks.green + marks.yellow + marks.grey, 5);
    const Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << IMG_GetError();
    // A grid cell is 140 x 140 pixels of its colour less its letter's; the keys are drawn a shade darker.
    const auto cells = [&picture](Rgb colour) { return picture.Count(colour, 2); };
    const auto about = [](int pixels, int boxes) { return pixels >= boxes * 15000 && pixels <= boxes * 19600; };
    EXPECT_TRUE(about(cells({38, 100, 50}), marks.green)) << cells({38, 100, 50}) << " green, " << marks.green;
    EXPECT_TRUE(about(cells({157, 149, 52}), marks.yellow)) << cells({157, 149, 52}) << " yellow, " << marks.yellow;
    EXPECT_TRUE(about(cells({97, 100, 105}), marks.grey)) << cells({97, 100, 105}) << " grey, " << marks.grey;
    // The untouched keys: 26 keys less the row's letters, each 88 x 120 units, none drawn over another.
    EXPECT_GT(cells({69, 77, 94}), 150000);
}

// Where the kill comes: right after the result shows. Each result was written to the save file (the player
// record's change of the puzzle state with its inventory, then the save) before the screen that shows it.
enum class KillMoment {
    // A wrong row marked: the row comes back.
    AfterAWrongRow,
    // The winning row marked: the win and its unclaimed reward were saved with it; the next start offers the claim.
    AfterTheWinningRow,
    // The claim made, its reward popup up: the grant and the reward's removal were saved together.
    AfterTheClaim,
};

struct DailyWordKill {
    const char* name;
    KillMoment moment;
};

class DailyWordKillSessionTest : public DailyWordSessionTest, public ::testing::WithParamInterface<DailyWordKill> {
protected:
    // A parameterised test's name holds a slash: its folder is one below a folder of its own, which goes too.
    ~DailyWordKillSessionTest() override {
        levels_.reset();
        std::error_code error;
        fs::remove_all(root_, error);
        fs::remove(root_.parent_path(), error);
    }
};

TEST_P(DailyWordKillSessionTest, TheNextStartKeepsEveryCheckedRowAndPaysTheWinExactlyOnce) {
    StartPastTheFirstLevel();
    const std::int64_t coinsBefore = SavedBalances(ReadSave(SavePath())).coins;
    const KillMoment moment = GetParam().moment;
    ShownPuzzle puzzle;
    std::string wrong;
    {
        auto game = LaunchDebug();
        const std::string opened = OpenDailyPuzzle(*game);
        const auto shown = PuzzleOf(opened);
        ASSERT_TRUE(shown.has_value()) << opened;
        puzzle = *shown;
        wrong = WrongWord(puzzle.word);
        CheckWord(*game, wrong);
        if (moment != KillMoment::AfterAWrongRow) {
            CheckWord(*game, puzzle.word);
            if (moment == KillMoment::AfterTheClaim) {
                const std::string offer = game->WaitForScreen(
                    "the win's claim", [](const std::string& s) { return Contains(s, "] Claim\n"); });
                Press(*game, offer, "Claim");
                game->WaitForScreen("the reward popup",
                                    [](const std::string& s) { return Contains(s, "Coins +50\n"); });
            }
        }
        game->Kill();
    }
    const Json::JsonValue killed = ReadSave(SavePath());
    ASSERT_TRUE(killed.is_object()) << "the save survives the kill";
    const Json::JsonValue state = SavedDailyWord(killed);
    const bool won = moment != KillMoment::AfterAWrongRow;
    EXPECT_EQ(SavedPlayState(state, puzzle.id), std::optional<std::int32_t>(won ? 1 : 0)) << state.dump();
    EXPECT_EQ(SavedUnclaimedRewards(state), moment == KillMoment::AfterTheWinningRow ? 1u : 0u) << state.dump();
    EXPECT_EQ(SavedBalances(killed).coins, coinsBefore + (moment == KillMoment::AfterTheClaim ? WinCoins : 0));

    {
        auto game = LaunchDebug();
        const std::string opened = OpenDailyPuzzle(*game);
        switch (moment) {
        case KillMoment::AfterAWrongRow:
            // The same puzzle, its checked row back; the win still to come.
            EXPECT_TRUE(ShowsCheckedRow(opened, wrong)) << opened;
            CheckWord(*game, puzzle.word);
            {
                const std::string offer = game->WaitForScreen(
                    "the win's claim", [](const std::string& s) { return Contains(s, "] Claim\n"); });
                Press(*game, offer, "Claim");
            }
            break;
        case KillMoment::AfterTheWinningRow: {
            // The won puzzle's reward waits for its claim.
            const std::string offer = Contains(opened, "] Claim\n")
                                          ? opened
                                          : game->WaitForScreen("the saved win's claim", [](const std::string& s) {
                                                return Contains(s, "Well done! +50 Coins") && Contains(s, "] Claim\n");
                                            });
            Press(*game, offer, "Claim");
            break;
        }
        case KillMoment::AfterTheClaim:
            EXPECT_FALSE(Contains(opened, "] Claim\n")) << "the claim was made before the kill\n" << opened;
            break;
        }
        if (moment != KillMoment::AfterTheClaim) {
            game->WaitForScreen("the reward popup", [](const std::string& s) { return Contains(s, "Coins +50\n"); });
        }
        const std::string lobby = game->WaitForScreen("the lobby with the coins", [&](const std::string& s) {
            return CounterOf(s, "Coins") == std::optional<std::int64_t>(coinsBefore + WinCoins) &&
                   !Contains(s, "Coins +50\n");
        });
        EXPECT_FALSE(lobby.empty());
        EXPECT_EQ(game->Quit(), 0);
    }
    const Json::JsonValue finished = ReadSave(SavePath());
    EXPECT_EQ(SavedBalances(finished).coins, coinsBefore + WinCoins) << "the win is paid once";
    const Json::JsonValue after = SavedDailyWord(finished);
    EXPECT_EQ(SavedPlayState(after, puzzle.id), std::optional<std::int32_t>(1)) << after.dump();
    EXPECT_EQ(SavedUnclaimedRewards(after), 0u) << after.dump();
}

INSTANTIATE_TEST_SUITE_P(Moments, DailyWordKillSessionTest,
                         ::testing::Values(DailyWordKill{"AfterAWrongRow", KillMoment::AfterAWrongRow},
                                           DailyWordKill{"AfterTheWinningRow", KillMoment::AfterTheWinningRow},
                                           DailyWordKill{"AfterTheClaim", KillMoment::AfterTheClaim}),
                         [](const ::testing::TestParamInfo<DailyWordKill>& info) {
                             return std::string(info.param.name);
                         });

// Killed at random moments of the puzzles' play (a seed of TILLORA_KILL_SEED, else a random one, printed): some wrong
// rows, the target typed and checked, a claim, each followed by a random moment before the kill. After each kill
// the save holds every row that was shown checked, and the coins are the claimed wins' and nothing more.
class DailyWordRandomKillTest : public DailyWordSessionTest {
protected:
    std::int32_t Uniform(std::int32_t from, std::int32_t to) {
        return std::uniform_int_distribution<std::int32_t>(from, to)(random_);
    }

    std::mt19937 random_;
};

std::vector<std::string> SavedRows(const Json::JsonValue& puzzle) {
    std::vector<std::string> rows;
    if (puzzle.is_object() && puzzle["lwatt"].is_array()) {
        for (const Json::JsonValue& row : puzzle["lwatt"]) {
            rows.push_back(row.is_string() ? row.get<std::string>() : std::string());
        }
    }
    return rows;
}

TEST_F(DailyWordRandomKillTest, EveryShownRowAndEveryClaimSurviveAKillAtAnyMoment) {
    const char* pinned = std::getenv("TILLORA_KILL_SEED");
    const auto seed = pinned ? static_cast<std::uint32_t>(std::strtoul(pinned, nullptr, 10)) : std::random_device()();
    random_.seed(seed);
    std::cout << "daily word kill seed " << seed << "\n";
    RecordProperty("seed", std::to_string(seed));
    StartPastTheFirstLevel();
    const std::int64_t coinsBefore = SavedBalances(ReadSave(SavePath())).coins;
    std::int32_t claims = 0;
    for (int kill = 0; kill < 5; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill) + ", seed " + std::to_string(seed));
        const Json::JsonValue before = SavedDailyWord(ReadSave(SavePath()));
        if (before.is_object() && before["gwids"].is_array() && before["gwids"].size() >= 2 &&
            SavedUnclaimedRewards(before) == 0) {
            break; // both running puzzles won and claimed
        }
        std::optional<ShownPuzzle> puzzle;
        std::vector<std::string> shown;
        bool claimed = false;
        {
            auto game = LaunchDebug();
            const std::string opened = OpenDailyPuzzle(*game);
            puzzle = PuzzleOf(opened);
            if (Contains(opened, "] Claim\n")) {
                Press(*game, opened, "Claim");
                claimed = true;
            } else {
                ASSERT_TRUE(puzzle.has_value()) << opened;
                const std::vector<std::string> saved =
                    SavedRows(SavedPuzzle(SavedDailyWord(ReadSave(SavePath())), puzzle->id));
                // Letters typed before the kill may wait in the open row.
                for (int i = 0; i < 5; ++i) {
                    Press(*game, opened, "Delete");
                }
                // Words not checked yet, at most four wrong rows a puzzle: it is won, never lost.
                std::vector<std::string> fresh;
                for (const std::string& word : LosingWords()) {
                    if (word != puzzle->word && std::find(saved.begin(), saved.end(), word) == saved.end()) {
                        fresh.push_back(word);
                    }
                }
                const int room = 4 - static_cast<int>(std::min<std::size_t>(saved.size(), 4));
                const int wrong = std::min(Uniform(0, 2), room);
                for (int i = 0; i < wrong; ++i) {
                    DailyWordSessionTestAccess::CheckWord(*game, fresh[static_cast<std::size_t>(i)]);
                    shown.push_back(fresh[static_cast<std::size_t>(i)]);
                }
                if (Uniform(0, 1) == 1 || wrong == 0) {
                    game->Type(puzzle->word);
                    game->WaitForScreen("the word typed",
                                        [&](const std::string& s) { return ShowsLine(s, puzzle->word); });
                    Press(*game, game->WaitForText("] Check\n"), "Check");
                }
            }
            game->Watch(std::chrono::milliseconds(Uniform(0, 2500)));
            game->Kill();
        }
        const Json::JsonValue save = ReadSave(SavePath());
        ASSERT_TRUE(save.is_object()) << "the save survives the kill";
        const Json::JsonValue state = SavedDailyWord(save);
        if (puzzle && !shown.empty()) {
            const std::vector<std::string> rows = SavedRows(SavedPuzzle(state, puzzle->id));
            for (const std::string& row : shown) {
                EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << row << " in " << state.dump();
            }
        }
        // A claim made before the kill shows as coins exactly when its reward left the save with it.
        const std::size_t guessed = state.is_object() && state["gwids"].is_array() ? state["gwids"].size() : 0;
        const std::int64_t paid = SavedBalances(save).coins - coinsBefore;
        EXPECT_EQ(paid, WinCoins * static_cast<std::int64_t>(guessed - SavedUnclaimedRewards(state))) << state.dump();
        claims += claimed ? 1 : 0;
    }
    EXPECT_LE(SavedBalances(ReadSave(SavePath())).coins - coinsBefore, WinCoins * claims) << "no claim paid twice";
}

} // namespace
} // namespace Corvella::App::Testing

#endif
