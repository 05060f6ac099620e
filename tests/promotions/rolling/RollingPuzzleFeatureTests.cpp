/*
 * Exercises the rolling puzzle feature as a chain of offers in which taking the current one pays
 * its reward, moves the chain on and saves the new position. Tests configure campaigns through the
 * world, start the feature, then act through it and check coins, saved state and reported events.
 * Configuration and any saved state must be in place before the start, because the start picks the
 * active campaign and restores its progress. A second start over the same store stands for a game
 * restart. Money steps run along two paths, the buy task and the store's delivery of the purchase,
 * and the tests drive them separately.
 */
#include "promotions/rolling/RollingWorld.h"

#include "store/engine/PurchaseResult.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Corvella::Tillora::Rolling::Testing {
namespace {

using T = MultiPromotionOfferType;

// Campaign 7: free 1 (10 coins), coins 2 (20 coins for 50), money 3 (30 coins, group 21).
class RollingPuzzleTest : public RollingWorld, public ::testing::Test {
protected:
    // The id can differ so that two campaigns with the same steps can stand side by side, as 7 and
    // 8 do in the test of an ended campaign.
    static RollingPuzzleOfferCampaignDto Chain(std::int32_t id = 7) {
        return PuzzleCampaign(id, {{.id = 1, .t = T::Free, .coins = 10},
                                   {.id = 2, .t = T::Soft, .cp = 50, .coins = 20},
                                   {.id = 3, .t = T::Hard, .ppo = 21, .coins = 30}});
    }
    // Needs an active campaign, since the result of ActivePuzzle is dereferenced unchecked; a test
    // that expects no campaign must ask ActivePuzzle instead.
    RollingPuzzleOffer* Current() const { return ActivePuzzle()->CurrentOffer(); }
    std::vector<std::int32_t> Ids(const std::vector<RollingPuzzleOffer*>& offers) const {
        std::vector<std::int32_t> ids;
        for (const auto* offer : offers) {
            ids.push_back(offer->Id());
        }
        return ids;
    }
    // Takes the current offer; the task's failure as text ("" when it completed).
    std::string Take(bool useFallback = false) {
        // Runs the buy to its end, so it suits steps that finish by themselves. A money step waits
        // for the store, so its tests keep the task and pump it later.
        try {
            Pump(puzzle->BuyOfferAsync(Current(), nullptr, useFallback));
        } catch (const OperationCanceledException&) {
            return "cancelled";
        } catch (const std::exception& error) {
            return error.what();
        }
        return "";
    }
    // Reads the step from the stored JSON rather than from the live campaign, which shows whether
    // a step was really written. Gives -1 when no campaign is saved or the text cannot be read, a
    // value that no offer here has as its id.
    std::int32_t SavedCurrent() const {
        try {
            const auto state =
                JsonObjectSerializer::Instance().Deserialize<RollingPuzzleFeatureState>(Saved("RollingPuzzle"));
            return state.c ? state.c->fao : -1;
        } catch (const std::exception&) {
            return -1;
        }
    }
};

// The list begins at the current offer and repeats the chain until the count is filled. With one
// offer taken and a count of 5, it starts at 2 and gives 2, 3, 1, 2, 3; a count of 0 gives an
// empty list.
TEST_F(RollingPuzzleTest, RollingOffersStartAtTheCurrentOfferAndWrap) {
    struct Case {
        std::int32_t taken;
        std::int32_t count;
        std::vector<std::int32_t> ids;
    } cases[] = {
        {0, 5, {1, 2, 3, 1, 2}},
        {1, 5, {2, 3, 1, 2, 3}},
        {1, 2, {2, 3}},
        {0, 0, {}},
    };
    ConfigurePuzzle({PuzzleCampaign(7, {{.id = 1}, {.id = 2}, {.id = 3}})});
    for (const Case& c : cases) {
        StartPuzzle();
        for (std::int32_t n = 0; n < c.taken; ++n) {
            ASSERT_EQ(Take(), "");
        }
        EXPECT_EQ(Ids(ActivePuzzle()->GetRollingOffers(c.count)), c.ids) << "taken " << c.taken;
        // Drops the saved progress so that the next start begins at offer 1. Otherwise the third
        // case would start at 2, take it, and list 3, 1 instead of 2, 3.
        player->Features().SetValue("RollingPuzzle", std::nullopt);
    }
}

// The ids begin at 4 so that an id cannot be mistaken for a position in the list. Three takes save
// 5, 6 and then 4 again, and pay 10 coins apiece, 30 in all.
TEST_F(RollingPuzzleTest, TakingTheLastOfferMakesTheFirstCurrentAndSavesIt) {
    ConfigurePuzzle({PuzzleCampaign(7, {{.id = 4}, {.id = 5}, {.id = 6}})});
    StartPuzzle();
    std::vector<std::int32_t> saved;
    for (int n = 0; n < 3; ++n) {
        ASSERT_EQ(Take(), "");
        saved.push_back(SavedCurrent());
    }
    EXPECT_EQ(saved, (std::vector<std::int32_t>{5, 6, 4}));
    EXPECT_EQ(Current()->Id(), 4);
    EXPECT_EQ(Amount(SkuId::Coins), 30);
}

// The fallback replaces the type only for a video offer and only when the caller asks for it. A
// free or a money offer keeps its own type even with the flag set.
TEST_F(RollingPuzzleTest, EffectiveWayOfAnOffer) {
    struct Case {
        T type;
        T fallback;
        bool useFallback;
        T expected;
    } cases[] = {
        {T::VideoReward, T::Soft, true, T::Soft},
        {T::VideoReward, T::Soft, false, T::VideoReward},
        {T::Free, T::Hard, true, T::Free},
        {T::Hard, T::Free, true, T::Hard},
    };
    for (const Case& c : cases) {
        ConfigurePuzzle({PuzzleCampaign(7, {{.id = 1, .t = c.type, .ft = c.fallback, .ppo = 21}})});
        StartPuzzle();
        EXPECT_EQ(Current()->GetType(c.useFallback), c.expected);
    }
}

TEST_F(RollingPuzzleTest, EachWayPaysTheRewardAndTakesTheStep) {
    struct Case {
        T type;
        bool useFallback;
        // Net change of the balance: a coin step costs 50 and pays 10, so it ends at -40.
        std::int64_t coinsGained;
        std::string sender;
    } cases[] = {
        {T::Free, false, 10, "offer_type=Free"},
        {T::Soft, false, -50 + 10, "soft_price=50"},
        {T::VideoReward, false, 10, "offer_type=VideoReward"},
        // A video offer that falls back to coins when no video can be shown.
        {T::VideoReward, true, -50 + 10, "offer_type=Soft"},
    };
    for (const Case& c : cases) {
        // The case before left the chain at offer 2; without this the start would restore that
        // step and the take would not be of offer 1.
        player->Features().SetValue("RollingPuzzle", std::nullopt);
        events->Clear();
        // Added afresh in each pass, so the balance carries over from case to case. The check
        // therefore compares with the amount read just before the take.
        Give(SkuId::Coins, 100);
        const std::int64_t before = Amount(SkuId::Coins);
        ConfigurePuzzle({PuzzleCampaign(7, {{.id = 1, .t = c.type, .ft = T::Soft, .cp = 50}, {.id = 2}})});
        StartPuzzle();
        ASSERT_EQ(Take(c.useFallback), "");
        EXPECT_EQ(Amount(SkuId::Coins), before + c.coinsGained);
        EXPECT_EQ(Current()->Id(), 2);
        // Read straight after the take, with no Update between, so the step cannot have been saved
        // by a later pass.
        EXPECT_EQ(SavedCurrent(), 2) << "the step is written with the grant";
        const auto collected = EventsNamed("rolling_puzzle_step_collected");
        ASSERT_EQ(collected.size(), 1u);
        // The event names the way actually used: a video offer taken through its fallback reports
        // Soft, not VideoReward.
        EXPECT_NE(collected[0].find(c.sender), std::string::npos) << collected[0];
        EXPECT_NE(collected[0].find("step=1"), std::string::npos) << collected[0];
    }
}

// One coin short of the price, 49 against 50, marks the boundary. The take ends as a cancellation,
// and the balance, the step and the events stay as they were.
TEST_F(RollingPuzzleTest, ACoinStepThePlayerCannotPayRaisesOutOfCoinsAndStays) {
    ConfigurePuzzle({PuzzleCampaign(7, {{.id = 1, .t = T::Soft, .cp = 50}, {.id = 2}})});
    StartPuzzle();
    Give(SkuId::Coins, 49);
    int outOfCoins = 0;
    auto subscription =
        player->Inventory().OutOfCoins().Subscribe([&](PlayerInventory&, const OutOfCoinsEventArgs&) { ++outOfCoins; });
    EXPECT_EQ(Take(), "cancelled");
    EXPECT_EQ(outOfCoins, 1);
    EXPECT_EQ(Amount(SkuId::Coins), 49);
    EXPECT_EQ(Current()->Id(), 1);
    EXPECT_TRUE(EventsNamed("rolling_puzzle_step_collected").empty());
}

// An offer further down the chain is refused by cancelling, while a null offer is an argument
// error. Neither pays anything nor moves the chain.
TEST_F(RollingPuzzleTest, OnlyTheCurrentStepOfTheActiveCampaignCanBeTaken) {
    ConfigurePuzzle({Chain()});
    StartPuzzle();
    RollingPuzzleOffer* later = ActivePuzzle()->GetOfferById(2);
    EXPECT_THROW(Pump(puzzle->BuyOfferAsync(later, nullptr, false)), OperationCanceledException);
    EXPECT_THROW(Pump(puzzle->BuyOfferAsync(nullptr, nullptr, false)), ArgumentNullException);
    EXPECT_EQ(Current()->Id(), 1);
    EXPECT_EQ(Amount(SkuId::Coins), 0);
}

TEST_F(RollingPuzzleTest, AMoneyStepIsGrantedAndTakenOnceByThePurchase) {
    ConfigurePuzzle({Chain()});
    StartPuzzle();
    // Pays for step 2. The balance goes from 50 to 60 after the free step, then to 30 after paying
    // 50 and gaining 20, so the money step starts from 30.
    Give(SkuId::Coins, 50);
    ASSERT_EQ(Take(), "");
    ASSERT_EQ(Take(), "");
    ASSERT_EQ(Current()->Id(), 3);
    const std::int64_t before = Amount(SkuId::Coins);
    // The task is held, not pumped, because it stays open until the store's answer is set below.
    Task<> buy = puzzle->BuyOfferAsync(Current(), nullptr, false);
    ASSERT_EQ(store->payloads.size(), 1u);
    // The payload carries the campaign id and the offer id; the delivery later finds the offer
    // from this text alone.
    EXPECT_EQ(std::any_cast<std::string>(store->payloads[0]), "7, 3");
    ASSERT_FALSE(buy.IsCompleted());
    // The store hands the purchase over before it answers the buy, as the purchase manager does.
    Deliver(RollingPuzzleFeature::PaymentPage, "7, 3");
    EXPECT_EQ(Amount(SkuId::Coins), before + 30) << "the offer's reward, not the option's bundle";
    EXPECT_EQ(Current()->Id(), 1);
    EXPECT_EQ(SavedCurrent(), 1) << "the step is in the feature store before the purchase is saved";
    PurchaseResult answer(nullptr, store->requests[0].option, nullptr, store->requests[0].payload, false);
    // The answer arrives after the delivery has already paid and moved the chain, so the end of
    // the buy must leave both alone.
    store->pending[0].SetResult(answer);
    Pump(buy);
    EXPECT_EQ(Current()->Id(), 1) << "the buy's end takes no second step";
    // One event for each of the three steps; a step taken twice would add a fourth.
    EXPECT_EQ(EventsNamed("rolling_puzzle_step_collected").size(), 3u);
    const auto collected = EventsNamed("rolling_puzzle_step_collected").back();
    for (const char* part : {"step=3", "offer_type=Hard", "payment_option_ID=15021", "price_usd=2.99"}) {
        EXPECT_NE(collected.find(part), std::string::npos) << part << " in " << collected;
    }
}

// The purchase outlives the buy that began it. Cancelling leaves step 3 current and saved, so
// after the restart the delivered payload still matches the current step, pays 30 and wraps the
// chain to 1.
TEST_F(RollingPuzzleTest, AMoneyStepCompletedAfterARestartIsTakenThen) {
    ConfigurePuzzle({Chain()});
    StartPuzzle();
    Give(SkuId::Coins, 50);
    ASSERT_EQ(Take(), "");
    ASSERT_EQ(Take(), "");
    Task<> buy = puzzle->BuyOfferAsync(Current(), nullptr, false);
    store->CancelPending();
    EXPECT_THROW(Pump(buy), OperationCanceledException);
    EXPECT_EQ(Current()->Id(), 3) << "a cancelled buy changes nothing";
    // The game restarts and the store delivers the interrupted purchase.
    events->Clear();
    StartPuzzle();
    ASSERT_EQ(Current()->Id(), 3);
    const std::int64_t before = Amount(SkuId::Coins);
    Deliver(RollingPuzzleFeature::PaymentPage, "7, 3");
    EXPECT_EQ(Amount(SkuId::Coins), before + 30);
    EXPECT_EQ(Current()->Id(), 1);
    EXPECT_EQ(SavedCurrent(), 1);
    // The events were cleared before the restart, so this one belongs to the delivery.
    EXPECT_EQ(EventsNamed("rolling_puzzle_step_collected").size(), 1u);
}

TEST_F(RollingPuzzleTest, ADeferredMoneyStepIsTakenWhenTheStoreCompletesIt) {
    ConfigurePuzzle({PuzzleCampaign(7, {{.id = 1, .t = T::Hard, .ppo = 21, .coins = 30}, {.id = 2}})});
    StartPuzzle();
    Task<> buy = puzzle->BuyOfferAsync(Current(), nullptr, false);
    // The last argument marks the purchase as deferred: the buy then completes normally, with
    // neither reward nor step, and both wait for the delivery.
    store->pending[0].SetResult(PurchaseResult(nullptr, store->requests[0].option, nullptr, {}, true));
    Pump(buy);
    EXPECT_EQ(Current()->Id(), 1) << "a deferred purchase takes nothing yet";
    EXPECT_EQ(Amount(SkuId::Coins), 0);
    Deliver(RollingPuzzleFeature::PaymentPage, "7, 1");
    EXPECT_EQ(Current()->Id(), 2);
    EXPECT_EQ(Amount(SkuId::Coins), 30);
}

// Paying and stepping are decided separately. A delivered purchase is paid whenever its campaign
// and offer can be found, but the chain moves only if that offer is the current step of the active
// campaign.
TEST_F(RollingPuzzleTest, APurchaseOfACampaignNoLongerActiveIsGrantedWithoutAStep) {
    auto ended = Chain(8);
    ended.et = 1; // long over: never active
    ConfigurePuzzle({Chain(7), ended});
    StartPuzzle();
    ASSERT_EQ(ActivePuzzle()->Id(), 7);
    Deliver(RollingPuzzleFeature::PaymentPage, "8, 3");
    EXPECT_EQ(Amount(SkuId::Coins), 30);
    EXPECT_EQ(Current()->Id(), 1);
    // A step of the active campaign that is not current is granted too, without moving the chain.
    Deliver(RollingPuzzleFeature::PaymentPage, "7, 3");
    EXPECT_EQ(Amount(SkuId::Coins), 60);
    EXPECT_EQ(Current()->Id(), 1);
}

// A payload needs two whole numbers, a known campaign and a known offer of it. So "7, 3x" fails on
// its second piece, "9, 3" on the campaign and "7, 99" on the offer.
TEST_F(RollingPuzzleTest, PayloadsThatNameNoOfferGrantNothing) {
    ConfigurePuzzle({Chain()});
    StartPuzzle();
    for (const char* payload : {"", "7", "7,", "x, 3", "7, 3x", "9, 3", "7, 99", ", ,"}) {
        Deliver(RollingPuzzleFeature::PaymentPage, std::string(payload));
        EXPECT_EQ(Amount(SkuId::Coins), 0) << payload;
    }
    // A delivery with no payload at all; the total checked at the end would exceed 30 if it paid
    // anything.
    Deliver(RollingPuzzleFeature::PaymentPage, std::nullopt);
    // Blanks, empty pieces and a third piece are allowed.
    Deliver(RollingPuzzleFeature::PaymentPage, std::string(" 7 ,, 3 , 5"));
    // One grant of offer 3: the empty piece is skipped, 7 and 3 are read, and the trailing 5 is
    // ignored.
    EXPECT_EQ(Amount(SkuId::Coins), 30);
}

// Damage is repaired piece by piece where possible: an unknown step goes back to the first but
// keeps its 2 shows, and a negative count becomes 0 but keeps step 2. An unknown campaign or
// unreadable text loses everything, and the active campaign starts afresh.
TEST_F(RollingPuzzleTest, SavedStatesAreRestoredOrDropped) {
    struct Case {
        const char* name;
        std::string saved;
        std::int32_t current;
        std::int32_t shows;
    } cases[] = {
        {"the saved step", R"({"c":{"cid":7,"tsa":1,"ic":2,"ltt":0,"fao":3}})", 3, 2},
        {"an unknown step", R"({"c":{"cid":7,"tsa":1,"ic":2,"ltt":0,"fao":42}})", 1, 2},
        {"a negative show count", R"({"c":{"cid":7,"tsa":1,"ic":-4,"ltt":0,"fao":2}})", 2, 0},
        {"a last show after now", R"({"c":{"cid":7,"tsa":1,"ic":1,"ltt":99999999999,"fao":2}})", 2, 1},
        {"an unknown campaign", R"({"c":{"cid":70,"tsa":1,"ic":1,"ltt":0,"fao":2}})", 1, 0},
        {"not JSON", R"({"c":{"cid":)", 1, 0},
    };
    ConfigurePuzzle({Chain()});
    for (const Case& c : cases) {
        // Must come before the start, which is when the saved text is read.
        Save("RollingPuzzle", c.saved);
        StartPuzzle();
        ASSERT_NE(ActivePuzzle(), nullptr) << c.name;
        EXPECT_EQ(Current()->Id(), c.current) << c.name;
        EXPECT_EQ(ActivePuzzle()->TriggerFilter().Impressions(), c.shows) << c.name;
    }
}

TEST_F(RollingPuzzleTest, ASavedCampaignThatHasEndedIsNotRestored) {
    auto campaign = Chain();
    campaign.et = DateTimeUtility::ToUnixTimestamp(clock->UtcNow()) + 60;
    ConfigurePuzzle({campaign});
    Save("RollingPuzzle", R"({"c":{"cid":7,"tsa":1,"ic":0,"ltt":0,"fao":3}})");
    // The campaign had 60 seconds left and the clock moves 120, so it is over by the time the
    // feature starts. The saved step 3 must not bring it back.
    clock->Advance(std::chrono::minutes(2));
    StartPuzzle();
    EXPECT_EQ(ActivePuzzle(), nullptr);
}

// An empty offer list and an absent one are treated alike: both campaigns are passed over, and the
// third in the configuration becomes active. A skipped campaign cannot be looked up by its id
// either.
TEST_F(RollingPuzzleTest, ACampaignWithoutOffersIsSkippedWithALog) {
    auto empty = PuzzleCampaign(5, {});
    auto missing = PuzzleCampaign(6, {});
    missing.offers.reset();
    ConfigurePuzzle({empty, missing, Chain()});
    StartPuzzle();
    ASSERT_NE(ActivePuzzle(), nullptr);
    EXPECT_EQ(ActivePuzzle()->Id(), 7);
    std::shared_ptr<RollingPuzzleCampaign> none;
    EXPECT_FALSE(puzzle->TryGetAnyCampaign(5, none));
    const auto messages = Messages("RollingPuzzle");
    EXPECT_NE(std::find(messages.begin(), messages.end(), "[RollingPuzzle] Campaign 5 has no offers and is skipped"),
              messages.end());
}

TEST_F(RollingPuzzleTest, TheFirstImpressionIsReportedOnceAcrossRestarts) {
    ConfigurePuzzle({Chain()});
    std::vector<bool> first;
    // Two starts with two shows apiece give four answers, of which only the very first is true.
    // The Update closing each round writes the state that the next start restores.
    for (int start = 0; start < 2; ++start) {
        StartPuzzle();
        for (int show = 0; show < 2; ++show) {
            // Leaves just the event of this show, so the first entry is the one to read.
            events->Clear();
            puzzle->SendPopupShown(ActivePuzzle().get(), show == 1, nullptr);
            const auto shown = EventsNamed("rolling_puzzle_shown");
            ASSERT_EQ(shown.size(), 1u);
            first.push_back(shown[0].find("is_first_impression=True") != std::string::npos);
        }
        // The framework saves the changed state at its next pass.
        puzzle->Update();
    }
    EXPECT_EQ(first, (std::vector<bool>{true, false, false, false}));
}

TEST_F(RollingPuzzleTest, TheCampaignsTriggerDecidesWhichEventsShowThePopup) {
    using Tr = ThreePartedPromotionTrigger;
    struct Case {
        const char* name;
        Tr trigger;
        std::optional<std::string> text;
        std::int32_t tri;
        std::int32_t trf;
        // Each event: the trigger and its text.
        std::vector<std::pair<Tr, std::optional<std::string>>> events;
        // One answer for each entry of events, in the same order.
        std::vector<bool> shows;
    } cases[] = {
        {"a task by its id, once",
         Tr::TaskCompleted,
         "Barn",
         0,
         0,
         {{Tr::TaskCompleted, "stable"}, {Tr::TaskCompleted, "BARN"}, {Tr::TaskCompleted, "barn"}},
         {false, true, false}},
        {"two missing texts are equal",
         Tr::TaskCompleted,
         std::nullopt,
         0,
         0,
         {{Tr::TaskCompleted, std::nullopt}},
         {true}},
        {"levels from the second, every second",
         Tr::LevelCompleted,
         std::nullopt,
         2,
         2,
         {{Tr::LevelCompleted, std::nullopt},
          {Tr::Login, std::nullopt},
          {Tr::LevelCompleted, std::nullopt},
          {Tr::LevelCompleted, std::nullopt},
          {Tr::LevelCompleted, std::nullopt}},
         {false, false, true, false, true}},
    };
    for (const Case& c : cases) {
        auto campaign = Chain();
        campaign.tr = c.trigger;
        campaign.aStr = c.text;
        campaign.tri = c.tri;
        campaign.trf = c.trf;
        ConfigurePuzzle({campaign});
        // Forgets the shows of the case before, which would otherwise count against the new
        // trigger.
        player->Features().SetValue("RollingPuzzle", std::nullopt);
        StartPuzzle();
        std::vector<bool> shows;
        for (const auto& [trigger, text] : c.events) {
            // The campaign's trigger, not the event's, picks the call. Task texts match without
            // regard to case, so "BARN" fires for "Barn". For levels, the login is not counted:
            // the second and fourth completed levels fire, the third does not.
            shows.push_back(c.trigger == Tr::TaskCompleted ? ActivePuzzle()->TryUpdateTriggerWithString(trigger, text)
                                                           : ActivePuzzle()->TryUpdateTrigger(trigger));
        }
        EXPECT_EQ(shows, c.shows) << c.name;
    }
}

// Moves both the step and the show count away from their starting values first, so that the reset
// has something to undo.
TEST_F(RollingPuzzleTest, AResetCampaignStartsAtItsFirstStepWithNoShow) {
    ConfigurePuzzle({Chain()});
    StartPuzzle();
    ASSERT_EQ(Take(), "");
    ASSERT_TRUE(ActivePuzzle()->TryUpdateTrigger(ThreePartedPromotionTrigger::Login));
    puzzle->Update();
    EXPECT_NE(Saved("RollingPuzzle").find("\"ic\":1"), std::string::npos) << Saved("RollingPuzzle");
    ActivePuzzle()->Reset();
    EXPECT_EQ(Current()->Id(), 1);
    EXPECT_EQ(ActivePuzzle()->TriggerFilter().Impressions(), 0);
}

TEST_F(RollingPuzzleTest, TheLobbyIconsPressIsReportedWithItsFunnel) {
    ConfigurePuzzle({Chain()});
    StartPuzzle();
    EXPECT_EQ(puzzle->SendIconClicked(nullptr), nullptr);
    const auto funnel = puzzle->SendIconClicked(ActivePuzzle().get());
    ASSERT_NE(funnel, nullptr);
    EXPECT_EQ(funnel->Source(), "farm");
    EXPECT_EQ(funnel->Trigger(), "icon_clicked");
    const auto clicked = EventsNamed("icon_clicked");
    // Also proves that the call with a null campaign reported nothing.
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_NE(clicked[0].find("trigger=icon_clicked"), std::string::npos) << clicked[0];
    EXPECT_NE(clicked[0].find("campaign_id=7"), std::string::npos) << clicked[0];
}

TEST_F(RollingPuzzleTest, TheActiveCampaignsImagesArePrewarmed) {
    ConfigurePuzzle({Chain()});
    StartPuzzle();
    // Guards the indexing below. More images than the three backgrounds may be prewarmed, so the
    // count is a lower bound.
    ASSERT_GE(prewarmed.size(), 3u);
    EXPECT_EQ(prewarmed[0].first, "rolling_puzzle_bg_1");
    EXPECT_EQ(prewarmed[0].second, "https://content.test/rolling/back1.png");
    EXPECT_EQ(prewarmed[2].first, "rolling_puzzle_bg_3");
}

} // namespace
} // namespace Corvella::Tillora::Rolling::Testing
