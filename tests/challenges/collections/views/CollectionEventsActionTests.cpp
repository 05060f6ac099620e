// The collection event's return to the lobby: an expired event pays its waiting milestone silently (duplicates to
// the wild cards) and the next event starts with nothing queued; a gain not yet seen queues one action, which shows
// it on the lobby button in the farm only.

#include "challenges/collections/views/CollectionEventsAction.h"

#include "challenges/collections/CollectionsTestSupport.h"

#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

using namespace std::chrono_literals;

// Holds one player's collections and a placement list of its own. ReturnToLobby fires the
// placement and hands back what was queued without running it, so a test invokes the action by
// hand, steering it through mode and shown. The registered lambdas capture this, so an instance
// must stay where it was built.
struct ReturnWorld {
    ReturnWorld() {
        // Item 1 is in the album already: the first milestone's copy of it is a duplicate.
        world.player->Features().SetValue("Collections", R"({"cs":[{"cid":1,"tsa":1709000000,"ic":[1,1]}]})");
        // The album record has to be in the player's features before this call, so that the
        // collections start from it.
        world.Start();
        placements = std::make_shared<PlacementCollection>(world.loggerFactory->CreateLogger("Placements"));
        CollectionEventsActionServices services;
        services.Collections = world.helper;
        // Read at each call, so a test can change the mode between two invocations of the same
        // action.
        services.CurrentGameMode = [this] { return mode; };
        services.ShowChangedProgress = [this](CancellationToken) {
            ++shows;
            return shown.Task();
        };
        CollectionEventsAction::RegisterPlacements(std::move(services), *placements);
    }

    // The actions the return to the lobby queued.
    std::vector<UiActionPtr> ReturnToLobby() {
        placements->Invoke("BackToLobby", std::make_shared<PlacementArgs>(world.MakeFunnel("lobby")));
        std::vector<UiActionPtr> queued;
        for (const auto& item : *placements->DefaultQueue()) {
            queued.push_back(item.Action);
        }
        // The actions are copied out first; without the clearing, a second return would report the
        // first one's actions again.
        placements->DefaultQueue()->Clear();
        placements->Update();
        return queued;
    }

    CollectionsWorld world;
    std::shared_ptr<PlacementCollection> placements;
    GameMode mode = GameMode::Vistara;
    TaskCompletionSource<> shown;
    int shows = 0;
};

TEST(CollectionEventsAction, AnExpiredEventIsSettledSilentlyAndTheNextOneStarts) {
    ReturnWorld r;
    auto& world = r.world;
    // The first milestone takes 3 items, so 4 leave its reward waiting with one item over. That
    // one is not carried on: the next event starts from 0.
    world.Event()->AddItemsCounted(4, {}, world.MakeFunnel());
    const auto expired = world.Event();
    const std::int64_t coins = world.Amount(SkuId::Coins);
    // An event runs for seven days, so eight are past its end.
    world.clock->Advance(8 * 24h);
    ASSERT_TRUE(expired->IsExpired());

    EXPECT_TRUE(r.ReturnToLobby().empty()) << "no animation for a settled event";
    EXPECT_EQ(world.Amount(SkuId::Coins), coins + 50) << "the waiting milestone paid";
    // The album held 1 copy and needs 1, so the milestone's copy leaves the count at 1 and becomes
    // 10 points of wild-card currency.
    EXPECT_EQ(world.Collection(1)->FindItem(1)->CollectedCount(), 1) << "a copy past the need is a duplicate";
    EXPECT_EQ(world.Collection(1)->FindItem(2)->CollectedCount(), 1);
    EXPECT_EQ(world.Cards()->CollectedCurrency(), 10) << "item 1's duplicate fed the wild cards";
    ASSERT_NE(world.Event(), nullptr);
    EXPECT_FALSE(world.Event()->IsExpired()) << "the next run";
    EXPECT_EQ(world.Event()->CollectedItems(), 0);
    EXPECT_TRUE(r.ReturnToLobby().empty()) << "paid once";
    EXPECT_EQ(world.Amount(SkuId::Coins), coins + 50);
}

TEST(CollectionEventsAction, AGainNotSeenQueuesOneActionShownInTheFarmOnly) {
    ReturnWorld r;
    EXPECT_TRUE(r.ReturnToLobby().empty()) << "nothing gained";
    // Two items stay below the milestone's 3, so the action is queued for the progress alone, with
    // no reward waiting.
    r.world.Event()->AddItemsCounted(2, {}, r.world.MakeFunnel());
    const auto queued = r.ReturnToLobby();
    ASSERT_EQ(queued.size(), 1u);
    ASSERT_NE(std::dynamic_pointer_cast<CollectionEventsAction>(queued[0]), nullptr);

    r.mode = GameMode::Word;
    // The mode is checked when the action runs, not when it is queued; elsewhere it completes at
    // once.
    EXPECT_TRUE(queued[0]->InvokeAsync({}).IsCompleted());
    EXPECT_EQ(r.shows, 0) << "only the farm's lobby shows it";
    r.mode = GameMode::Vistara;
    auto running = queued[0]->InvokeAsync({});
    EXPECT_EQ(r.shows, 1);
    EXPECT_FALSE(running.IsCompleted()) << "the action lasts as long as the button's animation";
    r.shown.SetResult();
    EXPECT_TRUE(running.IsCompleted());

    // The fixture's ShowChangedProgress only counts its calls, so the gain is marked as seen here.
    r.world.Event()->SetProgressViewed();
    EXPECT_TRUE(r.ReturnToLobby().empty()) << "a gain seen queues nothing";
}

TEST(CollectionEventsAction, TheListenerDoesNotKeepTheCollectionsAlive) {
    ReturnWorld r;
    // With a gain waiting, the empty queue at the end can only come from the released helper.
    r.world.Event()->AddItemsCounted(2, {}, r.world.MakeFunnel());
    std::weak_ptr<CollectionsHelper> helper = r.world.helper;
    r.world.helper.reset();
    EXPECT_TRUE(helper.expired()) << "the placements would hold the features past the game";
    EXPECT_TRUE(r.ReturnToLobby().empty());
}

TEST(CollectionEventsAction, WithoutTheCollectionsNothingListens) {
    PlacementCollection placements;
    CollectionEventsAction::RegisterPlacements({}, placements);
    std::shared_ptr<Placement> placement;
    // The lookup itself must fail: a listener that was registered but did nothing would still be
    // found.
    EXPECT_FALSE(placements.TryGetPlacement("BackToLobby", placement));
}

} // namespace
} // namespace Corvella::Tillora::Testing
