#pragma once

// The daily word puzzle's shipped files, made at build time from the level generator's dictionary:
// - the accepted guesses of five letters ("en_5.txt"): every playable five-letter word, upper case like the
//   keyboard, one a line;
// - the puzzles ("dailyword.json", the "dailyword" data set): two a UTC day (00:00 and 12:00, 24 hours each)
//   from the month before the build's month to twelve months after it. Puzzle k (0 or 1) of the day d days
//   after 2026-06-01 has id 2d + k + 1 and the target 2d + k of the seeded order of the words a board may
//   show (cycling), so that no later build changes a day a player has seen;
// - the calendar ("dailyWordCalendar.json", the "dailyWordCalendar" data set): a page per month of the puzzles'
//   span (id yyyymm), its rows one per Monday of the month (id the yyyymmdd of that Monday, so that a later build
//   keeps them), its date the 1st at 00:00 UTC except on the first page, which begins on its first Monday (no page
//   before it shares its first days); the rewards of the template's "calendar" key, the weeks' in turn.

#include "tools/levelgen/Dictionary.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Corvella::Tools::DailyWords {

// 2026-06-01 00:00 UTC: the day of the first puzzle id.
inline constexpr std::int64_t FirstDay = 1780272000;
inline constexpr std::size_t WordLength = 5;

struct Month {
    std::int32_t Year = 0;
    std::int32_t Number = 1; // 1-12
};

// "YYYY-MM"; false for anything else.
bool ParseMonth(const std::string& text, Month& month);
// The UTC month of a Unix time.
Month MonthOf(std::int64_t unixSeconds);
// Midnight UTC of the first day of the month, `offset` months later (or earlier).
std::int64_t StartOfMonth(Month month, std::int32_t offset);

struct DailyWordFiles {
    // Upper case, alphabetical.
    std::vector<std::string> Accepted;
    // Upper case, in the seeded order.
    std::vector<std::string> Targets;
};

// The words of the dictionary: the accepted guesses and the ordered targets.
DailyWordFiles MakeWords(const LevelGen::Dictionary& dictionary, std::uint64_t seed);

// The data set over the template (its top-level keys, and "puzzle" for every puzzle's fixed keys). Throws
// std::runtime_error when a target is not an accepted guess or there are no targets.
nlohmann::json MakePuzzles(const DailyWordFiles& words, const nlohmann::json& templ, Month buildMonth);

// The calendar over the same span as MakePuzzles, over the template's top-level keys and its "calendar" key
// ("s": the pages' segment, "month": the monthly reward, "weeks": the weekly rewards taken in turn by the number
// of the Monday's week since the first puzzle day). Throws std::runtime_error without weekly rewards.
nlohmann::json MakeCalendar(const nlohmann::json& templ, Month buildMonth);

// One accepted guess a line, each ending with "\n".
std::string AcceptedText(const DailyWordFiles& words);

// The command: --words <list> --data <levelgen data folder> --template <puzzles.json> --out <folder>
// [--seed <n>] [--month YYYY-MM]. Writes "en_5.txt", "dailyword.json" and "dailyWordCalendar.json" into the folder,
// each only when its bytes change; on any failure writes nothing and answers 1.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace Corvella::Tools::DailyWords
