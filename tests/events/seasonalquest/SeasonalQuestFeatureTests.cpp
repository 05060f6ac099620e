/*
 * Drives the seasonal quest and its pass over a fixture's player, clock, host and configuration
 * records, from the choice of a quest through progress, video offers and expiry to the purchase of
 * the pass and its team gift. Tests set up configuration and segments, start a feature and then
 * read the results from the feature, the host's recorded calls and the player's saved state.
 * Features started one after another on one fixture share its player and host, so a second start
 * stands for a restart of the game. Purchases enter through the pass's Consume.
 */
#include "SeasonalQuestTestSupport.h"

#include "analytics/IAnalyticsProvider.h"
#include "support/AnalyticsEventLines.h"

#include "player/record/PlayerTime.h"
#include "store/engine/PurchaseResult.h"
#include "store/pages/Product.h"

#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using namespace std::chrono_literals;

// The default setup is one quest with two levels, which need 2 and 4 items. Tests that need
// another setup replace it before they start the feature.
class SeasonalQuestFeatureTest : public ::testing::Test, public QuestFixture {
protected:
    SeasonalQuestFeatureTest() { ConfigureQuests({TestQuest(1)}, {TestLevel(0, 2), TestLevel(1, 4)}); }

    // A level whose steps are given, the only level of quest 1.
    void OneLevel(std::int32_t required, std::vector<SeasonalQuestProgressRvDto> steps) {
        // Replaces the whole list of levels, so the second level from the constructor is gone and
        // only the given steps can lead to an offer.
        auto level = TestLevel(0, required);
        level.progress_rvs = std::move(steps);
        records->quests->levels = std::vector<SeasonalQuestLevelDto>{level};
    }
    static SeasonalQuestProgressRvDto Step(std::int32_t reqpp, std::int32_t rewpp) { return {reqpp, rewpp}; }
    static std::int64_t Unix(UtcTime time) {
        // ToSeconds counts from the origin of the player's time, so the Unix epoch's distance from
        // that origin, turned from ticks into seconds, is taken off to get the Unix seconds used
        // by start_ts.
        return PlayerTime::ToSeconds(time) - PlayerTime::UnixEpochTicks / PlayerTime::TicksPerSecond;
    }
};

TEST_F(SeasonalQuestFeatureTest, AFetchStartsTheFirstOpenQuestThePlayerHasNotHad) {
    // Of the three quests in the configuration, 5 is already in the used list and 2 starts only 60
    // seconds from now. That leaves 1, although it is listed last.
    auto later = TestQuest(2);
    later.start_ts = Unix(TestNow()) + 60;
    ConfigureQuests({TestQuest(5), later, TestQuest(1)}, {TestLevel(0, 2)});
    host->used = {5};
    auto feature = StartFeature();
    ASSERT_TRUE(feature->CurrentSeasonalQuestRecord());
    EXPECT_EQ(feature->CurrentSeasonalQuestRecord()->Quest()->id, 1);
    EXPECT_TRUE(feature->IsInitializedAndEnabled());
    // Starting a quest appends its id to the used list, which is what keeps it from being picked
    // again later.
    EXPECT_EQ(host->used, (std::vector<std::int32_t>{5, 1}));
    EXPECT_EQ(CurrentSeasonalQuest::FromJson(host->saved, nullptr)->Quest()->id, 1) << "stored in the profile";
    EXPECT_EQ(feature->CollectableLobbyIcon(), "items/acorn_lobby.png");
    EXPECT_EQ(feature->CollectableIcon(), "items/acorn.png");
    ASSERT_FALSE(host->events.empty());
    // The last event describes the quest just started: 2 is what its first level requires, and the
    // type is the item's name.
    EXPECT_EQ(host->events.back().MinItems, 2);
    EXPECT_EQ(host->events.back().Type, "Acorn");

    // A fresh fixture, so that nothing from the quest started above can play a part.
    QuestFixture other;
    other.ConfigureQuests({TestQuest(5)}, {TestLevel(0, 2, 5)});
    other.host->used = {5};
    auto none = other.StartFeature();
    EXPECT_FALSE(none->CurrentSeasonalQuestRecord()) << "the only open quest was played";
    EXPECT_FALSE(none->IsInitializedAndEnabled());
}

