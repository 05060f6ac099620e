/*
 * Builds the data of a daily word game from a word list and a JSON template: the accepted guesses,
 * a dated series of puzzles and a calendar of weekly rewards. Run reads the options and files,
 * makes the word lists, derives puzzles and calendar for the same span of months, and writes three
 * files. Words and rewards are picked by their distance from FirstDay and not from the build
 * month, so a later build gives the same day the same content while the words, the seed and the
 * template stay the same.
 */
#include "tools/dailywords/DailyWords.h"

#include "tools/levelgen/WordFilter.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace Corvella::Tools::DailyWords {

namespace {

constexpr std::int64_t Day = 86400;

// Days from 1970-01-01 to a calendar date. The year is taken to begin in March, so a leap day
// falls at its end and the month lengths follow one formula; 400 years always have 146097 days.
// For 1970-01-01 the year becomes 1969, era 4, year 369 of the era and day 306 of the year: 584388
// + 135080 - 719468 = 0.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // The -3 is added to an unsigned month and wraps around to the right value: March gives 0,
    // January gives 10 and February 11.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

std::string Upper(std::string text) {
    // The character goes in as unsigned char because toupper is undefined for negative values.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

LevelGen::WordFilter LoadFilter(const std::filesystem::path& path) {
    std::ifstream file(path);
    if (!file) {
        throw std::runtime_error("cannot read " + path.string());
    }
    LevelGen::WordFilter filter;
    filter.Load(file);
    return filter;
}

std::string ReadFile(const std::filesystem::path& path) {
    // Binary mode, so that the comparison in WriteIfChanged sees the exact bytes.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read " + path.string());
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Writes the bytes unless the file already holds them (so that what depends on it is not rebuilt).
void WriteIfChanged(const std::filesystem::path& path, const std::string& bytes) {
    // With an error code a failed lookup counts as "not there" and the code goes on to write,
    // where a real problem shows up.
    std::error_code error;
    if (std::filesystem::exists(path, error)) {
        if (ReadFile(path) == bytes) {
            return;
        }
    }
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        // The inner scope closes the file before the rename, which then replaces the old file in
        // one step.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << bytes;
        if (!file) {
            throw std::runtime_error("cannot write " + temporary.string());
        }
    }
    std::filesystem::rename(temporary, path);
}

} // namespace

bool ParseMonth(const std::string& text, Month& month) {
    if (text.size() != 7 || text[4] != '-') {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i != 4 && !std::isdigit(static_cast<unsigned char>(text[i]))) {
            return false;
        }
    }
    // The month is filled in before its range is checked, so "2024-13" returns false but has
    // already changed the caller's value.
    month.Year = std::stoi(text.substr(0, 4));
    month.Number = std::stoi(text.substr(5, 2));
    return month.Number >= 1 && month.Number <= 12;
}

// The inverse of DaysFromCivil, giving only year and month, in UTC. Times before 1970 are rounded
// down to their day: -1 gives day -1, not 0. Second 0 gives day 135080 of era 4, year 369, day
// 306, and mp 10, which is January; January and February then add one to the year, giving 1970.
Month MonthOf(std::int64_t unixSeconds) {
    std::int64_t z = (unixSeconds >= 0 ? unixSeconds / Day : (unixSeconds - Day + 1) / Day) + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0);
    return {static_cast<std::int32_t>(y), static_cast<std::int32_t>(m)};
}

std::int64_t StartOfMonth(Month month, std::int32_t offset) {
    // Counts months from year 0 so that an offset can cross a year's end. January 2024 with -1
    // gives 24287, which is year 2023 and month 12. Negative counts are rounded down in the same
    // way.
    const std::int32_t index = month.Year * 12 + (month.Number - 1) + offset;
    const std::int32_t year = index >= 0 ? index / 12 : (index - 11) / 12;
    const auto number = static_cast<unsigned>(index - year * 12 + 1);
    return DaysFromCivil(year, number, 1) * Day;
}

DailyWordFiles MakeWords(const LevelGen::Dictionary& dictionary, std::uint64_t seed) {
    DailyWordFiles files;
    for (const LevelGen::DictionaryWord& word : dictionary.Words()) {
        if (word.Text.size() == WordLength) {
            files.Accepted.push_back(Upper(word.Text));
        }
    }
    // The order matters: MakePuzzles looks up its targets here by binary search.
    std::sort(files.Accepted.begin(), files.Accepted.end());
    for (const std::int32_t index : dictionary.BoardWordsOfLength(WordLength)) {
        files.Targets.push_back(Upper(dictionary.Words()[static_cast<std::size_t>(index)].Text));
    }
    // Sorted before the shuffle, so the result depends only on the words and the seed and not on
    // the order in which the dictionary lists them.
    std::sort(files.Targets.begin(), files.Targets.end());
    // Fisher-Yates over the standard engine's exact sequence (the distributions are not the same everywhere).
    std::mt19937_64 random(seed);
    // Each round picks one of the first i words and moves it to position i - 1, which later rounds
    // leave alone.
    for (std::size_t i = files.Targets.size(); i > 1; --i) {
        const std::size_t j = static_cast<std::size_t>(random() % i);
        std::swap(files.Targets[i - 1], files.Targets[j]);
    }
    return files;
}

