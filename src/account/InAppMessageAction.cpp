/*
 * Turns a message id into a running message. CreateAndRun and RunAsync both get their action from
 * CreateAction and report a null one as false. They differ in who waits: CreateAndRun starts the
 * action and sends a failure to the log, while RunAsync hands back a task that lasts as long as
 * the action and passes its exception to the awaiter.
 */
#include "account/InAppMessageAction.h"

#include "framework/core/TaskUtilities.h"
#include "framework/logging/NullLogger.h"
#include "framework/states/screens/IInAppMessagesFeature.h"

namespace Corvella::Tillora {

// A null logger is replaced here, so the failure callback can log without a test.
FeatureInAppMessageAction::FeatureInAppMessageAction(std::shared_ptr<States::IInAppMessagesFeature> feature,
                                                     std::shared_ptr<Logging::ILogger> logger)
    : feature_(std::move(feature)), logger_(logger ? std::move(logger) : Logging::NullLogger::Instance()) {}

std::shared_ptr<States::IInAppMessageAction>
FeatureInAppMessageAction::CreateAction(std::int32_t inAppId, std::shared_ptr<const Funnel> funnel) const {
    if (!feature_ || !feature_->HasInAppMessage(inAppId)) {
        return nullptr;
    }
    return feature_->CreateInAppMessageAction(inAppId, std::move(funnel));
}

bool FeatureInAppMessageAction::CreateAndRun(std::int32_t inAppId, std::shared_ptr<const Funnel> funnel,
                                             bool allowClosure) {
    (void)allowClosure;
    std::shared_ptr<States::IInAppMessageAction> action = CreateAction(inAppId, std::move(funnel));
    if (!action) {
        return false;
    }
    // The callback holds the logger itself rather than this object, because the message may fail
    // after this object is gone.
    std::shared_ptr<Logging::ILogger> logger = logger_;
    Forget(action->RunAsync(CancellationToken::None()), [logger, inAppId](std::exception_ptr error) {
        logger->LogError(error, "In-app message {Id} failed", inAppId);
    });
    return true;
}

namespace {

// Takes the action by value, so the coroutine owns it until its run has ended.
Task<bool> RunInAppMessageToItsEnd(std::shared_ptr<States::IInAppMessageAction> action,
                                   CancellationToken cancellationToken) {
    co_await action->RunAsync(std::move(cancellationToken));
    co_return true;
}

} // namespace

Task<bool> FeatureInAppMessageAction::RunAsync(std::int32_t inAppId, std::shared_ptr<const Funnel> funnel,
                                               bool allowClosure, CancellationToken cancellationToken) {
    (void)allowClosure;
    std::shared_ptr<States::IInAppMessageAction> action = CreateAction(inAppId, std::move(funnel));
    if (!action) {
        return Task<bool>::FromResult(false);
    }
    return RunInAppMessageToItsEnd(std::move(action), std::move(cancellationToken));
}

} // namespace Corvella::Tillora
