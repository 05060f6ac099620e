/*
 * Names the review error codes and plays scripted outcomes for the two review steps. The outcome
 * is read afresh in both calls, so a script may change it between request and launch.
 */
#include "platform/android/InAppReview.h"

namespace Corvella {

std::string ToString(ReviewErrorCode code) {
    switch (code) {
    case ReviewErrorCode::NoError:
        return "NoError";
    case ReviewErrorCode::ErrorRequestingFlow:
        return "ErrorRequestingFlow";
    case ReviewErrorCode::ErrorLaunchingFlow:
        return "ErrorLaunchingFlow";
    case ReviewErrorCode::PlayStoreNotFound:
        return "PlayStoreNotFound";
    }
    // A value cast from outside the enum prints as its number, for example 7 as "7".
    return std::to_string(static_cast<std::int32_t>(code));
}

std::shared_ptr<PlayAsyncOperation<PlayReviewInfo>> ScriptedReviewManager::RequestReviewFlow() {
    ++requests_;
    auto operation = std::make_shared<PlayAsyncOperation<PlayReviewInfo>>("RequestReviewFlow");
    switch (outcome) {
    case Outcome::FailRequest:
        // Fail replaces NoError with ErrorRequestingFlow, so this fails whatever the code.
        operation->Fail(code);
        break;
    case Outcome::BrokenResult:
        operation->SucceedWithBrokenResult("the review information could not be read");
        break;
    case Outcome::Hold:
        // The caller and pending_ share this operation; completing it through Pending() runs the
        // caller's callbacks.
        pending_ = operation;
        break;
    case Outcome::Succeed:
    case Outcome::FailLaunch:
        // The counter has already gone up, so the third request carries "review-3".
        operation->Succeed(PlayReviewInfo{"review-" + std::to_string(requests_)});
        break;
    }
    return operation;
}

std::shared_ptr<PlayAsyncOperation<VoidResult>> ScriptedReviewManager::LaunchReviewFlow(const PlayReviewInfo&) {
    ++launches_;
    auto operation = std::make_shared<PlayAsyncOperation<VoidResult>>("LaunchReviewFlow");
    if (outcome == Outcome::FailLaunch) {
        operation->Fail(code);
    } else {
        operation->Succeed(VoidResult{});
    }
    return operation;
}

} // namespace Corvella
