/*
 * Shows an in-app message in two stages. LazyGoTo wraps the id and funnel in a command whose
 * callback, Create, decides only on resolution whether there is a message to go to. The state then
 * runs the feature's action and returns to the previous state.
 */
#include "framework/states/screens/InAppMessageState.h"

#include "framework/core/Exceptions.h"

namespace Corvella::States {

InAppMessageState::InAppMessageState(std::shared_ptr<IInAppMessagesFeature> feature, Args args)
    : feature_(std::move(feature)), args_(std::move(args)) {
    if (!feature_) {
        throw ArgumentNullException("feature");
    }
}

CommandPtr InAppMessageState::Create(const Args& args, IServiceProvider& serviceProvider) {
    auto feature = ServiceProviderExtensions::GetRequiredService<IInAppMessagesFeature>(serviceProvider);
    if (!feature->HasInAppMessage(args.InAppId)) {
        return nullptr;
    }
    return Commands::GoTo<InAppMessageState>(args);
}

// Create receives these args later, so a message the feature stops knowing in the meantime yields
// null instead of a transition.
CommandPtr InAppMessageState::LazyGoTo(Args args) {
    return Commands::GoTo<Args>(&InAppMessageState::Create, std::move(args),
                                LazyMethod::Of<InAppMessageState>("Create"));
}

Task<CommandPtr> InAppMessageState::Execute(std::shared_ptr<IStateContext>, CancellationToken cancellationToken) {
    return Run(feature_, args_, std::move(cancellationToken));
}

// Static with by-value parameters: the coroutine frame owns the feature and args and needs nothing
// from the state object.
Task<CommandPtr> InAppMessageState::Run(std::shared_ptr<IInAppMessagesFeature> feature, Args args,
                                        CancellationToken cancellationToken) {
    // Without an action the state goes back at once; an exception from the action leaves through
    // the task, and no GoBack is returned.
    if (auto action = feature->CreateInAppMessageAction(args.InAppId, args.Funnel)) {
        co_await action->RunAsync(cancellationToken);
    }
    co_return Commands::GoBack();
}

} // namespace Corvella::States
