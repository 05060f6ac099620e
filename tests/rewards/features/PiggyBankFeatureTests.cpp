/*
 * Drives the piggy bank through its whole life: filling with coins, breaking for free or by a
 * purchase, moving to the next piggy, and saving and restoring. Configure writes the campaign
 * record and Saved the player's state, and Start builds a feature that reads both. Free breaks go
 * through PurchaseAsync alone; a bought one needs PurchaseAsync for the request and Deliver for
 * the store's answer. Messages and analytics calls are kept as texts in two separate lists, so the
 * tests can compare their contents and order with plain strings.
 */
#include "rewards/features/PiggyBankFeature.h"

#include "features/framework/FrameworkTestSupport.h"

#include "player/skus/SkuId.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/common/DateTimeUtility.h"
#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using namespace std::chrono_literals;

constexpr auto PiggyCoinsSku = static_cast<std::uint16_t>(SkuId::Coins);
constexpr auto PiggyHammerSku = static_cast<std::uint16_t>(SkuId::Hammer);
// Start registers the feature under this page and Deliver looks its consumer up by the same
// number, so both must use this constant.
constexpr std::int32_t PiggyPage = 12;

// The short form of one piggy in a config: cap is its capacity, sc the coins it starts with, and
// ppo the purchase option asked for when it is bought. reward is a flat list of SKU and amount,
// paid on top of the coins.
struct PiggyDef {
    std::int32_t cap = 0, cl = 0, sc = 0, ppo = 0;
    std::vector<std::int64_t> reward;
};
PiggyDef Piggy(std::int32_t cap, std::int32_t cl, std::int32_t sc, std::int32_t ppo = 0,
               std::vector<std::int64_t> reward = {}) {
    return PiggyDef{cap, cl, sc, ppo, std::move(reward)};
}

// The feature's messages and analytics calls as texts, in the order they came.
class PiggyJournal final : public IPiggyBankAnalytics {
public:
    // Clicks are left out of the journal on purpose of its indexes: texts holds coin and
    // collection entries alone, so a test can name an entry by its place.
    void SendIconClicked(const PiggyBankCampaign*, const PiggyBank*, const std::shared_ptr<const Funnel>&) override {}
    void SendPurchaseClicked(const PiggyBankCampaign*, const PiggyBank*, bool,
                             const std::shared_ptr<const Funnel>&) override {}
    // The text reads campaign/ordinal, bundle, flags, and ends in " started" when the first-coins
    // time is still set, which shows that analytics runs before the times are cleared.
    void SendRewardCollected(const PiggyBankCampaign* campaign, const PiggyBank* piggy, const SkuBundle& reward,
                             SkuTransactionFlags flags, const std::shared_ptr<const Funnel>&) override {
        // The times are read before the feature clears them.
        texts.push_back("collected " + std::to_string(campaign->Id()) + "/" + std::to_string(piggy->Ordinal()) + " " +
                        reward.ToString() + " flags " + std::to_string(static_cast<int>(flags)) +
                        (campaign->FirstAddedCoinsTime() ? " started" : ""));
    }
    void SendCoinsAdded(const PiggyBankCampaign*, const PiggyBank*, std::int32_t coins,
                        const std::shared_ptr<const Funnel>&) override {
        texts.push_back("coins " + std::to_string(coins));
    }
    std::vector<std::string> texts;
};

class PiggyBankTest : public ::testing::Test, public Features::Testing::FrameworkFixture {
protected:
    PiggyBankTest() {
        // The three message types write into one list, so the order between them is kept and
        // texts.back() is the last message of whichever type.
        MessengerExtensions::Register<PiggyBankChangedMessage>(
            *messenger, messages, [](Log& l, PiggyBankChangedMessage& m) { l.texts.push_back(m.ToString()); });
        MessengerExtensions::Register<PiggyBankCoinsAddedMessage>(
            *messenger, messages, [](Log& l, PiggyBankCoinsAddedMessage& m) { l.texts.push_back(m.ToString()); });
        MessengerExtensions::Register<PiggyBankRewardCollectedMessage>(
            *messenger, messages, [](Log& l, PiggyBankRewardCollectedMessage& m) {
                l.texts.push_back(m.ToString() + " " + m.Reward().ToString());
            });
    }
    // The handlers write into the messages member, so they are taken off the messenger here, in
    // the destructor body, while that member still exists.
    ~PiggyBankTest() override { MessengerExtensions::UnregisterAll(*messenger, messages); }

