// The album's arithmetic: the wild-card bar split into full bars (and a price of 0 or less shown unsplit instead of
// splitting forever), the tiles by ordinal with their pop-in times and rows, the percentages rounded halves to even,
// and an album item's colour by its progress.

#include "challenges/collections/views/CollectionsAlbumLayout.h"

#include "challenges/collections/CollectionsTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

// Checks the album's layout arithmetic through static functions, mostly as tables of inputs and
// expected results. No popup or view is built; a collections world appears only where a logger or
// real campaigns are needed. An exact multiple of the price ends on an empty bar: 10 points at
// price 10 give 10/10, then 0/10, while 25 give two full bars and 5/10.
TEST(CollectionsAlbumLayout, TheWildCardPointsSplitIntoFullBars) {
    struct Case {
        IntProgress points;
        std::vector<WildCardBarStep> sequence;
    };
    for (const auto& c : {Case{{25, 10}, {{10, 10}, {10, 10}, {5, 10}}}, Case{{8, 10}, {{8, 10}}},
                          Case{{10, 10}, {{10, 10}, {0, 10}}}, Case{{0, 100}, {{0, 100}}}}) {
        EXPECT_EQ(CollectionsAlbumLayout::WildCardProgressSequence(c.points), c.sequence) << c.points.ToString();
    }
}

// Without the check a price of 0 never leaves the split's loop, and a negative one grows the points forever.
TEST(CollectionsAlbumLayout, APriceOfZeroOrLessIsLoggedAndShownUnsplit) {
    // Only lends its logger factory and log records, so it is never started.
    CollectionsWorld world;
    const auto logger = world.loggerFactory->CreateLogger("CollectionsAlbumPopup");
    for (const std::int32_t price : {0, -10}) {
        EXPECT_EQ(CollectionsAlbumLayout::WildCardProgressSequence({25, price}, logger.get()),
                  (std::vector<WildCardBarStep>{{25, price}}))
            << price;
    }
    std::size_t warned = 0;
    for (const auto& message : world.logs->Messages()) {
        warned += message.find("is not positive") != std::string::npos ? 1 : 0;
    }
    // One warning for each of the two prices.
    EXPECT_EQ(warned, 2u);
}

TEST(CollectionsAlbumLayout, TilesFollowTheirOrdinalsAndPopInOneAfterAnother) {
    std::string config = R"({"sg":1,"s":[0],"c":[)";
    // Out of order on purpose, so that a list left in config order fails. Ordinal 3 comes first
    // and is therefore the one written without a leading comma.
    for (const int ordinal : {3, 1, 2, 5, 4}) {
        const std::string id = std::to_string(10 + ordinal);
        config += (ordinal == 3 ? "" : ",") + std::string(R"({"id":)") + id + R"(,"sg":1,"s":[0],"n":"C)" +
                  std::to_string(ordinal) + R"(","st":1704067200,"et":2082758400,"o":)" + std::to_string(ordinal) +
                  R"(,"b":{"skus":[1,10]},"i":[{"id":1,"mp":1}]})";
    }
    config += "]}";
    CollectionsWorld world(config.c_str());
    world.Start();
    const auto sorted = CollectionsAlbumLayout::SortedByOrdinal(world.album->ActiveCampaigns());
    // Stops here if a campaign is not active; the loop below would pass on a shorter list.
    ASSERT_EQ(sorted.size(), 5u);
    for (std::size_t at = 0; at < sorted.size(); ++at) {
        EXPECT_EQ(sorted[at]->Ordinal(), static_cast<std::int32_t>(at) + 1);
    }
    // 0.4 s for the first tile and 0.075 s more for each one after it: the fifth waits 0.4 + 4 *
    // 0.075 = 0.7 s.
    const std::vector<float> delays = {0.4f, 0.475f, 0.55f, 0.625f, 0.7f};
    for (std::size_t at = 0; at < delays.size(); ++at) {
        EXPECT_NEAR(CollectionsAlbumLayout::TileDelay(at), delays[at], 1e-6f) << at;
    }
    // Two tiles to a row, rounded up, so a fifth tile takes a third row.
    EXPECT_EQ(CollectionsAlbumLayout::TileRows(5), 3);
    EXPECT_EQ(CollectionsAlbumLayout::TileRows(4), 2);
    EXPECT_EQ(CollectionsAlbumLayout::TileRows(0), 0);
}

TEST(CollectionsAlbumLayout, PercentagesRoundHalvesToTheEvenNeighbour) {
    // 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 are true halves: one goes down to 12,
    // the other up to 38. Rounding halves up would give 13% for the first.
    for (const auto& [fraction, text] : {std::pair{0.125f, "12%"}, std::pair{0.375f, "38%"}, std::pair{0.0f, "0%"},
                                         std::pair{1.0f, "100%"}, std::pair{1.0f / 6.0f, "17%"}}) {
        EXPECT_EQ(CollectionsAlbumLayout::PercentText(fraction), text) << fraction;
    }
}

TEST(CollectionsAlbumLayout, AnItemsColourFollowsItsProgress) {
    struct Case {
        IntProgress progress;
        float p;
        float a;
    };
    // The grey level is the fraction itself, while alpha runs ahead at 1.2 times the fraction up
    // to 1: 1/3 gives 0.4 and 2/3 gives 0.8. Progress past the goal, 4 of 3, looks the same as 3
    // of 3.
    for (const auto& c : {Case{{0, 3}, 0.0f, 0.0f}, Case{{1, 3}, 1.0f / 3.0f, 0.4f}, Case{{2, 3}, 2.0f / 3.0f, 0.8f},
                          Case{{3, 3}, 1.0f, 1.0f}, Case{{4, 3}, 1.0f, 1.0f}}) {
        const Engine::Color color = CollectionsAlbumLayout::ItemColor(c.progress);
        EXPECT_NEAR(color.r, c.p, 1e-6f) << c.progress.ToString();
        EXPECT_EQ(color.r, color.g);
        EXPECT_EQ(color.g, color.b);
        EXPECT_NEAR(color.a, c.a, 1e-6f) << c.progress.ToString();
    }
}

} // namespace
} // namespace Corvella::Tillora::Testing