// Makes two puzzles a day, twelve hours apart and each open for a full day, so two of them overlap
// at most times. Whatever the template holds under "puzzle" is copied into each one.
nlohmann::json MakePuzzles(const DailyWordFiles& words, const nlohmann::json& templ, Month buildMonth) {
    if (words.Targets.empty()) {
        throw std::runtime_error("no five-letter word may be shown on a board");
    }
    // Stops the build if a solution could not be entered as a guess.
    for (const std::string& target : words.Targets) {
        if (!std::binary_search(words.Accepted.begin(), words.Accepted.end(), target)) {
            throw std::runtime_error("the target " + target + " is not an accepted guess");
        }
    }
    nlohmann::json data = templ;
    const nlohmann::json fixed = templ.value("puzzle", nlohmann::json::object());
    data.erase("puzzle");
    data.erase("calendar");
    nlohmann::json puzzles = nlohmann::json::array();
    // From the month before the build month, but never before FirstDay, up to and including the
    // twelfth month after it: the end, 13 months on, is exclusive.
    const std::int64_t from = std::max(StartOfMonth(buildMonth, -1), FirstDay);
    const std::int64_t to = StartOfMonth(buildMonth, 13);
    const auto count = static_cast<std::int64_t>(words.Targets.size());
    for (std::int64_t day = from; day < to; day += Day) {
        const std::int64_t d = (day - FirstDay) / Day;
        for (std::int64_t k = 0; k < 2; ++k) {
            nlohmann::json puzzle = fixed;
            const std::int64_t start = day + k * Day / 2;
            // Day 0 gets the ids 1 and 2, day 1 gets 3 and 4. The ids follow from the date, so a
            // build in another month does not renumber them.
            puzzle["id"] = 2 * d + k + 1;
            puzzle["st"] = start;
            puzzle["et"] = start + Day;
            // Runs through the shuffled targets and starts over at the end: with 100 targets, day
            // 50 begins again at index 0.
            puzzle["set"] = nlohmann::json::array({"en", words.Targets[static_cast<std::size_t>((2 * d + k) % count)]});
            puzzles.push_back(std::move(puzzle));
        }
    }
    data["c"] = std::move(puzzles);
    return data;
}

nlohmann::json MakeCalendar(const nlohmann::json& templ, Month buildMonth) {
    const nlohmann::json calendar = templ.value("calendar", nlohmann::json::object());
    const nlohmann::json weeks = calendar.value("weeks", nlohmann::json::array());
    // Besides reporting a useless template, this keeps the remainder by the number of weeks below
    // from dividing by zero.
    if (!weeks.is_array() || weeks.empty()) {
        throw std::runtime_error("the calendar has no weekly rewards");
    }
    nlohmann::json data = templ;
    data.erase("puzzle");
    data.erase("calendar");
    data.erase("lc");
    const std::int64_t from = std::max(StartOfMonth(buildMonth, -1), FirstDay);
    const std::int64_t to = StartOfMonth(buildMonth, 13);
    // 1970-01-01 was a Thursday.
    const auto mondayOnOrAfter = [](std::int64_t day) {
        // Counts Monday as 0, so day 0 gives 3 and the result lies 4 days later. The outer
        // remainder leaves a Monday where it is instead of moving it a week on.
        const std::int64_t weekday = ((day / Day + 3) % 7 + 7) % 7;
        return day + ((7 - weekday) % 7) * Day;
    };
    // The fixed point of the weekly rewards. No Monday below comes before it, so the week number
    // is never negative when it is used as an index.
    const std::int64_t firstMonday = mondayOnOrAfter(FirstDay);
    nlohmann::json pages = nlohmann::json::array();
    // One page per month. The first may begin in mid-month at FirstDay; the others begin on the
    // first, as the step at the end sets start to the next month.
    for (std::int64_t start = from; start < to;) {
        const Month month = MonthOf(start);
        const std::int64_t next = StartOfMonth(month, 1);
        nlohmann::json rows = nlohmann::json::array();
        // A week belongs to the month its Monday falls in, even when it ends in the next one.
        for (std::int64_t monday = mondayOnOrAfter(start); monday < next; monday += 7 * Day) {
            const Month of = MonthOf(monday);
            const std::int64_t dayOfMonth = (monday - StartOfMonth(of, 0)) / Day + 1;
            const std::int64_t week = (monday - firstMonday) / (7 * Day);
            // The id reads as year, month and day: the 4th of March 2024 gives 20240304. The
            // rewards repeat after the last week of the template.
            rows.push_back({{"id", (of.Year * 100 + of.Number) * 100 + dayOfMonth},
                            {"r", weeks[static_cast<std::size_t>(week % static_cast<std::int64_t>(weeks.size()))]}});
        }
        // The first page opens on its first Monday, so it never shows days without a weekly row;
        // later pages open on the first of the month.
        nlohmann::json page = {{"id", month.Year * 100 + month.Number},
                               {"d", pages.empty() ? mondayOnOrAfter(start) : start},
                               {"s", calendar.value("s", 0)},
                               {"w", std::move(rows)}};
        if (calendar.contains("month")) {
            page["r"] = calendar["month"];
        }
        pages.push_back(std::move(page));
        start = next;
    }
    data["items"] = std::move(pages);
    return data;
}

