// A new player on the game booted in process over the shipped files is a member of every segment the store's,
// promotions', rewards', in-level events', collections' and daily puzzle's features are gated by; a segment that
// holds players from a level on admits the player once that level is won, and not before.

#include "RecordedGameSteps.h"
#include "support/BuildPaths.h"

#include "app/GameSteps.h"
#include "app/PlayGame.h"
#include "app/root/AM.h"
#include "features/segments/ISegmentQuery.h"
#include "player/profile/Player.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Corvella::App {
namespace {

class FreshPlayerSegmentsBootTest : public Testing::ShippedGameBootTest {
protected:
    FreshPlayerSegmentsBootTest() : ShippedGameBootTest("fresh_segments") {}
};

struct SegmentCase {
    std::int32_t id;
    const char* feature;
    // The player joins once this many levels are won; 0: from the first start.
    std::int32_t fromLevel = 0;
};

const std::vector<SegmentCase>& FeatureSegments() {
    static const std::vector<SegmentCase> table = {
        {40, "seasonal rooms"},
        {41, "tile styles"},
        {51, "personal offers"},
        {61, "VIP benefits for players without a subscription"},
        {74, "collectable items"},
        {75, "seasonal quest"},
        {76, "bundles"},
        {128, "multiple promotion"},
        {351, "in-level reward items"},
        {376, "end-level reward"},
        {498, "design points"},
        {509, "stamp card"},
        {528, "daily word"},
        {570, "excellent word"},
        {580, "boosters purchasing"},
        {586, "rolling in-app challenge"},
        {589, "weekly bonus"},
        {593, "daily word calendar"},
        {602, "pre-game boosters", 1},
        {615, "puzzle adventure"},
        {626, "puzzle collection"},
        {650, "daily chase", 15},
        {924, "video gift"},
        {953, "bubble gift"},
    };
    return table;
}

TEST_F(FreshPlayerSegmentsBootTest, ANewPlayerIsInEveryFeaturesSegmentAndInALevelGatedOneOnceItsLevelIsWon) {
    Boot();
    ASSERT_TRUE(state_->InitializationEnded && AM::Instance()) << "the start-up did not end";
    const auto game = steps_->Steps()->Game();
    ASSERT_NE(game, nullptr);
    const auto segments = AM::Instance()->GetService<Segments::ISegmentQueryManager>();
    ASSERT_NE(segments, nullptr);

    const auto fresh = segments->Query();
    for (const SegmentCase& c : FeatureSegments()) {
        EXPECT_EQ(fresh->Contains(c.id), c.fromLevel == 0)
            << "segment " << c.id << " (" << c.feature << ") at the first start";
    }
    for (const SegmentCase& c : FeatureSegments()) {
        if (c.fromLevel == 0) {
            continue;
        }
        game->Data()->Profile()->SetLastLevelWon(c.fromLevel - 1);
        EXPECT_FALSE(segments->Query()->Contains(c.id))
            << "segment " << c.id << " (" << c.feature << ") with " << c.fromLevel - 1 << " levels won";
        game->Data()->Profile()->SetLastLevelWon(c.fromLevel);
        EXPECT_TRUE(segments->Query()->Contains(c.id))
            << "segment " << c.id << " (" << c.feature << ") with " << c.fromLevel << " levels won";
    }
}

} // namespace
} // namespace Corvella::App
