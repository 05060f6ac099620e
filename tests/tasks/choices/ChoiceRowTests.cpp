// Where the row of tiles starts and ends its slide, and the slide on the shipped popup.

#include "ChoicesPopupFixture.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

struct RowCase {
    // Becomes the suffix of the generated test's name, so it must be unique among the rows and
    // hold only letters, digits or underscores.
    std::string name;
    std::int32_t count;
    ScrollEndPositions end;
    // When false, as in both rows of three tiles, the row still checks the positions, and both are
    // expected to be 0.
    bool moves;
    float startX;
    float endX;
};

class RowTable : public ::testing::TestWithParam<RowCase> {};

TEST_P(RowTable, StartAndEndOfTheSlide) {
    const RowCase& c = GetParam();
    // Only the count and the end mode vary; the expected positions hold for these three fixed
    // measures, so changing one means recomputing the table. With FirstElement, five tiles end at
    // -11 + 2 × 200 - 12 + 30 = 407.
    const ChoiceRowShift shift = ChoiceRow::Shift(c.count, 200.0f, -11.0f, 12.0f, c.end);
    EXPECT_EQ(shift.moves, c.moves);
    EXPECT_FLOAT_EQ(shift.startX, c.startX);
    EXPECT_FLOAT_EQ(shift.endX, c.endX);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RowTable,
    ::testing::Values(RowCase{"CenterOfFive", 5, ScrollEndPositions::CenterOfContent, true, -188.5f, 89.0f},
                      RowCase{"CenterOfFourEndsAtZero", 4, ScrollEndPositions::CenterOfContent, true, -88.5f, 0.0f},
                      RowCase{"FirstElementOfFive", 5, ScrollEndPositions::FirstElement, true, 0.0f, 407.0f},
                      RowCase{"ThreeDoNotMove", 3, ScrollEndPositions::CenterOfContent, false, 0.0f, 0.0f},
                      RowCase{"ThreeDoNotMoveFirstElement", 3, ScrollEndPositions::FirstElement, false, 0.0f, 0.0f}),
    [](const auto& info) { return info.param.name; });

TEST(ChoiceRowSlide, LastsTwoTenthsPerTileAtMostSixTenths) {
    EXPECT_FLOAT_EQ(ChoiceRow::SlideSeconds(2, 0.2f, 0.6f), 0.4f);
    // Five tiles at 0.2 would take 1.0, so the cap of 0.6 decides; two stay below it at 0.4.
    EXPECT_FLOAT_EQ(ChoiceRow::SlideSeconds(5, 0.2f, 0.6f), 0.6f);
}

std::vector<ChoiceInfo> Looks(std::int32_t count) {
    std::vector<ChoiceInfo> options;
    for (std::int32_t i = 1; i <= count; ++i) {
        // Ids count from 1 and both amounts grow with them: the third option is 3, "Look3", 30,
        // 15.
        options.push_back(Option(i, "Look" + std::to_string(i), 10 * i, 5 * i, false, false));
    }
    return options;
}

TEST_F(ChoicesPopupTest, ThreeTilesNeitherScrollNorSlide) {
    Open(ChoiceSelectionMode::Initial, Fountain(Looks(3)), false);
    EXPECT_FALSE(popup->_scrollRect->Horizontal());
    EXPECT_FALSE(popup->ScrollTween().IsActive());
}

TEST_F(ChoicesPopupTest, FourTilesSlideFromTheStartAfterASecond) {
    Open(ChoiceSelectionMode::Initial, Fountain(Looks(4)), false);
    EXPECT_TRUE(popup->_scrollRect->Horizontal());
    Engine::UI::RectTransform* content = popup->_contentRect.Get();
    EXPECT_EQ(content->Pivot().x, 1.0f) << "the shipped row slides by its first element";
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0.0f);
    Run(0.9);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0.0f) << "the slide waits a second";
    // Brings the total to 1.9 seconds, leaving 0.9 after the wait for the slide to finish.
    Run(1.0);
    // -11 + 1 × 200 - 12 + 30
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 207.0f);
}

} // namespace
} // namespace Corvella::Tillora::Testing
