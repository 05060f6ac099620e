/*
 * Checks how the factory finds a constructor by the pair of state type and argument type, and how
 * it joins a state with its registered sub-states. Create builds the main state first, then its
 * sub-states, and returns either the main state itself or a StateWithSubStates around it. An error
 * in the main constructor reaches the caller, while an error in a sub-state is logged and that
 * sub-state is left out. The constructors push their names into the controller's events, from
 * which the tests read the order.
 */
#include "StateTestSupport.h"

#include "framework/states/StateWithSubStates.h"

#include <gmock/gmock.h>

namespace Corvella::States::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class StateFactoryTest : public StateTest {
protected:
    // Made for AState, so whatever the factory logs through this context appears under the
    // category "A".
    std::shared_ptr<StateContext> context = MakeContext(typeid(AState));
};

TEST_F(StateFactoryTest, DuplicateRegistration_FailsAndKeepsTheFirstConstructor) {
    // A factory of its own, so that these registrations do not collide with those of the fixture.
    StateFactory states;
    int used = 0;
    states.Add<AState, Probe>([&](const std::shared_ptr<IInitializeContext>& c, const Probe& p) {
        used = 1;
        return std::make_shared<AState>(c, p.controller);
    });
    // The extra parentheses keep the commas between the template arguments from being read as
    // separators of macro arguments.
    EXPECT_THROW((states.Add<AState, Probe>([&](const std::shared_ptr<IInitializeContext>& c, const Probe& p) {
                     used = 2;
                     return std::make_shared<AState>(c, p.controller);
                 })),
                 ArgumentException);
    states.Create<AState, Probe>(context, Probe{controller});
    // The value 1 shows that the refused registration did not replace the constructor already
    // stored.
    EXPECT_EQ(used, 1);

    auto sub = [](const std::shared_ptr<IInitializeContext>& c, const Probe& p) {
        return std::make_shared<SubState>(c, p.controller);
    };
    StateFactoryExtensions::AddSubState<AState, SubState, Probe>(states, sub);
    EXPECT_THROW((StateFactoryExtensions::AddSubState<AState, SubState, Probe>(states, sub)), ArgumentException);
}

TEST_F(StateFactoryTest, UnregisteredPair_FailsNamingTheAskedPair) {
    try {
        // AState can be created from a Probe, but not from an int: the lookup needs both types to
        // match.
        factory->Create<AState, int>(context, 3);
        FAIL() << "no error";
    } catch (const InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "There is no constructor for (Corvella::States::Testing::AState, int)");
    }
}

TEST_F(StateFactoryTest, SubStates_AreBuiltInRegistrationOrderAroundTheMainState) {
    // Registered before the parent's own registration is even used, and in this order.
    factory->AddSubState<BState, OtherSubState, Probe>(
        [](const std::shared_ptr<IInitializeContext>& c, const Probe& p, const std::shared_ptr<BState>& main) {
            EXPECT_NE(main, nullptr);
            p.controller->events.push_back("OtherSub.ctor");
            return std::make_shared<OtherSubState>(c, p.controller);
        });
    StateFactoryExtensions::AddSubState<BState, SubState, Probe>(
        *factory, [](const std::shared_ptr<IInitializeContext>& c, const Probe& p) {
            p.controller->events.push_back("Sub.ctor");
            return std::make_shared<SubState>(c, p.controller);
        });

    auto state = factory->Create<BState, Probe>(context, Probe{controller});
    auto composite = std::dynamic_pointer_cast<StateWithSubStates>(state);
    ASSERT_NE(composite, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<BState>(composite->MainState()), nullptr);
    // The sub-states follow the order of their registration, after the main state whatever the
    // moment they were registered.
    EXPECT_THAT(controller->events, ElementsAre("B.ctor", "OtherSub.ctor", "Sub.ctor"));

    auto task = composite->Execute(context, {});
    Pump();
    EXPECT_THAT(controller->events,
                ElementsAre("B.ctor", "OtherSub.ctor", "Sub.ctor", "B.execute", "OtherSub.execute", "Sub.execute"));
    // Completing B is enough to end the composite, although the test completes neither of the two
    // sub-states.
    controller->Complete("B", Commands::GoBack());
    Pump();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(StateFactoryTest, OnlySubStateFailingToConstruct_IsLoggedOnceAndTheMainStateReturnedAlone) {
    StateFactoryExtensions::AddSubState<AState, SubState, Probe>(
        *factory, [](const std::shared_ptr<IInitializeContext>&, const Probe&) -> std::shared_ptr<SubState> {
            throw InvalidDataException("badge asset missing");
        });

    auto state = factory->Create<AState, Probe>(context, Probe{controller});

    // With its one sub-state gone there is nothing to combine, so the caller gets the AState and
    // not a composite.
    EXPECT_NE(std::dynamic_pointer_cast<AState>(state), nullptr);
    const auto entries = Entries("A");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Level, Logging::LogLevel::Error);
    EXPECT_EQ(entries[0].Message, "An exception occurred during constructing of Corvella::States::Testing::SubState. "
                                  "As it sub-state, it's skipped.");
    EXPECT_THAT(ExceptionToString(entries[0].Exception), HasSubstr("badge asset missing"));
}

TEST_F(StateFactoryTest, FailingMainConstructor_PassesOutWithoutBuildingSubStates) {
    StateFactoryExtensions::AddSubState<AState, SubState, Probe>(
        *factory, [](const std::shared_ptr<IInitializeContext>& c, const Probe& p) {
            p.controller->events.push_back("Sub.ctor");
            return std::make_shared<SubState>(c, p.controller);
        });
    controller->failOnCreate["A"] = std::make_exception_ptr(IOException("no level"));

    EXPECT_THROW((factory->Create<AState, Probe>(context, Probe{controller})), IOException);
    // "A.ctor" is noted before the constructor fails; the missing "Sub.ctor" shows that sub-states
    // are not attempted after that.
    EXPECT_THAT(controller->events, ElementsAre("A.ctor"));
}

TEST_F(StateFactoryTest, MachineAskingForAnUnregisteredState_TreatsItAsAFailedCreation) {
    // The number 5 asks for the pair of AState and int, which has no constructor. The machine
    // treats this like a state whose constructor threw: it logs under "A" and goes on to B.
    auto task = StartRoot({Commands::GoTo<AState>(5), GoTo<BState>(controller)});

    EXPECT_TRUE(controller->IsRunning("B"));
    ASSERT_EQ(Messages("A").size(), 1u);
    EXPECT_THAT(ExceptionToString(Entries("A")[0].Exception), HasSubstr("There is no constructor for"));
}

} // namespace
} // namespace Corvella::States::Testing
