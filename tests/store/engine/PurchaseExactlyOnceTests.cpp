// A purchase is granted exactly once: the order in which its records reach the disk, a grant the save file
// does not hold yet, and a transaction whose grant the save holds but whose confirmation the store never heard.

#include "store/engine/PurchaseTestSupport.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Store::Testing {
namespace {

// Runs a manager against a simulated store that keeps its ledger in a file, so both sides of a
// purchase can be read back after each step.
class PurchaseExactlyOnceTest : public ::testing::Test {
protected:
    PurchaseExactlyOnceTest() { game.Start(); }

    // What the disk and the player hold after a step: the pending record on the disk, the store's ledger, the
    // coins and payments in memory, and the saves written.
    std::string State() const {
        // Loaded from the file each time, so the text shows what the store has written, not what
        // it holds in memory. Only the last transaction counts.
        const Billing::StoreLedger ledger = Billing::StoreLedger::Load(game.ledgerFile);
        std::string store = "no charge";
        if (!ledger.Transactions.empty()) {
            store = ledger.Transactions.back().State == Billing::LedgerState::Open ? "charged open" : "finished";
        }
        // The record is looked up in onDisk, so one that is set but not flushed shows as a dash;
        // coins and payments come from the player in memory.
        return std::string(world.preferences->onDisk.count(PurchaseRecords::PurchaseDataKey) ? "pending" : "-") + ", " +
               store + ", " + std::to_string(world.Coins()) + " coins, " + std::to_string(world.PaymentIds().size()) +
               " payments, " + std::to_string(world.saves->saves) + " saves";
    }

