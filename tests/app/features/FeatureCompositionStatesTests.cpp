// The screens' states as the composition registers them on the root's state factory: the badge sub-states
// get their screen's placement and the root's holders, and the badge's open-in-app command for an in-app id
// the in-app messages feature does not know leads nowhere.

#include "app/root/AM.h"

#include "app/features/FeatureCompositionTestSupport.h"
#include "app/features/InAppBadgeView.h"
#include "app/features/ScreenInAppBadge.h"

#include "backend/assets/SharedView.h"
#include "framework/app/DisposableCollection.h"
#include "framework/app/ServiceRegistry.h"
#include "framework/states/StateContext.h"
#include "framework/states/StateWithSubStates.h"
#include "framework/states/screens/IPlacementCollection.h"
#include "framework/states/screens/IdleStates.h"
#include "framework/states/screens/InAppBadgeSubStates.h"
#include "framework/states/screens/InAppMessageState.h"
#include "framework/states/screens/RootStates.h"
#include "framework/states/screens/ScreenStates.h"
#include "tasks/lobby/LobbyView.h"
#include "wordgame/level/LevelView.h"

#include <gtest/gtest.h>

#include <memory>

namespace Corvella::App::Testing {
namespace {

// A placement collection that always reports itself free. One test registers it on the root before
// creating the level's idle state, so no placement counts as busy there.
class IdlePlacements final : public States::IPlacementCollection {
public:
    bool IsBusy() const override { return false; }
};

// What a screen's provider adds for InAppMessageState: the in-app messages feature under its seam.
class InAppMessagesProvider final : public IServiceProvider {
public:
    // The template argument files the feature under the interface's type rather than its concrete
    // one, since the provider's lookups go by type.
    explicit InAppMessagesProvider(std::shared_ptr<States::IInAppMessagesFeature> feature) {
        registry.Add<States::IInAppMessagesFeature>(std::move(feature));
    }
    ServiceObject GetServiceObject(std::type_index type) override { return registry.GetServiceObject(type); }
    // Both lookups answer from the one registry; this one only strips the service object down to
    // its pointer.
    std::shared_ptr<void> GetService(std::type_index type) override { return GetServiceObject(type).Pointer(); }
    ServiceRegistry registry;
};

class FeatureCompositionStatesTest : public FeatureCompositionTest {
protected:
    // Composing here means each test body starts with the root's services in place but no screen
    // view put by this fixture; a test that needs a view calls PutView first.
    FeatureCompositionStatesTest() { Compose(); }

    template <typename TState> std::shared_ptr<States::IState> Create() {
        auto factory = root->GetService<States::IStateFactory>();
        // The aliasing constructor with an empty owner gives a non-null pointer that owns nothing,
        // so releasing the provider never deletes the root. In return the root has to outlive
        // every state created through it.
        auto provider =
            std::shared_ptr<IServiceProvider>(std::shared_ptr<void>(), static_cast<IServiceProvider*>(root));
        return factory->Create<TState, typename TState::Args>(States::StateContext::Create(typeid(TState), provider),
                                                              {});
    }
    // Looks at the first sub-state only and returns a borrowed pointer, valid while `state` lives.
    // Null covers three cases alike: the state has no sub-states by type, its list is empty, or
    // the first one is of another type.
    template <typename TSubState> TSubState* SubStateOf(const std::shared_ptr<States::IState>& state) {
        auto* composite = dynamic_cast<States::StateWithSubStates*>(state.get());
        if (composite == nullptr || composite->SubStates().empty()) {
            return nullptr;
        }
        return dynamic_cast<TSubState*>(composite->SubStates().front().get());
    }
    template <typename TView> TView* PutView(const char* name, Engine::GameObject* container) {
        auto* view = Engine::GameObject::Create(name)->AddComponent<TView>();
        // The container is set before the view is shared, so whoever takes the view from the
        // holder finds the container already there.
        view->SetInAppBadgeContainer(container);
        root->GetService<Assets::SharedView<TView>>()->SetView(view, screens);
        return view;
    }