std::string AcceptedText(const DailyWordFiles& words) {
    std::string text;
    for (const std::string& word : words.Accepted) {
        text += word;
        text += '\n';
    }
    return text;
}

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string wordsPath;
    std::string dataDir;
    std::string templatePath;
    std::string outDir;
    std::uint64_t seed = 1;
    std::string monthText;
    // Options are taken in pairs of name and value, so a last name without a value is not looked
    // at.
    for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
        const std::string& key = args[i];
        const std::string& value = args[i + 1];
        if (key == "--words") {
            wordsPath = value;
        } else if (key == "--data") {
            dataDir = value;
        } else if (key == "--template") {
            templatePath = value;
        } else if (key == "--out") {
            outDir = value;
        } else if (key == "--seed") {
            seed = std::stoull(value);
        } else if (key == "--month") {
            monthText = value;
        } else {
            err << "dailywords: unknown option " << key << "\n";
            return 1;
        }
    }
    if (wordsPath.empty() || dataDir.empty() || templatePath.empty() || outDir.empty()) {
        err << "usage: dailywords --words <list> --data <folder> --template <puzzles.json> --out <folder> "
               "[--seed <n>] [--month YYYY-MM]\n";
        return 1;
    }
    try {
        // The current month in UTC, unless --month replaces it.
        Month month = MonthOf(static_cast<std::int64_t>(std::time(nullptr)));
        if (!monthText.empty() && !ParseMonth(monthText, month)) {
            err << "dailywords: the month " << monthText << " is not YYYY-MM\n";
            return 1;
        }
        const std::filesystem::path data(dataDir);
        const LevelGen::WordFilter blocked = LoadFilter(data / "blocked_words.txt");
        const LevelGen::WordFilter nonWords = LoadFilter(data / "non_words.txt");
        const LevelGen::WordFilter offBoard = LoadFilter(data / "off_board_words.txt");
        std::ifstream commonFile(data / "common_words.txt");
        const LevelGen::WordSet common = LevelGen::ReadWordSet(commonFile);
        std::ifstream wordsFile(wordsPath);
        if (!wordsFile) {
            throw std::runtime_error("cannot read " + wordsPath);
        }
        const LevelGen::Dictionary dictionary =
            LevelGen::Dictionary::Load(wordsFile, blocked, nonWords, &common, &offBoard);
        const DailyWordFiles words = MakeWords(dictionary, seed);
        const nlohmann::json templ = nlohmann::json::parse(ReadFile(templatePath));
        // Both documents are made before anything is written, so a bad template leaves the output
        // folder as it was.
        const nlohmann::json puzzles = MakePuzzles(words, templ, month);
        const nlohmann::json calendar = MakeCalendar(templ, month);
        std::filesystem::create_directories(outDir);
        WriteIfChanged(std::filesystem::path(outDir) / "en_5.txt", AcceptedText(words));
        // The JSON library sorts object keys by default, so equal data gives equal text and an
        // unchanged file keeps its time stamp.
        WriteIfChanged(std::filesystem::path(outDir) / "dailyword.json", puzzles.dump() + "\n");
        WriteIfChanged(std::filesystem::path(outDir) / "dailyWordCalendar.json", calendar.dump() + "\n");
        out << "dailywords: " << words.Accepted.size() << " accepted guesses, " << puzzles["c"].size() << " puzzles\n";
        return 0;
    } catch (const std::exception& e) {
        err << "dailywords: " << e.what() << "\n";
        return 1;
    }
}

} // namespace Corvella::Tools::DailyWords
