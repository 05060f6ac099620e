/*
 * Checks the frame dispatcher, which calls its subscribers once per Update, or once per interval
 * when one is given. Subscribing and disposing only file requests, which a later Update applies to
 * a table of entries; tests therefore often call Update once to settle the table before they look
 * at calls or Count. Entries sit in numbered slots and are called in slot order. The fixture
 * combines a manual clock, a dispatcher reading it and a list of the names called, so a test
 * controls both time and frames.
 */
#include "framework/app/UpdateDispatcher.h"
#include "framework/app/UpdateExtensions.h"
#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace Corvella {
namespace {

using namespace std::chrono_literals;

class UpdateDispatcherTest : public ::testing::Test {
protected:
    // Subscribes a callback that appends its name to calls. The name is captured by copy because
    // the callback outlives the argument.
    std::shared_ptr<IDisposable> Record(const std::string& name, std::chrono::nanoseconds interval = 0ns) {
        return UpdateExtensions::Subscribe(
            dispatcher, [this, name] { calls.push_back(name); }, interval);
    }
    // Moves the clock to `tick` milliseconds (from its start at 0).
    void MoveTo(std::int64_t tick) {
        // Advance takes a step, not a target, so the current time is subtracted. At 5000,
        // MoveTo(5990) advances by 990 ms.
        clock->Advance(std::chrono::milliseconds(tick) - clock->Monotonic().time_since_epoch());
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    UpdateDispatcher dispatcher{clock};
    std::vector<std::string> calls;
};

TEST_F(UpdateDispatcherTest, SubscriptionMadeDuringAFrame_IsFirstCalledInTheNextFrame) {
    std::shared_ptr<IDisposable> inner;
    auto outer = UpdateExtensions::Subscribe(dispatcher, [&] {
        calls.push_back("outer");
        // Without this check, outer would subscribe another inner in every frame.
        if (!inner) {
            inner = Record("inner");
        }
    });
    dispatcher.Update();
    EXPECT_EQ(calls, std::vector<std::string>{"outer"});
    dispatcher.Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "outer", "inner"}));
}

TEST_F(UpdateDispatcherTest, SubscribeThenDisposeBeforeTheFrame_IsNeverCalled) {
    auto s = Record("a");
    s->Dispose();
    // A second Dispose has no further effect, and neither leaves anything behind for the frame to
    // call.
    s->Dispose();
    dispatcher.Update();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(dispatcher.Count(), 0);
}

TEST_F(UpdateDispatcherTest, RemovingTheFirstOfThree_MovesTheLastIntoItsSlot) {
    auto a = Record("A");
    auto b = Record("B");
    auto c = Record("C");
    // Puts A, B and C into slots 0, 1 and 2. Only then does the disposal free a slot in the middle
    // of a filled table.
    dispatcher.Update();
    a->Dispose();
    calls.clear();
    dispatcher.Update();
    // C, the last entry, was moved into slot 0, so it now runs before B. Removal keeps the table
    // dense but not in order of subscription.
    EXPECT_EQ(calls, (std::vector<std::string>{"C", "B"}));
    // An index of -1 marks an entry that is no longer in the table.
    EXPECT_EQ(std::static_pointer_cast<UpdateSubscription>(a)->Index(), -1);
    EXPECT_EQ(std::static_pointer_cast<UpdateSubscription>(c)->Index(), 0);
}

TEST_F(UpdateDispatcherTest, TableGrowsBeyondItsInitialLength) {
    std::vector<std::shared_ptr<IDisposable>> subs;
    int count = 0;
    // Three times the initial length forces the table to grow while these entries are being added.
    for (int i = 0; i < 3 * UpdateDispatcher::InitialCapacity; ++i) {
        subs.push_back(UpdateExtensions::Subscribe(dispatcher, [&] { ++count; }));
    }
    dispatcher.Update();
    EXPECT_EQ(count, 3 * UpdateDispatcher::InitialCapacity);
}

