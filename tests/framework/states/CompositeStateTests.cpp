/*
 * Tests StateWithSubStates, which races a main state against its sub-states, and
 * StateWithCompletionSource, whose command is supplied from outside. A shared controller completes
 * or fails states by name, and Pump then runs the continuations waiting in the queue, so outcomes
 * are checked after a Pump. The first command to arrive wins and the other parts are cancelled; a
 * failing sub-state is only logged, while a failing main state fails the composite. The last test
 * puts such a race inside a whole machine and counts the pooled contexts.
 */
#include "StateTestSupport.h"

#include "framework/states/StateWithCompletionSource.h"
#include "framework/states/StateWithSubStates.h"

#include "framework/logging/LoggerFactoryBuilder.h"

#include <gmock/gmock.h>

#include <mutex>
#include <thread>
#include <vector>

namespace Corvella::States::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A completion-source state completed by the test, as a per-frame check would.
class CheckedState final : public StateWithCompletionSource {
public:
    using StateWithCompletionSource::TryComplete;
};

// Execute returns a task that has already failed rather than throwing, so the composite meets the
// failure as soon as it looks at the task.
class BrokenSubState final : public IState {
public:
    Task<CommandPtr> Execute(std::shared_ptr<IStateContext>, CancellationToken) override {
        return Task<CommandPtr>::FromException(std::make_exception_ptr(InvalidDataException("no badge view")));
    }
};

// Records that its initialization was reached and then fails it. Execute merely waits for its
// token, so this sub-state would never win a race.
class FailingInitSubState final : public IState, public IAsyncInitializable {
public:
    explicit FailingInitSubState(std::vector<std::string>& journal) : journal_(journal) {}
    Task<> InitializeAsync(CancellationToken) override {
        journal_.push_back("sub.init");
        return Task<>::FromException(std::make_exception_ptr(IOException("asset missing")));
    }
    Task<CommandPtr> Execute(std::shared_ptr<IStateContext>, CancellationToken token) override { return Run(token); }

private:
    // Being static, the coroutine keeps its own copy of the token and holds no pointer to the
    // state, so it does not depend on the state's lifetime.
    static Task<CommandPtr> Run(CancellationToken token) {
        co_await Task<>::Delay(InfiniteTimeSpan, token);
        co_return nullptr;
    }
    // Only a reference: the test's vector has to outlive the sub-state.
    std::vector<std::string>& journal_;
};

// Its task is completed by the test, from whatever thread the test likes.
class ExternallyCompletedSubState final : public IState {
public:
    // Hands out the task of the one source, so whatever the test sets on that source becomes the
    // sub-state's outcome.
    Task<CommandPtr> Execute(std::shared_ptr<IStateContext>, CancellationToken) override { return source.Task(); }
    TaskCompletionSource<CommandPtr> source;
};

// Notes the thread each entry arrives on.
class ThreadRecordingTarget final : public Logging::ILoggerTarget {
public:
    // Accepts every level, so an entry written on the wrong thread cannot be filtered out
    // unnoticed.
    bool IsEnabled(Logging::LogLevel) const override { return true; }
    void Log(Logging::LoggerMessage& message) override {
        {
            // The inner block ends the lock before the message is released, so Release never runs
            // with the mutex held.
            std::lock_guard lock(mutex_);
            threads_.push_back(std::this_thread::get_id());
        }
        message.Release();
    }
    void Dispose() override {}
    std::vector<std::thread::id> Threads() const {
        // Copies the list under the lock, so the caller can compare it without holding the mutex.
        std::lock_guard lock(mutex_);
        return threads_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::thread::id> threads_;
};

// Builds composites from controlled parts. The context is made for AState, which is why the
// composite's own log entries are looked up under "A".
class CompositeTest : public StateTest {
protected:
    std::shared_ptr<StateWithSubStates> Compose(std::shared_ptr<IState> main,
                                                std::vector<std::shared_ptr<IState>> subs) {
        return std::make_shared<StateWithSubStates>(context, std::move(main), std::move(subs));
    }
    std::shared_ptr<IState> Controlled() { return std::make_shared<AState>(context, controller); }
    std::shared_ptr<IState> ControlledSub() { return std::make_shared<SubState>(context, controller); }

