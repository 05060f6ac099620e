#pragma once

// The purchase kill test: a child process buys in a loop over real files (a ShopGame: the engine's preferences,
// the billing stand-in's ledger, the save file with the coins, the payments and the feature's state) and is
// killed right after each step of a purchase (the purchase manager's step hook), then at random moments from a
// seed (printed; TILLORA_KILL_SEED replays one). After every restart nothing is left open, each charged
// transaction is once in the payment history, the coins are the goods of one purchase per charge, and the test's
// own checks hold; the rounds at the steps from the delivery on come after the store charged, so together they
// charged at least once each.
//
// A restart may come in two stages, for a feature that can grant only once it has initialized after the store
// delivered: what the start holds is checked first (`checkStarted`), then the start is finished (`finishStart`)
// and the checks above follow.

#include "store/engine/PurchaseKillSupport.h"

#include "support/KillRounds.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Store::Testing {

template <typename Shop> struct PurchaseKillTest {
    using Check = std::function<void(const ShopGame<Shop>&, const SettledPurchases&)>;

    // The feature states the save keeps with the goods.
    std::vector<std::string> featureKeys{};
    // The seed of the random moments, unless TILLORA_KILL_SEED gives one.
    std::uint32_t seed = 0;
    int randomRounds = 0;
    // The share of the random rounds timed from the fork, so that they land in the start's handling as well.
    double killDuringStart = 0;
    // The latest random moment.
    std::chrono::microseconds randomUpTo = std::chrono::milliseconds(20);
    std::int64_t coinsPerCharge = 0;
    // Each purchase of the child in a start of its own, so that every one meets what a start leaves running.
    bool startPerPurchase = false;
    // One purchase in the child, settled.
    std::function<void(ShopGame<Shop>&)> buyOne{};
    // A restart's first stage: what the start holds before `finishStart` (none: nothing to check).
    Check checkStarted{};
    // A restart's second stage, before the checks of what it settled (none: the start is the whole restart).
    std::function<void(ShopGame<Shop>&)> finishStart{};
    // What the restarted game holds besides the coins and the payments (none: nothing more).
    Check checkRestart{};

    void Run() const {
        const auto console = std::make_shared<QuietConsole>();
        Engine::LogHandlerScope quiet(console);
        Corvella::Testing::ScratchFolder folder;
        const std::uint32_t moments = Corvella::Testing::KillSeed(seed);
        SCOPED_TRACE("seed " + std::to_string(moments));
        using Round = Corvella::Testing::KillRound<PurchaseStep>;
        std::vector<Round> rounds;
        for (int step = static_cast<int>(PurchaseStep::PendingWritten);
             step <= static_cast<int>(PurchaseStep::Completed); ++step) {
            rounds.push_back(Round{.step = static_cast<PurchaseStep>(step)});
        }
        Corvella::Testing::AddRandomKillRounds(rounds, moments, randomRounds, killDuringStart, randomUpTo);

        std::size_t chargesAfterTheSteps = 0;
        Corvella::Testing::RunKillRounds(
            rounds,
            [&](const Round& round, int reportFd) {
                const Corvella::Testing::KillPoint<PurchaseStep> at(round);
                for (bool ready = false;;) {
                    ShopGame<Shop> game(folder.Path(), featureKeys);
                    if (round.step) {
                        game.game.world.manager->SetStepHook([at](PurchaseStep step) { at(step); });
                    }
                    if (!std::exchange(ready, true)) {
                        Corvella::Testing::KilledChild::Report(reportFd, Corvella::Testing::KilledChild::ReadyReport);
                    }
                    do {
                        buyOne(game);
                    } while (!startPerPurchase);
                }
            },
            [&](const Round& round, const Corvella::Testing::KilledChild&) {
                ShopGame<Shop> restarted(folder.Path(), featureKeys);
                if (checkStarted) {
                    checkStarted(restarted, ReadSettled(restarted.game, folder.Path()));
                    if (::testing::Test::HasFatalFailure()) {
                        return;
                    }
                }
                if (finishStart) {
                    finishStart(restarted);
                }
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
