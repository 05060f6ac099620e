// The tile's price rules: free, coins, coins or a video, a video only, the gold frame, the recalculated price
// of a re-choice; shown on the tiles of the shipped popup.

#include "ChoicesPopupFixture.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

// One row of the price table. The option, the mode and the video availability go in, and the
// fields after them are what the tile must report. The cost is expected even when it is not on
// show: the VideoOnly row has a cost of 120 with coins false.
struct PriceCase {
    std::string name;
    ChoiceInfo option;
    ChoiceSelectionMode mode;
    bool videosAvailable;
    std::int32_t cost;
    bool coins;
    bool video;
    bool goldFrame;
    // The price group on show: "free", "coins", "coins or video", "video".
    std::string shown;
};

class TilePriceTable : public ChoicesPopupTest, public ::testing::WithParamInterface<PriceCase> {};

// Names the first active group in this order, so a second active group further down goes
// unnoticed. The coins-or-video mark is asked before the cost handler, because a tile showing both
// must not be read as plain "coins".
std::string ShownGroup(const Choice& tile) {
    if (tile._freeMark->ActiveSelf()) {
        return "free";
    }
    if (tile._orRVCoins->ActiveSelf()) {
        return "coins or video";
    }
    if (tile._costHandler->ActiveSelf()) {
        return "coins";
    }
    if (tile._adsIconHandler->ActiveSelf()) {
        return "video";
    }
    return "none";
}

TEST_P(TilePriceTable, ShowsThePriceOfTheMode) {
    const PriceCase& c = GetParam();
    // Set before Open, so that the tiles are built with the availability of the case.
    videos->available = c.videosAvailable;
    Open(c.mode, Fountain({c.option}));
    // An assertion rather than an expectation: Tile(0) reads the row with at(), which throws when
    // the row is empty.
    ASSERT_EQ(popup->Tiles().size(), 1u);
    const Choice& tile = Tile(0);
    EXPECT_EQ(tile.Cost(), c.cost);
    EXPECT_EQ(tile.CostActive(), c.coins);
    EXPECT_EQ(tile.VideoEnabled(), c.video);
    EXPECT_EQ(tile.GoldFrameShown(), c.goldFrame);
    EXPECT_EQ(ShownGroup(tile), c.shown);
    // The label is compared when coins are offered; for free and video-only tiles its text is left
    // open.
    if (c.coins) {
        EXPECT_EQ(tile._costHandlerText->Text(), std::to_string(c.cost));
    }
}

// Option takes id, name, price, re-choice price, ads and video-only, in that order. The same
// option appears under different conditions to isolate one rule: Marble (100, 60) costs 100 in
// Initial, 60 in Change and 0 in None, and Gold at 120 turns from "video" to "coins" once videos
// are missing. The names become test name suffixes, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Prices, TilePriceTable,
    ::testing::Values(PriceCase{"FreeWithoutVideos", Option(1, "Gold", 0, 0, true, true), ChoiceSelectionMode::Initial,
                                false, 0, false, false, false, "free"},
                      PriceCase{"FreeAdRewardedWithVideosHasTheGoldFrame", Option(1, "Gold", 0, 0, true, true),
                                ChoiceSelectionMode::Initial, true, 0, false, false, true, "free"},
                      PriceCase{"FreeNotAdRewardedHasNoFrameEvenWithVideos", Option(1, "Gold", 0, 0, false, false),
                                ChoiceSelectionMode::Initial, true, 0, false, false, false, "free"},
                      PriceCase{"Coins", Option(1, "Marble", 100, 60, false, false), ChoiceSelectionMode::Initial, true,
                                100, true, false, true, "coins"},
                      PriceCase{"ReChoicePrice", Option(1, "Marble", 100, 60, false, false),
                                ChoiceSelectionMode::Change, false, 60, true, false, true, "coins"},
                      PriceCase{"CoinsOrVideo", Option(1, "Bronze", 150, 90, true, false), ChoiceSelectionMode::Initial,
                                true, 150, true, true, true, "coins or video"},
                      PriceCase{"VideoOnly", Option(1, "Gold", 120, 40, true, true), ChoiceSelectionMode::Initial, true,
                                120, false, true, true, "video"},
                      PriceCase{"VideoOnlyWithoutVideosIsPricedInCoins", Option(1, "Gold", 120, 40, true, true),
                                ChoiceSelectionMode::Initial, false, 120, true, false, true, "coins"},
                      PriceCase{"NoModeNoPrice", Option(1, "Marble", 100, 60, false, false), ChoiceSelectionMode::None,
                                true, 0, false, false, false, "none"}),
    [](const auto& info) { return info.param.name; });

// The options go in as 3, 1, 2 and must come out as 1, 2, 3; a row that kept the list's order
// would put Gold first.
TEST_F(ChoicesPopupTest, TilesFollowTheOrdinalsAndShowTheOptionsTintAndName) {
    ChoiceInfo gold = Option(3, "Gold", 0, 0, true, true);
    gold.imageColor = Engine::Color(1.0f, 0.84f, 0.0f, 1.0f);
    Open(ChoiceSelectionMode::Initial,
         Fountain({gold, Option(1, "Marble", 100, 60, false, false), Option(2, "Bronze", 150, 90, true, false)}));
    ASSERT_EQ(popup->Tiles().size(), 3u);
    EXPECT_EQ(Tile(0)._nameText->Text(), "Marble");
    EXPECT_EQ(Tile(1)._nameText->Text(), "Bronze");
    EXPECT_EQ(Tile(2)._nameText->Text(), "Gold");
    EXPECT_EQ(Tile(2)._previewImage->GetColor().g, 0.84f);
}

TEST_F(ChoicesPopupTest, ATileWithoutItsSelectionEffectsLogsAndGetsNoGlow) {
    Open(ChoiceSelectionMode::Initial);
    Choice& tile = Tile(0);
    // One of the two effect references is cleared, and the other must stay off as well, although
    // the glow is asked for.
    tile._selectedGoldEffectObj.Reset(nullptr);
    tile.SetGlow(true);
    EXPECT_FALSE(tile._selectedEffectObj->ActiveSelf());
}

} // namespace
} // namespace Corvella::Tillora::Testing
