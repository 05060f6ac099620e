#pragma once

// The common base of the consent providers over a platform SDK. It initializes once only (a second call fails,
// also after a failed first one); a form or tracking request needs a successful initialization; one call runs at
// a time (a busy flag taken by compare-and-exchange: an overlapping call fails at once). Before a successful
// initialization the statuses are the zero values (Unknown, Unknown, NotDetermined, Unknown, false) without
// asking the platform; afterwards each read asks it. A failure of the platform inside a call is logged
// ("{MethodName} failed", Error) and ends the call normally; misuse is raised to the caller.
//
// The platform's calls may complete on the SDK's threads: the code after them does not return to the caller's
// context.

#include "ads/consent/IConsentProvider.h"
#include "framework/common/Disposable.h"
#include "framework/logging/ILogger.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>

namespace Corvella::Ads {

class ConsentProvider : public Disposable,
                        public IConsentProvider,
                        public std::enable_shared_from_this<ConsentProvider> {
public:
    static constexpr const char* BusyMessage = "ConsentProvider is busy.";
    static constexpr const char* NotInitializedMessage = "ConsentProvider is not initialized.";
    static constexpr const char* CalledTwiceMessage = "InitializeAsync can only be called once.";

    ~ConsentProvider() override;
    void Dispose() override { Disposable::Dispose(); }

    ConsentStatus GetConsentStatus() const override;
    PrivacyOptionsRequirementStatus PrivacyOptionsStatus() const override;
    Ads::TrackingAuthorizationStatus GetTrackingAuthorizationStatus() const override;
    Ads::ConsentFormStatus GetConsentFormStatus() const override;
    bool CanRequestAds() const override;
    bool IsInitialized() const noexcept { return initialized_.load(); }

    // ObjectDisposedException once disposed; InvalidOperationException for a second call or while busy.
    Task<> InitializeAsync(CancellationToken cancellationToken) override;
    // ObjectDisposedException once disposed; InvalidOperationException before a successful initialization or
    // while busy.
    Task<> RequestTrackingAuthorizationIfRequiredAsync(CancellationToken cancellationToken) override;
    Task<> ShowConsentFormIfRequiredAsync(CancellationToken cancellationToken) override;

protected:
    // ArgumentNullException "logger".
    explicit ConsentProvider(std::shared_ptr<Logging::ILogger> logger);

    Logging::ILogger& Logger() const noexcept { return *logger_; }

    // The platform's side.
    virtual ConsentStatus GetConsentStatusCore() const = 0;
    virtual PrivacyOptionsRequirementStatus GetPrivacyOptionsStatusCore() const = 0;
    virtual Ads::TrackingAuthorizationStatus GetTrackingAuthorizationStatusCore() const = 0;
    virtual Ads::ConsentFormStatus GetConsentFormStatusCore() const = 0;
    virtual bool GetCanRequestAdsCore() const = 0;
    virtual Task<bool> Initialize(CancellationToken cancellationToken) = 0;
    virtual Task<bool> RequestTrackingAuthorizationIfRequired(CancellationToken cancellationToken) = 0;
    virtual Task<bool> ShowConsentFormIfRequired(CancellationToken cancellationToken) = 0;

private:
    enum class Operation { Initialize, RequestTracking, ShowForm };

    void TakeBusy();
    static Task<> RunAsync(std::shared_ptr<ConsentProvider> self, Operation operation,
                           CancellationToken cancellationToken);

    std::shared_ptr<Logging::ILogger> logger_;
    std::atomic<bool> initializeCalled_{false};
    std::atomic<bool> initialized_{false};
    std::atomic<std::int32_t> busy_{0};
};

} // namespace Corvella::Ads
