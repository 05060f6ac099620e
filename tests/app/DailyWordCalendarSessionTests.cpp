// The daily puzzle calendar in the game's executable, in the terminal, over a copy of the shipped files (which
// the test reads the puzzles' start times from; every player is in the calendar's segment): a won
// puzzle's reward popup is followed by the calendar, whose first visit opens its info popup and then points at
// the first day up to today without a solved puzzle; the day won reads solved and its tooltip shows the word;
// after a restart the puzzle's calendar button opens the calendar on the same day (its tutorial goes on until a
// puzzle is chosen from it), and the win's coins were paid once, into the save.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "LevelSessions.h"
#include "MainRoadSteps.h"
#include "ScreenshotPicture.h"
#include "SessionScreens.h"

#include "backend/files/ZipArchiveReader.h"
#include "backend/files/ZipArchiveWriter.h"
#include "platform/window/WindowTestSupport.h"
#include "support/BuildPaths.h"

#include <SDL_image.h>

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#if defined(TILLORA_EXECUTABLE) && defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {
namespace {

namespace fs = std::filesystem;

// The puzzle's win pays 50 coins (resources/dailyword/puzzles.json).
constexpr std::int64_t CalendarSessionWinCoins = 50;
constexpr const char* CalendarLayer = "DailyWordCalendarPopup";

// A copy of the build's shipped folder; the start (Unix seconds) of each puzzle of its "dailyword" data set, by id.
std::map<std::int32_t, std::int64_t> WriteCalendarShippedCopy(const fs::path& copy) {
    std::map<std::int32_t, std::int64_t> starts;
    fs::create_directories(copy);
    const fs::path shipped(TILLORA_SHIPPED_DIR);
    for (const auto& entry : fs::directory_iterator(shipped)) {
        if (entry.path().filename() != "Configuration.zip" && !fs::exists(copy / entry.path().filename())) {
            fs::create_directory_symlink(entry.path(), copy / entry.path().filename());
        }
    }
    std::ifstream in(shipped / "Configuration.zip", std::ios::binary);
    const auto archive = ZipArchiveReader::Open(in, 64 << 20);
    std::vector<ZipArchiveWriter::Entry> entries;
    for (const std::string& name : archive->EntryNames()) {
        const auto bytes = archive->TryReadEntry(name, 64 << 20);
        std::string text = bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
        if (name == "dailyword.json") {
            const Json::JsonValue set = Json::JsonValue::parse(text, nullptr, false);
            if (set.is_object() && set["c"].is_array()) {
                for (const auto& puzzle : set["c"]) {
                    starts[puzzle.value("id", 0)] = puzzle.value("st", std::int64_t{0});
                }
            }
        }
        entries.push_back({name, std::move(text)});
    }
    const std::vector<std::uint8_t> written = ZipArchiveWriter::Build(entries);
    std::ofstream(copy / "Configuration.zip", std::ios::binary)
        .write(reinterpret_cast<const char*>(written.data()), static_cast<std::streamsize>(written.size()));
    return starts;
}

// The debug line's puzzle ("DW:<id> <word>"); none when the screen shows none.
std::optional<std::pair<std::int32_t, std::string>> CalendarSessionPuzzle(const std::string& screen) {
    const std::size_t at = screen.find("DW:");
    if (at == std::string::npos) {
        return std::nullopt;
    }
    std::istringstream fields(screen.substr(at + 3));
    std::pair<std::int32_t, std::string> puzzle;
    if (fields >> puzzle.first >> puzzle.second) {
        return puzzle;
    }
    return std::nullopt;
}

// The day of the month (UTC) of a time, as the grid numbers it.
std::string DayInTheGrid(std::int64_t time) {
    const auto at = static_cast<std::time_t>(time);
    std::tm utc{};
    gmtime_r(&at, &utc);
    return std::to_string(utc.tm_mday);
}

// Today's day of the month (UTC), as the grid numbers it.
std::string TodayInTheGrid() {
    return DayInTheGrid(std::time(nullptr));
}

// Whether the grid's rows hold that day with `marks` ("2*-"; a day of the month before or after reads "[31]*-").
bool ShowsDay(const std::string& screen, const std::string& day, const std::string& marks) {
    std::istringstream lines(screen);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream cells(line);
        std::string cell;
        while (cells >> cell) {
            if (cell == day + marks || cell == "[" + day + "]" + marks) {
                return true;
            }
        }
    }
    return false;
}

class DailyWordCalendarSessionTest : public FarmSession {
protected:
    DailyWordCalendarSessionTest() : FarmSession("dwcalendar") { starts_ = WriteCalendarShippedCopy(shipped_); }

    std::unique_ptr<GameProcess> LaunchOverTheCopy() { return Launch({"--debug", "--shipped", shipped_.string()}); }