TEST_F(SeasonalQuestFeatureTest, OutsideTheSegmentsNoQuestRuns) {
    // Neither 0 with 74 nor 0 with 75 is enough for a quest to run. Each list gets a fixture of
    // its own because membership must be in place before the feature starts.
    for (const std::vector<std::int32_t>& members : {std::vector<std::int32_t>{0, 74}, {0, 75}}) {
        QuestFixture fixture;
        fixture.ConfigureQuests({TestQuest(1)}, {TestLevel(0, 2)});
        fixture.segments->members = members;
        auto feature = fixture.StartFeature();
        EXPECT_FALSE(feature->CurrentSeasonalQuestRecord()) << members.back();
        EXPECT_FALSE(feature->IsInitializedAndEnabled());
    }
}

TEST_F(SeasonalQuestFeatureTest, ASavedQuestIsReloadedWithItsProgressAndTheConfiguredLevels) {
    auto first = StartFeature();
    AddBundles(2);
    auto quest = first->CurrentSeasonalQuestRecord();
    // Three items against a requirement of 2: completing the level takes 2 and leaves 1, the
    // amount checked after the reload.
    Keep(*quest, 3);
    ASSERT_TRUE(quest->TryCompleteCurrentLevel());
    quest->CollectLevel(SeasonalQuestLevelRewardType::Free, 0, {});
    quest->SetState(CurrentSeasonalQuestState::Done);
    host->StoreQuest(quest->ToJson());
    // Changed after the quest was stored and before the next start, so the 9 found later can come
    // only from the configuration and not from the saved quest.
    records->quests->levels->at(1).items_required = 9;

    auto again = StartFeature();
    auto loaded = again->CurrentSeasonalQuestRecord();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->CurrentState(), CurrentSeasonalQuestState::Done) << "a saved Done quest is loaded again";
    EXPECT_EQ(loaded->CurrentLevelNumber(), 1);
    EXPECT_TRUE(loaded->Levels()[0].freeBoxCollected);
    EXPECT_EQ(loaded->Levels()[1].items_required, 9) << "the configuration's values return";
    EXPECT_EQ(ItemsHeld(), 1) << "no new quest reset the items";
    // A reload is not a start: id 1 stands in the list once, not twice.
    EXPECT_EQ(host->used, std::vector<std::int32_t>{1});
    // The Done quest is loaded and can be read, but the feature does not count as enabled with it.
    EXPECT_FALSE(again->IsInitializedAndEnabled());
}

TEST_F(SeasonalQuestFeatureTest, StartingAQuestResetsTheItemsAndThePass) {
    ConfigureQuests({TestQuest(1), TestQuest(2)}, {TestLevel(0, 2), TestLevel(0, 2, 2)});
    auto feature = StartFeature();
    // The pass SKU is added straight to the inventory, with no purchase and no Consume, to show
    // that the pass follows the SKU itself.
    player->Inventory().Add(SkuItem(static_cast<std::uint16_t>(SkuId::BramwellPass), 1),
                            SkuTransactionContext("Gift", "test", nullptr));
    ASSERT_TRUE(feature->Pass()->IsPass()) << "the pass SKU from any award turns the pass on";
    Keep(*feature->CurrentSeasonalQuestRecord(), 4);
    EXPECT_EQ(feature->CurrentSeasonalQuestRecord()->HeldItems(), 4) << "the counter follows the SKU";
    EXPECT_FALSE(feature->StartNewQuest()) << "an active quest stays";

    // StartNewQuest refuses while a quest is active, so the first one has to expire before quest 2
    // can follow. Quest 1 is out of the choice because it was used.
    feature->CurrentSeasonalQuestRecord()->SetState(CurrentSeasonalQuestState::Expired);
    ASSERT_TRUE(feature->StartNewQuest());
    EXPECT_EQ(feature->CurrentSeasonalQuestRecord()->Quest()->id, 2);
    // The 4 items kept for quest 1 must not count towards quest 2, so both the player's balance
    // and the quest's own counter have to be back at zero.
    EXPECT_EQ(ItemsHeld(), 0);
    EXPECT_EQ(feature->CurrentSeasonalQuestRecord()->HeldItems(), 0);
    EXPECT_FALSE(feature->Pass()->IsPass());
    std::string state;
    // A missing key and an empty text are both accepted as "no state"; only a text with content
    // fails.
    EXPECT_FALSE(player->Features().TryGetValue("BramwellsPass", state) && !state.empty())
        << "an inactive pass writes no state";
}

