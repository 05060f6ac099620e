/*
 * Runs the common flow of the Firebase client: start-up, credentials, tokens and access to user
 * data. Data calls check the sign-in state, pass the current user id to an overload that does the
 * transfer, and decode the raw JSON that comes back. signInMode_, busy_ and initialized_ are the
 * shared gates: GetTokenAsync waits until a sign-in mode is set and nothing is busy, then requires
 * initialized_. Coroutines that use the object after a suspension hold a shared pointer to it, so
 * it must be owned by one.
 */
#include "backend/cloud/FirebaseApi.h"

#include "backend/cloud/FirebaseInternal.h"
#include "backend/cloud/FirebaseJsonExtensions.h"
#include "backend/http/HttpClientExtensions.h"
#include "backend/http/HttpLogRedaction.h"
#include "backend/http/HttpRequestMessageWithMetadata.h"

#include "framework/common/UriExtensions.h"
#include "framework/core/TaskUtilities.h"
#include "framework/globalization/Unicode.h"
#include "framework/json/FieldBasedJson.h"
#include "framework/logging/LoggerExtensions.h"
#include "framework/platform/JsonObjectSerializer.h"

namespace Corvella::Cloud {

namespace {

constexpr const char* DeviceIdKey = "udid";
constexpr const char* SignInErrorKey = "signinError";

} // namespace

using detail::BusyScope;
using detail::Required;

// The two factories are used only in this constructor and are not kept, so they are checked before
// the calls on them below. Preferences and DeviceUniqueIdentifier are mandatory because
// GetDeviceId and the sign-in error methods use them without a test; Messages may be null, and
// OnSignInCompleted tests for that.
FirebaseApi::FirebaseApi(std::shared_ptr<ICloudPlayer> player, std::shared_ptr<IAppInfo> appInfo,
                         std::shared_ptr<SignIn::IAuthProvider> appleSignInApi,
                         std::shared_ptr<SignIn::IAuthProvider> googleSignInApi,
                         std::shared_ptr<SignIn::IAuthProvider> gameCenterSignInApi,
                         std::shared_ptr<ICloudConfig> configuration,
                         std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                         std::shared_ptr<Http::IHttpClientFactory> httpClientFactory, FirebaseApiOptions options)
    : cvTokenProvider_(std::make_shared<CorvellaTokenProvider>()), player_(Required(std::move(player), "player")),
      appInfo_(Required(std::move(appInfo), "appInfo")),
      appleSignInApi_(Required(std::move(appleSignInApi), "appleSignInApi")),
      googleSignInApi_(Required(std::move(googleSignInApi), "googleSignInApi")),
      gameCenter_(Required(std::move(gameCenterSignInApi), "gameCenterSignInApi")),
      configuration_(Required(std::move(configuration), "configuration")), options_(std::move(options)) {
    Required(loggerFactory, "loggerFactory");
    Required(httpClientFactory, "httpClientFactory");
    if (!options_.Preferences) {
        throw ArgumentNullException("Preferences");
    }
    if (!options_.DeviceUniqueIdentifier) {
        throw ArgumentNullException("DeviceUniqueIdentifier");
    }
    logger_ = loggerFactory->CreateLogger(Tag);
    httpClient_ = httpClientFactory->CreateClient(Tag);
    httpClient_->SetTimeout(std::chrono::duration_cast<std::chrono::milliseconds>(HttpTimeout));
}

FirebaseApi::~FirebaseApi() = default;

// ---------------------------------------------------------------------------------------------------------------
// State and helpers

std::optional<std::string> FirebaseApi::UserId() const {
    // Returns a copy made under the lock, so a caller can keep the id across a co_await while
    // another thread changes it.
    std::lock_guard lock(userIdMutex_);
    return userId_;
}

void FirebaseApi::SetUserIdState(std::optional<std::string> userId) {
    std::lock_guard lock(userIdMutex_);
    userId_ = std::move(userId);
}

std::string FirebaseApi::CurrentUserId() const {
    return UserId().value_or(std::string());
}

// Adds up the UTF-16 code units of the id and takes the remainder by ShardCount. For "ab" the sum
// is 97 + 98 = 195, so ten shards would give index 5. Changing ShardCount moves existing ids to
// other shards.
std::int32_t FirebaseApi::GetShardIndex(std::string_view userId) {
    std::uint64_t sum = 0;
    for (const char16_t unit : Globalization::Unicode::ToUtf16(userId)) {
        sum += unit;
    }
    return static_cast<std::int32_t>(sum % ShardCount);
}

std::string FirebaseApi::FormatShardUrl(std::string_view format, std::int32_t shard) {
    std::string url(format);
    const std::string index = std::to_string(shard);
    // The search goes on after the inserted number, so replaced text is not scanned again:
    // "a{0}b{0}" with shard 12 gives "a12b12".
    for (auto at = url.find("{0}"); at != std::string::npos; at = url.find("{0}", at + index.size())) {
        url.replace(at, 3, index);
    }
    return url;
}

// The text goes in as an argument and not as the format, so braces inside it, as in JSON, are not
// taken for placeholders.
void FirebaseApi::LogText(Logging::LogLevel level, const std::string& text, const std::exception_ptr& error) const {
    if (error) {
        logger_->Log(level, error, "{0}", text);
    } else {
        logger_->Log(level, "{0}", text);
    }
}

// Runs event handlers whose failure must not reach the caller: the exception is logged under
// memberName. The inner try is needed because the method is noexcept, and a logger that throws
// would otherwise end the process.
void FirebaseApi::Guard(const char* memberName, const std::function<void()>& action) const noexcept {
    try {
        action();
    } catch (...) {
        try {
            LoggerExtensions::LogException(*logger_, std::current_exception(), memberName);
        } catch (...) {
        }
    }
}

// Looks at the sign-in mode only; initialized_ is not tested here. A refusal is logged and
// returned as false, and the data methods turn it into an empty result, not an error.
bool FirebaseApi::IsInitializedAndSignedIn() const {
    if (signInMode_.load() != UserType::None) {
        return true;
    }
    logger_->LogWarning("[Firebase] User is not signed-in. Operation will be cancelled.");
    return false;
}

bool FirebaseApi::AllowDatabaseWrites() const {
    if (!disableDatabaseWrites_.load()) {
        return true;
    }
    logger_->LogWarning("[Firebase] PushUserDataAsync cancelled because of incomplete sign-in");
    return false;
}

// Success removes the key instead of storing 0, and SignInError reads a missing key as 0.
void FirebaseApi::SetSignInError(bool failed) {
    if (failed) {
        options_.Preferences->SetInt(SignInErrorKey, 1);
    } else {
        options_.Preferences->DeleteKey(SignInErrorKey);
    }
    options_.Preferences->Save();
}

std::int32_t FirebaseApi::SignInError() const {
    return options_.Preferences->GetInt(SignInErrorKey, 0);
}

// ---------------------------------------------------------------------------------------------------------------
// Initialization

Task<> FirebaseApi::InitializeAsync(CancellationToken cancellationToken) {
    if (initialized_.load()) {
        co_return;
    }
    const auto self = shared_from_this();
    logger_->LogInformation("[Firebase] Initialize: appleIdStatus={1}, googleStatus={2}",
                            player_->IsConnectedWithAppleId(), player_->IsConnectedWithGoogle());
    std::exception_ptr error;
    {
        // busy_ stays held until the completion event has been raised, so GetTokenAsync keeps
        // waiting while handlers run. The scope closes before the error is rethrown below.
        const BusyScope busy(busy_);
        // The credentials request starts before the platform initialization and is not awaited
        // here. One request serves both the stored sign-in task and the server token provider.
        defaultSigninTask_ = GetCustomTokensAsync(cancellationToken);
        Forget(CompleteServerTokenAsync(defaultSigninTask_, cvTokenProvider_));
        try {
            auto initialize = InitializeAsync(player_, cancellationToken);
            co_await initialize;
        } catch (...) {
            error = std::current_exception();
        }
        if (!error) {
            logger_->LogInformation("[Firebase] Initialize success");
            // Set before the event, so that a handler already sees the client as initialized.
            initialized_.store(true);
            const FirebaseInitializeCompletedEventArgs completed;
            Guard("InitializeCompleted", [&] { initializeCompleted_.Raise(*this, completed); });
            co_return;
        }
        initializeFailed_.store(true);
        const FirebaseInitializeCompletedEventArgs failed(error);
        Guard("InitializeCompleted", [&] { initializeCompleted_.Raise(*this, failed); });
    }
    // Firebase errors and cancellations leave with their own type; anything else falls through and
    // is wrapped, with the original attached.
    try {
        std::rethrow_exception(error);
    } catch (const FirebaseException&) {
        throw;
    } catch (const OperationCanceledException&) {
        throw;
    } catch (...) {
    }
    throw FirebaseException("Firebase initialize failed", error);
}

// ---------------------------------------------------------------------------------------------------------------
// Credentials

std::string FirebaseApi::GetDeviceId() {
    std::string deviceId = options_.Preferences->GetString(DeviceIdKey);
    // The id is stored on first use, so later calls return the same one even if the device
    // function would then answer differently.
    if (deviceId.empty()) {
        deviceId = options_.DeviceUniqueIdentifier();
        options_.Preferences->SetString(DeviceIdKey, deviceId);
        options_.Preferences->Save();
    }
    return deviceId;
}

Task<std::optional<GetCustomTokenResponseDto>> FirebaseApi::GetCustomTokensAsync(CancellationToken cancellationToken) {
    return RequestCredentialsAsync(GetDeviceId(), std::nullopt, std::move(cancellationToken));
}

Task<std::optional<GetCustomTokenResponseDto>>
FirebaseApi::RequestCredentialsAsync(std::string uid, std::optional<std::string> identityToken,
                                     CancellationToken cancellationToken) {
    const auto self = shared_from_this();
    auto request = std::make_shared<Http::HttpRequestMessageWithMetadata>(
        Http::HttpMethods::Get, Http::Uri(UriExtensions::AppendQuery(appInfo_->CredentialsUrl(), "uid", uid)));
    request->SetIsText(true);
    request->SetPriority(Http::HttpRequestPriority::Foreground);
    // The header is sent only with a non-empty identity token, and is registered for redaction in
    // the same step to keep the token out of the logs.
    if (identityToken && !identityToken->empty()) {
        request->Headers().Add(IdentityTokenHeader, *identityToken);
        Http::HttpLogRedaction::AddHeader(*request, IdentityTokenHeader);
    }
    // The answer carries both tokens: traced bodies must not show them.
    Http::HttpLogRedaction::AddContentField(*request, "token");
    Http::HttpLogRedaction::AddContentField(*request, "serverToken");
    // The serializer is a shared instance that this pointer does not own, so it gets a deleter
    // that does nothing.
    std::shared_ptr<const IObjectSerializer> serializer(&JsonObjectSerializer::Instance(), [](const auto*) {});
    auto send = Http::HttpClientExtensions::SendAsync<std::optional<GetCustomTokenResponseDto>>(
        *httpClient_, request, serializer, cancellationToken);
    auto response = co_await send;
    request->Dispose();
    co_return response;
}

Task<std::optional<std::string>> FirebaseApi::GetCustomTokenAsync(std::string uid,
                                                                  std::optional<std::string> identityToken,
                                                                  CancellationToken cancellationToken) {
    const auto self = shared_from_this();
    auto request = RequestCredentialsAsync(std::move(uid), std::move(identityToken), cancellationToken);
    const auto response = co_await request;
    // Counts only if the provider is still open: an answer already delivered by the request from
    // InitializeAsync stays. A response without a server token completes the provider with an
    // empty text, so waiters are released and not left hanging.
    cvTokenProvider_->TrySetResult(response && response->serverToken ? *response->serverToken : std::string());
    co_return response ? response->token : std::nullopt;
}

// Passes the outcome of the request on to the provider. It uses only its two parameters, not the
// client, and catches every failure, so it can be run through Forget; those who wait on the
// provider get the cancellation or error.
Task<> FirebaseApi::CompleteServerTokenAsync(Task<std::optional<GetCustomTokenResponseDto>> request,
                                             std::shared_ptr<CorvellaTokenProvider> provider) {
    try {
        const auto response = co_await request.ConfigureAwait(false);
        provider->TrySetResult(response && response->serverToken ? *response->serverToken : std::string());
    } catch (const OperationCanceledException&) {
        provider->TrySetCanceled();
    } catch (...) {
        provider->TrySetException(std::current_exception());
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Tokens

Task<std::string> FirebaseApi::GetTokenAsync(bool forceRefresh, CancellationToken cancellationToken) {
    const auto self = shared_from_this();
    const auto limit = options_.TokenWaitLimit;
    // Rounds up, so a partial interval counts as a full poll: a limit of 250 ms with an interval
    // of 100 ms gives (250 + 99) / 100 = 3 polls.
    const auto maxPolls = (limit.count() + TokenPollInterval.count() - 1) / TokenPollInterval.count();
    for (std::int64_t polls = 0; signInMode_.load() == UserType::None || busy_.load(); ++polls) {
        // Tested before the delay, so a limit of 0 fails at once unless a sign-in is already
        // complete.
        if (polls >= maxPolls) {
            throw FirebaseException("[Firebase] No sign-in completed within " + std::to_string(limit.count()) +
                                    " ms; the request needs the player's token and is not sent.");
        }
        auto wait = Task<>::Delay(TokenPollInterval, cancellationToken);
        co_await wait.ConfigureAwait(false);
    }
    if (!initialized_.load()) {
        throw FirebaseException("Firebase not initialized");
    }
    auto read = GetIdTokenAsync(forceRefresh, cancellationToken);
    const auto token = co_await read.ConfigureAwait(false);
    // The SDK without a current user has no token: the request goes without one and the server refuses it.
    co_return token.value_or(std::string());
}

// A plain function, not a coroutine: the state checks throw at the call and not through the
// returned task. GetTokenAsync calls it inside its own coroutine, so there the errors end up in
// that task.
Task<std::optional<std::string>> FirebaseApi::GetIdTokenAsync(bool forceRefresh, CancellationToken cancellationToken) {
    if (!initialized_.load()) {
        throw InvalidOperationException("Firebase is not initialized.");
    }
    if (signInMode_.load() == UserType::None) {
        throw InvalidOperationException("This operation requires Firebase sign-in.");
    }
    ThrowIfDisposed();
    return GetTokenAsync(UserId(), forceRefresh, std::move(cancellationToken));
}

// ---------------------------------------------------------------------------------------------------------------
// Completion events

void FirebaseApi::OnSignInCompleted(const SignInCompletedEventArgs& e) {
    // Handlers run first; the message is published after them.
    signInCompleted_.Raise(*this, e);
    if (options_.Messages) {
        options_.Messages->PublishSignInCompleted(e.SignInMode());
    }
}

void FirebaseApi::InvokeMessageReceived(const PushMessage& message) {
    const FirebaseMessageReceivedEventArgs e(message);
    Guard("InvokeMessageReceived", [&] { messageReceived_.Raise(*this, e); });
}

// ---------------------------------------------------------------------------------------------------------------
// User data

Task<std::vector<InboxMessageDto>> FirebaseApi::GetUserInboxMessagesAsync(CancellationToken cancellationToken) {
    const auto self = shared_from_this();
    logger_->LogDebug("[Firebase] InboxMessagesAsync");
    if (!IsInitializedAndSignedIn()) {
        co_return std::vector<InboxMessageDto>{};
    }
    auto read = GetUserInboxMessagesAsync(CurrentUserId(), cancellationToken);
    const auto raw = co_await read;
    co_return FirebaseJsonExtensions::ConvertJsonDictionaryToArrayOfValues<InboxMessageDto>(raw);
}

Task<> FirebaseApi::RemoveInboxMessageAsync(std::string id, CancellationToken cancellationToken) {
    const auto self = shared_from_this();
    logger_->LogDebug("[Firebase] RemoveInboxMessageAsync(MessageId={MessageId})", id);
    // The empty id is tested first, so such a call ends without the sign-in warning.
    if (id.empty() || !IsInitializedAndSignedIn()) {
        co_return;
    }
    auto removal = RemoveInboxMessageAsync(CurrentUserId(), id, cancellationToken);
    co_await removal;
}

// Writes the whole record under the tag "data" with patch off. A null record completes at once and
// nothing is written.
Task<> FirebaseApi::PushUserDataAsync(std::shared_ptr<const DatabaseUserDataDto> record,
                                      CancellationToken cancellationToken) {
    logger_->LogDebug("[Firebase] PushUserDataAsync");
    if (!record) {
        return Task<>::CompletedTask();
    }
    return PushUserDataAsync("data", std::nullopt, Json::FieldBased::ToJson(*record), false,
                             std::move(cancellationToken));
}

Task<> FirebaseApi::PushUserDataAsync(std::string tag, std::optional<std::string> group, std::string data, bool patch,
                                      CancellationToken cancellationToken) {
    // The sign-in is tested before the write block, so at most one warning is logged. A refused
    // write returns a completed task and the caller sees no error.
    if (!IsInitializedAndSignedIn() || !AllowDatabaseWrites()) {
        return Task<>::CompletedTask();
    }
    return PushUserDataAsync(CurrentUserId(), std::move(tag), std::move(group), std::move(data), patch,
                             std::move(cancellationToken));
}

Task<std::vector<GiftDto>> FirebaseApi::GetGiftsAsync(CancellationToken cancellationToken) {
    const auto self = shared_from_this();
    logger_->LogDebug("[Firebase] GetGiftsAsync");
    if (!IsInitializedAndSignedIn()) {
        co_return std::vector<GiftDto>{};
    }
    auto read = GetGiftsAsync(CurrentUserId(), cancellationToken);
    const auto raw = co_await read;
    co_return FirebaseJsonExtensions::ConvertJsonDictionaryToArrayOfValues<GiftDto>(raw);
}

Task<> FirebaseApi::RemoveGiftAsync(std::string giftId, CancellationToken cancellationToken) {
    const auto self = shared_from_this();
    logger_->LogDebug("[Firebase] RemoveGiftAsync(giftId={GiftId})", giftId);
    if (giftId.empty() || !IsInitializedAndSignedIn()) {
        co_return;
    }
    auto removal = RemoveGiftAsync(CurrentUserId(), giftId, cancellationToken);
    co_await removal;
}

Task<std::optional<UserProfileDto>> FirebaseApi::GetUserProfileAsync(std::string userId,
                                                                     CancellationToken cancellationToken) {
    const auto self = shared_from_this();
    logger_->LogDebug("[Firebase] GetUserProfileAsync(userId={UserId})", userId);
    if (!IsInitializedAndSignedIn()) {
        co_return std::nullopt;
    }
    auto read = GetUserProfileRawAsync(userId, cancellationToken);
    const auto raw = co_await read;
    // No text and empty text both mean that there is no profile; returning here keeps an empty
    // document from the parser.
    if (!raw || raw->empty()) {
        co_return std::nullopt;
    }
    co_return Json::FieldBased::FromJson<UserProfileDto>(*raw);
}

// ---------------------------------------------------------------------------------------------------------------
// Disposal

void FirebaseApi::Dispose(bool disposing) {
    // The client is disposed on the first call with disposing set, so this test must come before
    // the base class call at the end. The user id and sign-in mode are cleared on each call, after
    // which the data methods fail their sign-in check.
    if (!IsDisposed() && disposing && httpClient_) {
        httpClient_->Dispose();
    }
    SetUserIdState(std::nullopt);
    signInMode_.store(UserType::None);
    Disposable::Dispose(disposing);
}

} // namespace Corvella::Cloud
