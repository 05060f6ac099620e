/*
 * Drives a root state machine command by command and checks what happens to its stack. StartRoot()
 * puts the given commands on the stack with the first on top. The machine then takes the top
 * command, creates and runs its state, and applies the answer: going back removes the command,
 * another command replaces it, and an exit empties the stack. The controller decides when a state
 * ends, and Pump() afterwards lets the machine take its next steps. The log of "TestRoot" shows
 * each change of the stack, and the controller's events show what the states went through.
 */
#include "StateTestSupport.h"

#include <gmock/gmock.h>

namespace Corvella::States::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class StateMachineTest : public StateTest {};

TEST_F(StateMachineTest, EmptyMachineWithoutIdleCommand_ExitsWithGoBackAtOnce) {
    auto task = StartRoot({});

    // No Pump() is needed: with nothing to run, the machine finishes inside StartRoot().
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result(), Commands::GoBack());
    EXPECT_THAT(Messages("TestRoot"), ElementsAre("Exiting state machine with GoBack on empty stack"));
}

TEST_F(StateMachineTest, InitialSequence_RunsInOrderAndLogsTheSequenceFirst) {
    auto task = StartRoot({GoTo<AState>(controller), GoTo<BState>(controller)});
    // The first state is already running when StartRoot() returns; B stays on the stack until A
    // has gone back.
    ASSERT_TRUE(controller->IsRunning("A"));
    EXPECT_FALSE(controller->IsRunning("B"));

    controller->Complete("A", Commands::GoBack());
    Pump();
    ASSERT_TRUE(controller->IsRunning("B"));
    controller->Complete("B", Commands::GoBack());
    Pump();

    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_THAT(Messages("TestRoot"),
                ElementsAre("Initial sequence: GoTo(A) -> GoTo(B)", "Current command: GoTo(A)", "Removed `GoTo(A)`.",
                            "Current command: GoTo(B)", "Removed `GoTo(B)`.",
                            "Exiting state machine with GoBack on empty stack"));
}

TEST_F(StateMachineTest, GoBackOnOneStateStack_PushesTheSameIdleCommandAgainWithoutDisposingIt) {
    // Kept by the test, so that its identity and its text can be checked after the machine has put
    // it aside.
    auto idle = GoTo<AState>(controller);
    auto task = StartRoot({}, idle);

    controller->Complete("A", GoTo<BState>(controller)); // the idle command is replaced, not disposed
    Pump();
    // A disposed command prints "None()", so the unchanged text proves that the idle command was
    // spared.
    EXPECT_EQ(idle->ToString(), "GoTo(A)");
    controller->Complete("B", Commands::GoBack()); // one-state stack: empty, idle pushed again
    Pump();

    ASSERT_TRUE(controller->IsRunning("A"));
    EXPECT_FALSE(task.IsCompleted());
    // The stack must hold the same command object, not an equal copy made for the second round.
    EXPECT_EQ(root->Stack(), std::vector<CommandPtr>{idle});
    EXPECT_THAT(Messages("TestRoot"),
                ElementsAre("Current command: GoTo(A)", "Replaced `GoTo(A)` with `GoTo(B)`.",
                            "Current command: GoTo(B)", "Removed `GoTo(B)`.", "Current command: GoTo(A)"));
}

