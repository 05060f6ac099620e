#include "account/InAppMessageAction.h"

#include "framework/core/TaskUtilities.h"
#include "framework/logging/NullLogger.h"
#include "framework/states/screens/IInAppMessagesFeature.h"

namespace Corvella::Tillora {

FeatureInAppMessageAction::FeatureInAppMessageAction(std::shared_ptr<States::IInAppMessagesFeature> feature,
                                                     std::shared_ptr<Logging::ILogger> logger)
    : feature_(std::move(feature)), logger_(logger ? std::move(logger) : Logging::NullLogger::Instance()) {}

bool FeatureInAppMessageAction::CreateAndRun(std::int32_t inAppId, std::shared_ptr<const Funnel> funnel,
                                             bool allowClosure) {
    (void)allowClosure;
    if (!feature_ || !feature_->HasInAppMessage(inAppId)) {
        return false;
    }
    std::shared_ptr<States::IInAppMessageAction> action =
        feature_->CreateInAppMessageAction(inAppId, std::move(funnel));
    if (!action) {
        return false;
    }
    std::shared_ptr<Logging::ILogger> logger = logger_;
    Forget(action->RunAsync(CancellationToken::None()), [logger, inAppId](std::exception_ptr error) {
        logger->LogError(error, "In-app message {Id} failed", inAppId);
    });
    return true;
}

} // namespace Corvella::Tillora