    // Presses the lobby's button of that label once it shows uncovered; the screen `shown` reads. A press that
    // met the start's placements is made again.
    static std::string PressLobby(GameProcess& game, const std::string& label,
                                  const std::function<bool(const std::string&)>& shown) {
        for (int press = 0; press < 10; ++press) {
            WaitSkippingStories(game, "the lobby's " + label, [&label](const std::string& s) {
                return Contains(s, "] " + label + "\n") && !ShowsStory(s) && !Contains(s, CalendarLayer);
            });
            game.Type(label);
            const std::string screen = game.WaitForScreenWithin(std::chrono::seconds(3), shown);
            if (!screen.empty()) {
                return screen;
            }
        }
        return game.WaitForScreen(label + " opened", shown);
    }

    static void PressOn(GameProcess& game, const std::string& screen, const std::string& label) {
        const std::string number = ButtonNumber(screen, label);
        ASSERT_FALSE(number.empty()) << "no [n] " << label << " on\n" << screen;
        game.Type(number);
    }

    // Types a word and checks it.
    static void CheckOnBoard(GameProcess& game, const std::string& word) {
        game.Type(word);
        PressOn(game,
                game.WaitForScreen(
                    "the row " + word,
                    [&word](const std::string& s) { return Contains(s, word + "\n") && Contains(s, "] Check\n"); }),
                "Check");
    }

    // The day the puzzle `id` is dated, as the grid numbers it: the day's two puzzles start at 00:00 and 12:00 UTC
    // and run 24 hours each, so until noon the lobby still plays yesterday's second puzzle, which the calendar marks
    // on yesterday.
    std::string PuzzleDay(std::int32_t id) const {
        const auto found = starts_.find(id);
        EXPECT_NE(found, starts_.end()) << "puzzle " << id << " is not in the shipped data set";
        return DayInTheGrid(found != starts_.end() ? found->second : 0);
    }
    // Whether the puzzle `id` started on today's date (UTC): the day's other puzzle is then still to play.
    bool DatedToday(std::int32_t id) const {
        const auto found = starts_.find(id);
        const std::int64_t now = std::time(nullptr);
        return found != starts_.end() && found->second / 86400 == now / 86400;
    }

    fs::path shipped_ = root_ / "shipped";
    std::map<std::int32_t, std::int64_t> starts_;
};

TEST_F(DailyWordCalendarSessionTest, AWonPuzzleLeadsToTheCalendarWhichKeepsTheDayAcrossARestartAndTheWinIsPaidOnce) {
    {
        auto game = LaunchOverTheCopy();
        WinTheFirstLevel(*game, *levels_);
    }
    const std::int64_t coins = SavedBalances(ReadSave(SavePath())).coins;
    auto game = LaunchOverTheCopy();
    const auto board = [](const std::string& s) { return Contains(s, "DW:") && Contains(s, "] Check\n"); };
    const auto puzzle = CalendarSessionPuzzle(PressLobby(*game, "Daily puzzle", board));
    ASSERT_TRUE(puzzle.has_value());
    EXPECT_TRUE(Contains(game->WaitForScreen("the board's calendar button", board), "] Calendar\n"))
        << "the puzzle offers its calendar";

    // Won and claimed: the reward popup, then the calendar's first visit with its info popup.
    CheckOnBoard(*game, puzzle->second);
    PressOn(*game, game->WaitForText("] Claim\n"), "Claim");
    game->WaitForScreen("the reward popup", [](const std::string& s) { return Contains(s, "Coins +50\n"); });
    const std::string info = game->WaitForScreen("the calendar's info popup", [](const std::string& s) {
        return Contains(s, CalendarLayer) && Contains(s, "] Got it\n");
    });
    EXPECT_TRUE(Contains(info, "Mo Tu We Th Fr Sa Su\n")) << info;
    EXPECT_TRUE(Contains(info, "* solved \xC2\xB7 o playable \xC2\xB7 - locked\n")) << info;
    PressOn(*game, info, "Got it");
    const std::string month = game->WaitForScreen("the calendar after its info", [](const std::string& s) {
        return Contains(s, CalendarLayer) && !Contains(s, "] Got it\n");
    });
    const std::string day = PuzzleDay(puzzle->first);
    EXPECT_TRUE(ShowsDay(month, day, "*o") || ShowsDay(month, day, "*-")) << "the won puzzle's day reads solved\n"
                                                                          << month;
    EXPECT_TRUE(Contains(month, "] Next month\n")) << month;
    EXPECT_TRUE(Contains(month, "> ")) << "the pointer at the first day without a solved puzzle\n" << month;

    // The day's tooltip: the won word, and on today's date the other puzzle to play.
    game->Type("day " + day);
    const std::string tooltip = game->WaitForScreen("the won day's tooltip", [&puzzle](const std::string& s) {
        return Contains(s, puzzle->second + " \xE2\x9C\x93\n");
    });
    if (DatedToday(puzzle->first)) {
        EXPECT_TRUE(Contains(tooltip, "] Play\n")) << tooltip;
    }
    PressOn(*game, tooltip, "Close");
    PressOn(*game,
            game->WaitForScreen(
                "the calendar again",
                [](const std::string& s) { return Contains(s, CalendarLayer) && !Contains(s, "\xE2\x9C\x93\n"); }),
            "Close");
    const std::string lobby = game->WaitForScreen("the lobby", [](const std::string& s) {
        return !Contains(s, CalendarLayer) && Contains(s, "] Daily puzzle\n");
    });
    EXPECT_EQ(CounterOf(lobby, "Coins"), std::optional<std::int64_t>(coins + CalendarSessionWinCoins)) << lobby;
    EXPECT_EQ(game->Quit(), 0);
    EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, coins + CalendarSessionWinCoins);

    // The next start: the calendar from the lobby's placement keeps the day, and the win is not paid again.
    auto again = LaunchOverTheCopy();
    const std::string reopened = PressLobby(*again, "Daily puzzle", board);
    PressOn(*again, reopened, "Calendar");
    const std::string calendar = again->WaitForScreen("the calendar from the puzzle", [](const std::string& s) {
        return Contains(s, CalendarLayer) && Contains(s, "Mo Tu We Th Fr Sa Su\n");
    });
    EXPECT_TRUE(ShowsDay(calendar, day, "*o") || ShowsDay(calendar, day, "*-")) << calendar;
    EXPECT_TRUE(Contains(calendar, "] Got it\n")) << "the tutorial lasts until a puzzle is chosen from it\n"
                                                  << calendar;
    EXPECT_EQ(again->Quit(), 0);
    EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, coins + CalendarSessionWinCoins);
}

