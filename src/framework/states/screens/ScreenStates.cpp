#include "framework/states/screens/ScreenStates.h"

#include "framework/states/screens/IdleStates.h"
#include "framework/states/screens/InAppBadgeSubStates.h"
#include "framework/states/screens/InAppMessageState.h"
#include "framework/states/screens/RootStates.h"

namespace Corvella::States {

namespace {

template <typename T> std::shared_ptr<T> Require(IInitializeContext& context) {
    return ServiceProviderExtensions::GetRequiredService<T>(context);
}

template <typename TIdle> void AddIdleState(IStateRegistry& registry) {
    registry.Add<TIdle, typename TIdle::Args>(
        [](const std::shared_ptr<IInitializeContext>& context, const typename TIdle::Args& args) {
            return std::make_shared<TIdle>(Require<IUpdateProvider>(*context), Require<IPlacementCollection>(*context),
                                           args);
        });
}

template <typename TRoot> void AddRootState(IStateRegistry& registry) {
    registry.Add<TRoot, typename TRoot::Args>(
        [](const std::shared_ptr<IInitializeContext>& context, const typename TRoot::Args&) {
            return std::make_shared<TRoot>(context);
        });
}

template <typename TState, typename TSubState> void AddBadgeSubState(IStateRegistry& registry) {
    StateFactoryExtensions::AddSubState<TState, TSubState, typename TState::Args>(
        registry, [](const std::shared_ptr<IInitializeContext>& context, const typename TState::Args&) {
            return std::make_shared<TSubState>(Require<IInAppBadge>(*context));
        });
}

} // namespace

void ScreenStates::Register(IStateRegistry& registry) {
    AddRootState<LobbyRootState>(registry);
    AddIdleState<LobbyIdleState>(registry);
    AddRootState<LevelRootState>(registry);
    AddIdleState<LevelIdleState>(registry);
    registry.Add<InAppMessageState, InAppMessageState::Args>(
        [](const std::shared_ptr<IInitializeContext>& context, const InAppMessageState::Args& args) {
            return std::make_shared<InAppMessageState>(Require<IInAppMessagesFeature>(*context), args);
        });
    AddIdleState<WaitPlacementsIdleState>(registry);

    AddBadgeSubState<LobbyRootState, InAppBadgeRootSubState>(registry);
    AddBadgeSubState<LobbyIdleState, InAppBadgeIdleSubState>(registry);
    AddBadgeSubState<LevelRootState, InAppBadgeRootSubState>(registry);
    AddBadgeSubState<LevelIdleState, InAppBadgeIdleSubState>(registry);
}

} // namespace Corvella::States