TEST_F(StateMachineTest, GoBackResultThatIsPooled_IsDisposedWithTheRemovedCommand) {
    auto first = GoTo<AState>(controller);
    auto task = StartRoot({first});
    auto pooledGoTo = std::static_pointer_cast<Command>(GoTo<CState>(controller));
    // A state may answer with any command whose IsGoBack is true; a pooled one is disposed after the pop.
    class PooledGoBack final : public ICommand, public IDisposable {
    public:
        bool IsGoBack() const override { return true; }
        // The comma expression first clears the output argument and then answers false, so the
        // caller is not left with an old value.
        bool IsGoTo(StateConstructor& c) const override { return (c = {}, false); }
        bool IsExit(CommandPtr& c) const override { return (c = nullptr, false); }
        bool IsLazy(IServiceProvider&, CommandPtr& c) const override { return (c = nullptr, false); }
        bool IsGoToSequence(std::vector<CommandPtr>& c) const override { return (c.clear(), false); }
        std::string ToString() const override { return "PooledGoBack"; }
        void Dispose() override { ++disposed; }
        // A count and not a flag, so that a second disposal would show as 2.
        int disposed = 0;
    };
    auto goBack = std::make_shared<PooledGoBack>();

    controller->Complete("A", goBack);
    Pump();

    // The popped command is disposed as well as the answer that caused the pop: its text has
    // changed to "None()".
    EXPECT_EQ(first->ToString(), "None()");
    EXPECT_EQ(goBack->disposed, 1);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(StateMachineTest, LazyCommands_AreResolvedOrRemoved) {
    int resolvedCalls = 0;
    // The function is called when the command reaches the top of the stack, not when it is
    // created; the name in LazyMethod is what the log prints.
    auto toB = Commands::GoTo<int>(
        [&](const int&, IServiceProvider&) {
            ++resolvedCalls;
            return GoTo<BState>(controller);
        },
        1, LazyMethod{nullptr, "ToB"});
    auto none = Commands::GoTo<int>([](const int&, IServiceProvider&) -> CommandPtr { return nullptr; }, 2,
                                    LazyMethod{nullptr, "Nothing"});
    auto throwing = Commands::GoTo<int>(
        [](const int&, IServiceProvider&) -> CommandPtr { throw InvalidDataException("bad campaign"); }, 3,
        LazyMethod{nullptr, "Broken"});

    // The failing command and the one that returns null come first, so B can only start if both
    // are dropped and the machine carries on.
    auto task = StartRoot({throwing, none, toB});

    ASSERT_TRUE(controller->IsRunning("B"));
    // The result is kept after the first evaluation; asking again would create a second GoTo(B).
    EXPECT_EQ(resolvedCalls, 1);
    // A null result and an exception both end in "Removed", but just the exception gets an extra
    // line.
    EXPECT_THAT(Messages("TestRoot"), ElementsAre("Initial sequence: Lazy(Broken) -> Lazy(Nothing) -> Lazy(ToB)",
                                                  "IsLazy Lazy(Broken) evaluation produces exception. Ignoring",
                                                  "Removed `Lazy(Broken)`.", "Removed `Lazy(Nothing)`.",
                                                  "Replaced `Lazy(ToB)` with `GoTo(B)`.", "Current command: GoTo(B)"));
    // The failure is logged with its error, once, before the lazy command is dropped.
    std::size_t errors = 0;
    for (const auto& entry : recorder->Entries()) {
        if (entry.Level == Logging::LogLevel::Error) {
            ++errors;
            EXPECT_EQ(entry.Message, "IsLazy Lazy(Broken) evaluation produces exception. Ignoring");
            EXPECT_THAT(ExceptionToString(entry.Exception), HasSubstr("bad campaign"));
        }
    }
    EXPECT_EQ(errors, 1u);
}

TEST_F(StateMachineTest, PushAfterTopCommand_RunsAfterTheWholeChainOfItsReplacements) {
    auto x = GoTo<AState>(controller);
    auto task = StartRoot({x});
    auto y = GoTo<CState>(controller);
    // Inserts y beneath x while A is running, which gives [x, y]. The answer of A takes the place
    // of x, giving [GoTo(B), y], and y reaches the top once B has gone back.
    root->PushAfter(x, y);
    EXPECT_EQ(root->Stack(), (std::vector<CommandPtr>{x, y}));

    controller->Complete("A", GoTo<BState>(controller)); // X -> Z, then Z's chain, then Y
    Pump();
    ASSERT_TRUE(controller->IsRunning("B"));
    controller->Complete("B", Commands::GoBack());
    Pump();
    ASSERT_TRUE(controller->IsRunning("C"));
    controller->Complete("C", Commands::GoBack());
    Pump();

    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_THAT(controller->events, ElementsAre("A.ctor", "A.execute", "A.ended", "B.ctor", "B.execute", "B.ended",
                                                "C.ctor", "C.execute", "C.ended"));
    EXPECT_THAT(Messages("TestRoot"), ::testing::Contains("Inserted `GoTo(C)` to be executed after `GoTo(A)`."));
}

TEST_F(StateMachineTest, StackOperations_PutCommandsInPlaceOrFailWithTheirTexts) {
    auto a = GoTo<AState>(controller);
    auto b = GoTo<BState>(controller);
    auto task = StartRoot({a, b}); // stack, top first: a, b
    auto c = GoTo<CState>(controller);

    // Works below the top, so the running state A is not disturbed.
    root->Replace(b, c);
    EXPECT_EQ(root->Stack(), (std::vector<CommandPtr>{a, c}));
    EXPECT_EQ(b->ToString(), "None()"); // replaced commands are disposed
    // At this point b is already disposed and serves just as an entry to be placed. As a stays on
    // top, b is not run in this test.
    root->PushAfter(c, b);
    EXPECT_EQ(root->Stack(), (std::vector<CommandPtr>{a, c, b}));
    root->Remove(c);
    EXPECT_EQ(root->Stack(), (std::vector<CommandPtr>{a, b}));

    const auto missing = GoTo<CState>(controller);
    struct Case {
        std::function<void()> call;
        std::string text;
    };
    const std::vector<Case> cases = {
        {[&] { root->Remove(missing); }, "The command `GoTo(C)` not found to be deleted."},
        {[&] { root->Replace(missing, a); }, "The command `GoTo(C)` not found to be replaced with `GoTo(A)`."},
        {[&] { root->PushAfter(missing, a); },
         "The command `GoTo(C)` not found to be source of placement for `GoTo(A)`."},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            // ADD_FAILURE lets the loop go on to the remaining cases, where FAIL would leave the
            // test.
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const InvalidOperationException& error) {
            EXPECT_EQ(error.Message(), c.text);
        }
    }
    // The failed operations changed nothing: they report the missing command and leave the stack
    // at [a, b].
    EXPECT_EQ(root->Stack(), (std::vector<CommandPtr>{a, b}));
}

