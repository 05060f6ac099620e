/*
 * Guards the platform's consent calls with three atomic flags. Each asynchronous entry point is a
 * plain function that checks the state and takes the busy flag before it starts the coroutine
 * RunAsync, so misuse throws at the call itself. RunAsync then runs the platform's step, logs how
 * it ended and frees the flag. The status reads ask the platform only once the initialized flag is
 * set.
 */
#include "ads/consent/ConsentProvider.h"

#include "framework/core/Exceptions.h"
#include "framework/logging/LoggerExtensions.h"

namespace Corvella::Ads {
ConsentProvider::ConsentProvider(std::shared_ptr<Logging::ILogger> logger) : logger_(std::move(logger)) {
    if (!logger_) {
        throw ArgumentNullException("logger");
    }
}

ConsentProvider::~ConsentProvider() = default;

// The gate matters to the platform's side: the Android provider has no consent information to ask
// before its initialization and would throw.
ConsentStatus ConsentProvider::GetConsentStatus() const {
    return initialized_.load() ? GetConsentStatusCore() : ConsentStatus::Unknown;
}

PrivacyOptionsRequirementStatus ConsentProvider::PrivacyOptionsStatus() const {
    return initialized_.load() ? GetPrivacyOptionsStatusCore() : PrivacyOptionsRequirementStatus::Unknown;
}

TrackingAuthorizationStatus ConsentProvider::GetTrackingAuthorizationStatus() const {
    return initialized_.load() ? GetTrackingAuthorizationStatusCore() : TrackingAuthorizationStatus::NotDetermined;
}

ConsentFormStatus ConsentProvider::GetConsentFormStatus() const {
    return initialized_.load() ? GetConsentFormStatusCore() : ConsentFormStatus::Unknown;
}

bool ConsentProvider::CanRequestAds() const {
    return initialized_.load() && GetCanRequestAdsCore();
}

// Swaps 0 for 1 in one atomic step, so of two overlapping calls just one gets through. Whoever
// takes the flag must reach RunAsync, which sets it back to 0.
void ConsentProvider::TakeBusy() {
    std::int32_t expected = 0;
    if (!busy_.compare_exchange_strong(expected, 1)) {
        throw InvalidOperationException(BusyMessage);
    }
}

Task<> ConsentProvider::InitializeAsync(CancellationToken cancellationToken) {
    ThrowIfDisposed();
    if (initializeCalled_.load()) {
        throw InvalidOperationException(CalledTwiceMessage);
    }
    TakeBusy();
    // Set once the flag is taken and not reset after a failure, which is what bars a second
    // attempt.
    initializeCalled_.store(true);
    return RunAsync(shared_from_this(), Operation::Initialize, std::move(cancellationToken));
}

Task<> ConsentProvider::RequestTrackingAuthorizationIfRequiredAsync(CancellationToken cancellationToken) {
    ThrowIfDisposed();
    if (!initialized_.load()) {
        throw InvalidOperationException(NotInitializedMessage);
    }
    TakeBusy();
    return RunAsync(shared_from_this(), Operation::RequestTracking, std::move(cancellationToken));
}

Task<> ConsentProvider::ShowConsentFormIfRequiredAsync(CancellationToken cancellationToken) {
    ThrowIfDisposed();
    if (!initialized_.load()) {
        throw InvalidOperationException(NotInitializedMessage);
    }
    TakeBusy();
    return RunAsync(shared_from_this(), Operation::ShowForm, std::move(cancellationToken));
}

// Static with an owning pointer as parameter: the coroutine keeps the provider alive while it is
// suspended, even if the caller lets go of it.
Task<> ConsentProvider::RunAsync(std::shared_ptr<ConsentProvider> self, Operation operation,
                                 CancellationToken cancellationToken) {
    const std::string_view name = operation == Operation::Initialize ? "InitializeAsync"
                                  : operation == Operation::RequestTracking
                                      ? "RequestTrackingAuthorizationIfRequiredAsync"
                                      : "ShowConsentFormIfRequiredAsync";
    try {
        LoggerExtensions::LogMethodCall(*self->logger_, Logging::LogLevel::Information, name);
        switch (operation) {
        case Operation::Initialize:
            co_await self->Initialize(cancellationToken).ConfigureAwait(false);
            // Reached when the step ends without throwing. Its bool is not looked at, so a step
            // that answers false also opens the status reads.
            self->initialized_.store(true);
            break;
        case Operation::RequestTracking:
            co_await self->RequestTrackingAuthorizationIfRequired(cancellationToken).ConfigureAwait(false);
            break;
        case Operation::ShowForm:
            co_await self->ShowConsentFormIfRequired(cancellationToken).ConfigureAwait(false);
            break;
        }
        LoggerExtensions::LogMethodCompleted(*self->logger_, Logging::LogLevel::Information, name);
    } catch (...) {
        // A logger that throws here must not end the coroutine early, or the busy flag would stay
        // at 1 and every later call would be refused.
        try {
            LoggerExtensions::LogMethodFailed(*self->logger_, Logging::LogLevel::Error, std::current_exception(), name);
        } catch (...) {
        }
    }
    // Both the normal and the failed path arrive here, since nothing leaves the handler above.
    // Cancellation thrown by a step takes the same way.
    self->busy_.store(0);
}

} // namespace Corvella::Ads
