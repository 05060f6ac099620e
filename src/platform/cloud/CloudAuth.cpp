/*
 * Signs users in by custom token or registered credential and issues ID tokens for the current
 * user. Each operation first checks the scripted failure, then its input, and reports errors
 * through the returned task. Both sign-in paths end in SetUser, which replaces the user and drops
 * the cached ID token. The mutex is not recursive, so TakeFailure and SetUser must be called
 * without holding it.
 */
#include "platform/cloud/CloudAuth.h"

#include "platform/cloud/CustomTokens.h"

namespace Corvella::Cloud {

CloudAuth::CloudAuth(std::string projectSecret) : projectSecret_(std::move(projectSecret)) {}

template <typename T> Task<T> CloudAuth::Fail(std::int32_t code, std::string message) {
    return Task<T>::FromException(std::make_exception_ptr(CloudException(code, std::move(message))));
}

// Copies the message out and leaves it set, so the failure lasts until SetFailure clears it.
bool CloudAuth::TakeFailure(std::string& message) const {
    std::lock_guard lock(mutex_);
    if (!failure_) {
        return false;
    }
    message = *failure_;
    return true;
}

CloudUser CloudAuth::SetUser(std::string userId, std::string providerId) {
    std::lock_guard lock(mutex_);
    user_ = CloudUser{std::move(userId), std::move(providerId)};
    // The cached token belongs to the previous user; without this, GetIdTokenAsync would return it
    // to the new one.
    currentIdToken_.reset();
    ++signInCount_;
    return *user_;
}

Task<CloudUser> CloudAuth::SignInWithCustomTokenAsync(std::string token) {
    std::string failure;
    if (TakeFailure(failure)) {
        return Fail<CloudUser>(UnavailableCode, failure);
    }
    std::string userId;
    if (!CustomTokens::TryVerify(projectSecret_, token, userId)) {
        return Fail<CloudUser>(InvalidCustomTokenCode, "The custom token format is incorrect or its signature "
                                                       "does not match.");
    }
    return Task<>::FromResult(SetUser(std::move(userId), AuthProviders::Custom));
}

Task<CloudUser> CloudAuth::SignInWithCredentialAsync(AuthCredential credential) {
    std::string failure;
    if (TakeFailure(failure)) {
        return Fail<CloudUser>(UnavailableCode, failure);
    }
    std::string userId;
    {
        // The lock must end with this block, since SetUser below takes the same mutex.
        std::lock_guard lock(mutex_);
        const auto found = providerAccounts_.find({credential.Provider, credential.Secret});
        if (found != providerAccounts_.end()) {
            userId = found->second;
        }
    }
    // Empty stands for "not found", so an account registered with an empty user id is refused too.
    if (userId.empty()) {
        return Fail<CloudUser>(InvalidCredentialCode, "The supplied auth credential is malformed or has expired.");
    }
    return Task<>::FromResult(SetUser(std::move(userId), credential.Provider));
}

std::optional<CloudUser> CloudAuth::CurrentUser() const {
    std::lock_guard lock(mutex_);
    return user_;
}

Task<std::string> CloudAuth::GetIdTokenAsync(bool forceRefresh) {
    std::string failure;
    if (TakeFailure(failure)) {
        return Fail<std::string>(UnavailableCode, failure);
    }
    std::lock_guard lock(mutex_);
    if (!user_) {
        return Fail<std::string>(NoSignedInUserCode, "There is no signed-in user.");
    }
    // The serial rises with each token issued: the first request uses 1, a plain second request
    // returns that same token, and a forced one uses 2.
    if (forceRefresh || !currentIdToken_) {
        currentIdToken_ = CustomTokens::IssueIdToken(projectSecret_, user_->UserId, ++tokenSerial_);
    }
    return Task<>::FromResult(*currentIdToken_);
}

void CloudAuth::SignOut() {
    std::lock_guard lock(mutex_);
    // The token serial, sign-in count and registered accounts survive a sign-out.
    user_.reset();
    currentIdToken_.reset();
}

void CloudAuth::AddProviderAccount(AuthCredential credential, std::string userId) {
    std::lock_guard lock(mutex_);
    // Registering the same provider and secret again replaces the user id.
    providerAccounts_[{std::move(credential.Provider), std::move(credential.Secret)}] = std::move(userId);
}

bool CloudAuth::VerifyIdToken(const std::string& idToken, std::string& userId) const {
    // Needs no lock, as the secret is const.
    return CustomTokens::TryVerifyIdToken(projectSecret_, idToken, userId);
}

void CloudAuth::SetFailure(std::optional<std::string> message) {
    std::lock_guard lock(mutex_);
    failure_ = std::move(message);
}

std::int32_t CloudAuth::SignInCount() const {
    std::lock_guard lock(mutex_);
    return signInCount_;
}

} // namespace Corvella::Cloud
