#pragma once

// The purchase kill test: a child process buys in a loop over real files (a ShopGame: the engine's preferences,
// the billing stand-in's ledger, the save file with the coins, the payments and the feature's state) and is
// killed right after each step of a purchase (the purchase manager's step hook), then at random moments. After
// every restart nothing is left open, each charged transaction is once in the payment history, the coins are the
// goods of one purchase per charge, and the test's own check holds; the rounds at the steps from the delivery on
// come after the store charged, so together they charged at least once each.

#include "store/engine/PurchaseKillSupport.h"

#include "support/KillRounds.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Corvella::Store::Testing {

template <typename Shop> struct PurchaseKillTest {
    // The feature states the save keeps with the goods.
    std::vector<std::string> featureKeys{};
    std::uint32_t seed = 0;
    int randomRounds = 0;
    // The share of the random rounds timed from the fork, so that they land in the start's handling as well.
    double killDuringStart = 0;
    std::int64_t coinsPerCharge = 0;
    // One purchase in the child, settled.
    std::function<void(ShopGame<Shop>&)> buyOne{};
    // What the restarted game holds besides the coins and the payments (none: nothing more).
    std::function<void(const ShopGame<Shop>&, const SettledPurchases&)> checkRestart{};

    void Run() const {
        const auto console = std::make_shared<QuietConsole>();
        Engine::LogHandlerScope quiet(console);
        Corvella::Testing::ScratchFolder folder;
        using Round = Corvella::Testing::KillRound<PurchaseStep>;
        std::vector<Round> rounds;
        for (int step = static_cast<int>(PurchaseStep::PendingWritten);
             step <= static_cast<int>(PurchaseStep::Completed); ++step) {
            rounds.push_back(Round{.step = static_cast<PurchaseStep>(step)});
        }
        Corvella::Testing::AddRandomKillRounds(rounds, seed, randomRounds, killDuringStart);

        std::size_t chargesAfterTheSteps = 0;
        Corvella::Testing::RunKillRounds(
            rounds,
            [&](const Round& round, int reportFd) {
                ShopGame<Shop> game(folder.Path(), featureKeys);
                if (round.step) {
                    game.game.world.manager->SetStepHook(
                        [at = Corvella::Testing::KillPoint<PurchaseStep>(round)](PurchaseStep step) { at(step); });
                }
                Corvella::Testing::KilledChild::Report(reportFd, Corvella::Testing::KilledChild::ReadyReport);
                for (;;) {
                    buyOne(game);
                }
            },
            [&](const Round& round, const Corvella::Testing::KilledChild&) {
                const ShopGame<Shop> restarted(folder.Path(), featureKeys);
                const SettledPurchases settled = ReadSettled(restarted.game, folder.Path());
                ASSERT_EQ(settled.open, 0u) << "a charge is still open";
                ASSERT_EQ(settled.payments, settled.charged) << "each charged transaction once in the payment history";
                ASSERT_EQ(settled.coins, coinsPerCharge * static_cast<std::int64_t>(settled.charges))
                    << "the goods of one purchase per charge";
                if (checkRestart) {
                    checkRestart(restarted, settled);
                }
                if (round.step) {
                    chargesAfterTheSteps = settled.charges;
                }
            });
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        EXPECT_GE(chargesAfterTheSteps, static_cast<std::size_t>(static_cast<int>(PurchaseStep::Completed) -
                                                                 static_cast<int>(PurchaseStep::Delivered) + 1))
            << "the children bought";
        EXPECT_EQ(console->errors, std::vector<std::string>{}) << "the restarts wrote every file";
    }
};

} // namespace Corvella::Store::Testing
