// The puzzle collection apart from its views: the walls that qualify, the page marker over three dots, and the
// drawn wall's frames, whose finished wall pays once at its first drawing.

#include "AdventureTestSupport.h"

#include "events/adventure/PuzzleCollectionPages.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

// Covers the collection in three stages: paging through walls, choosing the walls worth showing
// and drawing one of them. Paging works on made-up walls with no game behind them. The other
// stages use a world with four campaigns and three walls, where campaigns are made current or
// finished and the wall list or the drawn frames are then read again. Drawing is not a pure read,
// since the first drawing of a finished wall pays its reward, so the order of drawing and reading
// coins matters.
std::vector<CollectionWall> PagesOf(std::int32_t count) {
    std::vector<CollectionWall> walls;
    for (std::int32_t i = 0; i < count; ++i) {
        walls.push_back(CollectionWall{.Id = i, .CampaignId = i + 1, .WallLabel = "", .WallColor = {}});
    }
    return walls;
}

TEST(PuzzleCollectionPages, TheMarkerAndTheDotsFollowThePages) {
    struct Case {
        std::int32_t walls;
        bool dots;
        std::int32_t shift;
        std::vector<PageDot> hidden;
        // The marker after each "next" until the last wall.
        std::vector<PageDot> nexts;
    };
    // One wall shows no dots. Two walls hide the last dot and shift the remaining pair by 50. From
    // three walls on there are more pages than moves of the marker, so with four it goes to the
    // middle, to the last dot and then stays there.
    const Case cases[] = {
        {1, false, 0, {PageDot::First, PageDot::Middle, PageDot::Last}, {}},
        {2, true, 50, {PageDot::Last}, {PageDot::Middle}},
        {4, true, 0, {}, {PageDot::Middle, PageDot::Last, PageDot::Last}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.walls);
        PuzzleCollectionPages pages(PagesOf(c.walls));
        EXPECT_EQ(pages.Marker(), PageDot::First);
        EXPECT_EQ(pages.ShowsDots(), c.dots);
        EXPECT_EQ(pages.DotsShift(), c.shift);
        for (const PageDot dot : {PageDot::First, PageDot::Middle, PageDot::Last}) {
            EXPECT_EQ(pages.IsDotHidden(dot), std::find(c.hidden.begin(), c.hidden.end(), dot) != c.hidden.end());
        }
        EXPECT_FALSE(pages.HasPrevious()) << "the back arrow is transparent on the first wall";
        // Each case lists one marker for every possible step, so after this loop the pages stand
        // on the last wall.
        for (const PageDot marker : c.nexts) {
            ASSERT_TRUE(pages.ScrollNext());
            EXPECT_EQ(pages.Marker(), marker);
        }
        EXPECT_FALSE(pages.HasNext()) << "the next arrow fades out on the last wall";
        EXPECT_FALSE(pages.ScrollNext());
        EXPECT_EQ(pages.DotsShift(), c.shift) << "the dots stay where the pages were set up";
        // Going back moves the marker from where it stands, not by page number: from wall 4 to
        // wall 3 it goes from the last dot to the middle, although wall 3 had the last dot on the
        // way forward.
        if (c.walls == 4) {
            ASSERT_TRUE(pages.ScrollPrevious());
            EXPECT_EQ(pages.Marker(), PageDot::Middle);
            ASSERT_TRUE(pages.ScrollPrevious());
            EXPECT_EQ(pages.Marker(), PageDot::First);
        }
    }
    EXPECT_EQ(PuzzleCollectionPages({}).Marker(), PageDot::Last) << "no wall: the marker on the last dot";
}

struct CollectionWorld : AdventureWorld {
    CollectionWorld() {
        SetShovels(1000);
        // Only campaigns 1 to 4 exist. Wall 11 also names 9, and wall 12 names nothing but 7, so
        // wall 12 has no picture that could make it qualify.
        for (std::int32_t id = 1; id <= 4; ++id) {
            records->adventure->c->push_back(AdventureCampaign(id));
        }
        records->collection->c->push_back(AdventureWall(10, {1, 2, 3}));
        records->collection->c->push_back(AdventureWall(11, {4, 9}));
        records->collection->c->push_back(AdventureWall(12, {7}));
        StartCollection();
    }
    // Leaves the finished campaign as the current one, so a test that needs another one current
    // has to set it again afterwards.
    void Finish(std::int32_t id) {
        adventure->SetCampaignAsActive(adventure->Campaigns().at(id));
        for (const auto& piece : adventure->Campaigns().at(id)->Pieces()) {
            adventure->OpenPiece(piece.ID(), false, nullptr);
        }
    }
    std::vector<std::int32_t> Qualifying() const {
        std::vector<std::int32_t> ids;
        for (const auto& wall : PuzzleCollectionPages::QualifyingWalls(*collection, nullptr)) {
            // In a page's wall this field holds the wall's own id, such as 10 or 11, and not the
            // id of a picture.
            ids.push_back(wall.CampaignId);
        }
        return ids;
    }
};

