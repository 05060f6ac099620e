// The stamp card on a manual clock and the player's real inventory: what each stamp is worth, the reward, the card's
// life (lazy choice, expiry with and without stamps, restarts), the saved card and the analytics.

#include "rewards/features/StampCardFeature.h"

#include "features/framework/product/ProductFeatureTestSupport.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "placements/PlacementCollection.h"
#include "player/skus/SkuId.h"

#include "framework/common/DateTimeUtility.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

using namespace std::chrono_literals;

// SkuItem and the bundle lookups take raw 16-bit ids, so the casts are made once here; calls such
// as GetAmount and CalculateCardPrice take the SkuId itself.
constexpr auto StampCoins = static_cast<std::uint16_t>(SkuId::Coins);
constexpr auto Paid = static_cast<std::uint16_t>(SkuId::StampCard);
constexpr auto Free = static_cast<std::uint16_t>(SkuId::StampCardFree);
constexpr auto Hammer = static_cast<std::uint16_t>(SkuId::Hammer);

// The defaults shape the numbers the tests expect: three stamps fill the card, a multiplier of 0
// makes the reward the plain average, a stamp that arrives without coins is worth 30, and the card
// lives 604800 seconds, which is seven days.
StampCardCampaignDto StampCampaign(std::int32_t id, std::int32_t need = 3, float mp = 0.0F, std::int32_t dc = 30,
                                   std::uint32_t duration = 604800) {
    StampCardCampaignDto campaign;
    campaign.id = id;
    campaign.sg = Segments::LogicGate::And;
    campaign.ci = need;
    campaign.mp = mp;
    campaign.dc = dc;
    campaign.d = duration;
    campaign.ap = std::vector<std::int32_t>{2};
    return campaign;
}

// The data members are initialized before the constructor body runs, so segments and records
// already exist when Serve receives them. A test that needs another campaign calls Configure again
// before Start.
struct StampCardWorld : ::testing::Test, FeatureTestWorld {
    StampCardWorld() {
        Serve(segments, records);
        services->Add<Analytics::IAnalyticsProvider>(analytics);
        Configure({StampCampaign(1)});
    }

    // Each call builds a new config object instead of editing the old one, so campaigns from an
    // earlier call never mix with the new ones.
    void Configure(std::vector<StampCardCampaignDto> campaigns) {
        records->config = std::make_shared<StampCardConfig>();
        records->config->sg = Segments::LogicGate::And;
        records->config->c.emplace();
        for (auto& campaign : campaigns) {
            records->config->c->push_back(std::move(campaign));
        }
    }
    // Creates the feature without initializing it, for the test that awards a stamp in between;
    // the other tests go through Start.
    std::shared_ptr<StampCardFeature> Make() {
        return std::make_shared<StampCardFeature>(std::make_shared<FeatureContext>(services), placements);
    }
    // Calling this again over the same player plays a restart of the game: the new feature has
    // only the player's saved state to go on, unless the test has reset it.
    std::shared_ptr<StampCardFeature> Start() {
        auto feature = Make();
        Pump(feature->InitializeAsync({}));
        return feature;
    }
    // The feature is not called here: it has to notice the stamps through the inventory. The
    // funnel travels in the transaction context and comes back in the analytics texts.
    void Award(std::initializer_list<SkuItem> items) {
        player->Inventory().Add(SkuBundle(items), SkuTransactionContext("Purchase", "Store", funnel));
    }
    // This is more than a read. Looking at the card makes the feature discard one whose time ran
    // out and choose a new one, so where a test calls it relative to clock->Advance matters. The
    // result stays null when there is no card.
    std::shared_ptr<StampCardCampaign> Card(StampCardFeature& feature) {
        std::shared_ptr<StampCardCampaign> card;
        feature.TryGetCampaign(card);
        return card;
    }
    // A stamp's Amount is the coin value it arrived with, not a count; the values keep the order
    // in which the stamps were added.
    static std::vector<std::int64_t> Values(const StampCardCampaign& card) {
        std::vector<std::int64_t> values;
        for (const SkuItem stamp : card.StampCards()) {
            values.push_back(stamp.Amount);
        }
        return values;
    }
    // Returns the whole text of each event, so the expectations also catch a parameter that is
    // missing, added or out of order.
    std::vector<std::string> Events(const std::string& name) const {
        std::vector<std::string> texts;
        for (const auto& event : analytics->Events()) {
            if (event.Name == name) {
                texts.push_back(event.ToString());
            }
        }
        return texts;
    }