TEST_F(UpdateDispatcherTest, IntervalSubscription_FiresOnTheRightTicksAlsoAcrossThe32BitWrap) {
    // Subscribed at `start`; frames at start + 990, 1000, 1700, 2010, 2990: calls at +1000 and +2010 only.
    const std::int64_t starts[] = {5000, (std::int64_t{1} << 31) - 1500, (std::int64_t{1} << 32) - 1500,
                                   (std::int64_t{1} << 32) - 1000};
    // The starts place the wrap at different points of a round. From 2^31 - 1500 the signed limit
    // is crossed 1500 ms in, from 2^32 - 1500 the unsigned one, and from 2^32 - 1000 the wrap
    // falls exactly on the first due tick.
    for (const auto start : starts) {
        SCOPED_TRACE(start);
        calls.clear();
        MoveTo(start);
        auto s = Record("tick", 1000ms);
        std::vector<std::int64_t> firedAt;
        // 990 is 10 ms early and 1000 is due. 1700 is 700 ms after that call and 2010 is 1010 ms
        // after it, so only 2010 fires. 2990 is again too early, 980 ms after the last call.
        for (const std::int64_t offset : {990, 1000, 1700, 2010, 2990}) {
            MoveTo(start + offset);
            const auto before = calls.size();
            dispatcher.Update();
            if (calls.size() > before) {
                firedAt.push_back(offset);
            }
        }
        EXPECT_EQ(firedAt, (std::vector<std::int64_t>{1000, 2010}));
        s->Dispose();
        // The disposal is applied by a frame, so this one clears the entry before the next round
        // starts.
        dispatcher.Update();
    }
}

TEST_F(UpdateDispatcherTest, SubscribeArguments) {
    auto never = Record("never", UpdateDispatcher::InfiniteInterval);
    never->Dispose();
    dispatcher.Update();
    EXPECT_EQ(dispatcher.Count(), 0);

    try {
        dispatcher.Subscribe(nullptr, 0ns);
        FAIL();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "updatable");
    }
    // 25 days are 2,160,000,000 ms, more than a signed 32-bit number of milliseconds can hold
    // (2,147,483,647). The other value is a negative interval.
    for (const auto interval : std::vector<std::chrono::nanoseconds>{std::chrono::hours(24 * 25), -2ms}) {
        try {
            Record("bad", interval);
            FAIL();
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "interval");
        }
    }
    try {
        UpdateExtensions::Subscribe(dispatcher, std::function<void()>{});
        FAIL();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "action");
    }
    // Below one millisecond: every frame.
    auto fast = Record("fast", 500us);
    dispatcher.Update();
    dispatcher.Update();
    // Two frames give two calls, both from fast. The rejected subscriptions left no entry that
    // could add to them.
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(UpdateDispatcherTest, FailingSubscribers_AllOthersRun_ThenOneAggregateOfAllFailures) {
    auto a = Record("a");
    auto bad1 = UpdateExtensions::Subscribe(dispatcher, [] { throw InvalidOperationException("one"); });
    auto b = Record("b");
    auto bad2 = UpdateExtensions::Subscribe(dispatcher, [] { throw FormatException("two"); });
    auto c = Record("c");
    try {
        dispatcher.Update();
        FAIL();
    } catch (const AggregateException& e) {
        // Both failures arrive in one exception, in the order in which their subscribers ran.
        ASSERT_EQ(e.InnerExceptions().size(), 2u);
        EXPECT_EQ(ExceptionMessage(e.InnerExceptions()[0]), "one");
        EXPECT_EQ(ExceptionMessage(e.InnerExceptions()[1]), "two");
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(UpdateDispatcherTest, UpdateFromInsideAFrame_FailsWithoutDisturbingTheFrame) {
    auto nested = UpdateExtensions::Subscribe(dispatcher, [this] {
        calls.push_back("nested");
        dispatcher.Update();
    });
    auto after = Record("after");
    // The inner Update throws inside the nested subscriber. The outer frame treats that like any
    // other failing subscriber: it goes on to after and reports the error at its end.
    EXPECT_THROW(dispatcher.Update(), AggregateException);
    EXPECT_EQ(calls, (std::vector<std::string>{"nested", "after"}));
}

TEST_F(UpdateDispatcherTest, Dispose_NextFrameCompletesEverythingAndCallsNothing) {
    auto a = Record("a");
    dispatcher.Update();
    calls.clear();
    // Closes the dispatcher to new subscriptions at once, but a is completed by the next Update.
    dispatcher.Dispose();
    EXPECT_THROW(Record("late"), ObjectDisposedException);
    a->Dispose(); // ignored
    dispatcher.Update();
    dispatcher.Update();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(dispatcher.Count(), 0);
    // The entry was taken out by the dispatcher's own shutdown, since the Dispose call on it came
    // too late to count.
    EXPECT_EQ(std::static_pointer_cast<UpdateSubscription>(a)->Index(), -1);
}

// An entry whose completion fails, as a subscription kind of one's own may.
class FailingCompletion final : public UpdateSubscription {
public:
    // The queue is held weakly, so an entry that someone still holds does not keep it alive.
    FailingCompletion(std::weak_ptr<detail::UpdateRequestQueue> collection, std::string name)
        : UpdateSubscription(std::move(collection)), name_(std::move(name)) {}
    void OnNext(std::int32_t) override {}
    void OnCompleted() override { throw InvalidOperationException(name_); }

private:
    std::string name_;
};

TEST_F(UpdateDispatcherTest, CompletionFailuresOfRemovals_AreReportedAlsoOnTheFrameThatEndsADisposedDispatcher) {
    for (const bool disposed : {false, true}) {
        UpdateDispatcher frames(clock);
        auto removed = frames.SubscribeEntry<FailingCompletion>("removed");
        auto kept = frames.SubscribeEntry<FailingCompletion>("kept");
        // Both entries must be in the table first, so that the disposal below is a removal that
        // has to complete an entry.
        frames.Update();
        removed->Dispose();
        if (disposed) {
            frames.Dispose();
        }
        try {
            frames.Update();
            FAIL() << "the failed removal was not reported (disposed: " << disposed << ")";
        } catch (const AggregateException& e) {
            // The final completion of a disposed dispatcher drops its own failures ("kept").
            ASSERT_EQ(e.InnerExceptions().size(), 1u);
            EXPECT_EQ(ExceptionMessage(e.InnerExceptions()[0]), "removed");
        }
        EXPECT_EQ(removed->Index(), -1);
        // With the dispatcher open, kept stays subscribed. With it disposed, the same frame also
        // ends kept and empties the table.
        EXPECT_EQ(frames.Count(), disposed ? 0 : 1);
    }
}

TEST_F(UpdateDispatcherTest, SubscriptionOutlivingTheDispatcher_CanStillBeDisposed) {
    std::shared_ptr<IDisposable> s;
    {
        UpdateDispatcher shortLived(clock);
        s = UpdateExtensions::Subscribe(shortLived, [] {});
        // Takes the entry into the table, so the handle is that of an active subscription when the
        // dispatcher is destroyed.
        shortLived.Update();
    }
    EXPECT_NO_THROW(s->Dispose());
}

TEST_F(UpdateDispatcherTest, AddAndRemoveFromAnotherThreadDuringAFrame_TakeEffectInTheNextFrame) {
    std::shared_ptr<IDisposable> added;
    std::shared_ptr<IDisposable> removed;
    bool done = false;
    auto driver = UpdateExtensions::Subscribe(dispatcher, [&] {
        calls.push_back("driver");
        // Starts the thread in the first frame only; the second frame has to show the effect
        // without new requests.
        if (!done) {
            done = true;
            std::thread other([&] {
                added = Record("added");
                removed->Dispose();
            });
            // Waiting here guarantees that both requests are made while the frame is still
            // running, which makes the outcome the same on every run.
            other.join();
        }
    });
    removed = Record("removed");
    dispatcher.Update(); // the removal was requested before "removed" ran: it still runs in this frame
    EXPECT_EQ(calls, (std::vector<std::string>{"driver", "removed"}));
    calls.clear();
    dispatcher.Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"driver", "added"}));
}

