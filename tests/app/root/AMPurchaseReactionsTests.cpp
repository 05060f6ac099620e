// The root's reactions to the purchasing service.

#include "app/root/AMPurchaseReactions.h"

#include "analytics/FakeSingularAnalytics.h"

#include "framework/logging/RecordingLoggerTarget.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::App {

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Calls the purchase reactions directly and checks what they set off. The callbacks and the fake
// attribution write to one shared journal, so the order of a completed purchase can be read from
// the loading circle's stop through attribution, saving, and reward or sound to the final message.
// Payment records go to a list of their own, so their place in that order is not checked. The
// paying flag and the purchase's own fields choose the branch.
class AMPurchaseReactionsTest : public ::testing::Test {
protected:
    // The callbacks capture the fixture, so the returned object must not outlive it. The event
    // manager is null in these tests, and the reactions have to work without one.
    AMPurchaseReactions Make() {
        return AMPurchaseReactions(
            logs.first->CreateLogger("App"),
            AMPurchaseSources{
                .EventManager = nullptr,
                .Clock = clock,
                .StartLoadingCircle = [this] { journal.push_back("circle on"); },
                .StopLoadingCircle = [this] { journal.push_back("circle off"); },
                .ShowMessagePopup =
                    [this](const std::string& header, const std::string& text, const std::string& button) {
                        journal.push_back(header + "|" + text + "|" + button);
                    },
                .Attribution = attribution,
                .IsPayingUser = [this] { return paying; },
                .PlayerLevel = [] { return 12; },
                .AddPayment = [this](const AMPlayerPayment& payment) { payments.push_back(payment); },
                .SaveAndPushToFirebase = [this] { journal.push_back("save and push"); },
                .QueueRestoredReward = [this](const AMPurchase&) { journal.push_back("reward"); },
                .PlayPurchaseSound = [this] { journal.push_back("sound"); },
                .InvalidateSegments = [this] { journal.push_back("segments"); },
                .InvokePurchasePlacement = [this](const AMPurchase&) { journal.push_back("Purchase"); },
                .SendPurchaseCompleted = [this](const AMPurchase&) { journal.push_back("message"); },
            });
    }

    // Builds a purchase that passes every check. Tests vary the restored flag and the option here,
    // and spoil single fields afterwards to reach the early exit.
    static AMPurchase Bought(bool restored, std::optional<AMPurchaseOption> option) {
        return AMPurchase{.Success = true,
                          .ProductId = "com.pellimoremp.5",
                          .TransactionId = "t-9",
                          .Restored = restored,
                          .Option = std::move(option),
                          .Funnel = nullptr};
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::vector<std::string> journal;
    // Takes the journal's address, so attribution calls land between the other steps in the order
    // they happen. The journal is declared first and is therefore destroyed after this member.
    std::shared_ptr<Analytics::Testing::FakeSingularAnalytics> attribution =
        std::make_shared<Analytics::Testing::FakeSingularAnalytics>(&journal);
    std::vector<AMPlayerPayment> payments;
    // Read at the time of each purchase, so a test can change it without building new reactions.
    // Recording a payment does not change it here.
    bool paying = false;
    std::pair<std::shared_ptr<Logging::LoggerFactory>, std::shared_ptr<Logging::RecordingLoggerTarget>> logs =
        Logging::RecordingLoggerTarget::CreateFactory();
};

TEST_F(AMPurchaseReactionsTest, AFirstNewPurchaseRunsEveryStepInOrder) {
    auto reactions = Make();
    reactions.OnPurchaseInitiated();
    reactions.OnPurchaseCompleted(
        Bought(false, AMPurchaseOption{.PriceUsd = "4.99", .PpId = 3, .Id = 31, .MarketingCode = "SPRING"}));

    // The first_purchase entry appears because the player is not yet paying, and "sound" stands
    // where a restored purchase would have "reward".
    EXPECT_THAT(journal, ElementsAre("circle on", "circle off",
                                     "purchase_successful com.pellimoremp.5/t-9 transaction_id=t-9 new 4.99",
                                     "first_purchase first_purchace_price=4.99", "save and push", "sound", "segments",
                                     "Purchase", "message"));
    // The clock is never advanced, so the time can be compared exactly. The option's Id 31 becomes
    // OptionId, and the level 12 comes from the PlayerLevel callback.
    EXPECT_THAT(payments, ElementsAre(AMPlayerPayment{.Time = clock->UtcNow(),
                                                      .ProductId = "com.pellimoremp.5",
                                                      .TransactionId = "t-9",
                                                      .PriceUsd = "4.99",
                                                      .PpId = 3,
                                                      .OptionId = 31,
                                                      .MarketingCode = "SPRING",
                                                      .Level = 12}));
}

TEST_F(AMPurchaseReactionsTest, ARestoredPurchaseWithoutAnOptionRewardsInsteadOfPlayingTheSound) {
    paying = true;
    auto reactions = Make();
    reactions.OnPurchaseCompleted(Bought(true, std::nullopt));

    // An already paying player gets no first_purchase entry. The circle is stopped even though no
    // purchase was initiated beforehand.
    EXPECT_THAT(journal,
                ElementsAre("circle off", "purchase_successful com.pellimoremp.5/t-9 transaction_id=t-9 restored 0",
                            "save and push", "reward", "segments", "Purchase", "message"));
    // Must be an ASSERT, because indexing an empty vector below would be undefined.
    ASSERT_EQ(payments.size(), 1u);
    EXPECT_EQ(payments[0].PriceUsd, "0");
    EXPECT_EQ(payments[0].PpId, 0);
    EXPECT_EQ(payments[0].OptionId, 0);
    EXPECT_EQ(payments[0].MarketingCode, std::nullopt);

    // A first purchase without an option reports an empty price.
    paying = false;
    // Clearing makes the index below count from this purchase: 0 is the circle, 1
    // purchase_successful, 2 first_purchase. The price there is empty, while the payment record
    // and purchase_successful use "0" when there is no option.
    journal.clear();
    reactions.OnPurchaseCompleted(Bought(false, std::nullopt));
    EXPECT_EQ(journal[2], "first_purchase first_purchace_price=");
}

TEST_F(AMPurchaseReactionsTest, AFailedOrProductlessPurchaseOnlyStopsTheCircle) {
    auto reactions = Make();
    auto failed = Bought(false, std::nullopt);
    // Each half breaks one condition only: here the product id is still set, and below Success is
    // still true.
    failed.Success = false;
    reactions.OnPurchaseCompleted(failed);
    auto productless = Bought(false, std::nullopt);
    productless.ProductId.reset();
    reactions.OnPurchaseCompleted(productless);
    // One entry for each call: the circle has to stop even when nothing was bought, or it would
    // stay on after a failure. Attribution, saving and the placement are all skipped.
    EXPECT_THAT(journal, ElementsAre("circle off", "circle off"));
    EXPECT_THAT(payments, IsEmpty());
}

TEST_F(AMPurchaseReactionsTest, ADeferredPurchaseThanksThePlayer) {
    auto reactions = Make();
    reactions.OnPurchaseDeferred();
    // The list is exact, so a deferred purchase saves nothing and sends no message yet. The
    // escaped bytes are a UTF-8 apostrophe; the "t" after them is not a hex digit, so the last
    // escape ends where it should.
    EXPECT_THAT(journal, ElementsAre("circle off", "Thank you!|Thanks for your purchase! It might take a few minutes "
                                                   "to process, but don\xE2\x80\x99t worry, your item(s) will arrive "
                                                   "shortly.|Ok"));
}

} // namespace

} // namespace Corvella::App