TEST_F(SeasonalQuestFeatureTest, TheQuestExpiresAtTheEndOfItsWindow) {
    auto feature = StartFeature();
    int expired = 0;
    auto subscription = feature->SeasonalQuestExpired().Subscribe([&] { ++expired; });
    EXPECT_EQ(feature->TimeLeft(), 86400s);
    // The window is 86400 seconds, one day. After 86399 one second is left and Update must stay
    // silent; the 2 seconds added below reach 86401, one past the end.
    clock->Advance(86399s);
    feature->Update();
    EXPECT_EQ(expired, 0);
    clock->Advance(2s);
    // The clock alone changes no state here: the expiry is raised by the Update that finds the
    // window over, and once only.
    feature->Update();
    EXPECT_EQ(expired, 1);
    EXPECT_EQ(feature->CurrentSeasonalQuestRecord()->CurrentState(), CurrentSeasonalQuestState::Expired);
    EXPECT_LT(feature->TimeLeft(), 0s);
    EXPECT_FALSE(feature->IsInitializedAndEnabled());
    EXPECT_FALSE(feature->StartNewQuest()) << "no other quest is open";
}

// A step is reached when the items' share of the requirement, in percent, is at least its reqpp;
// the video then gives rewpp percent of the requirement. With 40 required, 10 items are 25 percent
// and reach Step(25, 10), which gives 4.
TEST_F(SeasonalQuestFeatureTest, ProgressionVideoStepsFollowTheHeldAndCachedItems) {
    struct Case {
        const char* name;
        std::int32_t required;
        std::vector<SeasonalQuestProgressRvDto> steps;
        std::vector<std::int32_t> counts;
        // The counts at which an offer is expected, with the items each offer would give at the
        // same index in itemsToGive. Both lists stay empty when no offer may appear.
        std::vector<std::int32_t> offeredAt;
        std::vector<std::int32_t> itemsToGive;
    };
    // 14 of 40 is 35 percent, past the step already shown and short of the next at 50, so nothing
    // is offered. 1 of 8 is 12.5 percent, which rounds half to even to 12: it misses a step at 13
    // and reaches one at 12. 1 percent of 40 is 0.4 items and is raised to 1. A step at 0 percent
    // or a level that requires 0 items offers nothing.
    for (const Case& c : {
             Case{"two steps", 40, {Step(25, 10), Step(50, 10)}, {10, 14, 20}, {10, 20}, {4, 4}},
             Case{"half to even", 8, {Step(13, 50)}, {1}, {}, {}},
             Case{"half to even reached", 8, {Step(12, 50)}, {1}, {1}, {4}},
             Case{"at least one item", 40, {Step(10, 1)}, {4}, {4}, {1}},
             Case{"a zero step", 40, {Step(0, 50)}, {0, 40}, {}, {}},
             Case{"no requirement", 0, {Step(10, 50)}, {5}, {}, {}},
         }) {
        SCOPED_TRACE(c.name);
        QuestFixture fixture;
        fixture.ConfigureQuests({TestQuest(1)}, {});
        auto level = TestLevel(0, c.required);
        level.progress_rvs = c.steps;
        fixture.records->quests->levels = std::vector<SeasonalQuestLevelDto>{level};
        auto feature = fixture.StartFeature();
        auto quest = feature->CurrentSeasonalQuestRecord();
        ASSERT_TRUE(quest);
        std::vector<std::int32_t> offeredAt;
        std::vector<std::int32_t> itemsToGive;
        for (const std::int32_t count : c.counts) {
            // Replaces the cached pickups by this many copies of item 1, so a count is the total
            // for the round and does not add to the one before.
            quest->CachedCollectableIds().assign(static_cast<std::size_t>(count), 1);
            const std::size_t before = fixture.host->inApps.size();
            feature->TryShowProgressionRv();
            // An offer shows as one more entry in the host's list of in-apps. The video is not
            // watched here, so the step is used up by being shown, not by its reward.
            if (fixture.host->inApps.size() > before) {
                offeredAt.push_back(count);
                itemsToGive.push_back(feature->RvItemsToGive());
                EXPECT_EQ(fixture.host->inApps.back(), 9803);
            }
        }
        EXPECT_EQ(offeredAt, c.offeredAt);
        EXPECT_EQ(itemsToGive, c.itemsToGive);
    }
}

