/*
 * Fills the state registry with factories for the screens' states and their badge sub-states. The
 * templates hold the shared construction patterns, and the factories look up services from the
 * context when a state is created, not during registration. OpenInAppCommand is the entry to the
 * message state registered here.
 */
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

// TIdle needs a nested Args type and a constructor taking update provider, placement collection
// and args, in that order.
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
            // The root machine gets the whole context and its args are ignored, since its idle
            // command is fixed in its constructor.
            return std::make_shared<TRoot>(context);
        });
}

template <typename TState, typename TSubState>
void AddBadgeSubState(IStateRegistry& registry, const InAppBadgeSources::Maker& maker, InAppBadgePlacement placement) {
    // The lambda captures copies of maker and placement, because the badges parameter they come
    // from is gone once Register returns, while the factory runs later.
    StateFactoryExtensions::AddSubState<TState, TSubState, typename TState::Args>(
        registry, [maker, placement](const std::shared_ptr<IInitializeContext>& context, const typename TState::Args&) {
            // An empty maker falls back to the required service, so a missing IInAppBadge matters
            // only in that case.
            auto badge = maker ? maker(context, placement) : Require<IInAppBadge>(*context);
            return std::make_shared<TSubState>(std::move(badge), placement);
        });
}

} // namespace

void ScreenStates::Register(IStateRegistry& registry, InAppBadgeSources badges) {
    AddRootState<LobbyRootState>(registry);
    AddIdleState<LobbyIdleState>(registry);
    AddRootState<LevelRootState>(registry);
    AddIdleState<LevelIdleState>(registry);
    registry.Add<InAppMessageState, InAppMessageState::Args>(
        [](const std::shared_ptr<IInitializeContext>& context, const InAppMessageState::Args& args) {
            return std::make_shared<InAppMessageState>(Require<IInAppMessagesFeature>(*context), args);
        });
    // This idle state gets no badge sub-state below.
    AddIdleState<WaitPlacementsIdleState>(registry);

    // The same sub-state class serves both screens, so the parent state selects the placement:
    // creating LevelIdleState calls badges.Idle with Level, while LobbyRootState calls badges.Root
    // with Lobby.
    AddBadgeSubState<LobbyRootState, InAppBadgeRootSubState>(registry, badges.Root, InAppBadgePlacement::Lobby);
    AddBadgeSubState<LobbyIdleState, InAppBadgeIdleSubState>(registry, badges.Idle, InAppBadgePlacement::Lobby);
    AddBadgeSubState<LevelRootState, InAppBadgeRootSubState>(registry, badges.Root, InAppBadgePlacement::Level);
    AddBadgeSubState<LevelIdleState, InAppBadgeIdleSubState>(registry, badges.Idle, InAppBadgePlacement::Level);
}

CommandPtr ScreenStates::OpenInAppCommand(std::int32_t inAppId, std::shared_ptr<const Funnel> funnel) {
    return InAppMessageState::LazyGoTo(InAppMessageState::Args{inAppId, std::move(funnel)});
}

} // namespace Corvella::States
