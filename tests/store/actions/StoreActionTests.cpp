// The store action over the store feature: the "Store" placement's listener, the messages instead of the store,
// the outcome of the store's closing with the presentation it queues, and the in-data it opens the store with.

#include "store/actions/StoreActionTestSupport.h"

#include "store/actions/ProductPurchasedAction.h"
#include "store/actions/PurchasingUnavailableAction.h"
#include "store/actions/StoreAction.h"

#include "framework/common/TypeNames.h"
#include "placements/PlacementActionQueue.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using Strings = std::vector<std::string>;

// Drives the store action at two levels. The first test invokes placement listeners by hand on a
// queue of its own and reads what they added. The tests that need popups hand actions to the
// fixture's placements, step frames and hide the probes themselves, so an open popup holds back
// whatever is queued behind it, and the order in the journal is the result. Network and purchasing
// state live in objects shared by the whole test, so the tables that depend on them write both
// afresh for each case.
TEST_F(StoreActionTest, TheStorePlacementQueuesTheUnavailableMessageTheStoreAtItsPriorityOrNothing) {
    struct Case {
        const char* name;
        bool initialized;
        bool online;
        bool enabled;
        // Of the queue after the listener, around a marker queued at 999 before it ran.
        Strings queue;
    };
    // The queue is given in the order ToArray returns it: the store goes ahead of a marker at 999,
    // while the message lands behind it. A feature that is off adds nothing, even with purchasing
    // ready and the network up.
    const Case cases[] = {
        {"purchasing not initialized", false, true, true, {"marker", "PurchasingUnavailableAction"}},
        {"offline", true, false, true, {"marker", "PurchasingUnavailableAction"}},
        {"feature enabled", true, true, true, {"StoreAction", "marker"}},
        {"feature off", true, true, false, {"marker"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        purchasing->initialized = c.initialized;
        network->reachable = c.online;
        StoreConfig off;
        off.f = Features::FeatureFlags::Disabled;
        // The off case gets a feature of its own with a disabled config, so the fixture's store
        // stays enabled for the other cases.
        auto feature = c.enabled ? store : MakeInitializedStoreFeature({pages.pages, purchasing, off});
        // A new collection and queue for each case, so that listeners registered with the previous
        // case's feature cannot add to this one's queue.
        PlacementCollection collection;
        StoreAction::RegisterPlacements(nullptr, collection, feature, purchasing);
        PlacementActionQueue queue("Probe", collection.Owner(), loggerFactory->CreateLogger("Placements"));
        auto marker = Ran("marker");
        queue.Add(marker, 999);
        PlacementArgs args(Funnel::Create("OpenStoreButton", "icon_clicked", "store"));
        collection["Store"]->Invoke(queue, args, *loggerFactory->CreateLogger("Placements"));
        Strings names;
        for (const UiActionPtr& action : queue.ToArray()) {
            // The marker is told by its pointer and anything else by its type name, so an
            // unexpected action shows up in the comparison too.
            names.push_back(action == marker ? "marker" : TypeNames::ShortName(typeid(*action)));
        }
        EXPECT_EQ(names, c.queue);
        // Only in the enabled case is the store at the front. In the other three it is the marker,
        // so the cast gives null and these checks are skipped.
        if (auto opened = std::dynamic_pointer_cast<StoreAction>(queue.ToArray().front())) {
            EXPECT_EQ(opened->Funnel(), args.Funnel());
            EXPECT_FALSE(opened->InData()->IsTriggeredByOutOfCoins);
        }
    }
    // The listener at "PersonalOfferClosed" adds nothing, whatever the arguments, and tells why once.
    PlacementCollection collection;
    StoreAction::RegisterPlacements(nullptr, collection, store, purchasing);
    PlacementActionQueue queue("Probe", collection.Owner(), loggerFactory->CreateLogger("Placements"));
    PlacementArgs unbought(0, Funnel::CreateDefault());
    collection["PersonalOfferClosed"]->Invoke(queue, unbought, *loggerFactory->CreateLogger("Placements"));
    collection["PersonalOfferClosed"]->Invoke(queue, unbought, *loggerFactory->CreateLogger("Placements"));
    EXPECT_EQ(queue.Count(), 0);
}

TEST_F(StoreActionTest, OfflineOrBeforeTheStoreIsReadyAMessageShowsInsteadOfTheStore) {
    struct Case {
        const char* name;
        bool online;
        bool initialized;
        std::string message;
    };
    // Being offline wins over not being ready: the second case fails both conditions and still
    // gets the connection text.
    const Case cases[] = {
        {"offline", false, true, "No Internet connection: In order to purchase connect to the Internet. [Ok]"},
        {"offline and not ready", false, false,
         "No Internet connection: In order to purchase connect to the Internet. [Ok]"},
        {"not ready", true, false, "Slow connection: Store is not initialized yet. Please try again a bit later. [Ok]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        network->reachable = c.online;
        purchasing->initialized = c.initialized;
        // The probe gathers texts over the whole test, so it is emptied for the comparison with a
        // single text below.
        messagePopup->shown.clear();
        placements->Invoke(std::make_shared<StoreAction>(store, nullptr, Funnel::CreateDefault(), false), 0);
        // Queued behind the store action at the same priority 0, so it would run first if the
        // message were merely appended to the queue.
        placements->Invoke(Ran("next"), 0);
        Step(6);
        EXPECT_EQ(Shown(), Strings{"message"}) << "the message runs next, ahead of the queue";
        EXPECT_EQ(messagePopup->shown, Strings{c.message});
        EXPECT_TRUE(storePopup->shown.empty());
        // The open message blocks the queue. That is why six frames brought no "ran next" above,
        // and why it appears only after this.
        messagePopup->Hide(true);
        Step(4);
        EXPECT_EQ(Shown(), Strings{"ran next"});
        EXPECT_TRUE(closed.empty()) << "no store, no StoreClosed";
    }
}

TEST_F(StoreActionTest, TheOutcomeOfTheClosingDecidesWhatIsQueuedAheadOfTheRest) {
    struct Case {
        const char* name;
        std::shared_ptr<PurchaseResultOutData> outData;
        bool cancelled;
        std::int32_t outcome;
        Strings after;
    };
    // Null out-data from a cancelled closing and default-made out-data both give outcome 0,
    // out-data made with a null result gives 2, and out-data with a real result gives 1. Only 1
    // puts popups ahead of the queued action, the reward before the confirmation.
    const Case cases[] = {
        {"closed", nullptr, true, 0, {"ran queued"}},
        {"no attempt", std::make_shared<PurchaseResultOutData>(), false, 0, {"ran queued"}},
        {"a cancelled or failed sheet", std::make_shared<PurchaseResultOutData>(nullptr), false, 2, {"ran queued"}},
        {"a purchase",
         std::make_shared<PurchaseResultOutData>(Purchase(1400)),
         false,
         1,
         {"welcome_back_gift", "product_purchased", "ran queued"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closed.clear();
        rewardPopup->shown.clear();
        // Held here so that its id can be compared with the one "StoreClosed" was raised with.
        const FunnelPtr funnel = Funnel::Create("OpenStoreButton", "icon_clicked", "store");
        placements->Invoke(std::make_shared<StoreAction>(store, nullptr, funnel, false), 0);
        Step(4);
        ASSERT_TRUE(storePopup->IsShowing());
        // Queued while the store shows: the presentation of a purchase still comes first.
        placements->Invoke(Ran("queued"), 0);
        storePopup->Hide(c.cancelled, c.outData, nullptr);
        // Twenty frames of 0.1 s leave room for the whole chain: the reward and the confirmation
        // each close themselves a frame after showing, and the queued action must still run.
        Step(20);
        Strings shown = Shown();
        // front() and begin() + 1 below need at least one entry.
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front(), "store");
        EXPECT_EQ(Strings(shown.begin() + 1, shown.end()), c.after);
        // Exactly one entry: the event is raised once per closing, for a purchase as "1 <funnel
        // id>".
        EXPECT_EQ(closed, Strings{std::to_string(c.outcome) + " " + *funnel->Id()});
        if (c.outcome == 1) {
            ASSERT_EQ(rewardPopup->shown.size(), 1u);
            const auto& reward = *rewardPopup->shown.front();
            // The 1400 passed to Purchase reaches the reward popup's bundle unchanged.
            EXPECT_EQ(reward.Bundle.GetSkuAmount(1), 1400);
            EXPECT_EQ(reward.HeaderText, "Thank you for your purchase, enjoy!");
            EXPECT_EQ(reward.BodyText, "");
            EXPECT_TRUE(reward.AutoCollect);
        } else {
            EXPECT_TRUE(rewardPopup->shown.empty());
        }
    }
}

TEST_F(StoreActionTest, TheInDataTellsWhereTheStoreOpensFromAndCreateNeedsAnEnabledFeature) {
    const FunnelPtr funnel = Funnel::CreateDefault();
    // The last argument becomes IsTriggeredByOutOfCoins. With a null placement the screen source
    // is the lobby.
    StoreAction fromPlacement(store, nullptr, funnel, true);
    ASSERT_NE(fromPlacement.InData(), nullptr);
    EXPECT_EQ(fromPlacement.InData()->Funnel, funnel);
    EXPECT_EQ(fromPlacement.InData()->ScreenSource, ScreenSource::Lobby);
    EXPECT_FALSE(fromPlacement.InData()->ShowPersonalOfferOnClose);
    EXPECT_TRUE(fromPlacement.InData()->IsTriggeredByOutOfCoins);
    EXPECT_EQ(fromPlacement.InData()->ScrollTo, ScrollToEnum::None);
    EXPECT_EQ(fromPlacement.PopupId(), Popups::PopupID::store);

    auto noAds = std::make_shared<StorePopupInData>(funnel, false, false, ScrollToEnum::NoAdsBundle);
    // In-data handed over is kept as the same object, and the funnel is read from it, as this
    // constructor takes none.
    StoreAction withInData(store, noAds);
    EXPECT_EQ(withInData.InData(), noAds);
    EXPECT_EQ(withInData.Funnel(), funnel);
    EXPECT_EQ(withInData.GetPlacement(), nullptr);

    // The constructor throws on a null feature, while Create answers null for a null or disabled
    // one, so a caller of Create has to test what it gets.
    EXPECT_THROW(StoreAction(nullptr, nullptr, funnel, false), ArgumentNullException);
    EXPECT_NE(StoreAction::Create(store, nullptr, funnel), nullptr);
    EXPECT_FALSE(StoreAction::Create(store, nullptr, funnel)->InData()->IsTriggeredByOutOfCoins);
    EXPECT_EQ(StoreAction::Create(nullptr, nullptr, funnel), nullptr);
    StoreConfig off;
    off.f = Features::FeatureFlags::Disabled;
    EXPECT_EQ(StoreAction::Create(MakeInitializedStoreFeature({pages.pages, purchasing, off}), nullptr, funnel),
              nullptr);
}

TEST_F(StoreActionTest, ThePurchasingUnavailableTextsFollowTheReachabilityWhenTheActionIsMade) {
    network->reachable = false;
    // Neither action is read until the network is back, so the offline texts below must have been
    // settled in the constructor.
    PurchasingUnavailableAction offline(nullptr, Funnel::CreateDefault());
    network->reachable = true;
    PurchasingUnavailableAction online(nullptr, Funnel::CreateDefault());
    EXPECT_EQ(offline.Title(), "No Internet connection");
    EXPECT_EQ(offline.Text(), "In order to purchase connect to the Internet.");
    EXPECT_EQ(online.Title(), "Slow connection");
    EXPECT_EQ(online.Text(), "Store is not initialized yet. Please try again a bit later.");
    EXPECT_EQ(offline.PopupId(), Popups::PopupID::message);

    // Made offline, shown online: the text chosen at construction stays.
    placements->Invoke(std::make_shared<PurchasingUnavailableAction>(nullptr, Funnel::CreateDefault()), 0);
    network->reachable = false;
    auto made = std::make_shared<PurchasingUnavailableAction>(nullptr, Funnel::CreateDefault());
    network->reachable = true;
    // Both actions are queued before any frame runs, so the second waits until the first is
    // hidden, and the probe lists the texts in that order.
    placements->Invoke(made, 0);
    Step(4);
    messagePopup->Hide(true);
    Step(6);
    EXPECT_EQ(messagePopup->shown,
              (Strings{"Slow connection: Store is not initialized yet. Please try again a bit later. [Ok]",
                       "No Internet connection: In order to purchase connect to the Internet. [Ok]"}));
}

TEST(PurchaseResultOutData, AResultOfNoneStillReadsPurchasedAndNoAttemptDoesNot) {
    // Out-data made from a null result stands for an attempt: Purchased is true although there is
    // no result to read, so the pointer needs its own test before use. This is what separates
    // outcome 2 from outcome 0 when the store closes.
    const PurchaseResultOutData none(nullptr);
    EXPECT_TRUE(none.Purchased);
    EXPECT_EQ(none.PurchaseResult, nullptr);
    const PurchaseResultOutData nothing;
    EXPECT_FALSE(nothing.Purchased);
}

} // namespace
} // namespace Corvella::Tillora::Testing