TEST_F(SeasonalQuestFeatureTest, AWatchedProgressionVideoCachesItsItemsAndALostLevelOffersTheStepAgain) {
    OneLevel(40, {Step(25, 10), Step(50, 50)});
    auto feature = StartFeature();
    auto quest = feature->CurrentSeasonalQuestRecord();
    // Begins an attempt at the level from the saved step index; none has been saved yet, so the
    // first step is open.
    feature->ResetCachedRvProgress();
    quest->CachedCollectableIds().assign(10, 1);
    feature->TryShowProgressionRv();
    ASSERT_TRUE(host->pendingClick);
    // Runs the callback the host kept from the offer, as a tap on it would. The 10 cached items
    // grow by 10 percent of 40, which makes 14.
    host->pendingClick();
    EXPECT_EQ(host->videos, std::vector<std::string>{"SeasonalQuestProgress"});
    EXPECT_EQ(quest->CachedCollectableIds().size(), 14u) << "granted items are cached like picked-up ones";
    EXPECT_EQ(feature->CachedProgressionRvIndex(), 0);

    // The level is lost: the next attempt starts from the saved step.
    feature->ResetCachedRvProgress();
    quest->CachedCollectableIds().assign(10, 1);
    host->inApps.clear();
    feature->TryShowProgressionRv();
    EXPECT_EQ(host->inApps.size(), 1u);
    // Only this call moves the cached step index into the saved state. Before it, a reset brings
    // the step back, as the repeated offer has just shown.
    feature->SaveCachedRvProgress();
    EXPECT_EQ(feature->LastProgressRvIndex(), 0);
    std::string state;
    ASSERT_TRUE(player->Features().TryGetValue("SeasonalQuest", state));
    // The whole text is compared, so the key names and their order are fixed as well as the
    // values.
    EXPECT_EQ(state, R"({"lprvqid":1,"lprvlv":0,"lprvin":0})");
}

TEST_F(SeasonalQuestFeatureTest, MissingPicturesFailTheFetch) {
    struct Case {
        const char* name;
        std::optional<std::string> lobbyUrl;
        std::string missing;
    };
    // In the first case the entry has no lobby address at all; in the second it has one, but the
    // host reports that picture as missing.
    for (const Case& c : {Case{"no address", std::nullopt, ""},
                          Case{"not loaded", "items/acorn_lobby.png", "seasonal_collectable_icon_1"}}) {
        SCOPED_TRACE(c.name);
        QuestFixture fixture;
        fixture.ConfigureQuests({TestQuest(1)}, {TestLevel(0, 2)});
        fixture.records->items->items->at(0).lobby_image_url = c.lobbyUrl;
        if (!c.missing.empty()) {
            fixture.host->missingPictures.push_back(c.missing);
        }
        auto feature = fixture.StartFeature();
        // The icon's own address was left as it was, yet it is withheld too: one picture missing
        // fails the fetch as a whole.
        EXPECT_FALSE(feature->CollectableIcon());
        EXPECT_FALSE(feature->CollectableLobbyIcon());
        EXPECT_FALSE(feature->IsInitializedAndEnabled());
    }
}

TEST_F(SeasonalQuestFeatureTest, TheBannerOfferWhilePausedNeedsNoAds) {
    auto feature = StartFeature();
    EXPECT_TRUE(feature->IsOfferAvailable(0));
    feature->SetPaused(true);
    EXPECT_FALSE(feature->IsOfferAvailable(0));
    // Pausing alone withdraws the offer, and a NoAds balance brings it back while the feature is
    // still paused.
    SetBalance(*player, SkuId::NoAds, 60);
    EXPECT_TRUE(feature->IsOfferAvailable(0));
}