    Corvella::Testing::ScratchFolder folder;
    PurchaseWorld world;
    // Declared last because it is built from world and folder, which have to outlive it.
    StandInGame game{world, folder / Billing::StoreLedger::FileName};
};

// Up to step 4 the grant is in memory only, and the open transaction lets the store deliver it
// again. Step 5 saves the player with the payment, step 6 drops the pending record, and only step
// 7 closes the transaction. Closing it before the save would lose a paid purchase if the game
// stopped in between.
TEST_F(PurchaseExactlyOnceTest, EachRecordReachesTheDiskBeforeTheNextStepAndTheCallerHearsLast) {
    std::vector<std::string> steps;
    // The hook runs at each step of the manager, so State is taken at that moment and not after
    // the purchase.
    world.manager->SetStepHook(
        [&](PurchaseStep step) { steps.push_back(std::to_string(static_cast<int>(step)) + ": " + State()); });
    EventSubscription completed = world.manager->PurchaseCompleted().Subscribe(
        [&](const Tillora::PurchaseCompletedEventArgs&) { steps.push_back("event: " + State()); });
    game.store->AddAnswers(Billing::BillingAnswers::Parse("buy"));
    world.manager->Purchase(world.Option(CoinsOption), game.funnel, {},
                            [&](const Tillora::PurchaseCompletedEventArgs&) { steps.push_back("caller: " + State()); });
    game.Advance(StandInGame::AnswerDelay);
    EXPECT_EQ(steps, (std::vector<std::string>{
                         "1: pending, no charge, 0 coins, 0 payments, 0 saves",
                         "2: pending, no charge, 0 coins, 0 payments, 0 saves",
                         "3: pending, charged open, 0 coins, 0 payments, 0 saves",
                         "4: pending, charged open, 1400 coins, 1 payments, 0 saves",
                         "5: pending, charged open, 1400 coins, 1 payments, 1 saves",
                         "6: -, charged open, 1400 coins, 1 payments, 1 saves",
                         "7: -, finished, 1400 coins, 1 payments, 1 saves",
                         "caller: -, finished, 1400 coins, 1 payments, 1 saves",
                         "event: -, finished, 1400 coins, 1 payments, 1 saves",
                         "8: -, finished, 1400 coins, 1 payments, 1 saves",
                     }));
}

// One notification covers both the coins and the payment. With two, a save taken between them
// could hold the coins without the transaction id that prevents a second grant.
TEST_F(PurchaseExactlyOnceTest, TheGrantAndItsPaymentAreOneChangeOfThePlayer) {
    int changes = 0;
    // Subscribed after the fixture's start, so changes made by that start are not counted.
    auto changed = world.players.player->Changed().Subscribe([&] { ++changes; });
    static_cast<void>(game.Buy(CoinsOption, "buy"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(world.Coins(), CoinsOfThePack);
    ASSERT_EQ(world.PaymentIds().size(), 1u);
    const Tillora::PlayerPayment& payment = world.players.player->Payments().Item(0);
    EXPECT_EQ(payment.ProductId(), CoinsProduct);
    EXPECT_EQ(payment.PaymentPageId(), StorePage);
    EXPECT_EQ(payment.PaymentOption(), CoinsOption);
    EXPECT_EQ(payment.PriceUsd().ToString(), "4.99");
    EXPECT_EQ(payment.MarketingCode(), "coins_m");
}

TEST(PurchaseSaveFailure, AGrantTheSaveFileCouldNotHoldStaysOpenInTheStoreAndIsGrantedOnceAtTheNextStart) {
    // Both runs end with 1400 coins and one payment, by different ways. If the player kept the
    // grant, the start finds the payment and only confirms it; if the player is the earlier one,
    // the start grants again. Granting in both would give 2800 in the first run.
    for (const bool laterSaveHeldIt : {true, false}) {
        SCOPED_TRACE(laterSaveHeldIt ? "a later save held the grant" : "nothing was saved");
        // The player the next start reads when nothing was saved: the one from before the purchase.
        Tillora::Testing::PlayerFixture before;
        Corvella::Testing::ScratchFolder folder;
        PurchaseWorld world;
        StandInGame game{world, folder / Billing::StoreLedger::FileName};
        game.Start();
        // From here the player's save fails while the preferences still flush, so the pending
        // record is on the disk and the grant is not.
        world.saves->fail = true;
        const Task<Tillora::PurchaseResult> purchase = game.Buy(CoinsOption, "buy");
        EXPECT_TRUE(purchase.IsCompletedSuccessfully()) << "the player has the goods";
        EXPECT_EQ(world.Coins(), CoinsOfThePack);
        EXPECT_EQ(game.OpenTransactions(), 1u) << "not confirmed: the grant is not on the disk";
        EXPECT_TRUE(world.preferences->onDisk.count(PurchaseRecords::PurchaseDataKey)) << "its record stays";
        EXPECT_FALSE(world.manager->IsBusy()) << "the next purchase may start";

        world.saves->fail = false;
        world.preferences->Crash();
        if (!laterSaveHeldIt) {
            // Swaps in a player without the purchase, as if an old save had been read; otherwise
            // the player holding the grant carries over to the next start.
            world.players.player = before.player;
        }
        game.Start();
        EXPECT_EQ(world.Coins(), CoinsOfThePack) << "granted once, whichever save the start read";
        EXPECT_EQ(world.PaymentIds().size(), 1u);
        EXPECT_EQ(game.OpenTransactions(), 0u);
        EXPECT_FALSE(world.preferences->values.count(PurchaseRecords::PurchaseDataKey));
    }
}

TEST_F(PurchaseExactlyOnceTest, ATransactionTheSaveHoldsIsAnsweredCompleteWithoutASecondGrant) {
    // Granted and saved, then the game stopped before the store heard Complete.
    static_cast<void>(game.Buy(CoinsOption, "interrupt"));
    // The store made the transaction id, so it is read from the ledger to build a payment that
    // matches. The zero price and the empty code given below do not keep that payment from being
    // recognised.
    const Billing::StoreLedger ledger = Billing::StoreLedger::Load(game.ledgerFile);
    ASSERT_EQ(ledger.Transactions.size(), 1u);
    world.players.player->Payments().Add(Tillora::PlayerPayment(world.clock->UtcNow(), CoinsProduct,
                                                                ledger.Transactions[0].Id, Tillora::Decimal(),
                                                                StorePage, CoinsOption, "", 0));
    // Set by hand as if the grant had happened, so a second grant would show as 2800 coins.
    Tillora::Testing::SetBalance(*world.players.player, Tillora::SkuId::Coins, CoinsOfThePack);
    world.preferences->Crash();

    game.Start();
    EXPECT_EQ(world.Coins(), CoinsOfThePack);
    EXPECT_EQ(world.PaymentIds().size(), 1u);
    EXPECT_EQ(game.OpenTransactions(), 0u) << "answered Complete";
    EXPECT_FALSE(world.preferences->values.count(PurchaseRecords::PurchaseDataKey)) << "its record ends too";
    EXPECT_TRUE(world.Logged("was granted already"));
}

} // namespace
} // namespace Corvella::Store::Testing