TEST(PuzzleCollectionPages, AWallQualifiesWithItsCurrentOrACompletedPicture) {
    CollectionWorld world;
    EXPECT_TRUE(world.Qualifying().empty());
    world.adventure->SetCampaignAsActive(world.adventure->Campaigns().at(4));
    EXPECT_EQ(world.Qualifying(), (std::vector<std::int32_t>{11}));
    // Finishing picture 2 also makes it current. Wall 10 gains a completed picture, while wall 11
    // loses the current one it depended on.
    world.Finish(2);
    EXPECT_EQ(world.Qualifying(), (std::vector<std::int32_t>{10})) << "picture 4 is no longer current";
    // Wall 10 stays through its completed picture 2, and wall 11 returns through its current
    // picture 4.
    world.adventure->SetCampaignAsActive(world.adventure->Campaigns().at(4));
    EXPECT_EQ(world.Qualifying(), (std::vector<std::int32_t>{10, 11}));
    // The callback turns a label's key into its text. It knows only one key, so the result shows
    // that the wall's label went through it.
    const auto walls = PuzzleCollectionPages::QualifyingWalls(
        *world.collection, [](const std::string& key) { return key == "Venice" ? "Venezia" : ""; });
    EXPECT_EQ(walls.front().WallLabel, "Venezia");
}

TEST(PuzzleCollectionPages, ThreeCompletedFramesPayTheWallOnceAtItsFirstDrawing) {
    CollectionWorld world;
    world.Finish(1);
    world.Finish(2);
    world.adventure->SetCampaignAsActive(world.adventure->Campaigns().at(3));
    world.adventure->OpenPiece(1, false, nullptr);
    const CollectionWall wall{.Id = 0, .CampaignId = 10, .WallLabel = "Venice", .WallColor = {}};
    auto drawn = PuzzleCollectionPages::DrawWall(*world.collection, wall, nullptr);
    EXPECT_FALSE(drawn.RewardGranted);
    // Pictures 1 and 2 are complete, and picture 3 with a single open piece does not count yet: 2
    // of 3.
    EXPECT_EQ(drawn.CurrentProgress, 2);
    EXPECT_EQ(drawn.MaximumProgress, 3);
    // Frames follow the order of the wall's pictures 1, 2, 3, so index 2 is picture 3. The
    // assertion guards the dereference below.
    ASSERT_TRUE(drawn.WallFramesViewData[2]);
    const WallFrame& current = *drawn.WallFramesViewData[2];
    EXPECT_FALSE(current.Locked);
    EXPECT_TRUE(current.ShowsContinue()) << "the current picture with a piece open";
    EXPECT_EQ(current.PuzzlePalette, PuzzlePalleteType::Grid2x3);
    EXPECT_TRUE(drawn.WallFramesViewData[0]->Completed);
    // The minimum time marks a date that was not set.
    EXPECT_NE(drawn.WallFramesViewData[0]->CompletedDate, UtcTime::min());

    // Piece 1 is open already, so this pass only has the other five left to open.
    world.Finish(3);
    // Read after the campaign is finished, so its own reward is left out and the 500 coins below
    // come from the wall.
    const std::int64_t coins = world.Coins();
    drawn = PuzzleCollectionPages::DrawWall(*world.collection, wall, nullptr);
    EXPECT_TRUE(drawn.RewardGranted);
    EXPECT_EQ(world.Coins(), coins + 500);
    drawn = PuzzleCollectionPages::DrawWall(*world.collection, wall, nullptr);
    EXPECT_FALSE(drawn.RewardGranted) << "showing the wall again grants nothing";
    EXPECT_EQ(world.Coins(), coins + 500);
}

TEST(PuzzleCollectionPages, AFrameOfTheCurrentCampaignWithoutAPieceOrOfAnUnknownCampaign) {
    CollectionWorld world;
    world.adventure->SetCampaignAsActive(world.adventure->Campaigns().at(4));
    const auto drawn = PuzzleCollectionPages::DrawWall(
        *world.collection, CollectionWall{.Id = 0, .CampaignId = 11, .WallLabel = "", .WallColor = {}}, nullptr);
    // Both frames are kept, although the wall's second campaign, 9, does not exist. Its place
    // stays in the list without data, so the first frame keeps its index.
    ASSERT_EQ(drawn.WallFramesViewData.size(), 2u);
    ASSERT_TRUE(drawn.WallFramesViewData[0]);
    EXPECT_FALSE(drawn.WallFramesViewData[0]->Locked);
    EXPECT_FALSE(drawn.WallFramesViewData[0]->ShowsContinue()) << "no piece open: no continue label";
    EXPECT_FALSE(drawn.WallFramesViewData[1]) << "an unknown campaign leaves its frame empty";
    EXPECT_FALSE(drawn.RewardGranted);
}

} // namespace
} // namespace Corvella::Tillora::Testing
