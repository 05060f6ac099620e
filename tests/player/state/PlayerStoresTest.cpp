/*
 * Checks the player's payment history, variables, feature states and name sets through one
 * initialized player, built anew for each test. Several tests subscribe to a store's change
 * signal, call its operations and compare a counter with the content, which separates a reported
 * change from a silent no-op. The stores are linked through the player: adding or removing
 * payments also writes the did_buy variable, and the player's own getters answer from the payment
 * history. Loading variables or names with FromDto fills the store without raising the signal.
 */
#include "PlayerTestSupport.h"

#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

using namespace std::chrono_literals;

class PlayerStoresTest : public ::testing::Test, protected PlayerFixture {
protected:
    // The PlayerFixture base is constructed before this body runs, so player already exists. The
    // fixture leaves it uninitialized, which makes this call the one that readies it for the
    // tests.
    PlayerStoresTest() { player->Initialize(); }

    static PlayerPayment Payment(std::string transactionId, double price, UtcTime time = TestNow(),
                                 std::int32_t page = 0) {
        return PlayerPayment(time, "pack", std::move(transactionId), Decimal::FromDouble(price), page, 0, "", 5);
    }

    // Returns a marker for an absent variable, so a test can tell it from one that holds an empty
    // string.
    std::string Var(std::string_view name) {
        std::string value;
        return player->Vars().TryGetValue(name, value) ? value : "<none>";
    }
};

// --- payments ---

TEST_F(PlayerStoresTest, PaymentStatistics) {
    // An even count takes the mean of the two middle prices after sorting: 0.99, 1.99, 4.99, 19.99
    // gives (1.99 + 4.99) / 2 = 3.49. The unsorted rows show that the order of adding does not
    // matter.
    const struct {
        std::vector<double> prices;
        const char* ltv;
        const char* median;
    } cases[] = {
        {{1.99, 4.99, 9.99}, "16.97", "4.99"},
        {{9.99, 1.99, 4.99}, "16.97", "4.99"},
        {{1.99, 4.99}, "6.98", "3.49"},
        {{4.99, 0.99, 19.99, 1.99}, "27.96", "3.49"},
        {{}, "0", "0"},
    };
    for (const auto& c : cases) {
        auto& payments = player->Payments();
        // The cases share one player and reuse the ids t-0, t-1 and so on, so payments left from
        // the previous case would make the new ones count as repeats.
        payments.Clear();
        for (std::size_t i = 0; i < c.prices.size(); ++i) {
            // Each later index is an hour older, so the newest payment is the first one added.
            // LastPurchaseTs must therefore compare times and not take the last entry.
            payments.Add(Payment("t-" + std::to_string(i), c.prices[i], TestNow() - std::chrono::hours(i)));
        }
        EXPECT_EQ(payments.Ltv().ToString(), c.ltv);
        EXPECT_EQ(payments.MedianPurchase().ToString(), c.median);
        EXPECT_EQ(payments.LastPurchaseTs(), c.prices.empty() ? PlayerTime::MinDate() : TestNow());
        EXPECT_EQ(player->DepositCount(), static_cast<std::int32_t>(c.prices.size()));
    }
}

TEST_F(PlayerStoresTest, APaymentIsRecordedOncePerTransaction) {
    int changed = 0;
    auto subscription = player->Payments().Changed().Subscribe([&] { ++changed; });
    auto& payments = player->Payments();
    payments.Add(Payment("t-1", 4.99));
    payments.Add(Payment("t-1", 9.99));
    // An empty transaction id is refused just like a repeated one, so three calls leave one record
    // and one change.
    payments.Add(Payment("", 1.99));
    EXPECT_EQ(payments.Count(), 1);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(Var("did_buy"), "y");
    EXPECT_TRUE(player->IsPayer());
    // The probe carries price 0 while the record holds 4.99: payments are matched by transaction
    // id, not by price.
    EXPECT_TRUE(payments.Contains(Payment("t-1", 0)));
    EXPECT_FALSE(payments.Contains(Payment("", 0)));
    EXPECT_THROW(payments.Item(1), ArgumentOutOfRangeException);

    EXPECT_FALSE(payments.Remove(Payment("t-2", 0)));
    // Taking out the last payment sets did_buy to "n"; the variable is not removed.
    EXPECT_TRUE(payments.Remove(Payment("t-1", 0)));
    EXPECT_EQ(Var("did_buy"), "n");
    // The history is empty after the removal, so a payment is added to give Clear something to
    // drop.
    payments.Add(Payment("t-3", 1.0));
    payments.Clear();
    EXPECT_EQ(Var("did_buy"), "n");
    EXPECT_EQ(payments.Ltv(), Decimal());
    changed = 0;
    payments.Clear();
    EXPECT_EQ(changed, 0) << "an empty history raises nothing";
}

