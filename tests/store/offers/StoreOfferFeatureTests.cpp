/*
 * Exercises the life of a store offer: found by a trigger, started, shown, expired or bought, then
 * saved and restored. Most tests write campaigns with Configure, make the feature with Start,
 * optionally over a saved state, and call Trigger, which gives the id of the started offer or 0.
 * Time moves only through Advance, and offers expire in Update. Purchases enter through Deliver,
 * and results are read from the feature's lists, the coin balance, the log, the analytics events
 * and the saved text. The player's features and payments outlive a feature, which is what the
 * restart tests build on.
 */
#include "store/offers/StoreOfferTestSupport.h"

#include "player/record/PlayerPayment.h"
#include "player/skus/SkuId.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/common/DateTimeUtility.h"

#include <algorithm>

namespace Corvella::Tillora::Testing {
namespace {

using namespace std::chrono_literals;

// The saved state holds its times as Unix seconds, so tests that write or compare saved text
// convert through here.
std::int64_t Unix(UtcTime time) {
    return DateTimeUtility::ToUnixTimestamp(time);
}

// Counts the purchase messages.
class PurchasedOffers final : public IRecipient<StoreOfferPurchasedMessage> {
public:
    // Keeps the option ids and not just a number, so a test sees which purchases were announced
    // and in what order.
    void Receive(StoreOfferPurchasedMessage& message) override { options.push_back(message.Result().PpOption()); }
    std::vector<std::int32_t> options;
};

// Deliver calls Consume directly, with no purchase manager between. That lets a test hand a
// purchase to a feature that is not initialized yet, or hand over the same one twice.
class StoreOfferFeatureTest : public StoreOfferTest {
protected:
    // A delivered purchase of the option with the reward of its bundle.
    void Deliver(StoreOfferFeature& feature, std::int32_t option, const std::string& trigger = "store_offer_popup") {
        // The transaction id is the same in every call, so a second Deliver of an option is the
        // same purchase coming again. The trigger goes into the funnel, from which the purchase
        // event tells a popup from another place.
        Store::PurchaseResult result(option, "offer_a", "t-1", "", Funnel::Create("StoreOffer", trigger, "StoreOffer"),
                                     std::nullopt, Store::PurchaseFlags::None);
        auto bundle = std::make_shared<SkuBundle>();
        // The reward is 2500 coins whatever the option, so each grant raises the balance by
        // exactly that amount.
        bundle->Add(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 2500));
        result.SetReward(bundle);
        feature.Consume(result);
    }
    std::int64_t CoinBalance() const { return player->Inventory().GetAmount(SkuId::Coins); }
    std::size_t Logged(const std::string& text) const {
        std::size_t count = 0;
        for (const auto& entry : logs->Entries()) {
            // An entry counts once however often it contains the text.
            count += entry.Message.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }
};

TEST_F(StoreOfferFeatureTest, TheCooldownTextGivesTheMinutesOfThePlayersFirstNamedSegment) {
    struct Case {
        const char* text;
        std::vector<std::pair<int, int>> segments;
        std::int32_t minutes;
        bool logged;
    };
    // The text is a row of [segment,minutes] pairs, and the first pair that fits the player wins:
    // "[12,30][0,5]" gives 30 to a player with {12, 9}, but not to one with {12, 0}. When no pair
    // fits, the result is 5 without a log. An unreadable pair such as [0,x] is passed over
    // quietly, while an empty or broken text gives 5 with a log. A repeated segment keeps its
    // first value, 7, and is logged.
    const Case cases[] = {
        {"[0,5]", {{0, 0}}, 5, false},
        {"[12,30][0,5]", {{12, 9}, {0, 0}}, 30, false},
        {"[12,30][0,5]", {{12, 0}, {0, 9}}, 5, false},
        {"[12,30][0,7]", {{3, 0}}, 5, false},
        {"[0,x][0,2]", {{0, 0}}, 2, false},
        {"[ 0 , 9 ]", {{0, 0}}, 9, false},
        {"", {{0, 0}}, 5, true},
        {"[", {{0, 0}}, 5, true},
        {"[0,7][0,9]", {{0, 0}}, 7, true},
    };
    for (const Case& c : cases) {
        // Cleared for each case, or a message from an earlier text would count as this one's.
        logs->Clear();
        const auto minutes = StoreOfferFeature::ParseTriggerCooldown(
            c.text, *SegmentsOf(c.segments), Context()->LoggerFactory()->CreateLogger("Cooldown").get());
        EXPECT_EQ(minutes.count(), c.minutes) << c.text;
        EXPECT_EQ(!Messages("Cooldown").empty(), c.logged) << c.text;
    }
}

TEST_F(StoreOfferFeatureTest, AfterARestoreTriggersWaitForTheCooldownAfterAStart) {
    Configure({{.id = 1}, {.id = 2, .ppo = 104}});
    // A saved lat of 0 lies far in the past, so the first trigger passes at once. The start of
    // offer 1 then begins the five minutes that the second trigger has to wait.
    auto feature = Start(R"({"lat":0,"ao":[]})", "[0,5]");
    ASSERT_EQ(feature->TriggerCooldown(), 5min);
    EXPECT_EQ(Trigger(*feature, "CLOSE_PP"), 1);
    Advance(4min + 59s);
    EXPECT_EQ(Trigger(*feature, "CLOSE_PP"), 0);
    EXPECT_EQ(Logged("Can't get offer -> did not pass the cooldown. Trigger will be available at 2024-03-10 12:05:00"),
              1U);
    // Together with the 4 min 59 s above this makes exactly five minutes: the bound itself already
    // passes.
    Advance(1s);
    EXPECT_EQ(Trigger(*feature, "CLOSE_PP"), 2);
}

TEST_F(StoreOfferFeatureTest, AFirstRunWithoutAStateStartsTwoOffersInARow) {
    Configure({{.id = 1}, {.id = 2, .ppo = 104}});
    // No saved text is given, so this is a first run, and two triggers succeed without any time
    // passing. Many tests below use this to get several offers running at once.
    auto feature = Start();
    EXPECT_EQ(Trigger(*feature, "CLOSE_PP"), 1);
    EXPECT_EQ(Trigger(*feature, "close_pp"), 2) << "the lookup of the name ignores case";
    EXPECT_EQ(Ids(feature->ActiveOffers()), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(Trigger(*feature, "CLOSE_PP"), 0) << "both are running";
}

TEST_F(StoreOfferFeatureTest, RefusalsAreLoggedAndCampaignsWithoutTheTriggerOrOptionArePassedOver) {
    // Offer 2 points to a payment page that does not exist and offer 3 has no trigger; both must
    // be passed over without stopping the search. Offers 4 and 5 share a counting trigger with
    // different counts.
    Configure({{.id = 1, .trigger = "LOGIN"},
               {.id = 2, .ppo = 107},
               {.id = 3, .trigger = std::nullopt},
               {.id = 4, .trigger = "EVERY_X_LEVELS", .xi = 2},
               {.id = 5, .trigger = "EVERY_X_LEVELS", .xi = 3}});
    // Configuring alone checks nothing; the wrong page is reported when the feature starts.
    EXPECT_EQ(Logged("Offer 2 has wrong configuration! Payment page can't be found"), 0U);
    auto feature = Start();
    EXPECT_EQ(Logged("Offer 2 has wrong configuration! Payment page can't be found"), 1U);
    EXPECT_EQ(Trigger(*feature, ""), 0);
    EXPECT_EQ(Logged("StoreOffer Can't get offer -> trigger is null or empty"), 1U);
    EXPECT_EQ(Trigger(*feature, "CLOSE_PP"), 0) << "offer 2 has no option";
    // The counting triggers of campaigns asked before the winner advance too.
    EXPECT_EQ(Trigger(*feature, "EVERY_X_LEVELS"), 0);
    // Offer 4 reaches its count of 2 and wins, so offer 5 behind it is not asked and stays at 1.
    // The third call brings offer 5 to 2 and the fourth to 3, which starts it.
    EXPECT_EQ(Trigger(*feature, "EVERY_X_LEVELS"), 4);
    EXPECT_EQ(Trigger(*feature, "EVERY_X_LEVELS"), 0) << "offer 4 runs; offer 5 has counted two";
    EXPECT_EQ(Trigger(*feature, "EVERY_X_LEVELS"), 5);
    EXPECT_EQ(Logged("[StoreOffer]Preparing to start an offer with EVERY_X_LEVELS trigger"), 2U);
    // This feature is created but never initialized, so even the LOGIN trigger that offer 1 waits
    // for is refused, with a log of its own.
    auto idle = Features::AbstractFeature::Create<StoreOfferFeature>(
        Context(), StoreOfferFeatureOptions(), nullptr, std::shared_ptr<PlayerInventory>(player, &player->Inventory()));
    EXPECT_EQ(Trigger(*idle, "LOGIN"), 0);
    EXPECT_EQ(Logged("StoreOffer Can't get offer -> feature is not initialized or disabled"), 1U);
}

TEST_F(StoreOfferFeatureTest, AOnceOfferThatRanAndExpiredNeverComesBackAlsoAfterARestart) {
    Configure({{.id = 1, .d = 600, .r = PersonalOfferRepeatMode::Once}, {.id = 2, .d = 600, .ppo = 104}});
    auto feature = Start();
    ASSERT_EQ(Trigger(*feature, "CLOSE_PP"), 1);
    ASSERT_EQ(Trigger(*feature, "CLOSE_PP"), 2);
    // One second past the 600 of both offers. The clock alone ends nothing in the lists; Update
    // removes what has run out.
    Advance(601s);
    feature->Update();
    EXPECT_TRUE(feature->ActiveOffers().empty());
    EXPECT_TRUE(feature->LobbyOffers().empty());
    EXPECT_EQ(Trigger(*feature, "CLOSE_PP"), 2) << "Always starts again";
    // The text has to be taken before the feature is released; the restart below starts from it.
    const std::string saved = Saved(*feature);
    feature.reset();
    context.reset();

    // After a restore the cooldown counts again and offer 2 was saved while running. An hour
    // covers both the five minutes and its 600 seconds.
    Advance(1h);
    auto restarted = Start(saved);
    // The list of offers that ran once is part of the saved state, which is why offer 1 stays out
    // after the restart too.
    EXPECT_EQ(restarted->OnceActiveOffers(), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(Trigger(*restarted, "CLOSE_PP"), 2);
    Advance(1h);
    restarted->Update();
    EXPECT_EQ(Trigger(*restarted, "CLOSE_PP"), 2);
}

TEST_F(StoreOfferFeatureTest, TheStoreGetsTheThreeShortestStoreOffersWithAShownEventEachTime) {
    // Offer 5 is the shortest but has sis false, so it runs without being given to the store. Of
    // the others, 2, 4 and 3 (1000, 2000 and 3000 seconds) fill the three places and offer 1 with
    // 4000 is left out.
    Configure({{.id = 1, .d = 4000},
               {.id = 2, .d = 1000, .ppo = 104},
               {.id = 3, .d = 3000, .ppo = 105},
               {.id = 4, .d = 2000, .ppo = 106},
               {.id = 5, .d = 500, .sis = false, .ppo = 103}});
    auto feature = Start();
    for (int i = 0; i < 5; ++i) {
        Trigger(*feature, "CLOSE_PP");
    }
    // All five started at the same moment, so the order by time left is the order of their
    // durations.
    ASSERT_EQ(Ids(feature->ActiveOffers()), (std::vector<std::int32_t>{5, 2, 4, 3, 1}));
    // Drops the events sent while the offers were started; the six counted below are three for
    // each of the two calls.
    analytics->Clear();
    std::vector<StoreOfferFeature::OfferPtr> offers;
    ASSERT_TRUE(feature->TryGetStoreOffers(Funnel::CreateDefault(), offers));
    EXPECT_EQ(Ids(offers), (std::vector<std::int32_t>{2, 4, 3}));
    ASSERT_TRUE(feature->TryGetStoreOffers(Funnel::CreateDefault(), offers));
    EXPECT_EQ(EventsNamed("store_personal_offer_shown").size(), 6U);
}

TEST_F(StoreOfferFeatureTest, ARestoredOfferWhoseCampaignLeftTheConfigurationRunsToItsSavedEndOutsideTheLobby) {
    Configure({{.id = 1}});
    // The offer began 600 seconds ago and lasts 1200, so 600 are left.
    const std::int64_t started = Unix(TestNow()) - 600;
    auto feature = Start(R"({"lat":)" + std::to_string(started) + R"(,"ao":[{"cid":9,"tsa":)" +
                         std::to_string(started) + R"(,"d":1200,"sis":true,"ppo":104}],"lo":[9]})");
    // Campaign 9 is not configured, so the offer is rebuilt from its saved entry alone: duration,
    // store flag and option. It is listed under lo as well, but without its campaign it does not
    // return to the lobby.
    ASSERT_EQ(Ids(feature->ActiveOffers()), (std::vector<std::int32_t>{9}));
    EXPECT_TRUE(feature->LobbyOffers().empty());
    EXPECT_EQ(feature->ActiveOffers()[0]->TimeLeft(), 600s);
    EXPECT_EQ(feature->ActiveOffers()[0]->RepeatMode(), PersonalOfferRepeatMode::Once);
    std::vector<StoreOfferFeature::OfferPtr> offers;
    feature->TryGetStoreOffers(nullptr, offers);
    EXPECT_EQ(Ids(offers), (std::vector<std::int32_t>{9}));
    // Exactly the time that was left: an offer with nothing left is already over.
    Advance(600s);
    feature->Update();
    EXPECT_TRUE(feature->ActiveOffers().empty());
    Advance(1h);
    EXPECT_EQ(Trigger(*feature, "CLOSE_PP"), 1) << "the rebuilt offer has no trigger";
}

TEST_F(StoreOfferFeatureTest, BadSavedEntriesAreDroppedWithALogAndTheRestIsKept) {
    Configure({{.id = 1}, {.id = 2, .ppo = 104}, {.id = 3, .ppo = 105}, {.id = 4, .ppo = 106}});
    const std::int64_t now = Unix(TestNow());
    // Each entry but the third has one defect: offer 1 starts an hour in the future, offer 2 has a
    // negative duration and offer 4 names option page 107, which is not available. Among the
    // bought ids 77 belongs to no campaign, and the lobby list names offer 1, which does not run.
    const std::string saved = R"({"lat":)" + std::to_string(now - 60) + R"(,"ao":[)" + R"({"cid":1,"tsa":)" +
                              std::to_string(now + 3600) + R"(,"d":3600,"ppo":103},)" + R"({"cid":2,"tsa":)" +
                              std::to_string(now - 60) + R"(,"d":-5,"ppo":104},)" + R"({"cid":3,"tsa":)" +
                              std::to_string(now - 60) + R"(,"d":3600,"ppo":105},)" + R"({"cid":4,"tsa":)" +
                              std::to_string(now - 60) + R"(,"d":3600,"ppo":107}],"bo":[2,77],"lo":[3,1]})";
    auto feature = Start(saved);
    EXPECT_EQ(Ids(feature->ActiveOffers()), (std::vector<std::int32_t>{3}));
    EXPECT_EQ(Ids(feature->LobbyOffers()), (std::vector<std::int32_t>{3}));
    EXPECT_EQ(feature->BoughtOffers(), (std::vector<std::int32_t>{2}));
    // Entries 1 and 2 are logged this way; entry 4 has its own message with the reason.
    EXPECT_EQ(Logged("is dropped"), 2U);
    EXPECT_EQ(Logged("[StoreOffer] Can't fetch [4] campaign. Reason: Payment option 107 is not available"), 1U);
    EXPECT_EQ(Trigger(*feature, "CLOSE_PP"), 0) << "cooldown from lat";
    // The last start was saved as 60 seconds ago, so six minutes have now passed and the cooldown
    // of five is over. Offer 1 can start although its saved entry was bad.
    Advance(5min);
    EXPECT_EQ(Trigger(*feature, "CLOSE_PP"), 1) << "offer 2 is bought, 3 runs, 4 is dropped";
}

TEST_F(StoreOfferFeatureTest, AnUnreadableCooldownStillRestoresTheSavedLists) {
    Configure({{.id = 1, .r = PersonalOfferRepeatMode::Once}, {.id = 2, .ppo = 104}});
    const std::int64_t now = Unix(TestNow());
    // The cooldown text "[" cannot be read and gives the default of five minutes. That failure
    // must not stop the restore: running, once-run and lobby offers all still come back.
    auto feature = Start(R"({"lat":)" + std::to_string(now - 60) + R"(,"ao":[{"cid":2,"tsa":)" +
                             std::to_string(now - 60) + R"(,"d":3600,"ppo":104}],"oao":[1],"lo":[2]})",
                         "[");
    EXPECT_EQ(feature->TriggerCooldown(), 5min);
    EXPECT_EQ(Ids(feature->ActiveOffers()), (std::vector<std::int32_t>{2}));
    EXPECT_EQ(feature->OnceActiveOffers(), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(Ids(feature->LobbyOffers()), (std::vector<std::int32_t>{2}));
}

TEST_F(StoreOfferFeatureTest, APurchaseGrantsOnceEndsTheOfferAndIsSavedBeforeConsumeReturns) {
    Configure({{.id = 1}, {.id = 2, .ppo = 104}});
    auto feature = Start();
    PurchasedOffers purchased;
    MessengerExtensions::Register<StoreOfferPurchasedMessage>(*messenger, purchased);
    ASSERT_EQ(Trigger(*feature, "CLOSE_PP"), 1);
    const std::int64_t before = CoinBalance();
    analytics->Clear();

    // A purchase for an option that no campaign sells must change nothing, neither the balance nor
    // the running offer.
    Deliver(*feature, 11304);
    EXPECT_EQ(CoinBalance(), before) << "no offer has that option";
    Deliver(*feature, 11301);
    std::string written;
    // Read straight from the player, without asking for a save or running an update. The bought
    // mark has to be there as soon as Consume returns, or a game killed at that moment would
    // restart with the offer unsold.
    ASSERT_TRUE(player->Features().TryGetValue("StoreOffer", written));
    EXPECT_NE(written.find(R"("bo":[1])"), std::string::npos) << written;
    EXPECT_EQ(CoinBalance(), before + 2500);
    // The same purchase once more: offer 1 is in the bought list now, so no coins, no second
    // message and no second event follow.
    Deliver(*feature, 11301);
    EXPECT_EQ(CoinBalance(), before + 2500) << "a bought offer is not running";
    EXPECT_TRUE(feature->ActiveOffers().empty());
    EXPECT_TRUE(feature->LobbyOffers().empty());
    EXPECT_EQ(purchased.options, (std::vector<std::int32_t>{11301}));
    EXPECT_EQ(EventsNamed("store_personal_offer_purchased").size(), 1U);
    Advance(1h);
    EXPECT_EQ(Trigger(*feature, "CLOSE_PP"), 2) << "a bought offer never starts again";
    // The messenger belongs to the fixture and outlives this local recipient, so it must be
    // unregistered before the test ends.
    MessengerExtensions::Unregister<StoreOfferPurchasedMessage>(*messenger, purchased);
}

// A purchase delivered again after a kill, when the start of its offer had not reached the save.
TEST_F(StoreOfferFeatureTest, APurchaseWhoseOfferIsNotRunningIsGrantedOnceToTheCampaignOfItsOption) {
    Configure({{.id = 1}, {.id = 2, .ppo = 104}});
    auto feature = Start();
    const std::int64_t before = CoinBalance();
    // Nothing has been triggered, so no offer runs; the purchase finds campaign 2 through its
    // option, 11302 of page 104.
    Deliver(*feature, 11302);
    EXPECT_EQ(CoinBalance(), before + 2500);
    EXPECT_EQ(feature->BoughtOffers(), (std::vector<std::int32_t>{2}));
    Deliver(*feature, 11302);
    EXPECT_EQ(CoinBalance(), before + 2500) << "a bought offer takes no second purchase";
    EXPECT_EQ(Trigger(*feature, "CLOSE_PP"), 1);
    EXPECT_EQ(Trigger(*feature, "CLOSE_PP"), 0) << "offer 2 is bought";
}

// A purchase the purchase manager granted at a start before the feature was there (the game killed after the
// store's charge): the restored offer is bought, not running.
TEST_F(StoreOfferFeatureTest, ARestoredOfferPaidSinceItsStartIsBought) {
    Configure({{.id = 1}, {.id = 2, .ppo = 104}});
    const std::int64_t now = Unix(TestNow());
    // Offer 1 started 60 seconds ago and was paid 30 seconds ago, which falls within its run, so
    // it is bought. The payment for offer 2 is 600 seconds old, older than its start, and does not
    // count for this run.
    player->Payments().Add(
        PlayerPayment(TestNow() - std::chrono::seconds(30), "offer_a", "t-1", Decimal(), 113, 11301, "", 1));
    player->Payments().Add(
        PlayerPayment(TestNow() - std::chrono::seconds(600), "offer_b", "t-2", Decimal(), 113, 11302, "", 1));
    const std::string running = R"({"cid":1,"tsa":)" + std::to_string(now - 60) + R"(,"d":3600,"ppo":103},)" +
                                R"({"cid":2,"tsa":)" + std::to_string(now - 60) + R"(,"d":3600,"ppo":104})";
    auto feature = Start(R"({"lat":)" + std::to_string(now - 60) + R"(,"ao":[)" + running + R"(],"lo":[1,2]})");
    EXPECT_EQ(Ids(feature->ActiveOffers()), (std::vector<std::int32_t>{2})) << "offer 2 was paid before its start";
    EXPECT_EQ(Ids(feature->LobbyOffers()), (std::vector<std::int32_t>{2}));
    EXPECT_EQ(feature->BoughtOffers(), (std::vector<std::int32_t>{1}));
}

TEST_F(StoreOfferFeatureTest, WithoutASavedStateAnOfferWhoseOptionWasPaidIsBought) {
    Configure({{.id = 1}, {.id = 2, .ppo = 104}});
    // Without a saved state there is no start to compare the payment with; that the option was
    // paid is enough here to mark the offer as bought.
    player->Payments().Add(
        PlayerPayment(TestNow() - std::chrono::seconds(30), "offer_a", "t-1", Decimal(), 113, 11301, "", 1));
    auto feature = Start();
    EXPECT_EQ(feature->BoughtOffers(), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(Trigger(*feature, "CLOSE_PP"), 2);
    // The mark found from the payment also goes into the save, so a later start reads it from
    // there.
    EXPECT_NE(Saved(*feature).find(R"("bo":[1])"), std::string::npos);
}

// The same purchase delivered at a start to the feature before it is initialized: the feature grants it once.
TEST_F(StoreOfferFeatureTest, APurchaseThatWaitedForTheInitializationIsGrantedOnceThoughItsPaymentIsKnown) {
    Configure({{.id = 1}});
    const std::int64_t now = Unix(TestNow());
    // The state is written to the player by hand, because Start would also initialize the feature
    // and the purchase has to arrive before that.
    player->Features().SetValue("StoreOffer", R"({"lat":)" + std::to_string(now - 60) + R"(,"ao":[{"cid":1,"tsa":)" +
                                                  std::to_string(now - 60) + R"(,"d":3600,"ppo":103}],"lo":[1]})");
    player->Payments().Add(PlayerPayment(TestNow(), "offer_a", "t-1", Decimal(), 113, 11301, "", 1));
    auto feature = Features::AbstractFeature::Create<StoreOfferFeature>(
        Context(), StoreOfferFeatureOptions(), nullptr, std::shared_ptr<PlayerInventory>(player, &player->Inventory()));
    const std::int64_t before = CoinBalance();
    // The feature is not initialized yet, so the purchase has to wait inside it.
    Deliver(*feature, 11301);
    // The payment is newer than the saved start, which by itself makes offer 1 bought, as in the
    // tests above. The waiting purchase must still bring its coins, once, and must not be taken
    // for one already granted.
    Pump(feature->InitializeAsync({}));
    feature->Update();
    EXPECT_EQ(CoinBalance(), before + 2500);
    EXPECT_EQ(feature->BoughtOffers(), (std::vector<std::int32_t>{1}));
    EXPECT_TRUE(feature->ActiveOffers().empty());
}

TEST_F(StoreOfferFeatureTest, TheStateIsWrittenAndReadBack) {
    Configure({{.id = 1, .d = 7200, .r = PersonalOfferRepeatMode::Once},
               {.id = 2, .d = 3600, .sil = false, .ppo = 104},
               {.id = 3, .ppo = 105}});
    auto feature = Start();
    ASSERT_EQ(Trigger(*feature, "CLOSE_PP"), 1);
    // Sets the start of offer 1 ten seconds apart from the others, so the saved times can be told
    // from each other.
    Advance(10s);
    ASSERT_EQ(Trigger(*feature, "CLOSE_PP"), 2);
    ASSERT_EQ(Trigger(*feature, "CLOSE_PP"), 3);
    Deliver(*feature, 11303);
    // TestNow() does not move with Advance, so the ten seconds are added by hand.
    const std::int64_t now = Unix(TestNow() + 10s);
    const std::string saved = Saved(*feature);
    // Offer 2 comes first because 3600 seconds are left to it against 7190 for offer 1. Offer 3
    // was bought and appears only under bo. The lobby list holds offer 1 alone, since offer 2 has
    // sil false, and oao holds it as the one offer that runs once.
    EXPECT_EQ(saved, R"({"lat":)" + std::to_string(now) + R"(,"ao":[{"cid":2,"tsa":)" + std::to_string(now) +
                         R"(,"d":3600,"sis":true,"ppo":104},{"cid":1,"tsa":)" + std::to_string(now - 10) +
                         R"(,"d":7200,"sis":true,"ppo":103}],"oao":[1],"bo":[3],"lo":[1]})");
    feature.reset();
    context.reset();
    auto restored = Start(saved);
    // Saving right after the restore must give the same text, so no field is lost or reordered on
    // the way.
    EXPECT_EQ(Saved(*restored), saved);
    StoreOfferFeature::OfferPtr lobby;
    ASSERT_TRUE(restored->TryGetLastLobbyOffer(lobby));
    EXPECT_EQ(lobby->Id(), 1);
}

TEST_F(StoreOfferFeatureTest, BothEventsCarryTheOffersParameters) {
    player->SetLevel(3);
    Configure({{.id = 4, .trigger = "LESS_X_SKU_Y", .xi = 100, .yi = 1, .d = 5400}});
    auto feature = Start();
    auto& inventory = player->Inventory();
    inventory.Add(SkuItem(1, 200), SkuTransactionContext("Test", "Test", nullptr));
    // Leaves 10 coins, below the 100 of xi, after the 200 added above have made sure there is
    // something to spend.
    inventory.Consume(SkuItem(1, inventory.GetAmount(SkuId::Coins) - 10), SkuTransactionContext("T", "T", nullptr));
    ASSERT_EQ(Trigger(*feature, "LESS_X_SKU_Y"), 4);
    // The trigger is not the popup's, so the purchase event says is_popup=False although the offer
    // was shown as a popup.
    Deliver(*feature, 11301, "lobby_button");
    const auto shown = EventsNamed("store_personal_offer_shown");
    ASSERT_EQ(shown.size(), 1U);
    // The whole text is compared, so the order of the parameters counts too. argument is xi, and
    // sku_type is the name of the sku that yi gives by number.
    EXPECT_EQ(shown[0], "store_personal_offer_shown(po_id=4, segment=0, campaign_name=Offer 4, is_in_store=True, "
                        "option_ID=11301, price_usd=4.99, po_trigger=LESS_X_SKU_Y, argument=100, sku_type=Coins, "
                        "is_popup=True, show_time_in_minutes=30)");
    const auto bought = EventsNamed("store_personal_offer_purchased");
    ASSERT_EQ(bought.size(), 1U);
    EXPECT_NE(bought[0].find("option_ID=11301"), std::string::npos) << bought[0];
    EXPECT_NE(bought[0].find("is_popup=False, is_first_purchase=True"), std::string::npos) << bought[0];
}

} // namespace
} // namespace Corvella::Tillora::Testing