TEST_F(StateMachineTest, FailingStates_AreLoggedOnTheirOwnLoggerAndPoppedLikeGoBack) {
    // The test covers two kinds of failure: B fails in its constructor, A while it executes.
    controller->failOnCreate["B"] = std::make_exception_ptr(InvalidDataException("broken constructor"));
    auto task = StartRoot({GoTo<AState>(controller), GoTo<BState>(controller), GoTo<CState>(controller)});

    controller->Fail("A", std::make_exception_ptr(IOException("disk gone")));
    Pump();
    // One Pump() leads from the failure of A through the failed creation of B to the running C.
    ASSERT_TRUE(controller->IsRunning("C"));
    controller->Complete("C", Commands::GoBack());
    Pump();

    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result(), Commands::GoBack());
    EXPECT_THAT(Messages("A"), ElementsAre("Unexpected exception"));
    EXPECT_THAT(ExceptionToString(Entries("A").at(0).Exception), HasSubstr("disk gone"));
    EXPECT_THAT(Messages("B"), ElementsAre("Unexpected exception"));
    EXPECT_THAT(ExceptionToString(Entries("B").at(0).Exception), HasSubstr("broken constructor"));
    // The machine's own log shows the same "Removed" lines as for states that went back; the
    // errors are found under the states' categories.
    EXPECT_THAT(Messages("TestRoot"),
                ElementsAre("Initial sequence: GoTo(A) -> GoTo(B) -> GoTo(C)", "Current command: GoTo(A)",
                            "Removed `GoTo(A)`.", "Current command: GoTo(B)", "Removed `GoTo(B)`.",
                            "Current command: GoTo(C)", "Removed `GoTo(C)`.",
                            "Exiting state machine with GoBack on empty stack"));
    EXPECT_TRUE(root->Stack().empty());
}

TEST_F(StateMachineTest, StateEndingWithItsOwnCancellation_IsPoppedSilently) {
    auto task = StartRoot({GoTo<AState>(controller), GoTo<BState>(controller)});
    // Copied before the entry is erased, so the source can still be used to cancel the state's
    // task.
    auto source = controller->running.at("A");
    controller->running.erase("A");
    source.TrySetCanceled();
    Pump();

    EXPECT_TRUE(controller->IsRunning("B"));
    // Unlike a failure, a cancellation leaves no entry under the state's name, though the command
    // is popped just the same.
    EXPECT_TRUE(Messages("A").empty());
}

TEST_F(StateMachineTest, UnknownCommand_FailsTheMachine) {
    auto stale = Command::Create(); // kind None: answers no question
    auto task = StartRoot({stale});

    // A command that answers no to every question is not skipped: the machine's task fails, since
    // there is no rule for going on.
    ASSERT_TRUE(task.IsFaulted());
    try {
        task.Result();
        FAIL();
    } catch (const InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Unknown command None()");
    }
}

