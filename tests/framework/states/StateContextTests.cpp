/*
 * Follows a state context from creation through stopping and disposal to its return to the pool.
 * The tests watch it from outside: a journal of strings records the order in which resources are
 * released, the recorder keeps the log entries, and StateContext::Counters() tells how many
 * contexts were taken and given back. Those counters are read through a static call, so a test
 * takes a snapshot first and compares differences, not totals. Where StopTheStateAsync has to wait
 * for stop work, the test completes that work by hand and then calls Pump() so that the waiting
 * code can go on.
 */
#include "StateTestSupport.h"

#include "framework/states/StateContextExtensions.h"
#include "framework/states/screens/InAppMessageState.h"

#include <gmock/gmock.h>

namespace Corvella::States::Testing {
namespace {

using ::testing::ElementsAre;

// Just the type names of these three classes matter: contexts are made from their typeid, and no
// instance is created.
class LevelRootState {};
class LobbyIdleStateMachineState {};
class WaitPlacementsIdleState {};

class StateContextTest : public StateTest {};

// Holds the journal by reference, so the journal has to outlive every context on which such an
// object is registered.
class CountingDisposable final : public IDisposable {
public:
    explicit CountingDisposable(std::vector<std::string>& journal, std::string name, bool fail = false)
        : journal_(journal), name_(std::move(name)), fail_(fail) {}
    void Dispose() override {
        // The name is noted before the throw, so a failing release still shows its place in the
        // order.
        journal_.push_back(name_);
        if (fail_) {
            throw IOException(name_ + " failed");
        }
    }

private:
    std::vector<std::string>& journal_;
    std::string name_;
    bool fail_;
};

TEST_F(StateContextTest, Name_DropsStateMachineThenState) {
    // std::type_info cannot be copied, so the table keeps pointers; the objects behind typeid live
    // until the program ends.
    const std::vector<std::pair<const std::type_info*, std::string>> cases = {
        {&typeid(LevelRootState), "LevelRoot"},
        {&typeid(LobbyIdleStateMachineState), "LobbyIdle"},
        {&typeid(WaitPlacementsIdleState), "WaitPlacementsIdle"},
        {&typeid(InAppMessageState), "InAppMessage"},
    };
    for (const auto& [type, name] : cases) {
        auto context = MakeContext(*type);
        // LobbyIdleStateMachineState loses both "State" and "StateMachine" and becomes
        // "LobbyIdle", while "Idle" in WaitPlacementsIdleState belongs to the name and stays.
        EXPECT_EQ(context->Name(), name);
        context->Logger()->LogInformation("hello");
        // The context's logger uses the same short name as its category, which is what lets other
        // tests look up messages by state name.
        EXPECT_EQ(recorder->Entries().back().Category, name);
    }
}

TEST_F(StateContextTest, Dispose_ReleasesResourcesLastFirstAndReportsEveryFailureTogether) {
    std::vector<std::string> journal;
    auto context = MakeContext(typeid(LevelRootState));
    context->Resources().Add(std::make_shared<CountingDisposable>(journal, "first"));
    context->Resources().Add(std::make_shared<CountingDisposable>(journal, "second", true));
    // A plain callable is accepted beside disposable objects and takes its turn in the same order.
    context->Resources().Add([&] { journal.push_back("third"); });

    try {
        context->Dispose();
        FAIL() << "no error";
    } catch (const AggregateException& error) {
        // Even a single failure arrives wrapped in an AggregateException. It is thrown after the
        // remaining resources had their turn: "first" is in the journal although "second" failed
        // before it.
        ASSERT_EQ(error.InnerExceptions().size(), 1u);
        EXPECT_EQ(ExceptionMessage(error.InnerExceptions()[0]), "second failed");
    }
    EXPECT_THAT(journal, ElementsAre("third", "second", "first"));
    context->Dispose(); // nothing is released twice
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(StateContextTest, DisposedContext_RefusesResourcesAndLoggerAndHasNoServices) {
    auto context = MakeContext(typeid(LevelRootState));
    context->Dispose();

    // After disposal the two accessors that would hand out something to work with throw, while the
    // plain queries below answer with null or an empty string.
    EXPECT_THROW(context->Resources(), ObjectDisposedException);
    EXPECT_THROW(context->Logger(), ObjectDisposedException);
    EXPECT_EQ(context->GetService(typeid(IStateFactory)), nullptr);
    EXPECT_EQ(context->Type(), nullptr);
    EXPECT_EQ(context->Name(), "");
}

TEST_F(StateContextTest, Contexts_GoBackToThePoolExactlyOnceAndComeBackReset) {
    const auto before = StateContext::Counters();
    auto context = MakeContext(typeid(LevelRootState));
    std::vector<std::string> journal;
    context->Resources().Add(std::make_shared<CountingDisposable>(journal, "resource"));
    auto holder = context; // e.g. a state that keeps its context
    context->Dispose();
    context->Dispose();
    context.reset();
    // Giving back depends on the last reference, not on Dispose(): after two Dispose() calls and
    // the reset of context the difference is still 0, because holder keeps the object. Releasing
    // holder makes it 1.
    EXPECT_EQ(StateContext::Counters().Returned - before.Returned, 0);
    holder.reset();
    EXPECT_EQ(StateContext::Counters().Returned - before.Returned, 1);
    EXPECT_THAT(journal, ElementsAre("resource"));

    auto reused = MakeContext(typeid(InAppMessageState));
    EXPECT_EQ(reused->Name(), "InAppMessage");
    // Nothing of the earlier use may show: the name is the new one, there is no stop work, and
    // disposing does not release "resource" a second time.
    EXPECT_FALSE(reused->StopAwaitable().IsValid());
    reused->Dispose();
    EXPECT_THAT(journal, ElementsAre("resource"));
}

TEST_F(StateContextTest, ContextWhoseResourceFailed_IsNotReused) {
    const auto before = StateContext::Counters();
    {
        // The inner scope drops the last reference before the counters are read. The journal is
        // declared ahead of the context so that it is destroyed after it.
        std::vector<std::string> journal;
        auto context = MakeContext(typeid(LevelRootState));
        context->Resources().Add(std::make_shared<CountingDisposable>(journal, "bad", true));
        EXPECT_THROW(context->Dispose(), AggregateException);
    }
    // One context was taken and none came back: a failed release keeps the object out of the pool.
    EXPECT_EQ(StateContext::Counters().Returned - before.Returned, 0);
    EXPECT_EQ(StateContext::Counters().Taken - before.Taken, 1);
}

TEST_F(StateContextTest, AddStopAwaitable_KeepsOnlyPendingWork) {
    auto context = MakeContext(typeid(LevelRootState));
    // A task that is already over is not stored, so there is nothing to wait for afterwards.
    context->AddStopAwaitable(Task<>::CompletedTask());
    EXPECT_FALSE(context->StopAwaitable().IsValid());

    TaskCompletionSource<> first;
    TaskCompletionSource<> second;
    context->AddStopAwaitable(first.Task());
    context->AddStopAwaitable(second.Task());
    first.SetResult();
    // Two pending tasks are combined: with first done and second open the combination is still
    // open.
    EXPECT_FALSE(context->StopAwaitable().IsCompleted());
    second.SetResult();
    EXPECT_TRUE(context->StopAwaitable().IsCompleted());

    TaskCompletionSource<> later; // the earlier work is over: the new work replaces it
    context->AddStopAwaitable(later.Task());
    // The stored task is the very one passed in, not a combination with the finished pair.
    EXPECT_TRUE(context->StopAwaitable() == later.Task());
}

TEST_F(StateContextTest, StopTheState_DisposesAfterTheStopWorkAndLogsItsFailure) {
    std::vector<std::string> journal;
    auto plain = MakeContext(typeid(InAppMessageState));
    plain->Resources().Add([&] { journal.push_back("plain"); });
    auto done = StateContextExtensions::StopTheStateAsync(plain, {});
    EXPECT_TRUE(done.IsCompletedSuccessfully()); // no stop work: disposed before returning
    EXPECT_THAT(journal, ElementsAre("plain"));

    auto failing = MakeContext(typeid(WaitPlacementsIdleState));
    failing->Resources().Add([&] { journal.push_back("failing"); });
    TaskCompletionSource<> work;
    failing->AddStopAwaitable(work.Task());
    auto stopped = StateContextExtensions::StopTheStateAsync(failing, {});
    // Resources stay alive while the stop work is pending, since that work may still use them.
    EXPECT_THAT(journal, ElementsAre("plain"));
    work.SetException(std::make_exception_ptr(IOException("flush failed")));
    Pump();

    // The failure of the stop work ends in the log of the state; the caller gets a successful
    // task.
    EXPECT_TRUE(stopped.IsCompletedSuccessfully());
    EXPECT_THAT(journal, ElementsAre("plain", "failing"));
    EXPECT_THAT(Messages("WaitPlacementsIdle"), ElementsAre("Unexpected exception"));
}

// Passes every request on to the real factory and notes the categories asked for.
class CountingLoggerFactory final : public Logging::ILoggerFactory {
public:
    explicit CountingLoggerFactory(std::shared_ptr<Logging::ILoggerFactory> inner) : inner_(std::move(inner)) {}
    std::shared_ptr<Logging::ILogger> CreateLogger(std::string_view category) override {
        created.emplace_back(category);
        return inner_->CreateLogger(category);
    }
    // Leaves the inner factory alone, because it is the fixture's loggerFactory and is wrapped
    // again for each case.
    void Dispose() override {}
    std::vector<std::string> created;

private:
    std::shared_ptr<Logging::ILoggerFactory> inner_;
};

TEST_F(StateContextTest, StopTheState_MakesALoggerOnlyWhenSomethingFails) {
    enum class StopWork { None, Succeeds, Fails };
    struct Case {
        std::string label;
        StopWork stopWork;
        bool resourceFails;
        std::vector<std::string> loggersMade;
        std::vector<std::string> messages;
    };
    const std::vector<std::string> none;
    const std::vector<std::string> one{"InAppMessage"};
    const std::vector<std::string> logged{"Unexpected exception"};
    const Case cases[] = {
        {"no stop work", StopWork::None, false, none, none},
        {"stop work succeeds", StopWork::Succeeds, false, none, none},
        {"stop work fails", StopWork::Fails, false, one, logged},
        {"resource fails", StopWork::None, true, one, logged},
        {"resource fails after stop work", StopWork::Succeeds, true, one, logged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new wrapper per case, registered before the context is made, so that created lists the
        // requests of this case alone.
        auto counting = std::make_shared<CountingLoggerFactory>(loggerFactory);
        services->Add<Logging::ILoggerFactory>(counting);
        recorder->Clear();
        std::vector<std::string> journal;
        auto context = MakeContext(typeid(InAppMessageState));
        context->Resources().Add(std::make_shared<CountingDisposable>(journal, "resource", c.resourceFails));
        TaskCompletionSource<> work;
        // With StopWork::None the source is not attached, so stopping has nothing to wait for.
        if (c.stopWork != StopWork::None) {
            context->AddStopAwaitable(work.Task());
        }

        auto stopped = StateContextExtensions::StopTheStateAsync(context, {});
        if (c.stopWork == StopWork::Succeeds) {
            work.SetResult();
        } else if (c.stopWork == StopWork::Fails) {
            work.SetException(std::make_exception_ptr(IOException("flush failed")));
        }
        Pump();

        EXPECT_TRUE(stopped.IsCompletedSuccessfully());
        EXPECT_THAT(journal, ElementsAre("resource"));
        // An empty list in the two successful cases means more than silence: stopping must not
        // even ask for a logger, so one is made on demand.
        EXPECT_EQ(counting->created, c.loggersMade);
        EXPECT_EQ(Messages("InAppMessage"), c.messages);
    }
}

TEST_F(StateContextTest, StopTheState_PassesItsCancellationOnAfterDisposing) {
    std::vector<std::string> journal;
    auto context = MakeContext(typeid(LevelRootState));
    context->Resources().Add([&] { journal.push_back("released"); });
    // Does not complete while the stop is awaited, so cancelling the token is the one way for the
    // stop to end.
    TaskCompletionSource<> never;
    context->AddStopAwaitable(never.Task());
    CancellationTokenSource source;

    auto stopped = StateContextExtensions::StopTheStateAsync(context, source.Token());
    source.Cancel();
    Pump();

    // The caller sees the cancellation, yet the resource is released and nothing is logged as an
    // error.
    EXPECT_TRUE(stopped.IsCanceled());
    EXPECT_THAT(journal, ElementsAre("released"));
    EXPECT_TRUE(Messages("LevelRoot").empty());
    never.TrySetCanceled();
}

TEST_F(StateContextTest, ContextWithoutResourcesRead_TakesNoRegistry) {
    // Resources() is not called here, so Dispose() meets a context on which nothing was registered
    // and has to cope with that.
    auto context = MakeContext(typeid(LevelRootState));
    EXPECT_NO_THROW(context->Dispose());
}

} // namespace
} // namespace Corvella::States::Testing