// The calendar in the game's window, on a virtual display of the test's own (Xvfb): the month's grid is drawn
// with a gold star on the day won and a lock on each day after today, as the terminal's grid marks them.
class DailyWordCalendarWindowSession : public DailyWordCalendarSessionTest {};

TEST_F(DailyWordCalendarWindowSession, TheMonthIsDrawnWithTheWonDaysGoldStarAndTheLaterDaysLocks) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    {
        auto game = LaunchOverTheCopy();
        WinTheFirstLevel(*game, *levels_);
    }
    const fs::path shot = root_ / "calendar.png";
    std::string month;
    {
        auto game =
            Launch({"--window", "--input", "--debug", "--shipped", shipped_.string(), "--screenshot", shot.string()});
        const auto board = [](const std::string& s) { return Contains(s, "DW:") && Contains(s, "] Check\n"); };
        const auto puzzle = CalendarSessionPuzzle(PressLobby(*game, "Daily puzzle", board));
        ASSERT_TRUE(puzzle.has_value());
        CheckOnBoard(*game, puzzle->second);
        PressOn(*game, game->WaitForText("] Claim\n"), "Claim");
        PressOn(*game,
                game->WaitForScreen(
                    "the calendar's info popup",
                    [](const std::string& s) { return Contains(s, CalendarLayer) && Contains(s, "] Got it\n"); }),
                "Got it");
        month = game->WaitForScreen("the calendar after its info", [](const std::string& s) {
            return Contains(s, CalendarLayer) && !Contains(s, "] Got it\n") && Contains(s, "Mo Tu We Th Fr Sa Su\n");
        });
        EXPECT_EQ(game->EndInput(), 0) << game->Output();
    }
    // The grid's days after today, in reading order after today's cell.
    std::size_t later = 0;
    bool pastToday = false;
    std::istringstream lines(month);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.find("/7") == std::string::npos && line.find("[open]") == std::string::npos) {
            continue;
        }
        std::istringstream cells(line);
        std::string cell;
        while (cells >> cell) {
            if (!cell.empty() && (std::isdigit(static_cast<unsigned char>(cell[0])) || cell[0] == '[') &&
                cell.find("/7") == std::string::npos && cell != "[open]") {
                later += pastToday ? 1 : 0;
                pastToday = pastToday || (cell.rfind(TodayInTheGrid(), 0) == 0 &&
                                          !std::isdigit(static_cast<unsigned char>(cell[TodayInTheGrid().size()])));
            }
        }
    }
    const Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << IMG_GetError();
    // A star is 40 x 40 units and a lock 40 x 44 on a window of about one unit a pixel, drawn through the shadow
    // of a locked day.
    const int gold = picture.Count({82, 77, 0}, 6);
    const int green = picture.Count({41, 92, 0}, 6);
    const int locks = picture.Count({37, 37, 41}, 3);
    EXPECT_TRUE(gold >= 800 && gold <= 2400) << gold << " gold: the won puzzle's star alone";
    EXPECT_TRUE(green >= 800 && green <= 2400) << green << " green: today's other puzzle, still to play";
    EXPECT_TRUE(locks >= static_cast<int>(later) * 1000 && locks <= static_cast<int>(later) * 2200 + 500)
        << locks << " lock pixels for " << later << " days after today\n"
        << month;
}

} // namespace
} // namespace Corvella::App::Testing

#endif
