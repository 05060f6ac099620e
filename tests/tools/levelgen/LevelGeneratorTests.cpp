/*
 * Checks the level generator from its difficulty plan up to whole packs. PlanFor is tested on its
 * own, then Generate runs on small in-memory dictionaries with fixed seeds, and finally on the
 * system word list when the machine has one. ExpectSoundPack holds the rules shared by the small
 * and the large pack, and PackText turns a pack into one string so that packs can be compared or
 * searched. Each generation gets a newly seeded SeededRandom, because results are expected to
 * depend on the seed.
 */
#include "tools/levelgen/LevelGenerator.h"

#include "Fixtures.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Random.h"
#include "support/BuildPaths.h"
#include "tools/levelgen/LevelGenCommand.h"
#include "tools/levelgen/LevelValidator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace Corvella::Tools::LevelGen {
namespace {

// Joins the JSON of the levels in pack order, one per line, so two packs give the same text only
// if their levels and the order of them agree.
std::string PackText(const std::vector<GeneratedLevel>& levels) {
    std::string text;
    for (const auto& level : levels) {
        text += level.Record.ToJson() + "\n";
    }
    return text;
}

// Checks that hold for every pack: sound levels whose board words may be shown on a board and whose extra
// words are playable, every common word a wheel spells accepted, rarer extra words only while the list is
// shorter than the plan allows, and wheels that never get smaller and repeat no more letters than planned.
void ExpectSoundPack(const std::vector<GeneratedLevel>& levels, const Dictionary& dictionary) {
    // Starts at zero so that the first level passes the comparison; after that each wheel is
    // compared with the one before it.
    std::size_t previousLetters = 0;
    for (const auto& level : levels) {
        const LevelRecord& record = level.Record;
        // The overload that takes the dictionary also checks which words are listed, not just the
        // crossword. ADD_FAILURE does not stop the test, so one run reports the problems of all
        // levels.
        for (const auto& problem : ValidateLevel(record, dictionary)) {
            ADD_FAILURE() << record.Id << ": " << problem;
        }
        EXPECT_GE(record.Letters.size(), 4u) << record.Id;
        EXPECT_LE(record.Letters.size(), 7u) << record.Id;
        EXPECT_GE(record.Letters.size(), previousLetters) << record.Id;
        previousLetters = record.Letters.size();
        EXPECT_GT(record.Mov, static_cast<std::int32_t>(record.Ws.size())) << record.Id;
        // The plan depends on the pack size as well as the level number, so `levels` must be the
        // whole pack; a slice would be measured against the wrong plan.
        const LevelPlan plan = LevelGenerator::PlanFor(level.Number, static_cast<std::int32_t>(levels.size()));
        const std::set<char> distinct(record.Letters.begin(), record.Letters.end());
        EXPECT_GE(static_cast<std::int32_t>(distinct.size()), plan.DistinctLetters) << record.Id;
        // Counts extra words that the dictionary knows but does not mark as common. A word it
        // lacks is not counted here, as the validator above already reports it as not playable.
        const auto rare = std::count_if(record.Dws.begin(), record.Dws.end(), [&](const std::string& extra) {
            const DictionaryWord* word = dictionary.Find(extra);
            return word != nullptr && !word->Common;
        });
        // The limit applies only when rare words are present. A list of common words alone may be
        // longer than MaxExtras, because each common word the wheel spells has to be accepted.
        if (rare > 0) {
            EXPECT_LE(record.Dws.size(), static_cast<std::size_t>(plan.MaxExtras)) << record.Id;
        }
    }
}

TEST(LevelGenerator, PlansRiseThroughThePack) {
    const std::int32_t count = 300;
    LevelPlan first = LevelGenerator::PlanFor(1, count);
    EXPECT_EQ(first.Letters, 4);
    EXPECT_EQ(first.Words, 3);
    LevelPlan previous = first;
    for (std::int32_t number = 2; number <= count; ++number) {
        const LevelPlan plan = LevelGenerator::PlanFor(number, count);
        EXPECT_GE(plan.Letters, previous.Letters) << number;
        EXPECT_GE(plan.DistinctLetters, previous.DistinctLetters) << number;
        // Together with the next check this allows at most one repeated letter: a plan for 6
        // letters needs 5 or 6 distinct ones.
        EXPECT_GE(plan.DistinctLetters, plan.Letters - 1) << number;
        EXPECT_LE(plan.DistinctLetters, plan.Letters) << number;
        // Word counts are compared only between plans of equal wheel size, so the count may drop
        // when the wheel gains a letter.
        if (plan.Letters == previous.Letters) {
            EXPECT_GE(plan.Words, previous.Words) << number;
        }
        EXPECT_LE(plan.MaxExtras, previous.MaxExtras) << number;
        EXPECT_LE(plan.SpareMoves, previous.SpareMoves) << number;
        EXPECT_GE(plan.Words, plan.MinWords) << number;
        previous = plan;
    }
    // After the loop `previous` holds the plan of level 300, the hardest of the pack.
    EXPECT_EQ(previous.Letters, 7);
    EXPECT_EQ(previous.DistinctLetters, 7);
    EXPECT_EQ(previous.Words, 10);
    // A pack of one level is both first and last; it gets the small wheel of a first level.
    EXPECT_EQ(LevelGenerator::PlanFor(1, 1).Letters, 4);
}

TEST(LevelGenerator, MakesASoundPackFromASmallList) {
    const Dictionary dictionary = Testing::FixtureDictionary();
    LevelGeneratorOptions options;
    options.Count = 6;
    options.HintedLevels = 2;
    SeededRandom random(1);
    const auto levels = LevelGenerator(dictionary, options).Generate(random);

    ASSERT_EQ(levels.size(), 6u);
    ExpectSoundPack(levels, dictionary);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Numbers start at 1 while the vector index starts at 0.
        EXPECT_EQ(levels[i].Number, static_cast<std::int32_t>(i + 1));
        EXPECT_EQ(levels[i].Record.Id, LevelGenerator::LevelId("en", levels[i].Number));
        // Only the first levels show a letter at the start: the first letter of the word spelling the wheel.
        std::int32_t hinted = 0;
        // `Rls` is optional and is set only on a word that shows letters from the start. Position
        // 0 is its first letter, and a word as long as the wheel uses all the wheel's letters.
        for (const auto& word : levels[i].Record.Ws) {
            if (word.Rls) {
                ++hinted;
                EXPECT_EQ(*word.Rls, std::vector<std::int32_t>{0});
                EXPECT_EQ(word.W.size(), levels[i].Record.Letters.size());
            }
        }
        // HintedLevels is 2, so indexes 0 and 1 have exactly one hinted word and the remaining
        // levels have none.
        EXPECT_EQ(hinted, i < 2 ? 1 : 0) << levels[i].Record.Id;
    }
    const std::string text = PackText(levels);
    for (const char* never : {"rape", "rte", "Tina", "tina", "Stern", "pain's"}) {
        // The quotes make the search match a whole JSON string, so a longer word that contains
        // "rte" is no false hit. Case matters too: "stern" is an ordinary fixture word, while
        // "Stern" must not appear.
        EXPECT_EQ(text.find("\"" + std::string(never) + "\""), std::string::npos) << never;
    }
}