TEST_F(SeasonalQuestFeatureTest, TheConstructorNamesAMissingFeature) {
    auto context = std::make_shared<FeatureContext>(services);
    auto pass = std::make_shared<BramwellsPassFeature>(context);
    // The two calls leave out one feature each, so both arguments are proved to be checked on
    // their own.
    EXPECT_THROW(SeasonalQuestFeature(context, nullptr, pass), ArgumentNullException);
    EXPECT_THROW(SeasonalQuestFeature(context, std::make_shared<InGameCollectableItemsFeature>(context), nullptr),
                 ArgumentNullException);
}

class BramwellsPassFeatureTest : public ::testing::Test, public QuestFixture {
protected:
    // Each call makes a new pass over the same player. A second call within a test therefore sees
    // only what the earlier pass saved.
    std::shared_ptr<BramwellsPassFeature> Start() {
        auto pass = std::make_shared<BramwellsPassFeature>(std::make_shared<FeatureContext>(services));
        Pump(pass->InitializeAsync({}));
        return pass;
    }
    // A purchase result with nothing but its reward: it has no product, hence no product id and no
    // transaction.
    static PurchaseResult Bought(SkuBundle bundle) {
        PurchaseResult result;
        result.SetReward(std::make_shared<SkuBundle>(std::move(bundle)));
        return result;
    }
};

TEST_F(BramwellsPassFeatureTest, ThePurchaseGrantsTheGoodsAndThePassInOneChange) {
    auto pass = Start();
    std::vector<std::pair<std::int64_t, std::string>> seen;
    // Takes a sample of the coins and the saved pass state at each change signal, since a save
    // made at such a moment would hold exactly this pair.
    auto subscription = player->Changed().Subscribe([&] {
        std::string state;
        player->Features().TryGetValue("BramwellsPass", state);
        seen.emplace_back(CoinsHeld(), state);
    });
    SkuBundle bundle{SkuItem(static_cast<std::uint16_t>(SkuId::BramwellPass), 1),
                     SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 500)};
    ASSERT_TRUE(pass->Consume(Bought(bundle)));
    EXPECT_TRUE(pass->IsPass());
    ASSERT_FALSE(seen.empty());
    for (const auto& [coins, state] : seen) {
        // Both sides must be true or both false; rfind with position 0 tests for a prefix. 500
        // coins with an empty state would fail, and so would an active state before the coins
        // arrive.
        EXPECT_EQ(coins == 500, state.rfind(R"({"active":true)", 0) == 0)
            << "the goods and the pass reach a save together: " << state;
    }
    auto restarted = Start();
    EXPECT_TRUE(restarted->IsPass()) << "the saved state brings the pass back";
    restarted->Reset();
    EXPECT_FALSE(restarted->IsPass());
    // One more start proves that the reset was saved too and did not only clear the pass in
    // memory.
    EXPECT_FALSE(Start()->IsPass());
}

// The pass comes with the bundle's SKU BramwellPass, not with the purchase as such: a Pass page bundle without it
// grants its coins and leaves the pass off.
TEST_F(BramwellsPassFeatureTest, APurchaseTurnsThePassOnOnlyThroughTheBundlesPassSku) {
    const struct {
        const char* name;
        SkuBundle bundle;
        bool pass;
    } cases[] = {
        {"the pass and coins",
         SkuBundle{SkuItem(static_cast<std::uint16_t>(SkuId::BramwellPass), 1),
                   SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 500)},
         true},
        {"coins only", SkuBundle{SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 500)}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto pass = Start();
        // The rows share one player: the first row saves an active pass and leaves its coins
        // behind. The reset clears the pass, and the coins are compared with the balance before
        // the purchase, not with a fixed sum.
        pass->Reset();
        const std::int64_t before = CoinsHeld();
        ASSERT_TRUE(pass->Consume(Bought(c.bundle)));
        EXPECT_EQ(CoinsHeld(), before + 500);
        EXPECT_EQ(pass->IsPass(), c.pass);
        EXPECT_EQ(Start()->IsPass(), c.pass) << "as saved";
    }
}

