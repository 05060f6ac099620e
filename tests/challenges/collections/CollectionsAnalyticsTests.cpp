// The collections' analytics events with their parameters in the order sent: an album item (with the duplicate
// points only while a wild-card campaign runs), the wild-card points and their bar, an event's items (none for a
// change of a level's items alone), the icons; the rewards, starts and completions send nothing.

#include "challenges/collections/CollectionsTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The lines sent, less the funnel's generated id.
std::vector<std::string> SentLines(const CollectionsWorld& world) {
    std::vector<std::string> lines;
    // Iterates by value, so the edits below change a copy and the text recorded in the world stays
    // as it was sent.
    for (std::string line : world.sent->sent) {
        // The leading space is part of the match and goes with the field, so "a
        // purchase_funnel_id=x source=album" becomes "a source=album" with a single space left.
        if (const auto at = line.find(" purchase_funnel_id="); at != std::string::npos) {
            // Searching from at + 1 skips the field's own leading space and finds the one that
            // ends its value; npos means the field closes the line, and the erase then runs to the
            // end.
            const auto end = line.find(' ', at + 1);
            line.erase(at, end == std::string::npos ? std::string::npos : end - at);
        }
        if (const auto at = line.find(" bundle_id="); at != std::string::npos) {
            // The span has a fixed width: 11 characters for " bundle_id=" and 32 for the id. An id
            // of another length would leave a tail behind or cut into the next field, and the
            // expected lines would no longer match.
            line.replace(at, 11 + 32, " bundle_id=<id>");
        }
        lines.push_back(line);
    }
    return lines;
}

TEST(CollectionsAnalyticsEvents, AnAlbumItemNamesItsCollectionItemAndDuplicatePoints) {
    struct Case {
        const char* name;
        const char* wildCards;
        const char* expected;
    };
    const Case cases[] = {
        {"with a wild-card campaign", WildCardsTestConfig,
         "collectible_item_awarded collection_id=1 collectible_item_id=6 collectible_item_amount=5 is_completed=False "
         "bundle_id=<id> type=golden source=album is_item_completed=True is_duplicate=True "
         "is_collectionl_completed=False segments= extra_params=campaign_name:Garden;campaign_start_ts:1704067200; "
         "source=album trigger=tap type=Collections duplicate_points=100"},
        {"without one", R"({"sg":1,"s":[0],"c":[]})",
         "collectible_item_awarded collection_id=1 collectible_item_id=6 collectible_item_amount=5 is_completed=False "
         "bundle_id=<id> type=golden source=album is_item_completed=True is_duplicate=True "
         "is_collectionl_completed=False segments= extra_params=campaign_name:Garden;campaign_start_ts:1704067200; "
         "source=album trigger=tap type=Collections"},
    };
    // Each case builds its own world, so neither copies already collected nor lines already sent
    // carry over from the case before.
    for (const Case& c : cases) {
        // No event runs: its segments are empty.
        CollectionsWorld world(AlbumTestConfig, R"({"sg":1,"s":[0],"c":[]})", c.wildCards);
        world.Start();
        std::vector<CollectionsAlbumItem*> items;
        std::vector<std::int32_t> duplicates;
        // Five copies of item 6 in one grant both complete it and bring duplicates, hence both
        // flags are True on the same line.
        world.Collection(1)->TryAddItems({{6, 5}}, world.MakeFunnel("album"), items, duplicates);
        // ElementsAre with one entry also proves that the duplicates travel as a parameter of the
        // item's line, with no separate points event beside it.
        EXPECT_THAT(SentLines(world), ElementsAre(c.expected)) << c.name;
    }
}

