#pragma once

// The rounds of a kill test: in each a child process (KilledChild) does the work until it dies, either at a step
// of its own (the child arms a KillPoint where the step happens) or at a random moment the parent picks; then the
// parent restarts over what the child left and checks it. The random moments come from a fixed seed: the delays
// are the same on every run, while where they land in the child's work depends on the machine, which is the point.

#include "support/KilledChild.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <csignal>
#include <unistd.h>

namespace Corvella::Testing {

template <typename Step> struct KillRound {
    // The step at which the child kills itself, in its `item`-th piece of work (from 0); none: the parent kills it.
    std::optional<Step> step{};
    int item = 0;
    // Without a step: how long after the child's ready report it is killed (with `duringStart`, after the fork).
    std::chrono::microseconds delay{};
    bool duringStart = false;

    std::string Describe() const {
        if (step) {
            return "at step " + std::to_string(static_cast<int>(*step)) + " of item " + std::to_string(item);
        }
        return std::string("at random after ") + std::to_string(delay.count()) + " us" +
               (duringStart ? " from the fork" : "");
    }
};

// The seed of a kill test's random moments: TILLORA_KILL_SEED when set (to replay a run), else `fixed`; printed,
// so that a failed run can be replayed.
inline std::uint32_t KillSeed(std::uint32_t fixed) {
    std::uint32_t seed = fixed;
    if (const char* text = std::getenv("TILLORA_KILL_SEED")) {
        seed = static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
    }
    std::cout << "random kill moments from seed " << seed << " (TILLORA_KILL_SEED replays it)\n";
    return seed;
}

// `count` rounds killed at random moments: delays of up to `upTo` (20 ms) from `seed`; a `duringStart` share of
// them counted from the fork, so that they land in the child's start-up as well (drawn only where that share is
// not zero).
template <typename Step>
void AddRandomKillRounds(std::vector<KillRound<Step>>& rounds, std::uint32_t seed, int count, double duringStart = 0,
                         std::chrono::microseconds upTo = std::chrono::milliseconds(20)) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, static_cast<int>(upTo.count()));
    std::bernoulli_distribution fromTheFork(duringStart);
    for (int i = 0; i < count; ++i) {
        KillRound<Step> round;
        round.duringStart = duringStart > 0 && fromTheFork(random);
        round.delay = std::chrono::microseconds(delayMicros(random));
        rounds.push_back(round);
    }
}

// In the child: where it dies by its own hand. Call it at each step of the work and `Next()` as a piece of work
// ends; it raises SIGKILL at the round's step of the round's item.
template <typename Step> class KillPoint {
public:
    explicit KillPoint(const KillRound<Step>& round) : round_(round) {}

    void operator()(Step step) const {
        if (round_.step == step && item_ == round_.item) {
            ::raise(SIGKILL);
        }
    }

    // The next piece of work; the child ends with code 3 when the round's step has not come twenty items on.
    void Next() {
        ++item_;
        if (round_.step && item_ > round_.item + 20) {
            ::_exit(3);
        }
    }

    int Item() const { return item_; }

private:
    KillRound<Step> round_;
    int item_ = 0;
};

// Runs the rounds in order: `child(round, reportFd)` in a child process, which must not return (KilledChild),
// killed as the round says; once it died, `restart(round, died)` checks what it left. A child that ends on its own
// or a fatal failure of a restart ends the rounds.
template <typename Step, typename Child, typename Restart>
void RunKillRounds(const std::vector<KillRound<Step>>& rounds, Child&& child, Restart&& restart) {
    for (std::size_t index = 0; index < rounds.size(); ++index) {
        const KillRound<Step>& round = rounds[index];
        SCOPED_TRACE("round " + std::to_string(index) + " " + round.Describe());
        const std::optional<KillTime> kill =
            round.step ? std::nullopt : std::optional<KillTime>(KillTime(round.delay, round.duringStart));
        const KilledChild died = KilledChild::Run([&](int reportFd) { child(round, reportFd); }, kill);
        ASSERT_TRUE(died.killed) << "the child ended on its own with " << died.exitCode.value_or(-1);
        restart(round, died);
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
    }
}

// The rounds of a kill test of one payment: killed at each of `steps` of the child's first piece of work and at
// `randomRounds` random moments from `seed` (half of them counted from the fork, so that they land in its start-up
// as well), each round over a start that `prepare()` writes afresh; then as RunKillRounds. A fatal failure of a
// preparation or of a restart ends the rounds.
template <typename Step, typename Prepare, typename Child, typename Restart>
void RunKillRoundsFromFreshStarts(std::initializer_list<Step> steps, std::uint32_t seed, int randomRounds,
                                  Prepare&& prepare, Child&& child, Restart&& restart) {
    std::vector<KillRound<Step>> rounds;
    for (const Step step : steps) {
        KillRound<Step> round;
        round.step = step;
        rounds.push_back(round);
    }
    AddRandomKillRounds(rounds, KillSeed(seed), randomRounds, 0.5);
    for (const KillRound<Step>& round : rounds) {
        prepare();
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        RunKillRounds(std::vector<KillRound<Step>>{round}, child, restart);
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
    }
}

// A kill test of pieces of work counted in the save (videos paid, offers taken): the child reports the count the
// game holds after each piece; a restart answers the count the save holds (checking what comes with it). Killed
// at each step of the first and of the third piece of a child, the save holds the pieces before it and the killed
// one only when its step is `kept`; killed at random, it holds what the child reported, or one piece more (the one
// saved as it died).
template <typename Step> struct CountedKillTest {
    struct StepCase {
        Step step{};
        bool kept = false;
    };
    std::vector<StepCase> steps{};
    std::uint32_t seed = 0;
    int randomRounds = 0;
    // The random moments' latest delay: longer for a piece of work that takes longer than that (a sanitizer's
    // build on a loaded machine may complete none within the default).
    std::chrono::microseconds randomUpTo = std::chrono::milliseconds(20);
    // The count the children must have passed at the end.
    std::int32_t passes = 0;
    std::function<void(const KillRound<Step>&, int reportFd)> child{};
    std::function<std::int32_t()> restart{};

    void Run() const {
        std::vector<KillRound<Step>> rounds;
        for (const StepCase& s : steps) {
            for (const int item : {0, 2}) {
                rounds.push_back(KillRound<Step>{.step = s.step, .item = item});
            }
        }
        AddRandomKillRounds(rounds, seed, randomRounds, 0, randomUpTo);
        std::int32_t saved = 0;
        RunKillRounds(rounds, child, [&](const KillRound<Step>& round, const KilledChild& died) {
            const std::int32_t restored = restart();
            if (round.step) {
                bool kept = false;
                for (const StepCase& s : steps) {
                    kept = kept || (s.step == *round.step && s.kept);
                }
                EXPECT_EQ(restored, saved + round.item + (kept ? 1 : 0));
            } else {
                const std::int32_t reported = died.lastReport.value_or(saved);
                ASSERT_GE(restored, reported) << "a piece of work saved and reported was lost";
                ASSERT_LE(restored, reported + 1) << "more than the piece in progress came back";
            }
            saved = restored;
        });
        EXPECT_GT(saved, passes) << "the children hardly did anything";
    }
};

} // namespace Corvella::Testing
