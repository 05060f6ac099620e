/*
 * Turns the command line into a written level pack. The options are parsed over a set of defaults,
 * the word lists are read into a dictionary, and a random source made from the seed drives the
 * generator. The finished levels are then checked as a whole, and the pack is written only when
 * every check passes. Errors become messages on the error stream and an exit code, with bad
 * arguments handled apart from failures during the run.
 */
#include "tools/levelgen/LevelGenCommand.h"

#include "framework/core/Exceptions.h"
#include "framework/core/Random.h"
#include "tools/levelgen/Dictionary.h"
#include "tools/levelgen/LevelGenerator.h"
#include "tools/levelgen/LevelValidator.h"
#include "tools/levelgen/PackWriter.h"
#include "tools/levelgen/WordFilter.h"

#include <charconv>
#include <fstream>
#include <regex>

namespace Corvella::Tools::LevelGen {

namespace {

constexpr const char* Usage =
    "usage: levelgen --out <dir> [--words <file>] [--lang en] [--count 300] [--seed 1] [--per-chunk 50] "
    "[--loop-start <level>] [--blocked <file>] [--non-words <file>] [--common-words <file>] [--off-board <file>] "
    "[--frequent <file>]";

// The range is inclusive and the whole text must be the number: from_chars stops at the first
// character it can't use, so "12x" fails the end test and "" fails with an error code. A leading
// space or plus sign is refused too. For an unsigned T a minus sign is no digit, so "-1" is
// refused instead of wrapping to a huge seed. Digits too large for T set the error code.
template <typename T> T ParseNumber(const std::string& text, const std::string& option, T min, T max) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) {
        throw ArgumentException("Expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                                    ", got \"" + text + "\".",
                                option);
    }
    return value;
}

// `what` only words the message, so a failed run says which of the lists could not be opened.
std::ifstream OpenList(const std::filesystem::path& path, const std::string& what) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw IOException("Unable to read the " + what + " " + path.string() + ".");
    }
    return file;
}

WordFilter LoadFilter(const std::filesystem::path& path, const std::string& what) {
    auto file = OpenList(path, what);
    WordFilter filter;
    filter.Load(file);
    return filter;
}

} // namespace

// The filters and the common-word set are locals passed by address; that works because a
// Dictionary holds only its own words and index, so nothing in the result points back at them.
// Every list is opened here, so even an empty one must exist as a file.
Dictionary LoadDictionary(const LevelGenArguments& arguments) {
    const WordFilter blocked = LoadFilter(arguments.Blocked, "blocked-word list");
    const WordFilter nonWords = LoadFilter(arguments.NonWords, "non-word list");
    const WordFilter offBoard = LoadFilter(arguments.OffBoard, "off-board word list");
    auto commonFile = OpenList(arguments.CommonWords, "common-word list");
    const WordSet commonWords = ReadWordSet(commonFile);
    auto wordsFile = OpenList(arguments.Words, "word list");
    return Dictionary::Load(wordsFile, blocked, nonWords, &commonWords, &offBoard);
}

