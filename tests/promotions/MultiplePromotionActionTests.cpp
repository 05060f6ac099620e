// When the multiple promotion's popup opens: after loading, on the way back to the lobby, from its button and after
// completed levels, and what happens without purchasing.

#include "MultiplePromotionTestSupport.h"

#include "promotions/MultiplePromotionAction.h"

#include "store/actions/PurchasingUnavailableAction.h"
#include "store/engine/PurchasingApiTestSupport.h"

#include "features/config/schema/StoreConfigs.h"

#include "placements/PlacementCollection.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

// The feature over a promotion of two offers, the store, and the three placements registered.
struct ActionWorld {
    explicit ActionWorld(bool claimAll = false, std::shared_ptr<IPlayer> listenerPlayer = nullptr) {
        // The flag is static and outlives a world, so it is cleared here and again in the
        // destructor; otherwise one test's level completion could swallow another's return to the
        // lobby. A test that needs it set has to do so after building its worlds.
        MultiplePromotionAction::MultiplePromotionScheduledAfterLevelCompleted = false;
        fixture.Configure({Promotion(7, {PromotionOffer(1), PromotionOffer(2)})});
        fixture.extra.Purchasing = purchasing;
        feature = fixture.Start();
        // Claims both configured offers before the placements are raised, so that nothing is left
        // to offer.
        if (claimAll) {
            feature->SaveOffer(*feature->FindOffer(1));
            feature->SaveOffer(*feature->FindOffer(2));
        }
        placements = std::make_shared<PlacementCollection>(fixture.loggerFactory->CreateLogger("Placements"));
        // The listeners' player is separate from the fixture's own. With null, AppLoaded is
        // expected to open the popup; with the fixture's player, who is on the first run, it is
        // expected to queue nothing.
        MultiplePromotionAction::RegisterPlacements(listenerPlayer, *placements, feature, purchasing);
    }
    ~ActionWorld() { MultiplePromotionAction::MultiplePromotionScheduledAfterLevelCompleted = false; }

    // The priorities of the actions queued by the placement, and the first action.
    std::vector<std::int32_t> Raise(const std::string& placement, std::shared_ptr<PlacementArgs> args = nullptr) {
        // Gives the priorities in queue order. An empty result means that the placement queued
        // nothing, and `first` is then null.
        placements->Invoke(placement, std::move(args));
        std::vector<std::int32_t> priorities;
        // Dropped before the scan, so that an action from an earlier raise can't pass for this
        // one's.
        first.reset();
        for (const auto& item : *placements->DefaultQueue()) {
            priorities.push_back(item.Priority);
            if (!first) {
                // Shared ownership keeps the action usable after the queue is cleared below.
                first = item.Action;
            }
        }
        // The invocation ends once its queue has run (empty here), so that the placement may be raised again.
        placements->DefaultQueue()->Clear();
        placements->Update();
        return priorities;
    }

    PromotionFixture fixture;
    std::shared_ptr<FakePurchasingApi> purchasing = std::make_shared<FakePurchasingApi>();
    std::shared_ptr<MultiplePromotionFeature> feature;
    std::shared_ptr<PlacementCollection> placements;
    UiActionPtr first;
};

TEST(MultiplePromotionAction, TheFeatureRegistersAsThePromotionPagesConsumer) {
    ActionWorld world;
    // Checked before the lookup by key, because operator[] would insert an empty entry for a
    // missing page. The store holds its consumers weakly, hence the lock().
    ASSERT_EQ(world.purchasing->consumers.count(static_cast<std::int32_t>(PaymentPageTypes::Promotion)), 1u);
    EXPECT_EQ(world.purchasing->consumers[static_cast<std::int32_t>(PaymentPageTypes::Promotion)].lock(),
              world.feature);
}

TEST(MultiplePromotionAction, AppLoadedOpensForAReturningPlayerWithOffersLeft) {
    ActionWorld world;
    EXPECT_EQ(world.Raise("AppLoaded"), std::vector<std::int32_t>{0});
    const auto action = std::dynamic_pointer_cast<MultiplePromotionAction>(world.first);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->PopupId(), Popups::PopupID::triple_promotion);
    EXPECT_EQ(action->EventData()->Trigger, "auto_opened_upload");
    EXPECT_EQ(world.feature->Source(), "lobby");
    EXPECT_EQ(world.feature->Trigger(), "auto_opened_upload");

    // Borrows the first world's player, whose first run the next line confirms, so the empty queue
    // has a known cause.
    ActionWorld firstRun(false, world.fixture.player);
    ASSERT_TRUE(world.fixture.player->IsFirstRun());
    EXPECT_TRUE(firstRun.Raise("AppLoaded").empty()) << "the first run gets none";

    // Has no listener player, as in the first case that opened; the claimed offers are the one
    // difference.
    ActionWorld claimed(true);
    EXPECT_TRUE(claimed.Raise("AppLoaded").empty()) << "all offers claimed";
}