TEST(LevelGenerator, SameSeedGivesTheSamePack) {
    const Dictionary dictionary = Testing::FixtureDictionary();
    LevelGeneratorOptions options;
    options.Count = 6;
    const LevelGenerator generator(dictionary, options);
    // Creates the random source inside the lambda, so each run starts from its seed although all
    // runs share one generator. A shared source would carry its state into the second run and make
    // the comparison meaningless.
    const auto run = [&](std::uint64_t seed) {
        SeededRandom random(seed);
        return PackText(generator.Generate(random));
    };
    const std::string first = run(1);
    EXPECT_EQ(run(1), first);
    EXPECT_NE(run(2), first);
}

// One-level packs from the "tale" family, whose every wheel spells "ale": kept off boards it is never on a
// board and always an extra word; without the off-board list some seeds do lay it out.
TEST(LevelGenerator, KeepsOffBoardWordsOffTheBoardButAcceptsThem) {
    const char* const family = "tale\nlate\nteal\ntea\neat\nate\nlet\nale\n";
    for (const bool keptOff : {true, false}) {
        // Reading uses up a stream, so the same text is wrapped twice: once for the common words
        // and once for the dictionary itself.
        std::istringstream listed(family);
        const WordSet common = ReadWordSet(listed);
        std::istringstream input(family);
        const WordFilter offBoard = Testing::FixtureOffBoard();
        const Dictionary dictionary = Dictionary::Load(input, Testing::FixtureBlocked(), Testing::FixtureNonWords(),
                                                       &common, keptOff ? &offBoard : nullptr);
        LevelGeneratorOptions options;
        options.Count = 1;
        const LevelGenerator generator(dictionary, options);
        std::int32_t onBoard = 0;
        for (std::uint64_t seed = 1; seed <= 12; ++seed) {
            SeededRandom random(seed);
            const LevelRecord record = generator.Generate(random).at(0).Record;
            // Without this the sum below could fail merely because the wheel cannot spell "ale".
            ASSERT_TRUE(IsMadeFrom("ale", record.Letters));
            const auto laidOut = std::count_if(record.Ws.begin(), record.Ws.end(),
                                               [](const LevelWordRecord& word) { return word.W == "ale"; });
            onBoard += static_cast<std::int32_t>(laidOut);
            // The sum must be exactly 1: "ale" is either on the board or an extra word, never both
            // and never missing.
            EXPECT_EQ(laidOut + std::count(record.Dws.begin(), record.Dws.end(), "ale"), 1) << "seed " << seed;
        }
        if (keptOff) {
            EXPECT_EQ(onBoard, 0);
        } else {
            // Needs just one of the twelve seeds to lay out "ale", which shows that the zero above
            // comes from the off-board list and not from chance.
            EXPECT_GT(onBoard, 0);
        }
    }
}

