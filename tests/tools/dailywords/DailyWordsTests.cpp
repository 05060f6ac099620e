// The daily word puzzle's shipped files: the accepted guesses, the puzzles of every day of the span with their
// targets, and builds a month apart that agree on the days both hold.

#include "tools/dailywords/DailyWords.h"

#include "dailypuzzle/model/DailyWordLocalizationAssets.h"

#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace Corvella::Tools::DailyWords {
namespace {

constexpr std::int64_t Day = 86400;

// A file that cannot be opened gives an empty text, not an error, so callers need a check of their
// own. Binary mode keeps line ends as they are stored; a stray carriage return would then fail the
// length check on the word list.
std::string Read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Nine words, of which the common set names seven: zzzzz and xylyl are missing from it, so the
// dictionary is built from both common and uncommon words.
LevelGen::Dictionary SmallDictionary() {
    std::istringstream words("apple\npaper\ncrane\nslate\nrobot\nhello\nllama\nzzzzz\nxylyl\n");
    std::istringstream blocked("");
    LevelGen::WordFilter none;
    none.Load(blocked);
    LevelGen::WordSet common{"apple", "paper", "crane", "slate", "robot", "hello", "llama"};
    return LevelGen::Dictionary::Load(words, none, none, &common, &none);
}

// Maps each puzzle's id to its start and target, so two builds can be compared whatever their file
// order. The map is sorted, which makes `begin()` the lowest id. A repeated id would silently keep
// the last entry; the shipped-file test checks for duplicates separately.
std::map<std::int64_t, std::pair<std::int64_t, std::string>> ById(const nlohmann::json& data) {
    std::map<std::int64_t, std::pair<std::int64_t, std::string>> puzzles;
    for (const auto& puzzle : data["c"]) {
        puzzles[puzzle["id"].get<std::int64_t>()] = {puzzle["st"].get<std::int64_t>(),
                                                     puzzle["set"][1].get<std::string>()};
    }
    return puzzles;
}

// Both builds use the same words and differ only in the month, so a puzzle id must stand for the
// same start and target in each. Otherwise a rebuild would change days that were already
// published.
TEST(DailyWordsTest, BuildsAMonthApartAgreeOnTheDaysBothHold) {
    const DailyWordFiles words = MakeWords(SmallDictionary(), 7);
    const nlohmann::json templ = nlohmann::json::parse(R"({"f":0,"puzzle":{"a":6,"mh":2}})");
    const auto january = ById(MakePuzzles(words, templ, {2027, 1}));
    const auto february = ById(MakePuzzles(words, templ, {2027, 2}));
    std::size_t shared = 0;
    for (const auto& [id, puzzle] : january) {
        if (const auto found = february.find(id); found != february.end()) {
            EXPECT_EQ(found->second, puzzle) << "puzzle " << id;
            // Counted because the comparison above would pass without checking anything if the
            // builds had no id in common.
            ++shared;
        }
    }
    EXPECT_GT(shared, 300U);
    EXPECT_EQ(january.begin()->second.first, StartOfMonth({2026, 12}, 0)) << "from the month before";
    EXPECT_EQ(february.begin()->second.first, StartOfMonth({2027, 1}, 0));
}

TEST(DailyWordsTest, NoPuzzleBeforeTheFirstDayAndTargetsMustBeGuesses) {
    DailyWordFiles words = MakeWords(SmallDictionary(), 1);
    const auto puzzles = ById(MakePuzzles(words, nlohmann::json::object(), {2026, 6}));
    ASSERT_FALSE(puzzles.empty());
    // The first day cuts the span short: ids begin at 1, and that puzzle starts exactly on
    // `FirstDay`.
    EXPECT_EQ(puzzles.begin()->first, 1);
    EXPECT_EQ(puzzles.begin()->second.first, FirstDay);
    // A target that is not among the accepted guesses could never be entered, so the build must
    // refuse it.
    words.Targets.push_back("QQQQQ");
    EXPECT_THROW(MakePuzzles(words, nlohmann::json::object(), {2026, 6}), std::runtime_error);
    // This also removes the bad word, so the second throw comes from having no targets at all.
    words.Targets.clear();
    EXPECT_THROW(MakePuzzles(words, nlohmann::json::object(), {2026, 6}), std::runtime_error);
}

TEST(DailyWordsTest, MonthsAreReadStrictly) {
    Month month;
    EXPECT_TRUE(ParseMonth("2027-02", month));
    EXPECT_EQ(month.Year, 2027);
    EXPECT_EQ(month.Number, 2);
    // In turn: a month above 12, month zero, a two-digit year, a wrong separator, a trailing
    // letter and no text.
    for (const char* bad : {"2027-13", "2027-00", "27-02", "2027/02", "2027-2x", ""}) {
        EXPECT_FALSE(ParseMonth(bad, month)) << bad;
    }
    // The offset counts in months and crosses the year: one before January 2027 is December 2026.
    // One second before that moment still belongs to November, as the next check shows.
    EXPECT_EQ(StartOfMonth({2027, 1}, -1), 1796083200) << "2026-12-01";
    EXPECT_EQ(MonthOf(1796083200 - 1).Number, 11);
}

// Builds the calendar from a template with one month reward and four week rewards, then compares
// it with the build of the following month.
TEST(DailyWordsTest, TheCalendarHasAPagePerMonthOfTheSpanWithARowPerMonday) {
    const nlohmann::json templ = nlohmann::json::parse(R"({"f":0,"sg":2,"lc":[],"puzzle":{"a":6},"calendar":{"s":593,
        "month":{"skus":[1,1500]},"weeks":[{"skus":[1,100]},{"skus":[1,150]},{"skus":[1,250]},{"skus":[6,1]}]}})");
    const nlohmann::json january = MakeCalendar(templ, {2027, 1});
    // The template's source sections are used up and must not reach the output, while unrelated
    // fields such as "sg" pass through.
    EXPECT_FALSE(january.contains("puzzle") || january.contains("calendar") || january.contains("lc"));
    EXPECT_EQ(january["sg"], 2);
    const auto& pages = january["items"];
    ASSERT_EQ(pages.size(), 14U) << "December 2026 to January 2028";
    // December 2026 begins on a Tuesday: the first page begins on Monday 7 December with no page before it.
    EXPECT_EQ(pages[0]["id"], 202612);
    // The 1st is a Tuesday, so the first Monday is six days later. Row ids are the date written as
    // year, month and day, and the Mondays 7, 14, 21 and 28 give four rows.
    EXPECT_EQ(pages[0]["d"], StartOfMonth({2026, 12}, 0) + 6 * Day);
    EXPECT_EQ(pages[0]["w"][0]["id"], 20261207);
    EXPECT_EQ(pages[0]["w"].size(), 4U);
    // March 2027: the 1st at 00:00, Mondays 1, 8, 15, 22 and 29.
    const auto& march = pages[3];
    // Page ids are the year times 100 plus the month; index 3 counts on from December.
    EXPECT_EQ(march["id"], 202703);
    EXPECT_EQ(march["d"], StartOfMonth({2027, 3}, 0));
    EXPECT_EQ(march["s"], 593);
    EXPECT_EQ(march["r"]["skus"], nlohmann::json::parse("[1,1500]"));
    std::vector<std::int64_t> rows;
    for (const auto& row : march["w"]) {
        rows.push_back(row["id"].get<std::int64_t>());
    }
    EXPECT_EQ(rows, (std::vector<std::int64_t>{20270301, 20270308, 20270315, 20270322, 20270329}));
    // The rewards go round the four weeks; a build a month later keeps every page and row both hold.
    std::set<std::string> seen;
    for (const auto& row : march["w"]) {
        seen.insert(row["r"].dump());
    }
    // March has five rows for four rewards, so one comes up twice and the set still holds four.
    EXPECT_EQ(seen.size(), 4U);
    const nlohmann::json february = MakeCalendar(templ, {2027, 2});
    for (const auto& page : february["items"]) {
        for (const auto& earlier : pages) {
            // The id alone is not enough: the first page of a build starts on a Monday, so January
            // 2027 starts on the 4th in the February build. It is a different page from one that
            // starts on the 1st.
            if (earlier["id"] == page["id"] && earlier["d"] == page["d"]) {
                EXPECT_EQ(earlier, page) << page["id"];
            }
        }
    }
    EXPECT_EQ(february["items"][0]["id"], 202701);
    EXPECT_EQ(february["items"][0]["d"], StartOfMonth({2027, 1}, 0) + 3 * Day) << "Monday 4 January";
    // A template without a calendar section is an error, not an empty calendar.
    EXPECT_THROW(MakeCalendar(nlohmann::json::object(), {2027, 1}), std::runtime_error);
}