TEST_F(PlayerStoresTest, LoadingPaymentsDropsRecordsWithoutATransactionOrAReadablePrice) {
    PlayerPaymentDto first{1'700'000'000, "pack_1", "m", "t-1", 1.99, 3, 2, 10};
    PlayerPaymentDto unnamed{1'700'000'100, std::nullopt, std::nullopt, "t-2", 4.99, 0, 0, 11};
    PlayerPaymentDto noId{1'700'000'200, "pack_3", std::nullopt, "", 9.99, 0, 0, 12};
    PlayerPaymentDto repeated{1'700'000'300, "pack_4", std::nullopt, "t-1", 99.0, 0, 0, 13};
    PlayerPaymentDto noTime{0, "pack_5", std::nullopt, "t-5", 1e300, 0, 0, 14};
    // Of six entries two survive, t-1 and t-2. The others fall out for an empty id, a missing
    // record, the repeated t-1 and the price 1e300.
    player->Payments().FromDto({{first, unnamed, noId, std::nullopt, repeated, noTime}});

    const auto& payments = player->Payments();
    ASSERT_EQ(payments.Count(), 2);
    EXPECT_EQ(payments.Item(0).ProductId(), "pack_1");
    EXPECT_EQ(payments.Item(0).MarketingCode(), "m");
    EXPECT_EQ(payments.Item(0).PaymentPageId(), 3);
    EXPECT_EQ(payments.Item(1).ProductId(), "");
    // 1.99 + 4.99: the first t-1 record wins, and the 99.0 of its repeat is not counted.
    EXPECT_EQ(payments.Ltv().ToString(), "6.98");
    EXPECT_EQ(payments.LastPurchaseTs(), UtcTime(std::chrono::seconds(1'700'000'100)));
    EXPECT_EQ(Var("did_buy"), "<none>") << "loading leaves the variable alone";
    EXPECT_FALSE(player->IsChanged());
    EXPECT_EQ(unnamed.Timestamp(), UtcTime(std::chrono::seconds(1'700'000'100)));
    // A stored time of 0 reads as the minimum date, not as the start of 1970.
    EXPECT_EQ(noTime.Timestamp(), PlayerTime::MinDate());
}

TEST_F(PlayerStoresTest, OverridesReplaceTheComputedStatistics) {
    auto& payments = player->Payments();
    payments.Add(Payment("t-1", 2.0));
    payments.SetMedianPurchaseOverride(Decimal::FromDouble(7.5));
    payments.SetDepositsCountOverride(4);
    payments.SetLastPurchaseTsOverride(TestNow() - 72h);
    EXPECT_EQ(player->MedianPurchase().ToString(), "7.5");
    EXPECT_EQ(player->DepositCount(), 4);
    EXPECT_EQ(player->LastPurchaseTime(), TestNow() - 72h);
    // The overrides leave the records alone: one payment is still stored while the deposit count
    // answers 4.
    EXPECT_EQ(payments.Count(), 1);
    // A negative count switches the override off, and the number of recorded payments, 1, shows
    // again.
    payments.SetDepositsCountOverride(-1);
    EXPECT_EQ(player->DepositCount(), 1);
}

TEST_F(PlayerStoresTest, TheLastPurchaseOfAPageTypeIsTheLatest) {
    enum class PageType : std::int32_t { Store = 1, Offer = 2 };
    auto& payments = player->Payments();
    // The latest store payment is added between two older ones, so neither the first nor the last
    // match is right. t-4 is newer than all of them but belongs to page 2.
    payments.Add(Payment("t-1", 1.0, TestNow() - 3h, 1));
    payments.Add(Payment("t-2", 1.0, TestNow() - 1h, 1));
    payments.Add(Payment("t-3", 1.0, TestNow() - 2h, 1));
    payments.Add(Payment("t-4", 1.0, TestNow(), 2));
    const PlayerPayment* last = PlayerPaymentHistoryExtensions::GetLastPurchase(payments, PageType::Store);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->TransactionId(), "t-2");
    EXPECT_EQ(PlayerPaymentHistoryExtensions::GetLastPurchase(payments, 9), nullptr);
}

// --- variables, feature states, names ---

TEST_F(PlayerStoresTest, VariableNamesIgnoreCaseAndOnlyRealChangesReport) {
    int changed = 0;
    auto subscription = player->Vars().Changed().Subscribe([&] { ++changed; });
    auto& vars = player->Vars();
    vars.SetValue("BestScore", "10");
    EXPECT_EQ(Var("bestscore"), "10");
    vars.SetValue("BESTSCORE", "10");
    EXPECT_EQ(changed, 1) << "the same value changes nothing";
    // Setting no value removes the variable, which counts as a change.
    vars.SetValue("bestScore", std::nullopt);
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(Var("BestScore"), "<none>");
    EXPECT_FALSE(vars.TrySetValue("", "x"));
    EXPECT_FALSE(vars.TrySetValue("absent", std::nullopt));
    // The store cannot be counted or listed directly; ToDictionary below gives a copy that can.
    EXPECT_THROW(vars.Count(), NotSupportedException);
    EXPECT_THROW(vars.Items(), NotSupportedException);

    // The list alternates names and values: a=1, A=2, an empty name with "skipped", b=3. The
    // repeat and the empty name drop out as whole pairs, leaving two variables.
    vars.FromDto({{"a", "1", "A", "2", "", "skipped", "b", "3"}});
    const auto all = vars.ToDictionary();
    EXPECT_EQ(all.Count(), 2);
    EXPECT_EQ(Var("a"), "1") << "the first value of a repeated name wins";
    EXPECT_EQ(Var("skipped"), "<none>");
    EXPECT_EQ(changed, 2) << "loading reports nothing";
}

TEST_F(PlayerStoresTest, FeatureTagsAreExactAndAnEmptyStateKeepsTheTag) {
    int changed = 0;
    auto subscription = player->Features().Changed().Subscribe([&] { ++changed; });
    auto& features = player->Features();
    features.SetState("WordGame", "{\"l\":1}");
    EXPECT_FALSE(features.ContainsKey("wordgame"));
    EXPECT_EQ(features.Item("WordGame"), std::optional<std::string>("{\"l\":1}"));

    features.SetState("WordGame", "");
    // Filled beforehand to show that a failed read still overwrites the output with an empty
    // string.
    std::string state = "unchanged";
    EXPECT_TRUE(features.ContainsKey("WordGame"));
    EXPECT_FALSE(features.TryGetValue("WordGame", state));
    EXPECT_EQ(state, "");
    EXPECT_EQ(features.Item("WordGame"), std::nullopt);
    // Only the first state and its emptying have been reported; no state equals the empty one
    // already stored.
    features.SetState("WordGame", std::nullopt);
    EXPECT_EQ(changed, 2) << "no state is stored as the empty text it already is";
    EXPECT_FALSE(features.TrySetState("", "x"));

    features.SetState("Daily", "d");
    // Keys come in the order they were added; sorting would put Daily first.
    EXPECT_EQ(features.Keys(), (std::vector<std::string>{"WordGame", "Daily"}));
    EXPECT_EQ(features.Count(), 2);
}

TEST_F(PlayerStoresTest, NameSetsIgnoreCase) {
    int changed = 0;
    auto subscription = player->Tutorials().Changed().Subscribe([&] { ++changed; });
    auto& tutorials = player->Tutorials();
    tutorials.Add("FirstWord");
    tutorials.Add("firstword");
    tutorials.Add("");
    EXPECT_EQ(tutorials.Count(), 1);
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(tutorials.Contains("FIRSTWORD"));
    EXPECT_FALSE(tutorials.Contains(""));
    EXPECT_FALSE(tutorials.Remove("other"));
    EXPECT_TRUE(tutorials.Remove("FIRSTWORD"));
    EXPECT_EQ(changed, 2);
    // The set is already empty, so clearing it reports nothing.
    tutorials.Clear();
    EXPECT_EQ(changed, 2);

    int charactersChanged = 0;
    auto characters = player->KnownCharacters().Changed().Subscribe([&] { ++charactersChanged; });
    // Missing, empty and repeated names are dropped, and the first spelling, "Rosa", is the one
    // kept.
    player->KnownCharacters().FromDto({{"Rosa", std::nullopt, "", "ROSA", "Tom"}});
    EXPECT_EQ(player->KnownCharacters().Items(), (std::vector<std::string>{"Rosa", "Tom"}));
    EXPECT_EQ(charactersChanged, 0);
}

} // namespace
} // namespace Corvella::Tillora::Testing
