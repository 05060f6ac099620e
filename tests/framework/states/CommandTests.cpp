/*
 * Exercises commands on their own, without a running state machine: which question each kind
 * answers, what text it prints, what an exit turns into, how lazy commands are named and when a
 * disposed one returns to its pool. The three empty state classes serve only as type arguments
 * whose names show up in the printed text. The pool is shared through static members of Command,
 * so its test compares counts with one taken beforehand instead of expecting fixed numbers.
 */
#include "StateTestSupport.h"

#include <gmock/gmock.h>

namespace Corvella::States::Testing {
namespace {

// The class name is test data: GoTo drops the "State" suffix and prints "GoTo(LobbyIdle)", so a
// rename changes the expected texts below.
class LobbyIdleState final : public ControlledState {
public:
    using ControlledState::ControlledState;
};
class InAppMessageState final : public ControlledState {
public:
    using ControlledState::ControlledState;
};
// Here the whole "StateMachine" suffix is dropped, which gives "ExitTo(Settings)".
class SettingsStateMachine final : public ControlledState {
public:
    using ControlledState::ControlledState;
};

struct Answers {
    bool goBack;
    bool goTo;
    bool exit;
    bool lazy;
};

// Puts every question to one command. The output constructor must be filled exactly when IsGoTo
// says yes, and no command passed here may claim to be a sequence.
Answers Ask(const ICommand& command, IServiceProvider& provider) {
    StateConstructor constructor;
    CommandPtr output;
    CommandPtr resolved;
    std::vector<CommandPtr> sequence;
    // Braced initialisers are evaluated left to right, so the calls run in the order of the fields
    // and must stay in that order.
    const Answers answers{command.IsGoBack(), command.IsGoTo(constructor), command.IsExit(output),
                          command.IsLazy(provider, resolved)};
    EXPECT_FALSE(command.IsGoToSequence(sequence));
    EXPECT_EQ(constructor.IsEmpty(), !answers.goTo);
    return answers;
}

TEST(CommandTest, EveryKind_AnswersItsOneQuestionAndShowsItsText) {
    ServiceRegistry provider;
    auto goTo = Commands::GoTo<LobbyIdleState>(Probe{});
    // A lambda has no readable name, so the LazyMethod supplies the one that is printed. Though
    // built with GoTo, this command answers only IsLazy.
    auto lazy = Commands::GoTo<int>([](const int&, IServiceProvider&) { return Commands::GoBack(); }, 0,
                                    LazyMethod::Of<InAppMessageState>("Create"));
    auto exitTo = Commands::ExitTo<SettingsStateMachine>(Probe{});
    struct Case {
        CommandPtr command;
        Answers expected;
        std::string text;
    };
    const std::vector<Case> cases = {
        {Commands::GoBack(), {true, false, false, false}, "GoBack"},
        {Commands::Exit(), {false, false, true, false}, "Exit"},
        {goTo, {false, true, false, false}, "GoTo(LobbyIdle)"},
        {lazy, {false, false, false, true}, "Lazy(InAppMessageState)"},
        {exitTo, {false, false, true, false}, "ExitTo(Settings)"},
        {Command::Create(), {false, false, false, false}, "None()"},
    };
    for (const auto& c : cases) {
        // Attaches the case's text to failures, including the ones raised inside Ask.
        SCOPED_TRACE(c.text);
        const auto answers = Ask(*c.command, provider);
        EXPECT_EQ(answers.goBack, c.expected.goBack);
        EXPECT_EQ(answers.goTo, c.expected.goTo);
        EXPECT_EQ(answers.exit, c.expected.exit);
        EXPECT_EQ(answers.lazy, c.expected.lazy);
        EXPECT_EQ(c.command->ToString(), c.text);
    }
}

TEST(CommandTest, ExitOutputs_AreTheSharedGoBackOrANewGoToOfTheSameState) {
    CommandPtr output;
    ASSERT_TRUE(Commands::Exit()->IsExit(output));
    // Compares pointers, not texts: a plain Exit hands out the same GoBack object that
    // Commands::GoBack() returns.
    EXPECT_EQ(output, Commands::GoBack());

    auto exitTo = Commands::ExitTo<LobbyIdleState>(Probe{});
    CommandPtr first;
    CommandPtr second;
    ASSERT_TRUE(exitTo->IsExit(first));
    ASSERT_TRUE(exitTo->IsExit(second));
    EXPECT_EQ(first->ToString(), "GoTo(LobbyIdle)");
    EXPECT_NE(first, second); // each answer is a command of its own, disposed on its own
    // If both answers were one object, this Dispose would make the second read "None()".
    std::static_pointer_cast<Command>(first)->Dispose();
    EXPECT_EQ(second->ToString(), "GoTo(LobbyIdle)");
}

TEST(CommandTest, LazyNames_FollowTheCallbackMethod) {
    struct Case {
        std::optional<LazyMethod> method;
        std::string name;
    };
    // "Create" counts as the default method and is left out, so only the type remains; another
    // method is appended after a dot. Without a type, "Create" leaves an empty name while
    // "OpenSettings" stands alone.
    const std::vector<Case> cases = {
        {std::nullopt, ""},
        {LazyMethod::Of<InAppMessageState>("Create"), "InAppMessageState"},
        {LazyMethod::Of<InAppMessageState>("Open"), "InAppMessageState.Open"},
        {LazyMethod{nullptr, "Create"}, ""},
        {LazyMethod{nullptr, "OpenSettings"}, "OpenSettings"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LazyCommandConstructor({}, c.method).ToString(), c.name);
    }
}

TEST(CommandTest, LazyCommandWithoutCallback_ResolvesToNothing) {
    ServiceRegistry provider;
    auto lazy = Commands::GoTo<int>(std::function<CommandPtr(const int&, IServiceProvider&)>{}, 5);
    // Starts out non-null so that the null check below proves IsLazy overwrote it.
    CommandPtr resolved = Commands::GoBack();
    EXPECT_TRUE(lazy->IsLazy(provider, resolved));
    EXPECT_EQ(resolved, nullptr);
    EXPECT_EQ(lazy->ToString(), "Lazy()");
}

TEST(CommandTest, DisposedCommand_ReadsNoneAndGoesBackToThePoolOnceWhenReleased) {
    auto command = std::static_pointer_cast<Command>(Commands::GoTo<LobbyIdleState>(Probe{}));
    // A second owner keeps the object alive after Dispose, which lets the test look at a disposed
    // command before the pool gets it back.
    auto stale = command;
    // Counted after the command was taken, so that taking it does not disturb the comparison.
    const auto idleBefore = Command::PoolIdleCount();

    command->Dispose();
    // The repeated Dispose must not return the command twice: the count below rises by one, not
    // two.
    command->Dispose();
    EXPECT_EQ(stale->ToString(), "None()");
    EXPECT_EQ(stale->Kind(), Command::Type::None);
    command.reset();
    EXPECT_EQ(Command::PoolIdleCount(), idleBefore); // still referenced
    stale.reset();
    EXPECT_EQ(Command::PoolIdleCount(), idleBefore + 1);

    auto reused = Command::Create(); // comes back reset
    EXPECT_EQ(reused->ToString(), "None()");
}

TEST(CommandTest, StateConstructor_CapturesTheArgumentByValue) {
    struct Recorded final : IState {
        explicit Recorded(int v) : value(v) {}
        Task<CommandPtr> Execute(std::shared_ptr<IStateContext>, CancellationToken) override {
            return Task<CommandPtr>::FromResult(Commands::GoBack());
        }
        int value;
    };
    StateFactory factory;
    factory.Add<Recorded, int>(
        [](const std::shared_ptr<IInitializeContext>&, const int& value) { return std::make_shared<Recorded>(value); });
    int argument = 1;
    const auto constructor = StateConstructor::Create<Recorded, int>(argument);
    argument = 2;

    // The null context is fine here because the registered lambda ignores it.
    auto state = constructor.CreateState(factory, nullptr);
    EXPECT_EQ(std::static_pointer_cast<Recorded>(state)->value, 1);
    EXPECT_EQ(constructor.ToString(), "Recorded");
    EXPECT_EQ(*constructor.Type(), typeid(Recorded));
    // A default-made constructor names no state, so creating from it throws instead of returning
    // null.
    EXPECT_THROW(StateConstructor().CreateState(factory, nullptr), InvalidOperationException);
}

} // namespace
} // namespace Corvella::States::Testing