#ifdef TILLORA_SHIPPED_DIR
// Checks the shipped files in order of dependence: the keyboard and the blocked words first, then
// the accepted list against both, then each puzzle against the accepted list.
TEST(DailyWordsShippedTest, EveryDayHasTwoPuzzlesOfAcceptedUpperCaseWords) {
    const std::filesystem::path dir = std::filesystem::path(TILLORA_SHIPPED_DIR) / "dailyword";
    const std::string list = Read(dir / "en_5.txt");
    std::set<std::string> accepted;
    std::istringstream lines(list);
    const auto assets = Tillora::DailyWordLocalizationAssetsSo::FromJson(
        Read(std::filesystem::path(TILLORA_RESOURCES_DIR) / "dailyword" / "DailyWordLocalizationAssetsSo.json"));
    ASSERT_EQ(assets.Keyboards().size(), 1U);
    std::set<char16_t> keys;
    for (const auto& line : assets.Keyboards()[0].keyLines) {
        for (const auto& key : line.keys) {
            keys.insert(key.symbol);
        }
    }
    ASSERT_EQ(keys.size(), 26U);
    LevelGen::WordFilter blocked;
    std::ifstream blockedFile(std::filesystem::path(TILLORA_RESOURCES_DIR) / "levelgen" / "blocked_words.txt");
    blocked.Load(blockedFile);
    for (std::string line; std::getline(lines, line);) {
        ASSERT_EQ(line.size(), 5U) << line;
        for (const char c : line) {
            // Each letter must have a key, or a player could not type the word. Stopping here also
            // protects the conversion below, which is right only for capital letters.
            ASSERT_TRUE(keys.contains(static_cast<char16_t>(c))) << line;
        }
        std::string lower = line;
        for (char& c : lower) {
            c = static_cast<char>(c - 'A' + 'a');
        }
        EXPECT_FALSE(blocked.IsBlocked(lower)) << line;
        accepted.insert(line);
    }
    // Catches a missing or cut-off list, for which the loop above would pass with little or
    // nothing to check.
    ASSERT_GT(accepted.size(), 1000U);

    const nlohmann::json data = nlohmann::json::parse(Read(dir / "dailyword.json"));
    std::set<std::int64_t> ids;
    std::map<std::int64_t, std::vector<std::int64_t>> startsByDay;
    for (const auto& puzzle : data["c"]) {
        EXPECT_TRUE(ids.insert(puzzle["id"].get<std::int64_t>()).second) << puzzle["id"];
        const std::string target = puzzle["set"][1].get<std::string>();
        EXPECT_TRUE(accepted.contains(target)) << target;
        const std::int64_t start = puzzle["st"].get<std::int64_t>();
        // Each puzzle runs for a full day from its start, so one that starts at midday overlaps
        // the midnight puzzle of the next day.
        EXPECT_EQ(puzzle["et"].get<std::int64_t>(), start + Day);
        // Splits the start into a day number and the seconds into that day: 0 for midnight, 43200
        // for midday.
        startsByDay[start / Day].push_back(start % Day);
    }
    ASSERT_GT(startsByDay.size(), 390U);
    // Walks through every day number between the first and the last, not just the stored ones. A
    // missing day is inserted as an empty list and fails the comparison. The order counts too: the
    // midnight puzzle must come before the midday one in the file.
    for (std::int64_t day = startsByDay.begin()->first; day <= startsByDay.rbegin()->first; ++day) {
        EXPECT_EQ(startsByDay[day], (std::vector<std::int64_t>{0, Day / 2})) << "day " << day;
    }
}
#endif

} // namespace
} // namespace Corvella::Tools::DailyWords