TEST_F(UpdateDispatcherTest, ManyThreadsSubscribingAndDisposing_WhileFramesRun_LeaveAConsistentTable) {
    constexpr int Threads = 4;
    constexpr int PerThread = 200;
    std::vector<std::thread> workers;
    // Sized before the threads start, and each thread appends to its own list, so the lists need
    // no lock.
    std::vector<std::vector<std::shared_ptr<IDisposable>>> kept(Threads);
    std::atomic<int> ready{0};
    for (int t = 0; t < Threads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < PerThread; ++i) {
                auto s = UpdateExtensions::Subscribe(dispatcher, [] {});
                // Half of the subscriptions are disposed at once, often before a frame has seen
                // them, and the other half stay. This mixes short-lived requests with lasting
                // ones.
                if (i % 2 == 0) {
                    s->Dispose();
                } else {
                    kept[static_cast<std::size_t>(t)].push_back(std::move(s));
                }
            }
            ready.fetch_add(1);
        });
    }
    // Update is called from this thread alone, while the workers file requests concurrently.
    while (ready.load() < Threads) {
        dispatcher.Update();
    }
    for (auto& w : workers) {
        w.join();
    }
    // Applies what was filed after the last frame of the loop. Of 4 * 200 subscriptions half were
    // kept, so 400 must remain.
    dispatcher.Update();
    EXPECT_EQ(dispatcher.Count(), Threads * PerThread / 2);
    for (auto& list : kept) {
        for (auto& s : list) {
            s->Dispose();
        }
    }
    dispatcher.Update();
    EXPECT_EQ(dispatcher.Count(), 0);
}

} // namespace
} // namespace Corvella