LevelGenArguments ParseLevelGenArguments(const std::vector<std::string>& args, const std::filesystem::path& dataDir) {
    LevelGenArguments parsed;
    parsed.Blocked = dataDir / "blocked_words.txt";
    parsed.NonWords = dataDir / "non_words.txt";
    parsed.CommonWords = dataDir / "common_words.txt";
    parsed.OffBoard = dataDir / "off_board_words.txt";
    parsed.Frequent = dataDir / "frequent_words.txt";
    // Options come in pairs, and the body steps `i` once more to take the value. A value is taken
    // as it stands, even when it starts with "--". A repeated option keeps its last value, and a
    // lone last argument is reported as lacking a value before its name is looked at.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (i + 1 >= args.size()) {
            throw ArgumentException("The option needs a value.", option);
        }
        const std::string& value = args[++i];
        if (option == "--words") {
            parsed.Words = value;
        } else if (option == "--out") {
            parsed.Out = value;
        } else if (option == "--lang") {
            // The language names files and level ids, so it is kept to a plain code.
            static const std::regex code("[a-z]{2,3}([-_][a-zA-Z0-9]{2,8})?");
            // The whole value must match: "en" and "en-US" pass, while "english" or "en/x" fail,
            // so no path separator can reach an entry name.
            if (!std::regex_match(value, code)) {
                throw ArgumentException("Expected a language code such as en, got \"" + value + "\".", option);
            }
            parsed.Language = value;
        } else if (option == "--count") {
            parsed.Count = ParseNumber<std::int32_t>(value, option, 1, 9999);
        } else if (option == "--seed") {
            parsed.Seed = ParseNumber<std::uint64_t>(value, option, 0, UINT64_MAX);
        } else if (option == "--per-chunk") {
            parsed.LevelsPerChunk = ParseNumber<std::int32_t>(value, option, 1, 9999);
        } else if (option == "--loop-start") {
            parsed.LoopStartLevel = ParseNumber<std::int32_t>(value, option, 0, 9999);
        } else if (option == "--blocked") {
            parsed.Blocked = value;
        } else if (option == "--non-words") {
            parsed.NonWords = value;
        } else if (option == "--common-words") {
            parsed.CommonWords = value;
        } else if (option == "--off-board") {
            parsed.OffBoard = value;
        } else if (option == "--frequent") {
            parsed.Frequent = value;
        } else {
            throw ArgumentException("Unknown option.", option);
        }
    }
    if (parsed.Out.empty()) {
        throw ArgumentException("The output folder is required.", "--out");
    }
    // This waits until all options are read, because --count may follow --loop-start. A negative
    // value can only be the default, as the parser takes 0 and up. For 300 levels the loop starts
    // at 300 / 2 + 1 = 151, for 3 levels at 2, and for 2 levels at 0.
    if (parsed.LoopStartLevel < 0) {
        parsed.LoopStartLevel = parsed.Count > 2 ? parsed.Count / 2 + 1 : 0;
    }
    if (parsed.LoopStartLevel >= parsed.Count) {
        throw ArgumentException("The loop must start before the last level.", "--loop-start");
    }
    return parsed;
}

int RunLevelGen(const std::vector<std::string>& args, const std::filesystem::path& dataDir, std::ostream& out,
                std::ostream& err) {
    // Declared outside the first try so that the second can use it. The split keeps the usage text
    // and code 2 for argument errors met while parsing; later failures give code 1.
    LevelGenArguments parsed;
    try {
        parsed = ParseLevelGenArguments(args, dataDir);
    } catch (const ArgumentException& error) {
        err << "levelgen: " << error.Message() << "\n" << Usage << "\n";
        return 2;
    }
    try {
        const Dictionary dictionary = LoadDictionary(parsed);
        // Read before generating, so a missing list ends the run before the long work starts.
        auto frequentFile = OpenList(parsed.Frequent, "frequent-word list");
        const WordSet frequent = ReadWordSet(frequentFile);

        LevelGeneratorOptions options;
        options.Language = parsed.Language;
        options.Count = parsed.Count;
        SeededRandom random(parsed.Seed);
        const auto levels = LevelGenerator(dictionary, options).Generate(random);

        // A problem clears this flag but does not stop the loop, so one run reports the faults of
        // all levels.
        bool sound = true;
        for (const auto& level : levels) {
            for (const auto& problem : ValidateLevel(level.Record, dictionary)) {
                err << "levelgen: level " << level.Record.Id << ": " << problem << "\n";
                sound = false;
            }
            const std::vector<std::string> refused = RefusedFrequentWords(level.Record, frequent);
            if (!refused.empty()) {
                std::string list;
                for (const std::string& word : refused) {
                    list += (list.empty() ? "" : ", ") + word;
                }
                err << "levelgen: level " << level.Record.Id << ": the wheel \"" << level.Record.Letters
                    << "\" refuses frequent words: " << list << "\n";
                sound = false;
            }
        }
        // Leaving before PackWriter is called means a failed check writes no pack.
        if (!sound) {
            return 1;
        }

        PackOptions pack;
        pack.Language = parsed.Language;
        pack.LevelsPerChunk = parsed.LevelsPerChunk;
        pack.LoopStartLevel = parsed.LoopStartLevel;
        PackWriter::Write(parsed.Out, levels, pack);
        // The chunk count is rounded up: 300 levels at 50 per chunk give 349 / 50 = 6, and 301
        // give 350 / 50 = 7.
        out << "levelgen: wrote " << levels.size() << " " << parsed.Language << " levels in "
            << (parsed.Count + parsed.LevelsPerChunk - 1) / parsed.LevelsPerChunk << " chunks to "
            << parsed.Out.string() << "\n";
        return 0;
    } catch (const Exception& error) {
        err << "levelgen: " << error.Message() << "\n";
    } catch (const std::exception& error) {
        err << "levelgen: " << error.what() << "\n";
    }
    // Reached only from the two handlers, since both ends of the try block return by themselves.
    return 1;
}

} // namespace Corvella::Tools::LevelGen
