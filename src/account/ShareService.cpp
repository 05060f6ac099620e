/*
 * Bridges the sheet's callback to a task the caller can await. Both public share methods go
 * through Open, which builds the request, ties the caller's token to a PendingShare and hands the
 * sheet a callback sharing that object. Cancellation and the sheet's answer compete to complete
 * the task, and the first one wins.
 */
#include "account/ShareService.h"

#include "framework/core/Exceptions.h"
#include "framework/core/TaskCompletionSource.h"

#include <utility>

namespace Corvella::Tillora {

namespace {

// One share: its completion and the registration of the caller's token, kept until the sheet answers.
struct PendingShare {
    TaskCompletionSource<> completion{TaskCreationOptions::RunContinuationsAsynchronously};
    CancellationTokenRegistration cancellation;
};

} // namespace

const char* ShareResultName(ShareResult result) {
    switch (result) {
    case ShareResult::Shared:
        return "Shared";
    case ShareResult::NotShared:
        return "NotShared";
    // Leaves the switch for the shared return, which also names a value outside the enum.
    case ShareResult::Unknown:
        break;
    }
    return "Unknown";
}

void StandInShareSheet::Open(ShareSheetRequest request, Completed completed) {
    if (logger_) {
        logger_->LogInformation("[{0}] no share sheet on this device; {1} not shared",
                                std::string(ShareService::TagName),
                                std::string(request.Image ? "a picture" : "a text"));
    }
    // The answer arrives before this Open returns, so a caller must have everything its callback
    // uses ready beforehand.
    completed(ShareResult::NotShared, std::string());
}

ShareService::ShareService(std::shared_ptr<IPlayer> player, std::shared_ptr<IShareSheet> sheet,
                           std::shared_ptr<Logging::ILogger> logger)
    : player_(std::move(player)), sheet_(std::move(sheet)), logger_(std::move(logger)) {
    if (!player_) {
        throw ArgumentNullException("player");
    }
    if (!sheet_) {
        throw ArgumentNullException("sheet");
    }
    if (!logger_) {
        throw ArgumentNullException("logger");
    }
}

std::string ShareService::WithUserId(std::string text, const std::string& userId) {
    const std::string placeholder = UserIdPlaceholder;
    // The search resumes behind the inserted id, so an id that itself contains the placeholder is
    // not expanded again. With id "42", "id {uid}" matches at 3, becomes "id 42" and the search
    // goes on from 5.
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + userId.size())) {
        text.replace(at, placeholder.size(), userId);
    }
    return text;
}

Task<> ShareService::ShareEmailAsync(const std::string&, std::optional<std::string> subject, std::string text,
                                     CancellationToken token) {
    return Open(std::move(subject), std::move(text), nullptr, token);
}

Task<> ShareService::ShareAsync(std::optional<std::string> subject, std::string text,
                                std::shared_ptr<Engine::Texture2D> image, CancellationToken token) {
    return Open(std::move(subject), std::move(text), std::move(image), token);
}

Task<> ShareService::Open(std::optional<std::string> subject, std::string text,
                          std::shared_ptr<Engine::Texture2D> image, const CancellationToken& token) {
    auto pending = std::make_shared<PendingShare>();
    ShareSheetRequest request;
    if (subject && !subject->empty()) {
        request.Subject = std::move(subject);
    }
    if (!text.empty()) {
        // Only the text is expanded; a placeholder in the subject is sent as it stands.
        request.Text = WithUserId(std::move(text), player_->UserId());
    }
    if (image) {
        request.Image = std::move(image);
        request.ImageFileName = ImageFileName;
    }
    if (token.CanBeCanceled()) {
        // Weak: the pending share owns the registration, which owns this callback.
        std::weak_ptr<PendingShare> weak = pending;
        // Cancelling completes the task only; the sheet is not told and may still answer later.
        pending->cancellation = token.Register([weak](const CancellationToken& cancelled) {
            if (auto held = weak.lock()) {
                held->completion.TrySetCanceled(cancelled);
            }
        });
    }
    Task<> task = pending->completion.Task();
    // The callback captures this copy instead of the service, so a late answer does not need the
    // service to be alive.
    std::shared_ptr<Logging::ILogger> logger = logger_;
    sheet_->Open(std::move(request), [pending, logger](ShareResult result, const std::string& target) {
        // After a cancellation the answer must not be logged either, hence the check here and not
        // just TrySetResult below.
        if (pending->completion.Task().IsCompleted()) {
            return;
        }
        if (result == ShareResult::Shared) {
            logger->LogInformation("[Share] Share completed (target={0})", target);
        } else {
            // NotShared and Unknown both land here and the task still completes normally.
            // StandInShareSheet's answer, for example, is logged as result NotShared with an empty
            // target.
            logger->LogWarning("[{0}] Share failed with result {1} (target={2})", std::string(TagName),
                               std::string(ShareResultName(result)), target);
        }
        pending->completion.TrySetResult();
        pending->cancellation.DisposeThen([] {});
    });
    return task;
}

} // namespace Corvella::Tillora