TEST(CollectionsAnalyticsEvents, DuplicatePointsShowTheBarAndWhetherItFilled) {
    CollectionsWorld world;
    world.player->Features().SetValue("CollectionsWildCards", R"({"c":{"cid":1,"tsa":1709900000,"dc":90}})");
    world.Start();
    // Three regular duplicates give 30 points: 90 + 30 = 120 fills the bar of 100 and leaves 20 as
    // the progression.
    world.Cards()->AddDuplicates(3, false, world.Collection(1).get(), world.MakeFunnel("album"));
    EXPECT_THAT(SentLines(world),
                ElementsAre("collectible_duplicate_points_awarded campaign_id=1 points_amount=30 type=regular "
                            "bar_size=100 bar_progression=20 did_finish_bar=True campaign_name=Garden "
                            "campaign_start_ts=1704067200 source=album trigger=tap type=Collections"));
}

TEST(CollectionsAnalyticsEvents, EventItemsAreSentWhenCommittedOrGrantedButNotWhileInALevel) {
    CollectionsWorld world;
    world.player->Features().SetValue("CollectionEvents", R"({"c":{"cid":1,"tsa":1709900000,"ic":2}})");
    world.player->SetLevel(12);
    world.Start();
    // The items added below under the same name, "Level", wait in this open transaction, so
    // nothing is sent until the commit.
    const auto level = world.Event()->Transactions().BeginTransaction("Level", world.MakeFunnel("level"));
    world.Event()->AddItems(2, "Level", world.MakeFunnel("level"));
    EXPECT_THAT(SentLines(world), IsEmpty());
    // The commit brings the event from 2 items to 4. The first bar ends at 3, so the line reports
    // it filled and shows bar 2 with 1 item.
    level->Commit();
    EXPECT_THAT(SentLines(world),
                ElementsAre("collectible_token_awarded campaign_id=1 collection_id=1 is_completed=False add_items=2 "
                            "level_config_id=12 segments=0 campaign_name=Garden "
                            "campaign_start_ts=1704067200 source=level trigger=tap type=Collections "
                            "bar_number=2 bar_size=3 bar_progression=1 did_finish_bar=True"));
}

TEST(CollectionsAnalyticsEvents, TheIconsNameTheirKindAndTheRewardsSendNothing) {
    CollectionsWorld world;
    world.player->Features().SetValue("CollectionEvents", R"({"c":{"cid":1,"tsa":1709900000,"ic":3}})");
    world.player->Features().SetValue("CollectionsWildCards", R"({"c":{"cid":1,"tsa":1709900000,"dc":100}})");
    world.Start();
    // The argument's type picks the overload, and with it the kind that the icon's line names.
    world.analytics->SendIconClicked(world.album->ActiveCampaigns(), world.MakeFunnel("lobby"));
    world.analytics->SendIconClicked(*world.Cards(), world.MakeFunnel("lobby"));
    world.analytics->SendIconClicked(*world.Event(), world.MakeFunnel("lobby"));
    // The saved 3 items reach the end of the first bar and the saved 100 points fill the wild-card
    // bar, so both claims below have something to pay.
    std::vector<CollectionEventsReward> rewards;
    world.Event()->TryCollectReward(world.MakeFunnel("lobby"), rewards);
    std::shared_ptr<const SkuBundle> cards;
    world.Cards()->TryCollectReward(world.MakeFunnel("lobby"), cards);
    const auto lines = SentLines(world);
    // An assertion that stops the test, because the indexed reads below need three lines to exist.
    ASSERT_GE(lines.size(), 3u);
    // The first type is the icon's kind; the second belongs to the funnel's parameters, which
    // close the line.
    EXPECT_EQ(lines[0], "icon_clicked type=collectibles_album source=lobby trigger=tap type=Collections");
    EXPECT_EQ(lines[1], "icon_clicked type=collection_wild_card source=lobby trigger=tap type=Collections");
    EXPECT_EQ(lines[2], "icon_clicked type=collection_event source=lobby trigger=tap type=Collections");
    // The milestone's album copies send their own item events; the rewards themselves send none.
    for (std::size_t at = 3; at < lines.size(); ++at) {
        EXPECT_THAT(lines[at], HasSubstr("collectible_item_awarded")) << lines[at];
    }
}

} // namespace
} // namespace Corvella::Tillora::Testing