    // The StateTest base is constructed before this member, so MakeContext can already be used
    // here.
    std::shared_ptr<StateContext> context = MakeContext(typeid(AState));
};

// Three parts run side by side and the first sub-state finishes. The composite must return that
// very command and stop both others.
TEST_F(CompositeTest, FirstSubStateToFinish_WinsAndCancelsTheMainState) {
    auto composite = Compose(Controlled(), {ControlledSub(), std::make_shared<OtherSubState>(context, controller)});
    auto task = composite->Execute(context, {});
    Pump();
    ASSERT_TRUE(controller->IsRunning("A"));
    ASSERT_TRUE(controller->IsRunning("Sub"));
    ASSERT_TRUE(controller->IsRunning("OtherSub"));
    auto won = GoTo<BState>(controller);

    controller->Complete("Sub", won);
    Pump();

    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result(), won);
    EXPECT_TRUE(controller->tokens.at("A").IsCancellationRequested());
    EXPECT_TRUE(controller->tokens.at("OtherSub").IsCancellationRequested());
    // The winner's token stays untouched, which shows that cancelling the losers does not reach a
    // part that has finished.
    EXPECT_FALSE(controller->tokens.at("Sub").IsCancellationRequested());
    EXPECT_THAT(controller->events, ::testing::IsSupersetOf({"A.cancelled", "OtherSub.cancelled"}));
    // Losing the race is normal, so the cancelled parts leave nothing in the log.
    EXPECT_TRUE(recorder->Entries().empty());
}

TEST_F(CompositeTest, SubStateFailingAtOnce_IsLoggedOnceAndNeverWins) {
    auto composite = Compose(Controlled(), {std::make_shared<BrokenSubState>()});
    auto task = composite->Execute(context, {});
    Pump();
    // The sub-state has already failed by now, yet the composite stays open because the main state
    // can still supply a command.
    EXPECT_FALSE(task.IsCompleted());

    controller->Complete("A", GoTo<CState>(controller));
    Pump();

    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result()->ToString(), "GoTo(C)");
    const auto entries = Entries("A");
    // One entry also after the main state has finished: the failure is not reported again when the
    // composite winds up.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Level, Logging::LogLevel::Error);
    EXPECT_EQ(entries[0].Message, "Exception during sub state BrokenSubState execute.");
    EXPECT_THAT(ExceptionToString(entries[0].Exception), HasSubstr("no badge view"));
}

TEST_F(CompositeTest, SubStateFailingOnAWorkerThread_IsLoggedOnTheMainThread) {
    auto target = std::make_shared<ThreadRecordingTarget>();
    services->Add<Logging::ILoggerFactory>(
        Logging::LoggerFactoryBuilder().AddTarget(target).SetMinLogLevel(Logging::LogLevel::Trace).Build());
    // Made after the logger factory was registered, in place of the fixture's earlier context, so
    // that the composite logs to this test's target.
    auto shared = MakeContext(typeid(AState));
    auto sub = std::make_shared<ExternallyCompletedSubState>();
    auto composite =
        std::make_shared<StateWithSubStates>(shared, Controlled(), std::vector<std::shared_ptr<IState>>{sub});
    auto task = composite->Execute(shared, {});
    Pump();

    std::thread worker([&] { sub->source.SetException(std::make_exception_ptr(IOException("disk gone"))); });
    // Joining first guarantees that the exception is set. The empty list below then means the
    // continuation is queued, not that the worker has yet to run.
    worker.join();
    EXPECT_TRUE(target->Threads().empty()); // nothing of the composite runs before the main thread pumps
    Pump();
    EXPECT_THAT(target->Threads(), ElementsAre(std::this_thread::get_id()));

    controller->Complete("A", GoTo<CState>(controller));
    Pump();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result()->ToString(), "GoTo(C)");
}

// Unlike a sub-state's failure, the main state's exception becomes the composite's own, but only
// once the sub-state has been told to stop.
TEST_F(CompositeTest, MainStateFailing_FailsTheCompositeAfterCancellingTheSubStates) {
    auto composite = Compose(Controlled(), {ControlledSub()});
    auto task = composite->Execute(context, {});
    Pump();

    controller->Fail("A", std::make_exception_ptr(IOException("save failed")));
    Pump();

    ASSERT_TRUE(task.IsFaulted());
    EXPECT_EQ(ExceptionMessage(task.Exception()), "save failed");
    EXPECT_TRUE(controller->tokens.at("Sub").IsCancellationRequested());
}

// Cancelling from outside reaches the main state and the sub-state alike. The composite ends as
// cancelled, neither faulted nor completed with a command, and nothing is logged.
TEST_F(CompositeTest, CancellingTheComposite_EndsEveryPartCancelled) {
    CancellationTokenSource source;
    auto composite = Compose(Controlled(), {ControlledSub()});
    auto task = composite->Execute(context, source.Token());
    Pump();

    source.Cancel();
    Pump();

    EXPECT_TRUE(task.IsCanceled());
    EXPECT_THAT(controller->events, ::testing::IsSupersetOf({"A.cancelled", "Sub.cancelled"}));
    EXPECT_TRUE(recorder->Entries().empty());
}