    // Passed to SetView with each view. The tests that share a view dispose of it at their end;
    // being a member of the derived fixture, it is also destroyed before the base fixture's
    // members.
    DisposableCollection screens;
};

TEST_F(FeatureCompositionStatesTest, TheRootMachinesBadgeTakesItsScreensContainerAndPlacement) {
    auto* lobbyBadge = Engine::GameObject::Create("LobbyBadge");
    auto* levelBadge = Engine::GameObject::Create("LevelBadge");
    // Both views are shared before either state is created, each with its own container, so a
    // badge that took the other screen's container would fail the comparison.
    PutView<Tillora::LobbyView>("Lobby", lobbyBadge);
    PutView<Tillora::LevelView>("Level", levelBadge);

    const auto lobby = Create<States::LobbyRootState>();
    auto* lobbySub = SubStateOf<States::InAppBadgeRootSubState>(lobby);
    ASSERT_NE(lobbySub, nullptr);
    EXPECT_EQ(lobbySub->Placement(), States::InAppBadgePlacement::Lobby);
    auto* lobbyBadgeOf = dynamic_cast<ScreenInAppBadge*>(lobbySub->Badge().get());
    ASSERT_NE(lobbyBadgeOf, nullptr);
    EXPECT_EQ(lobbyBadgeOf->Container(), lobbyBadge);
    EXPECT_EQ(lobbyBadgeOf->Placement(), "Lobby");

    const auto level = Create<States::LevelRootState>();
    auto* levelSub = SubStateOf<States::InAppBadgeRootSubState>(level);
    ASSERT_NE(levelSub, nullptr);
    EXPECT_EQ(levelSub->Placement(), States::InAppBadgePlacement::Level);
    EXPECT_EQ(dynamic_cast<ScreenInAppBadge*>(levelSub->Badge().get())->Container(), levelBadge);
    screens.Dispose();
}

TEST_F(FeatureCompositionStatesTest, WithoutTheScreensViewTheRootMachineHasNoBadge) {
    const auto lobby = Create<States::LobbyRootState>();
    EXPECT_EQ(SubStateOf<States::InAppBadgeRootSubState>(lobby), nullptr);
    // The helper also returns null for a missing state, so this check shows that the state itself
    // was created and only its badge is absent.
    EXPECT_NE(dynamic_cast<States::LobbyRootState*>(lobby.get()), nullptr);
}

TEST_F(FeatureCompositionStatesTest, TheLevelsIdleStateGetsTheLevelsIdleBadge) {
    // Registered before Create, so that the placements are on the root by the time the state is
    // composed.
    root->Register<States::IPlacementCollection>(std::make_shared<IdlePlacements>());
    const auto idle = Create<States::LevelIdleState>();
    auto* sub = SubStateOf<States::InAppBadgeIdleSubState>(idle);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->Placement(), States::InAppBadgePlacement::Level);
    EXPECT_EQ(sub->Badge()->Placement(), "Level");
}

TEST_F(FeatureCompositionStatesTest, TheOpenInAppCommandOfAnUnknownIdResolvesToNoCommand) {
    auto badge =
        ScreenInAppBadge::ForIdle(*root, States::InAppBadgePlacement::Lobby, &States::ScreenStates::OpenInAppCommand);
    // The in-app messages feature of the fixture knows message 7 only.
    struct Case {
        std::int32_t inAppId;
        bool opens;
    };
    // Creating the command does not check the id: both ids give a command, and both report
    // themselves lazy. The difference shows on resolving: 7 yields a command, 8 leaves `resolved`
    // null.
    for (const Case c : {Case{7, true}, Case{8, false}}) {
        const States::CommandPtr command = badge->CreateOpenInAppCommand(c.inAppId, nullptr);
        ASSERT_NE(command, nullptr);
        // Declared inside the loop, so the command resolved for 7 cannot carry over into the case
        // of 8.
        States::CommandPtr resolved;
        InAppMessagesProvider provider(composition->InAppManager());
        ASSERT_TRUE(command->IsLazy(provider, resolved)) << c.inAppId;
        EXPECT_EQ(resolved != nullptr, c.opens) << c.inAppId;
    }
}

TEST_F(FeatureCompositionStatesTest, TheIdleBadgeWaitsForTheBadgeViewAndHearsItsTaps) {
    auto badge = ScreenInAppBadge::ForIdle(*root, States::InAppBadgePlacement::Lobby, nullptr);
    CancellationTokenSource stop;
    auto waiting = badge->WaitForViewAsync(stop.Token());
    // Gives the wait a chance to finish too early, before any view exists.
    Step();
    EXPECT_FALSE(waiting.IsCompleted());

    auto* view = Engine::GameObject::Create("Badge")->AddComponent<InAppBadgeView>();
    root->GetService<Assets::SharedView<InAppBadgeView>>()->SetView(view, screens);
    Step();
    EXPECT_TRUE(waiting.IsCompleted());
    int taps = 0;
    // The handler captures `taps` by reference; the subscription is declared after it and so is
    // destroyed first.
    auto subscription = badge->SubscribeClicked([&taps] { ++taps; });
    view->Clicked().Raise();
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(badge->FindCampaign("Lobby").has_value());

    // Reuses the first wait's token source, which is still uncancelled; that wait has already
    // completed, so the cancellation below is checked on this one alone.
    auto cancelled = badge->WaitForChangeAsync(stop.Token());
    stop.Cancel();
    Step();
    EXPECT_TRUE(cancelled.IsCanceled());
    screens.Dispose();
}

} // namespace
} // namespace Corvella::App::Testing