// The next state has two things to wait for at the same time, its own initialization and the stop
// work of its predecessor. The test finishes them one after the other, so that each is seen to
// hold the execution back.
TEST_F(StateMachineTest, NextStateExecutesOnlyAfterThePreviousStopWorkAndItsOwnInitialization) {
    auto task = StartRoot({GoTo<AState>(controller), GoTo<SlowInitState>(controller)});
    TaskCompletionSource<> stopWork;
    controller->tokens.clear();
    // A's context gets stop work that is still running when A completes.
    root->CurrentStateContext()->AddStopAwaitable(stopWork.Task());
    controller->Complete("A", Commands::GoBack());
    Pump();

    EXPECT_THAT(controller->events, ::testing::Contains("SlowInit.init")); // created and initializing at once
    EXPECT_FALSE(controller->IsRunning("SlowInit"));
    controller->initializations.at("SlowInit").TrySetResult();
    Pump();
    EXPECT_FALSE(controller->IsRunning("SlowInit")); // still waits for A's stop work
    stopWork.TrySetResult();
    Pump();
    EXPECT_TRUE(controller->IsRunning("SlowInit"));
}

TEST_F(StateMachineTest, CancellingTheMachine_CancelsTheRunningStateAndEndsCancelledWithoutRepeating) {
    CancellationTokenSource source;
    auto task = StartRoot({GoTo<AState>(controller), GoTo<BState>(controller)}, nullptr, source.Token());
    // Read while A is running, so its context counts as taken already and the difference of 1
    // below is its return.
    const auto before = StateContext::Counters();

    source.Cancel();
    Pump();

    EXPECT_TRUE(controller->tokens.at("A").IsCancellationRequested());
    ASSERT_TRUE(task.IsCanceled());
    EXPECT_THAT(controller->events, ::testing::Contains("A.cancelled"));
    EXPECT_FALSE(controller->IsRunning("B"));
    // Cancelling must not be mistaken for a failed step that the machine would announce to try
    // again.
    for (const auto& message : Messages("TestRoot")) {
        EXPECT_THAT(message, ::testing::Not(HasSubstr("Will repeat later")));
    }
    // Neither command is popped: cancelling stops the machine, it does not count as going back.
    EXPECT_EQ(root->Stack().size(), 2u); // the stack is left as it was
    EXPECT_EQ(root->CurrentStateContext(), nullptr);
    EXPECT_EQ(StateContext::Counters().Returned - before.Returned, 1); // A's context went back
}

TEST_F(StateMachineTest, ExitFromNestedMachine_EmptiesItsStackAndPopsTheParentCommand) {
    auto child = Commands::GoTo<NestedStateMachine>(
        NestedArgs{std::make_shared<std::function<std::vector<CommandPtr>()>>([this] {
            return std::vector<CommandPtr>{GoTo<AState>(controller), GoTo<BState>(controller)};
        })});
    auto task = StartRoot({child, GoTo<CState>(controller)});
    ASSERT_TRUE(controller->IsRunning("A"));

    controller->Complete("A", Commands::Exit());
    Pump();

    // Exit takes the place of GoTo(A), and then the stack is emptied from the top, so GoTo(B) is
    // removed without B being run. The nested machine answers GoBack, which makes the parent drop
    // GoTo(Nested) and start C.
    EXPECT_THAT(Messages("Nested"), ElementsAre("Initial sequence: GoTo(A) -> GoTo(B)", "Current command: GoTo(A)",
                                                "Replaced `GoTo(A)` with `Exit`.", "Removed `Exit`.",
                                                "Removed `GoTo(B)`.", "Exiting state machine with GoBack"));
    EXPECT_TRUE(controller->IsRunning("C")); // the parent popped the child and went on
    EXPECT_THAT(Messages("TestRoot"), ::testing::Contains("Removed `GoTo(Nested)`."));
}

TEST_F(StateMachineTest, ExitToFromNestedMachine_MakesTheParentGoToThatState) {
    auto child =
        Commands::GoTo<NestedStateMachine>(NestedArgs{std::make_shared<std::function<std::vector<CommandPtr>()>>(
            [this] { return std::vector<CommandPtr>{GoTo<AState>(controller)}; })});
    auto task = StartRoot({child});

    controller->Complete("A", Commands::ExitTo<BState>(Probe{controller}));
    Pump();

    EXPECT_TRUE(controller->IsRunning("B"));
    // Where a plain exit answers GoBack, this one answers GoTo(B). The parent treats it like any
    // state's answer and replaces GoTo(Nested) with it, so B runs in the parent and not in the
    // nested machine.
    EXPECT_THAT(Messages("Nested"), ::testing::Contains("Exiting state machine with GoTo(B)"));
    EXPECT_THAT(Messages("TestRoot"), ::testing::Contains("Replaced `GoTo(Nested)` with `GoTo(B)`."));
}

} // namespace
} // namespace Corvella::States::Testing