// The pass purchase's event: the funnel and the product, and the open seasonal room's farm only while one shows.
TEST_F(BramwellsPassFeatureTest, APurchaseSendsItsEventWithTheSeasonalRoomOnlyWhileOneShows) {
    // Both rows name the same room and differ only in the flag, so the name must be left out when
    // the flag is false. The sku_id is empty because the purchase has no product.
    const struct {
        const char* name;
        BramwellsPassFeature::SeasonRoom room;
        const char* expected;
    } cases[] = {
        {"in the farm", {false, "halloween"}, "bramwells_pass_purchased sku_id="},
        {"in a seasonal room", {true, "halloween"}, "bramwells_pass_purchased sku_id= seasonal_name=halloween"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto analytics = std::make_shared<Analytics::Testing::AnalyticsEventLines>();
        // Registered before Start, so the pass of this round is built over services that already
        // hold the recorder.
        services->Add<Analytics::IAnalyticsProvider>(analytics);
        auto pass = Start();
        pass->SetSeasonRoomSource([&c] { return c.room; });
        ASSERT_TRUE(pass->Consume(Bought(SkuBundle{SkuItem(static_cast<std::uint16_t>(SkuId::BramwellPass), 1)})));
        EXPECT_EQ(analytics->sent, std::vector<std::string>{c.expected});
    }
}

TEST_F(BramwellsPassFeatureTest, ARefusedAwardGrantsNothing) {
    auto pass = Start();
    PurchaseResult none;
    none.SetReward(std::make_shared<SkuBundle>(SkuBundle(true)));
    // A negative amount makes the award fail. Consume reports this with false, and the pass must
    // stay off in memory and in the saved state.
    SkuBundle refused{SkuItem(static_cast<std::uint16_t>(SkuId::Coins), -5)};
    EXPECT_FALSE(pass->Consume(Bought(refused)));
    EXPECT_FALSE(pass->IsPass());
    std::string state;
    EXPECT_FALSE(player->Features().TryGetValue("BramwellsPass", state) && !state.empty());
}

// The pass's team gift over the quest feature: quest 1 offers team gifts with bundle 900.
class SeasonPassTeamGiftTest : public ::testing::Test, public QuestFixture {
protected:
    static constexpr std::int32_t TeamBundle = 900;

    SeasonPassTeamGiftTest() {
        SeasonalQuestDto quest = TestQuest(1);
        quest.team_gift_enabled = true;
        quest.team_gift_bundle = TeamBundle;
        ConfigureQuests({quest}, {TestLevel(0, 2)});
        // The quest names its gift only by number; the host's table turns 900 into 20 coins, and
        // without this entry no gift is made.
        host->bundles.emplace(TeamBundle, Coins(20));
    }

    // A pass purchase of transaction `transaction` carrying `payload` (none: bought from the pass card).
    static PurchaseResult Bought(const std::string& transaction, std::any payload) {
        auto product = std::make_shared<Store::Product>(
            Store::ProductDefinition{
                .id = "season_pass", .storeSpecificId = "store.season_pass", .type = Store::ProductType::Consumable},
            std::nullopt);
        // The transaction id is what the pass remembers a gift by, so tests of repeated deliveries
        // pass the same id again.
        product->SetTransactionId(transaction);
        PurchaseResult result(product, nullptr, Funnel::CreateDefault(), std::move(payload), false);
        result.SetReward(
            std::make_shared<SkuBundle>(SkuBundle{SkuItem(static_cast<std::uint16_t>(SkuId::BramwellPass), 1),
                                                  SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 500)}));
        return result;
    }
    // std::any keeps the exact type put into it, so the conversion to std::string matters: a
    // reader that casts to std::string would not find a plain character pointer.
    static std::any WithGift() { return std::string(BramwellsPassFeature::TeamGiftPayload); }
};

