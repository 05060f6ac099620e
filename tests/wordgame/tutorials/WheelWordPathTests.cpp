#include "wordgame/tutorials/WheelWordPath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

struct PathCase {
    const char* name;
    std::vector<std::string> word;
    std::vector<std::string> wheel;
    std::vector<std::size_t> path;
};

class WheelWordPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(WheelWordPathTest, FindWordOnWheel_TakesTheTilesInLetterOrder) {
    const PathCase& c = GetParam();
    EXPECT_EQ(WheelWordPath::FindWordOnWheel(c.word, c.wheel), c.path);
}

INSTANTIATE_TEST_SUITE_P(
    Words, WheelWordPathTest,
    ::testing::Values(PathCase{"OneTilePerLetter", {"C", "A", "T"}, {"T", "C", "A"}, {1, 2, 0}},
                      // A two-letter tile covers the letter and the next one: the hand visits three tiles.
                      PathCase{"QuTileCoversTwoLetters", {"Q", "U", "I", "T"}, {"QU", "I", "T"}, {0, 1, 2}},
                      // A single Q before the QU tile is taken for Q; U then needs a tile of its own (none here).
                      PathCase{"SingleQBeforeQuTile", {"Q", "U", "I", "T"}, {"Q", "QU", "I", "T"}, {0, 2, 3}},
                      PathCase{
                          "SingleQBeforeQuTileWithU", {"Q", "U", "I", "T"}, {"Q", "QU", "I", "T", "U"}, {0, 4, 2, 3}},
                      // The same letter twice takes two different tiles, in wheel order.
                      PathCase{"RepeatedLetterTakesTwoTiles", {"T", "O", "T"}, {"O", "T", "X", "T"}, {1, 0, 3}},
                      PathCase{"CaseIsIgnored", {"d", "O", "g"}, {"G", "o", "D"}, {2, 1, 0}},
                      PathCase{"UnmatchedLetterAddsNothing", {"C", "A", "T"}, {"C", "T"}, {0, 1}},
                      // The last letter has no next one: a two-letter tile matches only a two-letter last letter.
                      PathCase{"PairTileAtTheEnd", {"S", "QU"}, {"QU", "S"}, {1, 0}},
                      PathCase{"NonAsciiLetters", {"Ä", "B"}, {"b", "ä"}, {1, 0}},
                      PathCase{"EmptyWord", {}, {"A"}, {}}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

TEST(WheelWordPathReuseTest, FindWordOnWheel_ClearsThePathOfTheLastCall) {
    std::vector<std::size_t> path;
    std::vector<std::string> scratch;
    WheelWordPath::FindWordOnWheel({"A", "B", "C"}, {"C", "B", "A"}, path, scratch);
    WheelWordPath::FindWordOnWheel({"B"}, {"A", "B"}, path, scratch);
    EXPECT_EQ(path, (std::vector<std::size_t>{1}));
}

} // namespace
} // namespace Corvella::Tillora
