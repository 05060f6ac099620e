/*
 * Answers the asynchronous calls of the cloud client interface with tasks that are already
 * finished, so callers can await them as with a connected client. The three sign-ins share one
 * helper that builds a failed result, reads return empty values, and removals and writes go no
 * further than the log. Initialization is the one step that changes state: it stores the consent
 * that Consent() then returns.
 */
#include "backend/cloud/OfflineFirebaseApi.h"

#include "backend/cloud/FirebaseException.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Cloud {

OfflineFirebaseApi::OfflineFirebaseApi(std::shared_ptr<Logging::ILogger> logger,
                                       std::shared_ptr<IGdprConsentInfo> consentInfo)
    : logger_(std::move(logger)), consentInfo_(std::move(consentInfo)) {
    if (!logger_) {
        throw ArgumentNullException("logger");
    }
}

// The task itself succeeds and the failure travels inside the result, so awaiting it doesn't
// throw; the caller has to look at IsSignedIn or Error.
Task<SignInResultPtr> OfflineFirebaseApi::NotSignedIn(PlayerSignInMode mode, const char* what) {
    logger_->LogDebug("[Firebase] {What} refused: no cloud backend", std::string(what));
    // The last argument marks an automatic sign-in: AuthenticateAsync passes Anonimous and gets
    // true, while the Apple and Google requests get false.
    SignInResultPtr result = std::make_shared<SignInCompletedEventArgs>(
        std::make_exception_ptr(FirebaseException(NoBackendError)), mode, mode == PlayerSignInMode::Anonimous);
    return Task<SignInResultPtr>::FromResult(std::move(result));
}

Task<SignInResultPtr> OfflineFirebaseApi::AuthenticateAsync(CancellationToken) {
    return NotSignedIn(PlayerSignInMode::Anonimous, "Sign-in");
}

Task<SignInResultPtr> OfflineFirebaseApi::SignInAppleAsync(CancellationToken) {
    return NotSignedIn(PlayerSignInMode::AppleId, "Apple sign-in");
}

Task<SignInResultPtr> OfflineFirebaseApi::SignInGoogleAsync(CancellationToken) {
    return NotSignedIn(PlayerSignInMode::Google, "Google sign-in");
}

Task<std::vector<InboxMessageDto>> OfflineFirebaseApi::GetUserInboxMessagesAsync(CancellationToken) {
    return Task<std::vector<InboxMessageDto>>::FromResult({});
}

Task<> OfflineFirebaseApi::RemoveInboxMessageAsync(std::string id, CancellationToken) {
    logger_->LogDebug("[Firebase] Removal of inbox message {Id} dropped: no cloud backend", id);
    return Task<>::CompletedTask();
}

Task<> OfflineFirebaseApi::PushUserDataAsync(std::shared_ptr<const DatabaseUserDataDto> record, CancellationToken) {
    // Without a record there was nothing to write, so nothing is logged.
    if (record) {
        logger_->LogDebug("[Firebase] User data not written: no cloud backend");
    }
    return Task<>::CompletedTask();
}

Task<std::vector<GiftDto>> OfflineFirebaseApi::GetGiftsAsync(CancellationToken) {
    return Task<std::vector<GiftDto>>::FromResult({});
}

Task<> OfflineFirebaseApi::RemoveGiftAsync(std::string giftId, CancellationToken) {
    logger_->LogDebug("[Firebase] Removal of gift {Id} dropped: no cloud backend", giftId);
    return Task<>::CompletedTask();
}

Task<std::optional<UserProfileDto>> OfflineFirebaseApi::GetUserProfileAsync(std::string, CancellationToken) {
    return Task<std::optional<UserProfileDto>>::FromResult(std::nullopt);
}

Task<std::string> OfflineFirebaseApi::GetTokenAsync(bool, CancellationToken) {
    logger_->LogDebug("[Firebase] Token refused: no cloud backend");
    // Unlike a refused sign-in, this task carries the exception itself, so awaiting it throws.
    return Task<std::string>::FromException(std::make_exception_ptr(FirebaseException(NoBackendError)));
}

std::shared_ptr<ITokenProvider> OfflineFirebaseApi::CvTokenProvider() const {
    // In a const method shared_from_this gives a pointer to const, which the cast undoes. A
    // shared_ptr must already own the client, otherwise this throws std::bad_weak_ptr.
    return std::const_pointer_cast<OfflineFirebaseApi>(shared_from_this());
}

Task<> OfflineFirebaseApi::InitializeAsync(CancellationToken) {
    try {
        // The signals go into a local first, so a source that throws halfway leaves consent_ as it
        // was instead of half filled.
        AnalyticsConsent consent;
        if (consentInfo_) {
            consentInfo_->GetGoogleAnalyticsSignals(consent.AnalyticsStorage, consent.AdStorage, consent.AdUserData,
                                                    consent.AdPersonalization);
        }
        consent_ = consent;
        const auto text = [](bool granted) { return std::string(granted ? "granted" : "denied"); };
        logger_->LogInformation("[Firebase] Analytics consent: analytics storage {AnalyticsStorage}, ad storage "
                                "{AdStorage}, ad user data {AdUserData}, ad personalization {AdPersonalization}",
                                text(consent.AnalyticsStorage), text(consent.AdStorage), text(consent.AdUserData),
                                text(consent.AdPersonalization));
    } catch (...) {
        // The error stops here and the returned task still completes normally, so a consent
        // failure doesn't hold up start-up.
        logger_->LogError(std::current_exception(), "[Firebase] The analytics consent could not be set");
    }
    return Task<>::CompletedTask();
}

} // namespace Corvella::Cloud
