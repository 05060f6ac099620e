// The sign-in flows of the cloud client: the automatic chain, the manual sign-ins, the four steps that turn a
// provider's result into a backend user, and the cloud-data rule.

#include "backend/cloud/FirebaseApi.h"
#include "backend/cloud/FirebaseInternal.h"

#include "backend/signin/AuthenticateException.h"

#include "framework/core/AsciiText.h"
#include "framework/core/TaskUtilities.h"
#include "framework/json/FieldBasedJson.h"

#include <algorithm>

namespace Corvella::Cloud {

namespace {

// Compares the whole text regardless of case, so "null" and "NULL" both match.
// GetUserDataAfterSignInAsync uses it to treat a JSON null like an empty node instead of parsing
// it into a record.
bool IsNullText(const std::string& text) {
    return AsciiText::EqualsIgnoreCase(text, "null");
}

// An exception_ptr does not reveal its type, so the error is rethrown and sorted by the handlers;
// types derived from FirebaseException match too. The pointer must not be null, because
// std::rethrow_exception requires a real exception.
bool IsFirebaseException(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const FirebaseException&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

// The order decides which error wins: a client that is both uninitialized and disposed reports
// "Firebase is not initialized.", and a cancelled token only counts once the client is usable.
void FirebaseApi::ThrowIfCannotSignIn(const CancellationToken& cancellationToken) const {
    if (!initialized_.load()) {
        throw InvalidOperationException("Firebase is not initialized.");
    }
    ThrowIfDisposed();
    cancellationToken.ThrowIfCancellationRequested();
}

// ---------------------------------------------------------------------------------------------------------------
// The automatic sign-in: a remembered Google account, else Play Games, else the anonymous device account.

Task<SignInResultPtr> FirebaseApi::AuthenticateAsync(CancellationToken cancellationToken) {
    ThrowIfCannotSignIn(cancellationToken);
    // The coroutine frame holds this reference across the awaits below; a bare this would not keep
    // the client alive while a provider or the backend answers.
    const auto self = shared_from_this();

    // Only a cancellation moves on from Google to the next account. Any other error, such as the
    // FirebaseException of a failed Google step, leaves the method, and neither Play Games nor the
    // device account is tried.
    if (player_->IsConnectedWithGoogle()) {
        try {
            auto provider = googleSignInApi_->AuthenticateAsync(SignIn::AuthFlags::None, nullptr, cancellationToken);
            auto result = co_await provider;
            auto step = SignInGoogleInternal(result, true, cancellationToken);
            co_return co_await step;
        } catch (const OperationCanceledException&) {
            // Google gave up silently: try the next account, unless the caller itself cancelled.
            if (cancellationToken.IsCancellationRequested()) {
                throw;
            }
        }
    }

    // The error is carried out of the handler because C++ does not allow co_await inside a catch
    // block, and the anonymous fallback has to be awaited.
    std::exception_ptr playGamesError;
    try {
        auto provider = gameCenter_->AuthenticateAsync(SignIn::AuthFlags::None, nullptr, cancellationToken);
        auto result = co_await provider;
        auto step = SignInPlayGamesInternal(result, true, cancellationToken);
        co_return co_await step;
    } catch (...) {
        playGamesError = std::current_exception();
    }
    LogText(Logging::LogLevel::Warning,
            "[Firebase] " + gameCenter_->ProviderId() + " sign-in failed: " + ExceptionMessage(playGamesError));

    // If the Play Games step itself failed, it has already raised a failed completion and refused
    // database writes. This step allows writes again and raises its own completion, so listeners
    // can see a failure followed by a success within one automatic sign-in.
    auto anonymous = SignInAnonimousInternal(true, cancellationToken);
    co_return co_await anonymous;
}

// ---------------------------------------------------------------------------------------------------------------
// The manual sign-ins.

Task<SignInResultPtr> FirebaseApi::SignInAppleAsync(CancellationToken cancellationToken) {
    ThrowIfCannotSignIn(cancellationToken);
    // Only the same account type is refused. A player signed in anonymously or with Google may
    // switch to Apple, and the old user stays in place until the new step succeeds or signs the
    // SDK out.
    if (busy_.load() || signInMode_.load() == UserType::Apple) {
        throw InvalidOperationException();
    }
    const auto self = shared_from_this();
    auto provider = appleSignInApi_->AuthenticateAsync(SignIn::AuthFlags::ForceSignIn, nullptr, cancellationToken);
    // An error from the provider leaves here before any step has started, so no completion is
    // raised and both the current user and the write permission stay as they were.
    auto result = co_await provider;
    auto step = SignInAppleInternal(result, false, cancellationToken);
    co_return co_await step;
}

Task<SignInResultPtr> FirebaseApi::SignInGoogleAsync(CancellationToken cancellationToken) {
    ThrowIfCannotSignIn(cancellationToken);
    if (busy_.load() || signInMode_.load() == UserType::Google) {
        throw InvalidOperationException();
    }
    const auto self = shared_from_this();
    // ForceSignIn marks the player's own request; the automatic chain asks the same provider with
    // None.
    auto provider = googleSignInApi_->AuthenticateAsync(SignIn::AuthFlags::ForceSignIn, nullptr, cancellationToken);
    auto result = co_await provider;
    auto step = SignInGoogleInternal(result, false, cancellationToken);
    co_return co_await step;
}

// ---------------------------------------------------------------------------------------------------------------
// The four steps.

Task<SignInResultPtr> FirebaseApi::RunSignInStep(PlayerSignInMode mode, bool autoSignin, const char* stepName,
                                                 const char* wrapMessage, std::optional<std::string> identityToken,
                                                 std::function<Task<std::string>()> signInToBackend,
                                                 CancellationToken cancellationToken) {
    const auto self = shared_from_this();
    // Lifts the refusal left by an earlier failed step. The data read below may set it again, and
    // SetSignedIn does not clear it, so a sign-in can succeed with writes still refused.
    disableDatabaseWrites_.store(false);
    std::exception_ptr error;
    {
        // The scope also covers SetSignedIn and SetSignInFailed, so completion handlers run while
        // the client is still busy, and a manual sign-in started directly from one is refused.
        const detail::BusyScope busy(busy_);
        try {
            // Called inside the try so that an error thrown before the first await is reported
            // like any later one. The function and its captures live in this coroutine's frame
            // until the step ends.
            auto backend = signInToBackend();
            const std::string userId = co_await backend;
            auto read = GetUserDataAfterSignInAsync(userId, autoSignin, cancellationToken);
            auto userData = co_await read;
            co_return SetSignedIn(userId, std::move(userData), mode, autoSignin, identityToken);
        } catch (...) {
            error = std::current_exception();
        }
        SetSignInFailed(error, mode, autoSignin, stepName);
    }
    // These two kinds keep their type because callers depend on it: AuthenticateAsync goes on to
    // the next account only for an OperationCanceledException. Other errors are wrapped;
    // unreadable user data in a manual Google sign-in, for example, arrives as a FirebaseException
    // "Google sign-in failed." holding the parse error.
    if (IsOperationCanceled(error) || IsFirebaseException(error)) {
        std::rethrow_exception(error);
    }
    throw FirebaseException(wrapMessage, error);
}

Task<SignInResultPtr> FirebaseApi::SignInAnonimousInternal(bool autoSignin, CancellationToken cancellationToken) {
    logger_->LogInformation("[{0}] {1}(auto={2})", Tag, "SignInAnonimousAsync", autoSignin);
    // Capturing this is enough here, since RunSignInStep holds a shared reference for as long as
    // the function can run. The player is marked as anonymous before the backend is asked, so the
    // mark stays even if the sign-in then fails.
    std::function<Task<std::string>()> backend = [this, cancellationToken] {
        player_->SetConnectedAnonimously();
        return SignInAnonymousToBackendAsync(GetDeviceId(), cancellationToken);
    };
    return RunSignInStep(PlayerSignInMode::Anonimous, autoSignin, "SignInAnonimousInternal",
                         "Anonimous sign-in failed.", std::nullopt, std::move(backend), std::move(cancellationToken));
}

Task<std::string> FirebaseApi::SignInAnonymousToBackendAsync(std::string deviceId,
                                                             CancellationToken cancellationToken) {
    const auto self = shared_from_this();
    // The custom token of the device credentials request started by the initialization, not a new request.
    if (!defaultSigninTask_.IsValid()) {
        throw FirebaseException("[Firebase] The device credentials were never requested.");
    }
    // The caller's cancellation token is not passed to this wait, because the request belongs to
    // the initialization; it only reaches the SDK sign-in that follows. An answer without
    // credentials is handed on as an absent token.
    const auto credentials = co_await defaultSigninTask_;
    auto signIn =
        SignInWithCustomTokenAsync(deviceId, credentials ? credentials->token : std::nullopt, cancellationToken);
    co_return co_await signIn;
}

Task<SignInResultPtr> FirebaseApi::SignInAppleInternal(SignIn::AuthResultPtr signInResult, bool autoSignin,
                                                       CancellationToken cancellationToken) {
    const std::string providerUserId = signInResult ? signInResult->UserId().value_or(std::string()) : std::string();
    logger_->LogInformation("[{0}] {1}(auto={2}, userId={3})", Tag, "SignInAppleAsync", autoSignin, providerUserId);
    // Used twice: the backend call sends it to obtain the custom token, and SetSignedIn sends it
    // again with its own credentials request.
    std::optional<std::string> identityToken = signInResult ? signInResult->IdToken() : std::nullopt;
    std::function<Task<std::string>()> backend = [this, providerUserId, identityToken, cancellationToken] {
        std::string uid = providerUserId;
        // An id such as "0012.ab.34" becomes "0012-ab-34". The changed id goes to both the
        // credentials request and the SDK sign-in, so the token and the user it is used for match.
        std::replace(uid.begin(), uid.end(), '.', '-');
        return SignInAppleToBackendAsync(std::move(uid), identityToken, cancellationToken);
    };
    return RunSignInStep(PlayerSignInMode::AppleId, autoSignin, "SignInAppleInternal", "AppleID sign-in failed.",
                         identityToken, std::move(backend), std::move(cancellationToken));
}

Task<std::string> FirebaseApi::SignInAppleToBackendAsync(std::string userId, std::optional<std::string> identityToken,
                                                         CancellationToken cancellationToken) {
    const auto self = shared_from_this();
    // The id is copied because the SDK sign-in below needs it again, while the identity token is
    // moved at its last use. The two calls must stay in this order, as the second consumes the
    // token from the first.
    auto request = GetCustomTokenAsync(userId, std::move(identityToken), cancellationToken);
    const auto customToken = co_await request;
    auto signIn = SignInWithCustomTokenAsync(userId, customToken, cancellationToken);
    co_return co_await signIn;
}

Task<SignInResultPtr> FirebaseApi::SignInGoogleInternal(SignIn::AuthResultPtr signInResult, bool autoSignin,
                                                        CancellationToken cancellationToken) {
    logger_->LogInformation("[{0}] {1}(auto={2})", Tag, "SignInWithGoogleAsync", autoSignin);
    std::optional<std::string> idToken = signInResult ? signInResult->IdToken() : std::nullopt;
    // The SDK takes Google's ID token directly, so no custom token is requested beforehand. The
    // user id used from here on is the one the SDK returns, not the provider's.
    std::function<Task<std::string>()> backend = [this, idToken, cancellationToken] {
        return SignInWithGoogleAsync(idToken, cancellationToken);
    };
    return RunSignInStep(PlayerSignInMode::Google, autoSignin, "SignInGoogleInternal", "Google sign-in failed.",
                         idToken, std::move(backend), std::move(cancellationToken));
}

Task<SignInResultPtr> FirebaseApi::SignInPlayGamesInternal(SignIn::AuthResultPtr signInResult, bool autoSignin,
                                                           CancellationToken cancellationToken) {
    const std::string providerUserId = signInResult ? signInResult->UserId().value_or(std::string()) : std::string();
    logger_->LogInformation("[{0}] SignInPlayGames(auto={1}, userId={2})", Tag, autoSignin, providerUserId);
    std::optional<std::string> authCode = signInResult ? signInResult->AuthCode() : std::nullopt;
    // Play Games signs in with an authorization code instead of an ID token, so the step gets no
    // identity token and the later credentials request carries none.
    std::function<Task<std::string>()> backend = [this, authCode, cancellationToken] {
        return SignInWithPlayGamesAsync(authCode, cancellationToken);
    };
    return RunSignInStep(PlayerSignInMode::PlayGames, autoSignin, "SignInPlayGamesInternal",
                         "PlayGames sign-in failed.", std::nullopt, std::move(backend), std::move(cancellationToken));
}

// ---------------------------------------------------------------------------------------------------------------
// The cloud-data rule.

Task<std::shared_ptr<const DatabaseUserDataDto>>
FirebaseApi::GetUserDataAfterSignInAsync(std::string userId, bool autoSignin, CancellationToken cancellationToken) {
    const auto self = shared_from_this();
    // Declared outside the try so that the warning below can show the received text when parsing
    // fails; it is empty there when the read itself failed.
    std::optional<std::string> text;
    std::exception_ptr error;
    try {
        // A manual sign-in reads the player's data to its end: the player asked for this account.
        auto read = GetUserDataAsync(userId, "data", autoSignin ? cancellationToken : CancellationToken::None());
        text = co_await read;
        if (text && !text->empty() && !IsNullText(*text)) {
            // Parsing happens inside the try, so a malformed record counts as a failed read. The
            // remembered error is cleared only after the record has been built.
            auto record =
                std::make_shared<const DatabaseUserDataDto>(Json::FieldBased::FromJson<DatabaseUserDataDto>(*text));
            SetSignInError(false);
            co_return record;
        }
        logger_->LogInformation("[Firebase] Remote data is NULL");
        SetSignInError(false);
        co_return nullptr;
    } catch (...) {
        error = std::current_exception();
    }
    // Checked before the failure handling so that a cancellation leaves "signinError" unchanged
    // and cannot make a later automatic sign-in fail.
    if (IsOperationCanceled(error)) {
        // A cancelled read says nothing about the cloud data: the sign-in ends as cancelled. The SDK is signed
        // in as the new user by now, while the client keeps the user it had: sign it out, as a read failure that
        // fails the sign-in does, so that the two never disagree.
        SignOutAndForget(userId);
        std::rethrow_exception(error);
    }
    LogText(Logging::LogLevel::Warning, "[Firebase] GetUserDataAsync failed (" + ExceptionMessage(error) +
                                            "), userData='" + text.value_or(std::string()) + "'");
    // Set before the branches so that it also holds when the failure is tolerated: the cloud
    // record is unknown then, and local data must not overwrite it.
    disableDatabaseWrites_.store(true);
    // For example, a manual sign-in whose read fails stores 1 and signs out. If the read fails
    // again in the next automatic sign-in, the check below finds 1 and fails that step too; had
    // the read succeeded, the flag would be back at 0.
    if (!autoSignin) {
        SetSignInError(true);
        SignOutAndForget(userId);
        std::rethrow_exception(error);
    }
    if (SignInError() != 0) {
        logger_->LogInformation("[Firebase] Previous manual signin attempt failed. Fail auto-signin as well.");
        SignOutAndForget(userId);
        std::rethrow_exception(error);
    }
    logger_->LogInformation("[Firebase] Ignore GetUserDataAsync error, as local data is considered up-to-date "
                            "(previous manual login succeeded).");
    SetSignInError(false);
    // The caller gets the same null as for an empty node. Only disableDatabaseWrites_ tells the
    // two apart, so null alone must not be taken to mean a new account.
    co_return nullptr;
}

// This also drops a previous user: if user A is signed in and a manual switch to B fails on its
// read, nobody is signed in afterwards, because the SDK had already moved to B.
void FirebaseApi::SignOutAndForget(const std::string& userId) {
    SignOut(userId);
    // The SDK has no user any more: requests must not go out with the old user id and an empty token.
    SetUserIdState(std::nullopt);
    signInMode_.store(UserType::None);
}

// ---------------------------------------------------------------------------------------------------------------
// Completion.

SignInResultPtr FirebaseApi::SetSignedIn(const std::string& userId, std::shared_ptr<const DatabaseUserDataDto> userData,
                                         PlayerSignInMode mode, bool autoSignin,
                                         const std::optional<std::string>& identityToken) {
    const std::optional<std::string> originalUid = userData ? userData->original_uid : std::nullopt;
    logger_->LogInformation("[{0}] Signed-in as {1}:{2} (original_uid={3}, shard={4}, auto={5})", Tag, ToString(mode),
                            userId, originalUid.value_or(player_->OriginalUserId()), GetShardIndex(userId), autoSignin);
    auto completed = std::make_shared<SignInCompletedEventArgs>(userId, userData, mode, autoSignin);
    // The id is stored before the mode because IsSignedIn looks only at the mode; a thread that
    // sees the first sign-in complete must already find the id.
    SetUserIdState(userId);
    // Without a record, or without an original id in it, the player gets an empty string; the
    // player's own original id is used as a substitute only in the log line above.
    player_->SetUserId(userId, originalUid.value_or(std::string()));
    if (const auto state = ToUserType(mode)) {
        signInMode_.store(*state);
    }
    if (mode != PlayerSignInMode::Anonimous) {
        // Completes the server token when the device request has not.
        auto serverToken = GetCustomTokenAsync(userId, identityToken, CancellationToken::None());
        // Nobody awaits this request, so its failure is only logged and does not undo the sign-in.
        // The callback holds the logger rather than this, so it does not depend on the client
        // still existing.
        Forget(serverToken, [logger = logger_](std::exception_ptr failure) {
            logger->LogWarning(failure, "[Firebase] GetCustomTokenAsync failed");
        });
    }
    // Runs after the user id, player and mode are set, so handlers see the new state. The guard
    // keeps a handler's error from reaching RunSignInStep, which would report the finished sign-in
    // as failed.
    Guard("OnSignInCompleted", [&] { OnSignInCompleted(*completed); });
    return completed;
}

void FirebaseApi::SetSignInFailed(const std::exception_ptr& error, PlayerSignInMode mode, bool autoSignin,
                                  const char* memberName) {
    LogText(Logging::LogLevel::Error, std::string("[Firebase] ") + memberName + " failed: " + ExceptionMessage(error),
            error);
    // Applies to failures before the data read as well. If the backend rejects a token, the
    // earlier user stays signed in but cannot write until another step starts.
    disableDatabaseWrites_.store(true);
    // Lives only for the duration of the call, so a handler that needs the failure later must copy
    // what it uses.
    const SignInCompletedEventArgs failed(error, mode, autoSignin);
    Guard("OnSignInCompleted", [&] { OnSignInCompleted(failed); });
}

} // namespace Corvella::Cloud