    struct Log {
        std::vector<std::string> texts;
    };

    static PiggyBankCampaignDto CampaignOf(std::int32_t id, const std::vector<PiggyDef>& piggies) {
        PiggyBankCampaignDto campaign;
        campaign.id = id;
        campaign.n = "Piggy " + std::to_string(id);
        campaign.sg = Segments::LogicGate::And;
        // The list is created even when there are no piggies, which gives a campaign with an empty
        // list and not one with the list absent.
        campaign.p.emplace();
        for (const PiggyDef& def : piggies) {
            PiggyBankDto piggy;
            piggy.cap = def.cap;
            piggy.cl = def.cl;
            piggy.sc = def.sc;
            piggy.ppo = def.ppo;
            piggy.r.skus = def.reward;
            campaign.p->push_back(std::move(piggy));
        }
        return campaign;
    }
    void Configure(std::vector<PiggyBankCampaignDto> campaigns) {
        PiggyBankConfig config;
        config.sg = Segments::LogicGate::And;
        config.c.emplace();
        for (auto& campaign : campaigns) {
            config.c->push_back(std::move(campaign));
        }
        records->Set("piggy_bank", config);
    }
    // The element type picks the overload: a list of Piggy(...) becomes the single campaign 1,
    // while tests that need another id or an empty campaign pass CampaignOf(...).
    void Configure(const std::vector<PiggyDef>& piggies) { Configure({CampaignOf(1, piggies)}); }
    void Saved(const std::string& text) { player->Features().SetValue("PiggyBank", text); }
    // Gives an empty string when nothing is stored under the key.
    std::string SavedState() const {
        std::string text;
        player->Features().TryGetValue("PiggyBank", text);
        return text;
    }
    // Over the journal unless another analytics is given.
    std::shared_ptr<PiggyBankFeature> Start(std::shared_ptr<IPiggyBankAnalytics> analytics = nullptr) {
        // Some tests start the feature several times, so the context of the previous start is
        // dropped first.
        context.reset();
        PiggyBankOptions options;
        // The serialization key must stay equal to the key in Saved and SavedState, or prepared
        // states would not reach the feature.
        options.Tag = options.SerializationKey = options.ContentKey = "PiggyBank";
        options.PaymentPageId = PiggyPage;
        options.CoinsSku = PiggyCoinsSku;
        options.PiggySku = static_cast<std::int32_t>(SkuId::Piggy);
        auto feature = Features::AbstractFeature::Create<PiggyBankFeature>(
            Context(), options, analytics ? std::move(analytics) : std::shared_ptr<IPiggyBankAnalytics>(journal));
        // Initialisation is pumped before the feature is handed out, so a restored piggy can be
        // read as soon as Start returns.
        Pump(feature->InitializeAsync({}));
        return feature;
    }
    // For tests that expect a piggy; the result is null if there is none, because a fatal
    // assertion cannot be used in a function that returns a value. Call it again after a break,
    // when another piggy may be current.
    static std::shared_ptr<PiggyBank> Current(PiggyBankFeature& feature) {
        std::shared_ptr<PiggyBank> piggy;
        EXPECT_TRUE(feature.TryGetPiggy(piggy));
        return piggy;
    }
    std::int64_t Amount(SkuId sku) const { return player->Inventory().GetAmount(sku); }
    void Give(SkuId sku, std::int64_t amount) {
        player->Inventory().Add(SkuItem(static_cast<std::uint16_t>(sku), amount),
                                SkuTransactionContext("Test", "Test", nullptr));
    }
    // The purchase manager hands a purchase of the page over, as after the store's answer.
    void Deliver(std::optional<std::string> payload, const SkuBundle& reward, bool deferred = false) {
        // The option is 1201 whatever piggy is meant, so the payload is what names the piggy paid
        // for.
        Store::PurchaseResult result(1201, "piggy.product", "t-1", std::string(), Funnel::Create("piggy", "buy", "t"),
                                     std::move(payload),
                                     deferred ? Store::PurchaseFlags::Deferred : Store::PurchaseFlags::None);
        // This is the purchase's own bundle; the feature adds the piggy's coins to it, as 300
        // coins and 2 hammers in the bought break below.
        result.SetReward(std::make_shared<SkuBundle>(reward, false));
        // The manager holds its consumers weakly, so the lock gives null once the feature is gone.
        // A failed assertion here leaves Deliver but not the calling test.
        const auto consumer = purchases->consumers[PiggyPage].lock();
        ASSERT_NE(consumer, nullptr) << "the feature consumes the piggy page";
        consumer->Consume(result);
    }
    // Matches any part of a logged message. Tests that loop over cases clear the log first, so
    // that an earlier case cannot satisfy a later check.
    bool Logged(const std::string& text) const {
        for (const auto& entry : logs->Entries()) {
            if (entry.Message.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Shared with the feature, which writes to it while the test reads the same object.
    std::shared_ptr<PiggyJournal> journal = std::make_shared<PiggyJournal>();
    Log messages;
};

TEST_F(PiggyBankTest, FreeBreaksMoveAlongThePiggiesAndTheLastOneRepeats) {
    Configure({Piggy(2000, 100, 100), Piggy(4000, 150, 200, 0, {PiggyHammerSku, 1})});
    auto feature = Start();
    // Three Piggy SKUs for two breaks, so that the one left over shows the price of each break.
    Give(SkuId::Piggy, 3);
    const std::int64_t coins = Amount(SkuId::Coins);

    // The piggy starts at 100, so it now holds 400, which is what the break pays.
    Current(*feature)->AddCoins(300, nullptr);
    ASSERT_TRUE(feature->CanBreakForFree());
    Pump(Current(*feature)->PurchaseAsync(nullptr));
    EXPECT_EQ(Amount(SkuId::Coins), coins + 400) << "the first piggy's coins";
    EXPECT_EQ(feature->NumberOfPurchases(), 1);
    EXPECT_EQ(Current(*feature)->Ordinal(), 1);
    EXPECT_EQ(Current(*feature)->Coins(), 200) << "the next piggy starts at its start coins";

    // The second piggy pays the 200 coins it started with and its hammer, bringing the total to
    // 400 + 200 = 600 coins.
    Pump(Current(*feature)->PurchaseAsync(nullptr));
    EXPECT_EQ(feature->NumberOfPurchases(), 2);
    EXPECT_EQ(Current(*feature)->Ordinal(), 1) << "after the last piggy the last one repeats";
    EXPECT_EQ(Current(*feature)->Coins(), 200);
    EXPECT_EQ(Amount(SkuId::Coins), coins + 600);
    EXPECT_EQ(Amount(SkuId::Hammer), 1) << "the second piggy's bundle";
    EXPECT_EQ(Amount(SkuId::Piggy), 1) << "one Piggy SKU per break";
    EXPECT_TRUE(purchases->asked.empty()) << "a free break buys nothing";
    // The list must hold two entries before place 1 is read: place 0 is the 300 coins added, place
    // 1 the first break.
    ASSERT_GE(journal->texts.size(), 2u);
    EXPECT_EQ(journal->texts[1], "collected 1/0 {Coins=400} flags 0 started") << "no transaction flags";
    // The changed message comes after the collected one in a break. It names piggy 1 again because
    // the last piggy repeats.
    EXPECT_EQ(messages.texts.back(), "PiggyBankChangedMessage(Campaign=1, Piggy=1)");
    EXPECT_NE(SavedState().find("\"npp\":2"), std::string::npos)
        << "written before the break returns: " << SavedState();
}

TEST_F(PiggyBankTest, CoinsStopAtTheCapacityAndTheCappedTimeIsSetOnce) {
    Configure({Piggy(2000, 100, 1950)});
    auto feature = Start();
    auto piggy = Current(*feature);
    auto& campaign = piggy->Campaign();
    EXPECT_FALSE(campaign.CappedTime());

    // There is room for 50 coins only. The message and the analytics call carry those 50 that went
    // in, not the amount asked for.
    piggy->AddCoins(piggy->CoinsPerLevel(), nullptr);
    EXPECT_EQ(piggy->Coins(), 2000);
    EXPECT_TRUE(piggy->IsFull());
    EXPECT_EQ(messages.texts, std::vector<std::string>{"PiggyBankCoinsAddedMessage(Campaign=1, Piggy=0, Coins=50)"});
    EXPECT_EQ(journal->texts, std::vector<std::string>{"coins 50"});
    ASSERT_TRUE(campaign.CappedTime());
    EXPECT_EQ(campaign.CappedTime(), clock->UtcNow());
    EXPECT_EQ(campaign.FirstAddedCoinsTime(), clock->UtcNow());

    // The clock moves so that a capped time set a second time would differ from the first; it must
    // still read one hour ago.
    clock->Advance(1h);
    piggy->AddCoins(piggy->CoinsPerLevel(), nullptr);
    EXPECT_EQ(piggy->Coins(), 2000);
    EXPECT_EQ(messages.texts.size(), 1u) << "a full piggy sends nothing";
    EXPECT_EQ(campaign.CappedTime(), clock->UtcNow() - 1h);

    // Adding this to 2000 would overflow 32 bits, so the amount has to be limited without first
    // forming that sum in an int32.
    piggy->AddCoins(std::numeric_limits<std::int32_t>::max(), nullptr);
    EXPECT_EQ(piggy->Coins(), 2000) << "a huge amount never wraps";
}

TEST_F(PiggyBankTest, ABoughtBreakIsPaidWhenThePurchaseIsHandedOverAndIsInThePlayersStoresAtOnce) {
    Configure({Piggy(500, 100, 0, 1201), Piggy(2000, 150, 0, 1202)});
    auto feature = Start();
    Current(*feature)->AddCoins(300, nullptr);
    const std::int64_t coins = Amount(SkuId::Coins);

    // The player was given no Piggy SKU, so this asks the purchase manager and leaves the coins in
    // the piggy.
    Pump(Current(*feature)->PurchaseAsync(Funnel::Create("piggy", "buy", "t")));
    ASSERT_EQ(purchases->asked.size(), 1u);
    EXPECT_EQ(purchases->asked[0].first, 1201);
    // The payload is the campaign id and the piggy's ordinal. It comes back with the purchase and
    // tells the feature which piggy to break.
    EXPECT_EQ(purchases->asked[0].second, "1,0");
    EXPECT_EQ(Amount(SkuId::Coins), coins) << "the store's answer pays, not the request";

    // Delivered as a deferred purchase, which reaches the collected message as
    // IsDeferredPurchase=True, while the analytics flags stay at 1.
    Deliver("1,0", SkuBundle{SkuItem(PiggyHammerSku, 2)}, true);
    EXPECT_EQ(Amount(SkuId::Coins), coins + 300);
    EXPECT_EQ(Amount(SkuId::Hammer), 2) << "the purchase's own bundle";
    EXPECT_EQ(feature->NumberOfPurchases(), 1);
    EXPECT_EQ(journal->texts.back(), "collected 1/0 {Coins=300, Hammer=2} flags 1 started") << "flag Purchase";
    EXPECT_NE(
        std::find(
            messages.texts.begin(), messages.texts.end(),
            "PiggyBankRewardCollectedMessage(Campaign=1, Piggy=0, IsDeferredPurchase=True) {Coins=300, Hammer=2}"),
        messages.texts.end());
    // The journal entry above still ended in " started", so the clearing happens after the
    // analytics call.
    EXPECT_FALSE(Current(*feature)->Campaign().FirstAddedCoinsTime()) << "the times are cleared";
    const std::string saved = SavedState();
    EXPECT_NE(saved.find("\"npp\":1"), std::string::npos) << saved;
    // 2000 is the capacity of the second piggy; the first had 500.
    EXPECT_NE(saved.find("\"cc\":2000"), std::string::npos) << "the next piggy is saved: " << saved;
}

TEST_F(PiggyBankTest, APayloadNamesThePiggyPaidForAndAMalformedOneStillPaysTheCurrentPiggy) {
    struct Case {
        const char* payload;
        std::int64_t coins;
        std::int32_t purchases;
        const char* logged;
    };
    // The current piggy holds 30 coins. "3,1" names the second piggy and pays its 20 start coins,
    // while text that is not two numbers falls back to the current piggy's 30. "9,9" is well
    // formed but names no campaign, so it pays nothing and the count stays at 2.
    const Case cases[] = {
        {"3,1", 20, 3, nullptr},
        {"x", 30, 3, "Invalid purchase payload: x"},
        {"9,9", 0, 2, "Failed to get campaign 9 and 9"},
        {"3,1,2", 30, 3, "Invalid purchase payload: 3,1,2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payload);
        logs->Clear();
        Configure({CampaignOf(3, {Piggy(500, 0, 10), Piggy(1000, 0, 20), Piggy(1500, 0, 30)})});
        // Two purchases made and 30 of 1500 coins saved put the player on the third piggy of
        // campaign 3.
        Saved(R"({"npp":2,"cs":{"cid":3,"tsa":0,"st":0,"et":0,"c":30,"cc":1500}})");
        auto feature = Start();
        ASSERT_EQ(Current(*feature)->Ordinal(), 2) << "the player has the third piggy now";
        const std::int64_t coins = Amount(SkuId::Coins);
        Deliver(std::string(c.payload), SkuBundle());
        EXPECT_EQ(Amount(SkuId::Coins) - coins, c.coins);
        EXPECT_EQ(feature->NumberOfPurchases(), c.purchases);
        if (c.logged) {
            EXPECT_TRUE(Logged(c.logged));
        }
    }
}

TEST_F(PiggyBankTest, AnOlderSaveIsConvertedOnceIntoTheCampaignsBalance) {
    struct Case {
        const char* what;
        std::string text;
        std::int32_t coins;
        std::int32_t capacity;
    };
    const std::string tenWords = R"("w":["a","b","c","d","e","f","g","h","i","j"])";
    // The saved cc becomes the capacity in place of the configured 3000, and it also limits the
    // converted coins, as in the third case. A negative word count gives the same 300 as a count
    // of zero. Where cs is present, its own balance is used and the older fields beside it are
    // ignored.
    const Case cases[] = {
        {"cc 2000, wc 40, 10 words", "{" + tenWords + R"(,"cc":2000,"wc":40,"st":1767225600})", 1100, 2000},
        {"no word count: 5 a word", "{" + tenWords + R"(,"cc":1000,"wc":0})", 300, 1000},
        {"more than the capacity", "{" + tenWords + R"(,"cc":100,"wc":1})", 100, 100},
        {"a negative word count", "{" + tenWords + R"(,"cc":1000,"wc":-5})", 300, 1000},
        {"a saved campaign wins", R"({"cc":2000,"wc":40,"cs":{"cid":1,"c":70,"cc":800}})", 70, 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Configure({Piggy(3000, 100, 0)});
        Saved(c.text);
        auto feature = Start();
        auto piggy = Current(*feature);
        EXPECT_EQ(piggy->Coins(), c.coins);
        EXPECT_EQ(piggy->Capacity(), c.capacity);
        // The converted coins count as already seen, so the player is not shown them as newly
        // added.
        EXPECT_EQ(piggy->LastSeenCoins(), c.coins);
        feature->WriteStateNow();
    }
    // Looks at the last case, whose save did contain wc, so its absence shows that the state was
    // really written anew.
    EXPECT_EQ(SavedState().find("\"wc\""), std::string::npos) << "the older fields are never written";
}

TEST_F(PiggyBankTest, ARestoredBalanceKeepsThePlayersCapacityAndIsClampedOrRefused) {
    struct Case {
        const char* what;
        std::int32_t c, cc;
        std::int32_t coins, capacity;
        bool refused;
    };
    // Configured are 100 start coins and a capacity of 1000. A saved capacity of 2000 is kept and
    // the coins are brought into 100 to 2000: 2500 becomes 2000 and -40 becomes 100. A capacity of
    // 60 lies below the start coins, so the whole balance is refused and logged; a capacity of 0
    // is passed over without that log entry.
    const Case cases[] = {
        {"a lowered capacity keeps the player's", 1500, 2000, 1500, 2000, false},
        {"coins above the capacity", 2500, 2000, 2000, 2000, false},
        {"coins below the start coins", -40, 2000, 100, 2000, false},
        {"a capacity below the start coins", 50, 60, 100, 1000, true},
        {"no capacity", 50, 0, 100, 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logs->Clear();
        Configure({Piggy(1000, 100, 100)});
        Saved(R"({"npp":0,"cs":{"cid":1,"tsa":0,"st":0,"et":0,"c":)" + std::to_string(c.c) + R"(,"cc":)" +
              std::to_string(c.cc) + "}}");
        auto feature = Start();
        auto piggy = Current(*feature);
        EXPECT_EQ(piggy->Coins(), c.coins);
        EXPECT_EQ(piggy->Capacity(), c.capacity);
        EXPECT_EQ(Logged("The saved balance"), c.refused);
    }
}

TEST_F(PiggyBankTest, SetBalanceIgnoresNonsenseAndRefusesACapacityBelowTheStartCoins) {
    Configure({Piggy(1000, 100, 100)});
    auto feature = Start();
    auto piggy = Current(*feature);
    // Negative coins or a capacity of zero make the call do nothing, without an exception.
    piggy->SetBalance(-1, 500);
    piggy->SetBalance(50, 0);
    EXPECT_EQ(piggy->Capacity(), 1000);
    // 99 is just below the 100 start coins. The check comes before any change, so the old capacity
    // survives the exception.
    EXPECT_THROW(piggy->SetBalance(50, 99), ArgumentException);
    EXPECT_EQ(piggy->Capacity(), 1000) << "nothing changed";
    // A valid capacity is taken over even when it is lower than the configured one, and the 10
    // coins are raised to the start coins.
    piggy->SetBalance(10, 500);
    EXPECT_EQ(piggy->Coins(), 100);
    EXPECT_EQ(piggy->Capacity(), 500);
}

TEST_F(PiggyBankTest, AStateSavedAndRestoredIsTheSamePiggyAndUnreadableTextStartsFresh) {
    Configure({Piggy(500, 100, 0), Piggy(2000, 150, 0)});
    {
        // The first feature lives in this block alone, so what is read afterwards comes from the
        // saved text and not from a live object.
        auto feature = Start();
        Give(SkuId::Piggy, 1);
        Pump(Current(*feature)->PurchaseAsync(nullptr));
        Current(*feature)->AddCoins(450, nullptr);
    }
    const std::string saved = SavedState();
    auto restored = Start();
    EXPECT_EQ(restored->NumberOfPurchases(), 1) << saved;
    EXPECT_EQ(Current(*restored)->Coins(), 450);
    EXPECT_EQ(Current(*restored)->Capacity(), 2000);
    // The clock has not moved since the coins were added, so the restored time must equal the
    // present one.
    EXPECT_EQ(Current(*restored)->Campaign().FirstAddedCoinsTime(), clock->UtcNow()) << saved;

    // Three ways to be unreadable: broken JSON, a text where a number belongs, and an array in
    // place of an object. Each gives the first piggy with its 0 start coins and no purchases.
    for (const char* text : {"{not json", R"({"npp":"many"})", "[]"}) {
        SCOPED_TRACE(text);
        logs->Clear();
        Saved(text);
        auto fresh = Start();
        EXPECT_EQ(fresh->NumberOfPurchases(), 0);
        EXPECT_EQ(Current(*fresh)->Coins(), 0);
        EXPECT_TRUE(Logged("DeserializeState")) << "the unreadable text is logged";
    }
}

TEST_F(PiggyBankTest, WithoutPiggiesOrACampaignThereIsNoPiggyAndNothingIsSaved) {
    Configure({CampaignOf(1, {})});
    auto feature = Start();
    std::shared_ptr<PiggyBank> piggy;
    EXPECT_FALSE(feature->TryGetPiggy(piggy));
    // A malformed payload normally falls back to the current piggy; here there is none, so the
    // purchase count must stay at 0.
    Deliver("x", SkuBundle());
    EXPECT_EQ(feature->NumberOfPurchases(), 0);

    records->records.clear();
    // The saved text is removed along with the records, so that the empty state checked at the end
    // can only mean that the feature without a campaign wrote nothing.
    player->Features().SetValue("PiggyBank", std::nullopt);
    auto none = Start();
    EXPECT_FALSE(none->TryGetPiggy(piggy));
    none->WriteStateNow();
    EXPECT_EQ(SavedState(), "");
}

} // namespace
} // namespace Corvella::Tillora
