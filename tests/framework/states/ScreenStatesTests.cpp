// The screens' registrations: each screen's badge sub-states are made with that screen's placement, from the
// badge maker the application hands over.

#include "ScreenFakes.h"
#include "StateTestSupport.h"

#include "framework/app/UpdateDispatcher.h"
#include "framework/states/StateWithSubStates.h"
#include "framework/states/screens/InAppBadgeSubStates.h"
#include "framework/states/screens/RootStates.h"
#include "framework/states/screens/ScreenStates.h"

#include <gtest/gtest.h>

#include <functional>
#include <typeindex>
#include <vector>

namespace Corvella::States::Testing {
namespace {

// Notes which of the two makers was called and for which placement. The defaulted comparison
// covers both fields, so whole lists can be compared at once.
struct MadeBadge {
    bool root;
    InAppBadgePlacement placement;
    bool operator==(const MadeBadge&) const = default;
};

class ScreenStatesTest : public StateTest {
protected:
    ScreenStatesTest() {
        // Produces one maker per slot, and the captured flag tells them apart later. The makers
        // also capture the fixture, so they may only be called while it is alive.
        auto maker = [this](bool root) {
            return [this, root](const std::shared_ptr<IInitializeContext>&, InAppBadgePlacement placement) {
                made.push_back({root, placement});
                // Every call returns the same badge; what differs between screens is the recorded
                // entry.
                return std::static_pointer_cast<IInAppBadge>(badge);
            };
        };
        ScreenStates::Register(*factory, InAppBadgeSources{.Root = maker(true), .Idle = maker(false)});
        services->Add<IUpdateProvider>(updates);
        services->Add<IPlacementCollection>(std::make_shared<FakePlacements>());
    }

public:
    // Public because the lambdas in the table below call it through a ScreenStatesTest reference.
    // Test bodies belong to a derived class, and C++ denies those protected access through a
    // base-class reference.
    template <typename TState> std::shared_ptr<IState> Make() {
        return factory->Create<TState, typename TState::Args>(MakeContext(typeid(TState)), {});
    }

protected:
    // The badge sub-state the factory made beside the main state.
    template <typename TSubState> TSubState* SubStateOf(const std::shared_ptr<IState>& state) {
        // Yields null when the state is no composite, does not have exactly one sub-state, or has
        // one of another type. The pointer is borrowed, so the caller must keep the state alive
        // while using it.
        auto* composite = dynamic_cast<StateWithSubStates*>(state.get());
        if (composite == nullptr || composite->SubStates().size() != 1) {
            return nullptr;
        }
        return dynamic_cast<TSubState*>(composite->SubStates().front().get());
    }

    std::shared_ptr<UpdateDispatcher> updates = std::make_shared<UpdateDispatcher>(std::make_shared<ManualClock>());
    std::shared_ptr<FakeBadge> badge = std::make_shared<FakeBadge>();
    std::vector<MadeBadge> made;
};

TEST_F(ScreenStatesTest, EachScreenStateGetsItsBadgeSubStateWithItsScreensPlacement) {
    struct Case {
        const char* state;
        std::function<std::shared_ptr<IState>(ScreenStatesTest&)> create;
        MadeBadge expected;
    };
    // Covers both screens with both kinds of state. LevelIdleState, for example, must call the
    // Idle maker once with the Level placement, recorded as {false, Level}.
    const std::vector<Case> cases = {
        {"LobbyRootState",
         [](ScreenStatesTest& t) { return t.Make<LobbyRootState>(); },
         {true, InAppBadgePlacement::Lobby}},
        {"LobbyIdleState",
         [](ScreenStatesTest& t) { return t.Make<LobbyIdleState>(); },
         {false, InAppBadgePlacement::Lobby}},
        {"LevelRootState",
         [](ScreenStatesTest& t) { return t.Make<LevelRootState>(); },
         {true, InAppBadgePlacement::Level}},
        {"LevelIdleState",
         [](ScreenStatesTest& t) { return t.Make<LevelIdleState>(); },
         {false, InAppBadgePlacement::Level}},
    };
    for (const Case& c : cases) {
        // The makers append to this list, so entries of the previous case have to go first.
        made.clear();
        const std::shared_ptr<IState> state = c.create(*this);
        // Comparing the whole list also catches a badge made twice or by the wrong maker.
        EXPECT_EQ(made, std::vector<MadeBadge>{c.expected}) << c.state;
        // Root and idle states carry different sub-state types, so each needs its own cast.
        if (c.expected.root) {
            auto* subState = SubStateOf<InAppBadgeRootSubState>(state);
            // Stops the test here, since the next line dereferences the pointer.
            ASSERT_NE(subState, nullptr) << c.state;
            EXPECT_EQ(subState->Placement(), c.expected.placement) << c.state;
        } else {
            auto* subState = SubStateOf<InAppBadgeIdleSubState>(state);
            ASSERT_NE(subState, nullptr) << c.state;
            EXPECT_EQ(subState->Placement(), c.expected.placement) << c.state;
        }
    }
}

TEST_F(ScreenStatesTest, AMakerThatFailsLeavesTheScreenStateWithoutItsBadge) {
    // A factory of its own keeps the fixture's working makers out of this test.
    StateFactory failing;
    // Only the Root maker is given, as LobbyRootState is the only state created here.
    ScreenStates::Register(failing, InAppBadgeSources{.Root = [](const std::shared_ptr<IInitializeContext>&,
                                                                 InAppBadgePlacement) -> std::shared_ptr<IInAppBadge> {
                                                          throw InvalidOperationException("The view is not assigned.");
                                                      },
                                                      .Idle = {}});
    const auto state = failing.Create<LobbyRootState, LobbyRootState::Args>(MakeContext(typeid(LobbyRootState)), {});
    // The maker's exception does not escape Create. The cast succeeds only if the factory returned
    // the bare main state, since a StateWithSubStates wrapped around it would give null.
    EXPECT_NE(dynamic_cast<LobbyRootState*>(state.get()), nullptr);
}

} // namespace
} // namespace Corvella::States::Testing