TEST(LevelGenerator, FailsWhenTheListCannotFillALevel) {
    const Dictionary dictionary = Testing::FixtureDictionary();
    LevelGeneratorOptions options;
    // The fixture has three 7-letter wheels only; a long pack needs many more.
    options.Count = 60;
    SeededRandom random(1);
    // The two failures come at different times: a pack too long for the list throws from Generate,
    // while a count of 0 is already refused by the constructor.
    EXPECT_THROW(LevelGenerator(dictionary, options).Generate(random), InvalidOperationException);
    options.Count = 0;
    EXPECT_THROW(LevelGenerator(dictionary, options), ArgumentOutOfRangeException);
}

// The shipped pack: 300 levels from the system word list, with the shipped filter lists.
TEST(LevelGenerator, MakesTheShippedPackFromTheSystemWordList) {
    const std::filesystem::path wordList = "/usr/share/dict/american-english";
    if (!std::filesystem::exists(wordList)) {
        GTEST_SKIP() << "no system word list";
    }
    const std::filesystem::path data = std::filesystem::path(TILLORA_RESOURCES_DIR) / "levelgen";
    // The parser insists on "--out", but this test only loads the dictionary from the arguments
    // and writes nothing there. The filter lists are not named, so their paths come from `data`.
    const LevelGenArguments arguments = ParseLevelGenArguments({"--out", "unused", "--words", wordList.string()}, data);
    const Dictionary dictionary = LoadDictionary(arguments);
    // Loads the blocked list separately, so that the words are checked against the list itself and
    // not through the dictionary that was built with it.
    WordFilter blocked;
    std::ifstream blockedFile(arguments.Blocked);
    blocked.Load(blockedFile);

    LevelGeneratorOptions options;
    options.Count = 300;
    SeededRandom random(1);
    const auto levels = LevelGenerator(dictionary, options).Generate(random);
    ASSERT_EQ(levels.size(), 300u);
    ExpectSoundPack(levels, dictionary);

    for (const auto& level : levels) {
        for (const auto& word : level.Record.Ws) {
            EXPECT_FALSE(blocked.IsBlocked(word.W)) << word.W;
        }
        for (const auto& extra : level.Record.Dws) {
            EXPECT_FALSE(blocked.IsBlocked(extra)) << extra;
        }
    }
    // Boards grow: more words per level in the last third than in the first, and the last third only uses
    // full 7-letter wheels.
    const auto averageWords = [&](std::size_t from, std::size_t to) {
        double total = 0;
        for (std::size_t i = from; i < to; ++i) {
            total += static_cast<double>(levels[i].Record.Ws.size());
        }
        return total / static_cast<double>(to - from);
    };
    EXPECT_GT(averageWords(200, 300), averageWords(0, 100) + 2.0);
    EXPECT_EQ(levels[0].Record.Letters.size(), 4u);
    EXPECT_EQ(levels[299].Record.Letters.size(), 7u);
    // No wheel is used twice.
    std::set<std::string> wheels;
    // insert() returns false in `second` when the key is already in the set, so a wheel that comes
    // back fails at its second use and is named by its level id.
    for (const auto& level : levels) {
        EXPECT_TRUE(wheels.insert(Dictionary::KeyOf(level.Record.Letters)).second) << level.Record.Id;
    }
}

} // namespace
} // namespace Corvella::Tools::LevelGen