    std::shared_ptr<ListedSegments> segments = std::make_shared<ListedSegments>(std::vector<std::int32_t>{0, 509});
    std::shared_ptr<TaggedRecords<StampCardConfig>> records =
        std::make_shared<TaggedRecords<StampCardConfig>>("stampCard");
    std::shared_ptr<Analytics::RecordingAnalyticsProvider> analytics =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
    std::shared_ptr<PlacementCollection> placements = std::make_shared<PlacementCollection>();
    // The four values reappear in the events as purchase_funnel_id, source, trigger and type.
    std::shared_ptr<const Funnel> funnel = Funnel::CreateExplicit("f1", "store", "button", "pack");
};

// Each entry of before is awarded as a bundle of its own, then award as one last bundle. The
// expected values cover the whole card, including the stamps that before put on it.
struct StampValueCase {
    const char* name;
    std::vector<std::vector<SkuItem>> before;
    std::vector<SkuItem> award;
    std::vector<std::int64_t> values;
};

TEST_F(StampCardWorld, EachStampRemembersTheValueItArrivedWith) {
    // Worked values: two paid stamps beside 1000 coins are worth 1000 each, not 500. After 100 and
    // 250 a free stamp is worth (100 + 250) / 2 = 175. With 90 coins, one paid and two free
    // stamps, the paid one counts first, so both free ones average to 90.
    const std::vector<StampValueCase> cases = {
        {"two paid stamps in a purchase each carry all its coins", {}, {{StampCoins, 1000}, {Paid, 2}}, {1000, 1000}},
        {"a video's paid stamp without coins is worth the default cost", {}, {{Paid, 1}}, {30}},
        {"a free stamp takes the card's running average",
         {{{StampCoins, 100}, {Paid, 1}}, {{StampCoins, 250}, {Paid, 1}}},
         {{Free, 1}},
         {100, 250, 175}},
        {"a free stamp on an empty card is worth the default cost", {}, {{Free, 1}}, {30}},
        {"free stamps see the paid stamps of their own bundle and each other",
         {},
         {{StampCoins, 90}, {Paid, 1}, {Free, 2}},
         {90, 90, 90}},
        {"coins alone add no stamp", {}, {{StampCoins, 500}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both resets are needed for the cases to stay independent: the saved card lives in the
        // features' state and would be restored by the next Start, and the stamp balances live in
        // the inventory.
        player->Inventory().Reset();
        player->Features().Reset();
        const auto feature = Start();
        for (const auto& bundle : c.before) {
            player->Inventory().Add(SkuBundle(std::span<const SkuItem>(bundle)),
                                    SkuTransactionContext("a", "b", nullptr));
        }
        player->Inventory().Add(SkuBundle(std::span<const SkuItem>(c.award)), SkuTransactionContext("a", "b", nullptr));
        const auto card = Card(*feature);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(Values(*card), c.values);
    }
}

TEST_F(StampCardWorld, AFullCardPaysTheAverageTimesOnePlusTheMultiplierWithItsBundleOnce) {
    // The multiplier of 0.5 pays the average times 1.5. The bundle list holds an id followed by
    // its amount, so it adds two hammers.
    auto campaign = StampCampaign(1, 3, 0.5F);
    campaign.r.skus = std::vector<std::int64_t>{Hammer, 2};
    Configure({campaign});
    const auto feature = Start();
    Award({{StampCoins, 100}, {Paid, 1}});
    Award({{StampCoins, 100}, {Paid, 1}});
    Award({{StampCoins, 101}, {Paid, 1}});
    const auto card = Card(*feature);
    ASSERT_TRUE(card->IsCompleted());
    // The stamps sum to 301, and 301 / 3 = 100.33 is cut to 100. The reward below is computed from
    // that: 100 × 1.5 = 150.
    EXPECT_EQ(card->RewardCoins(), 100);
    // Taken after the three purchases, so the difference measured below is the reward alone.
    const std::int64_t coins = Coins();

    std::shared_ptr<SkuBundle> reward;
    ASSERT_TRUE(card->CollectReward(nullptr, reward));
    EXPECT_EQ(reward->GetSkuAmount(StampCoins), 150);
    EXPECT_EQ(reward->GetSkuAmount(Hammer), 2);
    EXPECT_EQ(Coins(), coins + 150);
    EXPECT_EQ(player->Inventory().GetAmount(SkuId::StampCard), 0);
    EXPECT_EQ(FeatureState("StampCard"), "") << "the paid card is no longer saved";
    // The next card is chosen at once and is empty: collecting again pays nothing.
    const auto next = Card(*feature);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->StampCards().empty());
    EXPECT_FALSE(next->IsCompleted());
}

TEST_F(StampCardWorld, ACardOfZeroValueStampsPaysOnlyItsBundle) {
    // A default cost of 0 is what makes stamps without coins worth nothing; one award of two
    // stamps fills this card.
    auto campaign = StampCampaign(1, 2, 0.5F, 0);
    campaign.r.skus = std::vector<std::int64_t>{Hammer, 1};
    Configure({campaign});
    const auto feature = Start();
    Award({{Paid, 2}});
    const auto card = Card(*feature);
    EXPECT_EQ(Values(*card), (std::vector<std::int64_t>{0, 0}));
    EXPECT_EQ(card->RewardCoins(), 0);
    const std::int64_t coins = Coins();
    std::shared_ptr<SkuBundle> reward;
    card->CollectReward(nullptr, reward);
    // With an average of 0 the coins are left out of the bundle altogether, not added with an
    // amount of 0.
    EXPECT_FALSE(reward->Contains(StampCoins));
    EXPECT_EQ(reward->GetSkuAmount(Hammer), 1);
    EXPECT_EQ(Coins(), coins);
}

TEST_F(StampCardWorld, AMultiplierFromOutsideNeverPaysNegativeOrInfiniteCoins) {
    // With an average of 100, a multiplier of -3 would give 100 × (1 - 3) = -200 coins, and the
    // other two give no finite number. In all three cases the reward must come without a coin
    // entry.
    for (const float mp : {-3.0F, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(mp);
        // A card that needs a single stamp is complete after one award, so each multiplier is
        // tried with one purchase.
        Configure({StampCampaign(1, 1, mp)});
        player->Features().Reset();
        const auto feature = Start();
        Award({{StampCoins, 100}, {Paid, 1}});
        const std::int64_t coins = Coins();
        std::shared_ptr<SkuBundle> reward;
        Card(*feature)->CollectReward(nullptr, reward);
        // The reward is dereferenced even though it pays no coins, so CollectReward has to hand
        // back a bundle here and not leave the pointer null.
        EXPECT_FALSE(reward->Contains(StampCoins));
        EXPECT_EQ(Coins(), coins);
    }
}

TEST_F(StampCardWorld, TheAverageOfStampsBeyondTheThirtyTwoBitRangeIsNotWrapped) {
    Configure({StampCampaign(1, 2)});
    const auto feature = Start();
    // The two values sum to 4,000,000,000, above the 32-bit maximum of 2,147,483,647, while their
    // average still fits. A sum kept in 32 bits would break the expectations below.
    Award({{StampCoins, 2000000000}, {Paid, 2}});
    const auto card = Card(*feature);
    EXPECT_EQ(StampCardFeature::CalculateCardPrice(*card, SkuId::None), 2000000000);
    EXPECT_EQ(StampCardFeature::CalculateCardPrice(*card, SkuId::StampCardFree), 2000000000);
    // An average no 32-bit price can hold is capped, never negative.
    Award({{StampCoins, std::int64_t{1} << 40}, {Paid, 1}});
    // The card needed two stamps and still took a third: (4,000,000,000 + 1,099,511,627,776) / 3
    // is about 367.8 billion, so the price stops at the maximum. The shifted 1 is 64 bits wide
    // because shifting a 32-bit int by 40 is undefined.
    EXPECT_EQ(StampCardFeature::CalculateCardPrice(*card, SkuId::None), std::numeric_limits<std::int32_t>::max());
}

TEST_F(StampCardWorld, ACardWithStampsWhoseTimeRanOutIsThrownAwayUnpaidAndItsStampBalancesReset) {
    Configure({StampCampaign(1, 3, 0.0F, 30, 3600)});
    const auto feature = Start();
    Award({{StampCoins, 100}, {Paid, 1}});
    ASSERT_EQ(player->Inventory().GetAmount(SkuId::StampCard), 1);
    const std::int64_t coins = Coins();
    // One second past the card's 3600. Nothing happens to the card until the next line looks at
    // it.
    clock->Advance(3601s);
    const auto card = Card(*feature);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->StampCards().empty());
    EXPECT_EQ(card->FinishCampaignTime(), clock->UtcNow() + 3600s) << "a new card with a new timer";
    // The paid stamp's balance goes with the card; left at 1, it would count a stamp that no card
    // holds.
    EXPECT_EQ(player->Inventory().GetAmount(SkuId::StampCard), 0);
    EXPECT_EQ(Coins(), coins);
}

TEST_F(StampCardWorld, AStampOnAnEmptyCardWhoseTimeRanOutLandsOnANewCardAndIsKept) {
    Configure({StampCampaign(1, 3, 0.0F, 30, 3600)});
    const auto feature = Start();
    // The card is chosen lazily, so this look is what starts the first timer; without it there
    // would be no expired card for the later award to meet.
    const auto first = Card(*feature);
    ASSERT_NE(first, nullptr);
    clock->Advance(2h);
    Award({{StampCoins, 100}, {Paid, 1}});
    const auto card = Card(*feature);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(Values(*card), std::vector<std::int64_t>{100});
    EXPECT_EQ(card->FinishCampaignTime(), clock->UtcNow() + 3600s);
    EXPECT_NE(FeatureState("StampCard"), "");
    // Discarding a card resets the stamp balances. Here the old card is replaced while a stamp is
    // arriving, and that stamp must survive the reset.
    EXPECT_EQ(player->Inventory().GetAmount(SkuId::StampCard), 1);
}

TEST_F(StampCardWorld, ACardOfNoDurationLosesItsStampsOnceTheClockMoves) {
    // With a duration of 0 the finish time equals the moment the card was chosen. A card still
    // counts at exactly its finish time and is gone only once the clock has passed it.
    Configure({StampCampaign(1, 3, 0.0F, 30, 0)});
    const auto feature = Start();
    Award({{StampCoins, 100}, {Paid, 1}});
    EXPECT_EQ(Values(*Card(*feature)), std::vector<std::int64_t>{100}) << "the clock has not moved yet";
    clock->Advance(1s);
    Award({{StampCoins, 200}, {Paid, 1}});
    // The first card was discarded with its stamp as the second award looked at it; the second stamp is on a new
    // card that lives until the clock moves again.
    EXPECT_EQ(Values(*Card(*feature)), std::vector<std::int64_t>{200});
    clock->Advance(1s);
    EXPECT_TRUE(Card(*feature)->StampCards().empty());
    // The look above replaced the card with an empty one, and saving an empty card leaves no state
    // behind.
    feature->SaveFeatureState();
    EXPECT_EQ(FeatureState("StampCard"), "");
}

TEST_F(StampCardWorld, TheSavedCardRestoresUntilItsFinishTime) {
    {
        // The inner scope drops the test's hold on this feature before the next one starts over
        // the same player.
        const auto feature = Start();
        Award({{StampCoins, 100}, {Paid, 1}});
        Award({{Free, 1}});
    }
    const std::string saved = FeatureState("StampCard");
    const std::int64_t finish = DateTimeUtility::ToUnixTimestamp(clock->UtcNow() + 604800s);
    // The exact text pins the save format that existing players hold. Here 34 is the paid stamp
    // and 35 the free one, which is stored with the average of 100 it took on arrival, so a
    // restart need not compute it again.
    EXPECT_EQ(saved, R"({"id":1,"stampCards":[{"s":34,"a":100},{"s":35,"a":100}],"finishTime":)" +
                         std::to_string(finish) + "}");
    clock->Advance(24h);
    {
        const auto feature = Start();
        const auto card = Card(*feature);
        EXPECT_EQ(Values(*card), (std::vector<std::int64_t>{100, 100}));
        // A day has passed, yet the finish time is the one first saved: restoring a card does not
        // restart its timer.
        EXPECT_EQ(DateTimeUtility::ToUnixTimestamp(card->FinishCampaignTime()), finish);
    }
    // Past its finish time the saved card is dropped unpaid; the balances stay as they are until a card is looked
    // at again.
    clock->Advance(7 * 24h);
    // The clock now stands eight days after the card was chosen, one day past its finish time.
    const auto feature = Start();
    EXPECT_EQ(player->Inventory().GetAmount(SkuId::StampCard), 1);
    const auto card = Card(*feature);
    EXPECT_TRUE(card->StampCards().empty());
    EXPECT_EQ(card->FinishCampaignTime(), clock->UtcNow() + 604800s);
}

TEST_F(StampCardWorld, AnEmptyCardIsNotSavedAndARestartChoosesItAfreshWithANewTimer) {
    {
        const auto feature = Start();
        ASSERT_NE(Card(*feature), nullptr);
        // Saving is asked for explicitly, so the empty state shows a decision not to store an
        // empty card, not merely that no save took place.
        feature->SaveFeatureState();
        EXPECT_EQ(FeatureState("StampCard"), "");
    }
    clock->Advance(1h);
    const auto feature = Start();
    EXPECT_EQ(Card(*feature)->FinishCampaignTime(), clock->UtcNow() + 604800s);
}

TEST_F(StampCardWorld, ASavedCardOfACampaignNoLongerConfiguredIsIgnored) {
    // The finish time is an hour ahead, so expiry cannot be the reason the card is dropped; only
    // the id 7, which no configured campaign has, can be.
    player->Features().SetValue("StampCard",
                                R"({"id":7,"stampCards":[{"s":34,"a":100}],"finishTime":)" +
                                    std::to_string(DateTimeUtility::ToUnixTimestamp(clock->UtcNow() + 1h)) + "}");
    const auto feature = Start();
    EXPECT_EQ(Card(*feature)->Id(), 1);
    EXPECT_TRUE(Card(*feature)->StampCards().empty());
}

TEST_F(StampCardWorld, AnAwardBeforeInitializationLandsOnceInitializationIsDone) {
    const auto feature = Make();
    Award({{StampCoins, 400}, {Paid, 1}});
    EXPECT_EQ(FeatureState("StampCard"), "");
    Pump(feature->InitializeAsync({}));
    // The value is 400 and not the default 30, so the purchase's coins were kept together with its
    // stamp until initialization.
    EXPECT_EQ(Values(*Card(*feature)), std::vector<std::int64_t>{400});
}

TEST_F(StampCardWorld, OutsideItsSegmentTheFeatureHasNoCardAndIgnoresStamps) {
    // The fixture's members are 0 and 509; without 509 the feature is off, although the campaign
    // itself is unchanged.
    segments->members = {0};
    const auto feature = Start();
    Award({{StampCoins, 100}, {Paid, 1}});
    EXPECT_EQ(Card(*feature), nullptr);
    EXPECT_EQ(FeatureState("StampCard"), "");
    EXPECT_EQ(player->Inventory().GetAmount(SkuId::StampCard), 1) << "the items reach the inventory as usual";
}

TEST_F(StampCardWorld, AnnouncesTheStampsOfAnAwardAtItsPlacement) {
    std::vector<std::int64_t> counts;
    (*placements)["StampCardReceived"]->AddListener(
        [&](IUiActionQueue&, PlacementArgs& args) { counts.push_back(*args.ObjectParamAs<std::int64_t>()); });
    const auto feature = Start();
    Award({{StampCoins, 100}, {Paid, 2}, {Free, 1}});
    Award({{StampCoins, 100}});
    placements->Update();
    // One announcement carries the sum of paid and free stamps, 2 + 1 = 3, and the award of coins
    // alone announces nothing.
    EXPECT_EQ(counts, std::vector<std::int64_t>{3});
}

TEST_F(StampCardWorld, TheConfigEventComesWithTheFirstStampAndTheProgressionWithEveryAward) {
    auto withSegments = StampCampaign(1);
    withSegments.s = std::vector<std::int32_t>{3, 7};
    withSegments.st = 1700000000;
    Configure({withSegments});
    // The campaign lists segments 3 and 7 under an And gate, so the player has to be in both for
    // the card to exist.
    segments->members = {0, 3, 7, 509};
    {
        const auto feature = Start();
        Award({{StampCoins, 100}, {Paid, 1}});
        Award({{StampCoins, 100}, {Paid, 1}});
    }
    EXPECT_EQ(Events("stampcard_config"),
              std::vector<std::string>{
                  "stampcard_config(game_funnel_id=, purchase_funnel_id=f1, source=store, trigger=button, type=pack, "
                  "stampcard_id=1, start_ts=1700000000, stamp_amount=3, segment=3,7)"});
    // Two awards give two progression events but, above, a single config event.
    EXPECT_EQ(Events("stamp_card_progression"),
              std::vector<std::string>(
                  2, "stamp_card_progression(game_funnel_id=, purchase_funnel_id=f1, source=store, trigger=button, "
                     "type=pack, stampcard_id=1, start_ts=1700000000, segment=3,7)"));

    // A campaign without a start time and segments: start_ts is left out of the text instead of
    // being printed as 0, while segment stays with an empty value. The state and the recorded
    // events are cleared first so that nothing of campaign 1 is counted.
    Configure({StampCampaign(2)});
    player->Features().Reset();
    analytics->Clear();
    const auto plain = Start();
    Award({{StampCoins, 100}, {Paid, 1}});
    EXPECT_EQ(Events("stampcard_config"),
              std::vector<std::string>{"stampcard_config(game_funnel_id=, purchase_funnel_id=f1, source=store, "
                                       "trigger=button, type=pack, stampcard_id=2, stamp_amount=3, segment=)"});
}

} // namespace
} // namespace Corvella::Tillora::Testing