TEST_F(CompositeTest, Initialization_RunsTheMainStateFirstAndLogsAFailingSubState) {
    std::vector<std::string> journal;
    // SlowInit stays in initialization until the test completes its source, which holds the order
    // of the two initializations open for checking.
    auto main = std::make_shared<SlowInitState>(context, controller);
    auto composite = Compose(main, {std::make_shared<FailingInitSubState>(journal)});

    auto initialized = composite->InitializeAsync({});
    Pump();
    EXPECT_TRUE(journal.empty()); // the sub-state waits for the main state
    controller->initializations.at("SlowInit").SetResult();
    Pump();

    // Succeeds although the sub-state's initialization threw: that exception ends up in the log
    // and not in this task.
    EXPECT_TRUE(initialized.IsCompletedSuccessfully());
    EXPECT_THAT(journal, ElementsAre("sub.init"));
    EXPECT_THAT(Messages("A"), ElementsAre("Exception during sub state FailingInitSubState initialize."));
}

TEST_F(CompositeTest, CompletionSourceState_CancelledBeforeItsCheckCompletesFailsCancelled) {
    auto state = std::make_shared<CheckedState>();
    CancellationTokenSource source;
    auto task = state->Execute(context, source.Token());

    // The order matters: cancelling has to settle the task first, so that the TryComplete after it
    // is refused and returns false.
    source.Cancel();
    EXPECT_FALSE(state->TryComplete(Commands::GoBack())); // the same frame's check comes too late
    Pump();

    EXPECT_TRUE(task.IsCanceled());
}

// The first TryComplete settles the result. The second reports false and leaves the command alone,
// so a caller can tell whether its command was accepted.
TEST_F(CompositeTest, CompletionSourceState_FirstCommandWins) {
    auto state = std::make_shared<CheckedState>();
    auto task = state->Execute(context, {});
    auto first = GoTo<AState>(controller);

    EXPECT_TRUE(state->TryComplete(first));
    EXPECT_FALSE(state->TryComplete(Commands::GoBack()));
    Pump();

    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result(), first);
}

// The race inside a machine: the sub-state of an idle composite wins, the idle state is stopped, and the
// one context they shared goes back to the pool exactly once.
TEST_F(CompositeTest, RaceInsideAMachine_ReturnsTheSharedContextOnce) {
    // Attaches SubState to AState in the factory, so that a plain GoTo<AState> produces a
    // composite of both.
    StateFactoryExtensions::AddSubState<AState, SubState, Probe>(
        *factory, [](const std::shared_ptr<IInitializeContext>& context, const Probe& probe) {
            probe.controller->events.push_back("Sub.ctor");
            return std::make_shared<SubState>(context, probe.controller);
        });
    // The counters are static and include contexts of earlier tests, so only the differences are
    // compared.
    const auto before = StateContext::Counters();
    {
        // A runs first with C waiting behind it. Sub's GoTo(B) replaces A, B's GoBack brings up C,
        // and C's GoBack empties the stack and completes the root.
        auto task = StartRoot({GoTo<AState>(controller), GoTo<CState>(controller)});
        ASSERT_TRUE(controller->IsRunning("Sub"));
        controller->Complete("Sub", GoTo<BState>(controller));
        Pump();
        EXPECT_TRUE(controller->tokens.at("A").IsCancellationRequested());
        ASSERT_TRUE(controller->IsRunning("B"));
        controller->Complete("B", Commands::GoBack());
        Pump();
        controller->Complete("C", Commands::GoBack());
        Pump();
        ASSERT_TRUE(task.IsCompletedSuccessfully());
        // Every holder has to let go before the counters are read: the root context, the root
        // itself, and the controller's map of running states. One reference left over would keep a
        // context out of the pool.
        rootContext->Dispose();
        rootContext.reset();
        root.reset();
        controller->running.clear();
    }
    Pump();
    const auto after = StateContext::Counters();
    // A and Sub share one context, so the composite counts once; a second return of it would make
    // five returned.
    EXPECT_EQ(after.Taken - before.Taken, 4); // root, composite, B, C
    EXPECT_EQ(after.Returned - before.Returned, 4);
    EXPECT_THAT(Messages("TestRoot"), ::testing::Contains("Replaced `GoTo(A)` with `GoTo(B)`."));
}

} // namespace
} // namespace Corvella::States::Testing