TEST(MultiplePromotionAction, BackToLobbyOpensBehindEverythingUnlessSkipped) {
    ActionWorld world(false, nullptr);
    // The first world serves as the owner of the player: a change made through
    // world.fixture.player is what lobby's listeners see.
    ActionWorld lobby(false, world.fixture.player);
    EXPECT_EQ(lobby.Raise("BackToLobby", std::make_shared<PlacementArgs>(2)), std::vector<std::int32_t>{-1});
    EXPECT_EQ(lobby.feature->Trigger(), "auto_opened_btl");

    // The flag works once: the raise that finds it set queues nothing and clears it, so the same
    // raise repeated queues one action again.
    MultiplePromotionAction::MultiplePromotionScheduledAfterLevelCompleted = true;
    EXPECT_TRUE(lobby.Raise("BackToLobby", std::make_shared<PlacementArgs>(2)).empty()) << "right after the level";
    EXPECT_FALSE(MultiplePromotionAction::MultiplePromotionScheduledAfterLevelCompleted);
    EXPECT_EQ(lobby.Raise("BackToLobby", std::make_shared<PlacementArgs>(2)).size(), 1u) << "the next return opens";

    EXPECT_TRUE(lobby.Raise("BackToLobby", std::make_shared<PlacementArgs>(16)).empty()) << "from the seasonal room";
    // Comes last, because the player stays at level 1 and later returns would queue nothing
    // either.
    world.fixture.player->SetLevel(1);
    EXPECT_TRUE(lobby.Raise("BackToLobby", std::make_shared<PlacementArgs>(2)).empty()) << "at level 1";
}

// The way back to the farm after a won level queues an opening behind the level's own triggered one: once the
// player has closed the first, the second must not bring the popup back (it came up again right after "Close").
// Runs the action; whether it asked for its popup (with no popup manager here, an asked popup ends cancelled).
bool AskedForThePopup(PromotionFixture& fixture, const UiActionPtr& action) {
    try {
        fixture.Pump(action->InvokeAsync(CancellationToken()));
    } catch (const OperationCanceledException&) {
        return true;
    }
    return false;
}

TEST(MultiplePromotionAction, AnOpeningQueuedBeforeTheLastShowingIsDropped) {
    ActionWorld world(false, nullptr);
    ActionWorld lobby(false, world.fixture.player);
    ASSERT_EQ(lobby.Raise("BackToLobby", std::make_shared<PlacementArgs>(2)), std::vector<std::int32_t>{-1});
    // Kept in a local, since the next Raise replaces lobby.first. Both actions have to exist
    // before either runs: the test is about one that was created before the other's showing and
    // runs after it.
    const UiActionPtr back = lobby.first;
    const UiActionPtr triggered = lobby.feature->TryCreateTriggeredPromotion(nullptr, nullptr);
    ASSERT_NE(triggered, nullptr);

    // The later-created action runs first, as its place ahead of the return's -1 priority would
    // have it. Its showing is what makes the waiting one stale.
    EXPECT_TRUE(AskedForThePopup(lobby.fixture, triggered));
    EXPECT_FALSE(AskedForThePopup(lobby.fixture, back))
        << "the return's opening, queued before the level's showed, is dropped";

    EXPECT_EQ(lobby.Raise("MiltiplePromotion").size(), 1u);
    EXPECT_TRUE(AskedForThePopup(lobby.fixture, lobby.first)) << "a later opening shows";
    // Two of the three actions count, the triggered one and the button's; the dropped one leaves
    // the counter alone.
    EXPECT_EQ(lobby.feature->Openings(), 2);
}

TEST(MultiplePromotionAction, TheButtonOpensAtTopPriorityOrTellsThatTheStoreIsUnavailable) {
    ActionWorld world(true);
    EXPECT_EQ(world.Raise("MiltiplePromotion"), std::vector<std::int32_t>{1000}) << "even with every offer claimed";
    EXPECT_NE(std::dynamic_pointer_cast<MultiplePromotionAction>(world.first), nullptr);

    // Switched off after the placements were registered, so this also shows that availability is
    // read when the placement is raised, not at registration. The unavailable message is queued at
    // 0, not at the button's 1000.
    world.purchasing->initialized = false;
    EXPECT_EQ(world.Raise("MiltiplePromotion"), std::vector<std::int32_t>{0});
    EXPECT_NE(std::dynamic_pointer_cast<PurchasingUnavailableAction>(world.first), nullptr);
}

TEST(MultiplePromotionAction, ALevelCompletionCountsOnlyWhilePurchasingIsAvailable) {
    ActionWorld world;
    world.purchasing->initialized = false;
    std::shared_ptr<MultiplePromotionAction> action;
    // Calls the static form directly to check its result. A refused attempt has to leave the
    // counter at 0, or completions made while the store is down would count towards an opening.
    EXPECT_FALSE(MultiplePromotionAction::TryCreateTriggeredPromotion(world.feature, nullptr, nullptr, action));
    EXPECT_EQ(world.feature->CompletedLevelsCounter(), 0);

    // The same feature gives an action once the store is back, so the refusal came from the store
    // and not from the promotion.
    world.purchasing->initialized = true;
    EXPECT_NE(world.feature->TryCreateTriggeredPromotion(nullptr, nullptr), nullptr);

    ActionWorld claimed(true);
    EXPECT_EQ(claimed.feature->TryCreateTriggeredPromotion(nullptr, nullptr), nullptr) << "nothing left to claim";
}

TEST(MultiplePromotionAction, CreateNeedsAPromotionInItsDates) {
    ActionWorld world;
    EXPECT_NE(MultiplePromotionAction::Create(world.feature, nullptr, nullptr), nullptr);
    // The promotion runs for 24 hours (the button's timer starts at 86400 seconds), so 25 hours
    // lands one hour past its end.
    world.fixture.clock->Advance(std::chrono::hours(25));
    EXPECT_EQ(MultiplePromotionAction::Create(world.feature, nullptr, nullptr), nullptr);
    // A missing feature gives null as well, so callers can treat both cases alike.
    EXPECT_EQ(MultiplePromotionAction::Create(nullptr, nullptr, nullptr), nullptr);
}

} // namespace
} // namespace Corvella::Tillora::Testing
