// A child process buys the pack in a loop over real files (the engine's preferences, the billing stand-in's
// ledger, the save file) and is killed: at random moments from a fixed seed, and right after each step of a
// purchase. After every restart each charge of the store is granted exactly once.

#include "store/engine/PurchaseKillSupport.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <random>
#include <set>
#include <span>
#include <string_view>
#include <thread>

#include <csignal>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace Corvella::Store::Testing {
namespace {

[[noreturn]] void BuyUntilKilled(const std::filesystem::path& folder, std::optional<PurchaseStep> killAt, int readyFd) {
    try {
        FileGame game(folder);
        if (killAt) {
            game.world.manager->SetStepHook([killAt](PurchaseStep step) {
                if (step == *killAt) {
                    std::raise(SIGKILL);
                }
            });
        }
        const char ready = 'r';
        if (::write(readyFd, &ready, 1) != 1) {
            ::_exit(2);
        }
        for (;;) {
            game.BuyOne();
        }
    } catch (const std::exception& error) {
        static_cast<void>(::write(2, error.what(), std::strlen(error.what())));
        ::_exit(3);
    } catch (...) {
        ::_exit(3);
    }
}

// A restart: what the player holds and what the store charged once the start has handled what it held open.
SettledPurchases Restart(const std::filesystem::path& folder) {
    FileGame game(folder);
    return ReadSettled(game, folder);
}

TEST(PurchaseKillTest, KilledAtAnyMomentEveryChargeIsGrantedOnceAfterTheRestart) {
    const auto console = std::make_shared<QuietConsole>();
    Engine::LogHandlerScope quiet(console);
    Corvella::Testing::ScratchFolder folder;
    // Kill points come from a fixed seed; where exactly they land depends on the machine, which is the point.
    std::mt19937 random(20261227);
    std::uniform_int_distribution<int> delayMicros(0, 20000);
    std::bernoulli_distribution duringTheStart(0.25);

    struct Round {
        std::optional<PurchaseStep> step;
        bool random = false;
    };
    std::vector<Round> rounds;
    for (int step = static_cast<int>(PurchaseStep::PendingWritten); step <= static_cast<int>(PurchaseStep::Completed);
         ++step) {
        rounds.push_back(Round{.step = static_cast<PurchaseStep>(step), .random = false});
    }
    for (int i = 0; i < 40; ++i) {
        rounds.push_back(Round{.step = std::nullopt, .random = true});
    }
    // A kill at a step from the delivery on comes after the store charged, so every such round adds a charge
    // whatever the machine's speed; the random rounds' share depends on it and is not counted on.
    const auto chargedSteps = static_cast<std::size_t>(static_cast<int>(PurchaseStep::Completed) -
                                                       static_cast<int>(PurchaseStep::Delivered) + 1);
    std::size_t chargesAfterTheSteps = 0;
    for (std::size_t round = 0; round < rounds.size(); ++round) {
        const Round& r = rounds[round];
        SCOPED_TRACE("round " + std::to_string(round) +
                     (r.step ? " at step " + std::to_string(static_cast<int>(*r.step)) : " at random"));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            BuyUntilKilled(folder.Path(), r.step, fds[1]);
        }
        ::close(fds[1]);
        if (r.random) {
            if (!duringTheStart(random)) {
                char ready = 0;
                static_cast<void>(::read(fds[0], &ready, 1));
            }
            std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
            ::kill(child, SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own with " << WEXITSTATUS(status);

        const SettledPurchases settled = Restart(folder.Path());
        ASSERT_EQ(settled.open, 0u) << "a charge is still open";
        ASSERT_EQ(settled.coins, CoinsOfThePack * static_cast<std::int64_t>(settled.charges));
        ASSERT_EQ(settled.payments, settled.charged) << "each charged transaction once in the payment history";
        if (!r.random) {
            chargesAfterTheSteps = settled.charges;
        }
    }
    EXPECT_GE(chargesAfterTheSteps, chargedSteps) << "the children bought";
    EXPECT_EQ(console->errors, std::vector<std::string>{}) << "the restarts wrote every file";
}

} // namespace
} // namespace Corvella::Store::Testing