TEST_F(SeasonPassTeamGiftTest, OnlyABuyWithGiftByAPlayerInATeamCreatesTheQuestsGift) {
    // The first row meets all four conditions and each later row drops exactly one, so a missing
    // gift can be traced to a single cause.
    const struct {
        const char* name;
        bool withGift;
        bool inTeam;
        bool offered;
        bool bundleKnown;
        std::size_t gifts;
    } cases[] = {
        {"buy with gift in a team", true, true, true, true, 1},
        {"bought from the pass card", false, true, true, true, 0},
        {"a player in no team", true, false, true, true, 0},
        {"the quest offers no team gift", true, true, false, true, 0},
        {"the team bundle is not in the game", true, true, true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each row, since the rows share transaction t-1 and a gift remembered
        // from one row would suppress the next.
        QuestFixture fixture;
        SeasonalQuestDto quest = TestQuest(1);
        quest.team_gift_enabled = c.offered;
        quest.team_gift_bundle = TeamBundle;
        fixture.ConfigureQuests({quest}, {TestLevel(0, 2)});
        if (c.bundleKnown) {
            fixture.host->bundles.emplace(TeamBundle, Coins(20));
        }
        fixture.host->inTeam = c.inTeam;
        auto feature = fixture.StartFeature();
        ASSERT_TRUE(feature->Pass()->Consume(Bought("t-1", c.withGift ? WithGift() : std::any())));
        EXPECT_TRUE(feature->Pass()->IsPass()) << "the pass is granted in every case";
        ASSERT_EQ(fixture.host->teamGifts.size(), c.gifts);
        if (c.gifts > 0) {
            // The gift is complete in itself: the bundle's contents instead of its number, the
            // quest's end as its expiry and the transaction it came from.
            const SeasonalQuestTeamGift& gift = fixture.host->teamGifts[0];
            EXPECT_EQ(gift.Bundle.GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)), 20);
            EXPECT_EQ(gift.ExpiresAt, quest.end_ts);
            EXPECT_EQ(gift.TransactionId, "t-1");
        }
    }
}

// The store delivers a transaction again (a restart before its end was recorded): the gift is not made twice, also
// after the features start again over the saved state; another transaction makes its own.
TEST_F(SeasonPassTeamGiftTest, ATransactionGiftsOnceAlsoAcrossARestart) {
    host->inTeam = true;
    auto feature = StartFeature();
    ASSERT_TRUE(feature->Pass()->Consume(Bought("t-1", WithGift())));
    // The repeated delivery still returns true, so the purchase counts as consumed; only the
    // second gift is left out.
    ASSERT_TRUE(feature->Pass()->Consume(Bought("t-1", WithGift())));
    EXPECT_EQ(host->teamGifts.size(), 1u);
    EXPECT_TRUE(feature->Pass()->WasGifted("t-1"));

    auto restarted = StartFeature();
    ASSERT_TRUE(restarted->Pass()->IsPass());
    EXPECT_TRUE(restarted->Pass()->WasGifted("t-1")) << "kept in the saved pass state";
    // The restarted pass knows the transaction only from the saved state, so this delivery tests
    // the record on its way through a save.
    ASSERT_TRUE(restarted->Pass()->Consume(Bought("t-1", WithGift())));
    EXPECT_EQ(host->teamGifts.size(), 1u);
    // The memory holds single transactions, not the player or the quest: a new id makes a second
    // gift in the same quest.
    ASSERT_TRUE(restarted->Pass()->Consume(Bought("t-2", WithGift())));
    EXPECT_EQ(host->teamGifts.size(), 2u);
}

TEST_F(SeasonPassTeamGiftTest, ARefusedPurchaseCreatesNoGift) {
    host->inTeam = true;
    auto feature = StartFeature();
    PurchaseResult refused = Bought("t-1", WithGift());
    // The reward is swapped for one that cannot be awarded, while team, payload and quest still
    // meet the conditions for a gift. The refusal is then the only reason for none.
    refused.SetReward(std::make_shared<SkuBundle>(SkuBundle{SkuItem(static_cast<std::uint16_t>(SkuId::Coins), -5)}));
    EXPECT_FALSE(feature->Pass()->Consume(refused));
    EXPECT_TRUE(host->teamGifts.empty());
    // The refused transaction is not recorded as gifted, so the record stands only for gifts that
    // were made.
    EXPECT_FALSE(feature->Pass()->WasGifted("t-1"));
}

} // namespace
} // namespace Corvella::Tillora::Testing
