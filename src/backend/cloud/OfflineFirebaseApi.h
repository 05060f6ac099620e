#pragma once

// The cloud client of a game that reaches no cloud backend (the desktop game): its initialization completes at
// once; nobody ever signs in (a sign-in ends at once with a not-signed-in result carrying NoBackendError, and
// SignInCompleted and MessageReceived are never raised); the inbox and the gifts are empty, a profile is none,
// a removal or a write of user data is dropped; a backend token cannot be had (GetTokenAsync fails with
// FirebaseException NoBackendError). What it refuses is logged at Debug. Its initialization takes the analytics
// consent from the privacy consent it was given (everything granted without one) and logs it, as the cloud
// SDK's analytics would be told ("[Firebase] Analytics consent: analytics storage granted, ..."). Main thread.

#include "backend/cloud/IFirebaseApi.h"
#include "backend/cloud/IGdprConsentInfo.h"

#include "framework/logging/ILogger.h"

#include <memory>
#include <optional>
#include <string>

namespace Corvella::Cloud {

class OfflineFirebaseApi final : public IFirebaseApi, public std::enable_shared_from_this<OfflineFirebaseApi> {
public:
    static constexpr const char* Tag = "Firebase";
    static constexpr const char* NoBackendError = "No cloud backend is reachable from this game";

    // The four consent signals the analytics would be given.
    struct AnalyticsConsent {
        bool AnalyticsStorage = true;
        bool AdStorage = true;
        bool AdUserData = true;
        bool AdPersonalization = true;
    };

    // ArgumentNullException "logger". Without consent information everything is granted.
    explicit OfflineFirebaseApi(std::shared_ptr<Logging::ILogger> logger,
                                std::shared_ptr<IGdprConsentInfo> consentInfo = nullptr);

    // None until the initialization has read it (or when reading it failed, which is logged).
    const std::optional<AnalyticsConsent>& Consent() const noexcept { return consent_; }

    // --- sign-in ---
    Event<ISignInApi&, const SignInCompletedEventArgs&>& SignInCompleted() override { return signInCompleted_; }
    bool IsAppleUser() const override { return false; }
    bool IsGoogleUser() const override { return false; }
    bool IsSignedIn() const override { return false; }
    Task<SignInResultPtr> AuthenticateAsync(CancellationToken cancellationToken) override;
    Task<SignInResultPtr> SignInAppleAsync(CancellationToken cancellationToken) override;
    Task<SignInResultPtr> SignInGoogleAsync(CancellationToken cancellationToken) override;

    // --- user data ---
    Task<std::vector<InboxMessageDto>> GetUserInboxMessagesAsync(CancellationToken cancellationToken) override;
    Task<> RemoveInboxMessageAsync(std::string id, CancellationToken cancellationToken) override;
    Task<> PushUserDataAsync(std::shared_ptr<const DatabaseUserDataDto> record,
                             CancellationToken cancellationToken) override;
    Task<std::vector<GiftDto>> GetGiftsAsync(CancellationToken cancellationToken) override;
    Task<> RemoveGiftAsync(std::string giftId, CancellationToken cancellationToken) override;
    Task<std::optional<UserProfileDto>> GetUserProfileAsync(std::string userId,
                                                            CancellationToken cancellationToken) override;

    // --- tokens and start-up ---
    Task<std::string> GetTokenAsync(bool forceRefresh, CancellationToken cancellationToken) override;
    Event<IFirebaseApi&, const FirebaseMessageReceivedEventArgs&>& MessageReceived() override {
        return messageReceived_;
    }
    // The client itself: no server token either.
    std::shared_ptr<ITokenProvider> CvTokenProvider() const override;
    Task<> InitializeAsync(CancellationToken cancellationToken) override;

private:
    Task<SignInResultPtr> NotSignedIn(PlayerSignInMode mode, const char* what);

    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<IGdprConsentInfo> consentInfo_;
    std::optional<AnalyticsConsent> consent_;
    Event<ISignInApi&, const SignInCompletedEventArgs&> signInCompleted_;
    Event<IFirebaseApi&, const FirebaseMessageReceivedEventArgs&> messageReceived_;
};

} // namespace Corvella::Cloud
