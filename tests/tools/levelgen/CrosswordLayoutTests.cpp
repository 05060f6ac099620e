/*
 * Runs the crossword generator on small word lists with fixed seeds and checks the layouts it
 * returns. Successful layouts are converted to level records and passed through the level
 * validator, so they are held to the same rules as a level. Other cases check that an unreachable
 * target gives no layout at all instead of a smaller one, and that equal seeds give equal results.
 */
#include "tools/levelgen/CrosswordLayout.h"

#include "framework/core/Random.h"
#include "tools/levelgen/LevelValidator.h"

#include <gtest/gtest.h>

namespace Corvella::Tools::LevelGen {
namespace {

// Carries a layout into the form `ValidateLevel` takes. The letters are passed in separately
// because a layout holds only placed words; the caller uses the first word, from whose letters
// each candidate can be spelled.
LevelRecord ToRecord(const CrosswordLayout& layout, const std::string& letters) {
    LevelRecord record;
    record.Id = "test";
    record.Letters = letters;
    record.Rows = layout.Rows;
    record.Cols = layout.Cols;
    record.Mov = 10;
    for (const auto& word : layout.Words) {
        record.Ws.push_back({word.Text, word.Vertical, word.Row, word.Col, std::nullopt});
    }
    return record;
}

TEST(CrosswordLayout, LaysOutASoundCompactCrossword) {
    struct Case {
        std::string first;
        std::vector<std::string> candidates;
        // Counts the first word too, so a target of 3 means two candidates are added.
        std::int32_t target;
        std::int32_t side;
    };
    const Case cases[] = {
        {"tale", {"late", "teal", "tea", "eat", "ate", "let", "ale"}, 3, 5},
        {"stone", {"notes", "tones", "onset", "note", "tone", "nest", "net", "ten", "toe", "son", "one"}, 6, 8},
        {"painter",
         {"paint", "inter", "inert", "print", "train", "taper", "ripen", "pain", "pint", "pine", "rain", "rein", "ripe",
          "tape",  "trap",  "part",  "pier",  "pit",   "tip",   "pin",   "nip",  "rip",  "tap",  "pat",  "pan",  "ant"},
         10,
         10},
    };
    for (const auto& c : cases) {
        CrosswordLayoutOptions options;
        options.TargetWords = c.target;
        options.MaxRows = c.side;
        options.MaxCols = c.side;
        // A new generator for each case, so its result does not depend on the cases before it.
        SeededRandom random(7);
        const auto layout = LayOutCrossword(c.first, c.candidates, options, random);
        ASSERT_TRUE(layout.has_value()) << c.first;
        EXPECT_EQ(static_cast<std::int32_t>(layout->Words.size()), c.target) << c.first;
        EXPECT_LE(layout->Rows, c.side);
        EXPECT_LE(layout->Cols, c.side);
        // The first word keeps the front place and lies horizontally; the others are built around
        // it.
        EXPECT_EQ(layout->Words.front().Text, c.first);
        EXPECT_FALSE(layout->Words.front().Vertical);
        // The first word has nothing to cross, so a target of 6 needs at least 5 crossings.
        EXPECT_GE(layout->Crossings, c.target - 1) << "every added word crosses at least one other";
        for (const auto& problem : ValidateLevel(ToRecord(*layout, c.first))) {
            ADD_FAILURE() << c.first << ": " << problem;
        }
    }
}

TEST(CrosswordLayout, GivesNothingWhenTheTargetCannotBeReached) {
    struct Case {
        const char* name;
        std::string first;
        std::vector<std::string> candidates;
        std::int32_t target;
        std::int32_t side;
    };
    // One obstacle per case. For example, "tale" with two candidates makes three words at most
    // against a target of four, and the seven letters of "painter" do not fit in six columns. In
    // the last case the first word is offered again as a candidate and must not count as a second
    // word.
    const Case cases[] = {
        {"no shared letter", "tale", {"box", "dry"}, 2, 8},
        {"too few words", "tale", {"tea", "ale"}, 4, 8},
        {"first word too wide", "painter", {"pain"}, 2, 6},
        {"board too small to cross", "tale", {"late", "tea"}, 2, 2},
        {"only itself", "tale", {"tale"}, 2, 8},
    };
    for (const auto& c : cases) {
        CrosswordLayoutOptions options;
        options.TargetWords = c.target;
        options.MaxRows = c.side;
        options.MaxCols = c.side;
        SeededRandom random(1);
        EXPECT_FALSE(LayOutCrossword(c.first, c.candidates, options, random).has_value()) << c.name;
    }
}

TEST(CrosswordLayout, SameSeedGivesTheSameLayout) {
    const std::vector<std::string> candidates{"notes", "tones", "onset", "note", "tone", "nest", "net", "ten", "toe"};
    CrosswordLayoutOptions options;
    options.TargetWords = 5;
    const auto layOut = [&](std::uint64_t seed) {
        // Created inside the lambda so both calls start from the same state; a shared generator
        // would have moved on after the first.
        SeededRandom random(seed);
        const auto layout = LayOutCrossword("stone", candidates, options, random);
        std::string text;
        // `value()` throws if there is no layout, so two failures cannot pass as equal texts.
        for (const auto& word : layout.value().Words) {
            text += word.Text + "@" + std::to_string(word.Row) + "," + std::to_string(word.Col) +
                    (word.Vertical ? "v " : "h ");
        }
        return text;
    };
    EXPECT_EQ(layOut(3), layOut(3));
}

} // namespace
} // namespace Corvella::Tools::LevelGen
