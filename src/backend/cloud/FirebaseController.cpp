/*
 * Starts the Firebase SDK for a player and carries out the cloud layer's database, sign-in and
 * push-token work on it. InitializeAsync has to finish first, because App() and Auth() throw until
 * it has set app_ and auth_, and again after Dispose. The record methods pass their user id
 * through ResetUserId, which keeps one set of database references for the current user, and then
 * read or write below the matching reference; an absent reference means there is nothing to do.
 * Work that arrives too early is parked: analytics events wait in eventQueue_ until start-up, and
 * a push token waits in fcmToken_ until a sign-in completes.
 */
#include "backend/cloud/FirebaseController.h"

#include "backend/cloud/FirebaseInternal.h"
#include "backend/cloud/FirebaseJsonExtensions.h"

#include "framework/common/DateTimeUtility.h"
#include "framework/common/HashUtility.h"
#include "framework/common/StringUtility.h"
#include "framework/core/TaskExtensions.h"
#include "framework/core/TaskUtilities.h"

namespace Corvella::Cloud {

namespace {

// A key from outside (a user, message or gift id, a push token) as one child of the reference: never a path,
// never a key the database refuses.
DatabaseReference ChildKey(const DatabaseReference& reference, const std::string& key) {
    // Callers differ in what they do with this exception: RemoveInboxMessageAsync and PushFcmToken
    // log it and carry on, GetUserProfileRawAsync turns it into an empty result, and
    // RemoveGiftAsync lets it fail the operation.
    if (!DatabaseStore::IsValidKey(key)) {
        throw ArgumentException("Not a valid database key: \"" + key + "\".", "key");
    }
    return reference.Child(key);
}

// The reference is taken by value, so the coroutine owns its copy and a ResetUserId call during
// the wait cannot change which node is being read. The token goes to the wait and not to
// GetValueAsync.
Task<std::optional<std::string>> ReadNodeAsync(DatabaseReference reference, CancellationToken cancellationToken) {
    auto read = reference.GetValueAsync();
    auto wait = TaskExtensions::WithCancellation(read, cancellationToken);
    const DataSnapshot snapshot = co_await wait;
    co_return FirebaseJsonExtensions::ReadNodeText(snapshot.GetRawJsonValue());
}

// Takes an operation that has already been started. The token reaches the wait and not the
// operation itself, so a write or removal may still take effect in the database after its caller
// has seen a cancellation.
Task<> WaitAsync(Task<> operation, CancellationToken cancellationToken) {
    auto wait = TaskExtensions::WithCancellation(operation, cancellationToken);
    co_await wait;
}

} // namespace

// The base class is built before the members, so options is passed to it unmoved and moved into
// options_ afterwards. Moving it in the base call could leave options_ with empty callbacks. A
// null analyticsInfo is refused by Required.
FirebaseController::FirebaseController(
    std::shared_ptr<ICloudPlayer> player, std::shared_ptr<IAppInfo> appInfo,
    std::shared_ptr<IAnalyticsInfo> analyticsInfo, std::shared_ptr<SignIn::IAuthProvider> appleSignInApi,
    std::shared_ptr<SignIn::IAuthProvider> googleSignInApi, std::shared_ptr<SignIn::IAuthProvider> gameCenter,
    std::shared_ptr<ICloudConfig> gameConfigLoader, std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
    std::shared_ptr<Http::IHttpClientFactory> httpClientFactory, FirebaseControllerOptions options)
    : FirebaseApi(std::move(player), std::move(appInfo), std::move(appleSignInApi), std::move(googleSignInApi),
                  std::move(gameCenter), std::move(gameConfigLoader), std::move(loggerFactory),
                  std::move(httpClientFactory), options),
      analyticsInfo_(detail::Required(std::move(analyticsInfo), "analyticsInfo")), options_(std::move(options)) {
    // Both callbacks are checked here so that incomplete options fail at construction, not at a
    // later call.
    if (!options_.Clock) {
        throw ArgumentNullException("Clock");
    }
    if (!options_.ZipToStr) {
        throw ArgumentNullException("ZipToStr");
    }
    // The built-in names go in first and the configured ones are added to them, so the
    // configuration can extend the blacklist but cannot take a built-in name off it.
    const auto& builtIn = BuiltInEventBlackList();
    eventBlackList_.insert(builtIn.begin(), builtIn.end());
    // Empty entries are dropped so that a doubled comma adds no empty name: "a,,b" adds "a" and
    // "b".
    for (auto& name :
         StringUtility::SplitCsv(Configuration().AnalyticsBlacklist(), StringSplitOptions::RemoveEmptyEntries)) {
        eventBlackList_.insert(std::move(name));
    }
    const auto& longAsString = LongAsStringParameters();
    longAsStringList_.insert(longAsString.begin(), longAsString.end());
    const auto& noChunk = NoChunkEvents();
    noChunkEvents_.insert(noChunk.begin(), noChunk.end());
}

FirebaseController::~FirebaseController() = default;

// The list is a function-local static: it is built on the first call, once even if several threads
// arrive together, and the returned reference stays usable after the call. The constructor copies
// the names into the controller's own set.
const std::vector<std::string>& FirebaseController::BuiltInEventBlackList() {
    static const std::vector<std::string> names{"bundle_awarded",
                                                "popup_closed",
                                                "hint_used",
                                                "booster_used",
                                                "word_found",
                                                "wrong_word",
                                                "extra_word_found",
                                                "piggy_bank_updated",
                                                "end_level_lobby",
                                                "task_dialog_clicked",
                                                "settings_closed",
                                                "settings_opened",
                                                "sound_on",
                                                "music_on",
                                                "level_x_dialog_shown",
                                                "level_x_dialog_close",
                                                "level_x_dialog_ok",
                                                "coins_spent",
                                                "ads_rewarded",
                                                "ad_reward_clicked",
                                                "hourly_bonus_collected",
                                                "user_novel_skip",
                                                "user_choicend_level_next_facte_select",
                                                "gae_started",
                                                "gae_item_collected",
                                                "gae_reward_collected",
                                                "gae_bar_clicked",
                                                "gae_bar_collected",
                                                "gae_tooltip_shown"};
    return names;
}

const std::vector<std::string>& FirebaseController::LongAsStringParameters() {
    static const std::vector<std::string> names{"level_start_ts", "level_end_ts", "starts_at", "ends_at"};
    return names;
}

const std::vector<std::string>& FirebaseController::NoChunkEvents() {
    static const std::vector<std::string> names{
        "level_ended_b", "custom_ad_impression", "ad_load_started", "ad_loaded", "ad_error", "ad_show",
        "ad_shown",      "ad_impression",        "ad_clicked",      "ad_closed"};
    return names;
}

// Throws both before InitializeAsync has set app_ and after Dispose has released it. The returned
// reference does not keep the app alive, so it should not be stored beyond the life of app_.
CloudApp& FirebaseController::App() const {
    if (!app_) {
        throw FirebaseException("[Firebase] The cloud SDK is not started.");
    }
    return *app_;
}

// auth_ is a plain pointer obtained from app_ and owns nothing. It must be set and cleared
// together with app_.
CloudAuth& FirebaseController::Auth() const {
    if (!auth_) {
        throw FirebaseException("[Firebase] The cloud SDK is not started.");
    }
    return *auth_;
}

// ---------------------------------------------------------------------------------------------------------------
// Start-up

Task<> FirebaseController::InitializeAsync(std::shared_ptr<ICloudPlayer> player, CancellationToken cancellationToken) {
    // Holds the controller alive across the awaits below. This needs an instance owned by a
    // shared_ptr; the cast is there because shared_from_this yields a base type.
    const auto self = std::static_pointer_cast<FirebaseController>(shared_from_this());
    Logger().LogInformation("[Firebase] FirebaseInitializer.WaitInitializedAsync");
    auto& initializer = options_.Initializer ? *options_.Initializer : Logging::FirebaseInitializer::Shared();
    auto wait = initializer.WaitInitializedAsync(cancellationToken);
    co_await wait;
    Logger().LogInformation("[Firebase] FirebaseApp.CheckAndFixDependenciesAsync success");
    // An app supplied in the options takes precedence over the default instance, as the
    // initializer does above.
    app_ = options_.App ? options_.App : CloudApp::DefaultInstance();
    if (!app_) {
        throw FirebaseException("[Firebase] The cloud SDK has no app.");
    }
    auth_ = &app_->Auth();

    // The controller holds the subscriptions, so callbacks that captured a shared_ptr to it could
    // keep it alive through its own members. With a weak_ptr a late callback finds nothing to lock
    // and does nothing, while a successful lock keeps the controller alive until the handler
    // returns.
    const std::weak_ptr<FirebaseController> weak = self;
    tokenSubscription_ = app_->Messaging().SubscribeTokenReceived([weak](const std::string& token) {
        if (const auto controller = weak.lock()) {
            controller->OnTokenReceived(token);
        }
    });
    messageSubscription_ = app_->Messaging().SubscribeMessageReceived([weak](const PushMessage& message) {
        if (const auto controller = weak.lock()) {
            controller->OnMessageReceived(message);
        }
    });

    // One flag decides both crash and analytics collection: outside a release build both are
    // switched off, though the ids and properties below are still set.
    const bool release = AppInfo().IsRelease();
    auto& crash = app_->Crash();
    crash.SetCollectionEnabled(release);
    crash.SetUserId(player->UserId());
    crash.Log("FirebaseInitialized");

    auto& analytics = app_->Analytics();
    analytics.SetAnalyticsCollectionEnabled(release);
    analytics.SetSessionTimeoutDuration(std::chrono::minutes(30));
    analytics.SetUserId(player->UserId());
    analytics.SetUserProperty("ouid", player->OriginalUserId());
    // User properties are text, so numbers are converted: level 12 is sent as "12".
    // OnSignInCompleted sends the level again when the sign-in brings user data.
    analytics.SetUserProperty("level", std::to_string(player->Level()));
    analytics.SetUserProperty("install_ts", std::to_string(DateTimeUtility::ToUnixTimestamp(player->InstallTime())));

    // Consent is set before the queued events are forwarded, so they go out under the player's
    // choice and not under the SDK's defaults.
    ApplyConsent();

    // The events logged before the start-up, once and in order.
    for (;;) {
        // Each round takes the whole queue under the lock and forwards it after the lock is
        // released, so threads that need analyticsMutex_ do not wait for ForwardEvent. With 3
        // events queued and 2 more added while those are forwarded, the first round sends 3, the
        // second sends 2 and the third finds the queue empty.
        std::vector<Analytics::AnalyticsEventDto> queued;
        {
            std::lock_guard lock(analyticsMutex_);
            // The check and the reset share one lock, so an event added under the same mutex
            // cannot slip in between and be lost with the queue.
            if (!eventQueue_ || eventQueue_->empty()) {
                eventQueue_.reset();
                break;
            }
            queued.swap(*eventQueue_);
        }
        for (const auto& event : queued) {
            ForwardEvent(Analytics::AnalyticsEvent(event));
        }
    }
}

// Every exception ends in the log, including the one App() throws when the SDK is not started, so
// a consent problem does not stop InitializeAsync from reaching the queued events.
void FirebaseController::ApplyConsent() {
    try {
        // Without a ConsentInfo in the options these values stay true and all four signals are
        // sent as Granted. With one, the call below overwrites them by reference: if it sets only
        // adStorage to false, AdStorage is sent as Denied and the other three as Granted.
        bool analyticsStorage = true;
        bool adStorage = true;
        bool adUserData = true;
        bool adPersonalization = true;
        if (options_.ConsentInfo) {
            options_.ConsentInfo->GetGoogleAnalyticsSignals(analyticsStorage, adStorage, adUserData, adPersonalization);
        }
        const auto status = [](bool allowed) { return allowed ? ConsentStatus::Granted : ConsentStatus::Denied; };
        App().Analytics().SetConsent({{ConsentType::AnalyticsStorage, status(analyticsStorage)},
                                      {ConsentType::AdStorage, status(adStorage)},
                                      {ConsentType::AdUserData, status(adUserData)},
                                      {ConsentType::AdPersonalization, status(adPersonalization)}});
    } catch (...) {
        Logger().LogError(std::current_exception(), "[Firebase] The analytics consent could not be set");
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Paths and the reference cache

std::string FirebaseController::GetUsersDatabaseUrl(const std::string& userId) const {
    // An empty id selects the single unsharded database, which GetUserDataAsync uses as its legacy
    // source. Any other id is turned into a shard index that is filled into the shard URL format.
    if (userId.empty()) {
        return AppInfo().FirebaseUsersDatabaseUrl();
    }
    return FormatShardUrl(AppInfo().FirebaseUsersShardDatabaseUrl(), GetShardIndex(userId));
}

// An empty id returns the configured text with no shard filled in. Both callers in the controller
// turn an empty id away before they get here.
std::string FirebaseController::GetUserProfileDatabaseUrl(const std::string& userId) const {
    const std::string format = Configuration().UserProfileDatabaseUrl();
    return userId.empty() ? format : FormatShardUrl(format, GetShardIndex(userId));
}

std::optional<DatabaseReference> FirebaseController::UserReference(const std::string& databaseUrl,
                                                                   const std::string& root,
                                                                   const std::string& userId) const {
    // An empty URL means this database is not configured, which is an ordinary result and not an
    // error. The check comes before App(), so it gives the same answer when the SDK is not
    // started. A userId that is not a valid key throws.
    if (databaseUrl.empty()) {
        return std::nullopt;
    }
    return ChildKey(App().GetDatabase(databaseUrl)->GetReference(root), userId);
}

// Makes userId the user that all cached references belong to. An empty id clears the whole set
// without needing the SDK, and the id already cached returns at once. For a new id the references
// are built again.
void FirebaseController::ResetUserId(const std::string& userId) {
    if (userId.empty()) {
        cachedUserId_.reset();
        usersDatabaseReference_.reset();
        inboxMessagesDatabaseReference_.reset();
        userProfileDatabaseReference_.reset();
        giftsDatabaseReference_.reset();
        pushTokensDatabaseReference_.reset();
        return;
    }
    if (cachedUserId_ == userId) {
        return;
    }
    App().Crash().SetUserId(userId);
    // The new references are built in locals first. If one of them throws, for instance over an
    // invalid id, the members still hold the complete set of the previous user and not a mixture
    // of two.
    auto users = UserReference(GetUsersDatabaseUrl(userId), "users", userId);
    std::optional<DatabaseReference> inbox;
    // The inbox lies under the user's own node, so it exists exactly when that reference does. The
    // fixed path has two levels and therefore goes through Child, since ChildKey is meant for a
    // single key.
    if (users) {
        inbox = users->Child("inbox/messages");
    }
    auto profile = UserReference(GetUserProfileDatabaseUrl(userId), "users", userId);
    auto gifts = UserReference(AppInfo().FirebaseGiftsDatabaseUrl(), "gifts", userId);
    auto pushTokens = UserReference(AppInfo().FirebaseInternalDatabaseUrl(), "users", userId);
    if (pushTokens) {
        pushTokens = pushTokens->Child("fcmTokens");
    }
    usersDatabaseReference_ = std::move(users);
    inboxMessagesDatabaseReference_ = std::move(inbox);
    userProfileDatabaseReference_ = std::move(profile);
    giftsDatabaseReference_ = std::move(gifts);
    pushTokensDatabaseReference_ = std::move(pushTokens);
    // Set last, because a matching cachedUserId_ is what lets later calls skip the rebuild and
    // rely on the references above.
    cachedUserId_ = userId;
}

// ---------------------------------------------------------------------------------------------------------------
// Records

Task<std::optional<std::string>> FirebaseController::GetUserDataAsync(std::string userId, std::string tag,
                                                                      CancellationToken cancellationToken) {
    const auto self = shared_from_this();
    cancellationToken.ThrowIfCancellationRequested();
    ResetUserId(userId);
    // Absent for an empty userId as well as for an unconfigured shard database. In both cases the
    // legacy database is not tried.
    if (!usersDatabaseReference_) {
        co_return std::nullopt;
    }
    auto shardRead = ReadNodeAsync(usersDatabaseReference_->Child(tag), cancellationToken);
    auto text = co_await shardRead;
    // An empty text counts as missing here, just like an absent node, and leads on to the legacy
    // read. Database version 1 is recorded only when the shard really holds data.
    if (text && !text->empty()) {
        Player().SetDatabaseVersion(1);
        co_return text;
    }
    // Not moved to the shard yet: the legacy database, read only.
    const auto legacy = UserReference(GetUsersDatabaseUrl(std::string()), "users", userId);
    // With no legacy database the shard's own answer is returned, which is either nothing or an
    // empty text.
    if (!legacy) {
        co_return text;
    }
    // The legacy reference was built from the userId parameter and not taken from the cache, so it
    // still belongs to the right user if another call has changed the cache during the shard read.
    auto legacyRead = ReadNodeAsync(legacy->Child(tag), cancellationToken);
    co_return co_await legacyRead;
}

Task<> FirebaseController::PushUserDataAsync(std::string userId, std::string tag, std::optional<std::string> group,
                                             std::string data, bool, CancellationToken cancellationToken) {
    const auto self = shared_from_this();
    cancellationToken.ThrowIfCancellationRequested();
    ResetUserId(userId);
    // With no user or no configured database the push completes normally without writing anything,
    // so completion alone does not prove that data was stored.
    if (!usersDatabaseReference_) {
        co_return;
    }
    auto node = usersDatabaseReference_->Child(tag);
    // A group adds one level below the tag: users/<userId>/<tag>/<group>. Without one the data
    // replaces the tag node itself.
    if (group && !group->empty()) {
        node = ChildKey(node, *group);
    }
    // The first character decides the form: {"a":1} is written as a JSON tree, while other data,
    // such as abc or [1,2], is stored as one string value. The empty check must come first because
    // front() on an empty string is undefined; empty data is stored as an empty string.
    auto write = !data.empty() && data.front() == '{' ? node.SetRawJsonValueAsync(std::move(data))
                                                      : node.SetValueAsync(std::move(data));
    // The first write always goes to the shard.
    Player().SetDatabaseVersion(1);
    auto wait = WaitAsync(write, cancellationToken);
    co_await wait;
}

Task<std::optional<std::string>> FirebaseController::GetUserInboxMessagesAsync(std::string userId,
                                                                               CancellationToken cancellationToken) {
    const auto self = shared_from_this();
    cancellationToken.ThrowIfCancellationRequested();
    ResetUserId(userId);
    if (!inboxMessagesDatabaseReference_) {
        co_return std::nullopt;
    }
    auto read = ReadNodeAsync(*inboxMessagesDatabaseReference_, cancellationToken);
    co_return co_await read;
}

Task<> FirebaseController::RemoveInboxMessageAsync(std::string userId, std::string id,
                                                   CancellationToken cancellationToken) {
    const auto self = shared_from_this();
    cancellationToken.ThrowIfCancellationRequested();
    ResetUserId(userId);
    if (!inboxMessagesDatabaseReference_) {
        co_return;
    }
    Task<> removal;
    // Only starting the removal is covered here: an invalid id or an immediate failure is logged
    // and the method completes normally. A failure or cancellation during the wait below still
    // reaches the caller.
    try {
        removal = ChildKey(*inboxMessagesDatabaseReference_, id).RemoveValueAsync();
    } catch (...) {
        Logger().LogError("Couldn't remove inbox message {0} with message {1}", id,
                          ExceptionMessage(std::current_exception()));
        co_return;
    }
    auto wait = WaitAsync(removal, cancellationToken);
    co_await wait;
}

Task<std::optional<std::string>> FirebaseController::GetGiftsAsync(std::string userId,
                                                                   CancellationToken cancellationToken) {
    const auto self = shared_from_this();
    cancellationToken.ThrowIfCancellationRequested();
    ResetUserId(userId);
    // Nothing is returned both for an empty userId and for an unconfigured gifts database, so the
    // caller cannot tell these two apart.
    if (!giftsDatabaseReference_) {
        co_return std::nullopt;
    }
    auto read = ReadNodeAsync(*giftsDatabaseReference_, cancellationToken);
    co_return co_await read;
}

Task<> FirebaseController::RemoveGiftAsync(std::string userId, std::string giftId,
                                           CancellationToken cancellationToken) {
    const auto self = shared_from_this();
    cancellationToken.ThrowIfCancellationRequested();
    ResetUserId(userId);
    if (!giftsDatabaseReference_) {
        co_return;
    }
    // An invalid giftId is not caught here and fails the operation, unlike an invalid id in
    // RemoveInboxMessageAsync.
    auto removal = ChildKey(*giftsDatabaseReference_, giftId).RemoveValueAsync();
    auto wait = WaitAsync(removal, cancellationToken);
    co_await wait;
}

Task<std::optional<std::string>> FirebaseController::GetUserProfileRawAsync(std::string userId,
                                                                            CancellationToken cancellationToken) {
    const auto self = shared_from_this();
    cancellationToken.ThrowIfCancellationRequested();
    // Does not call ResetUserId, so asking for a profile with an empty id leaves the cached
    // references in place, where the other record methods would clear them.
    if (userId.empty()) {
        co_return std::nullopt;
    }
    std::optional<std::string> text;
    try {
        // Another user's profile is read without touching the cache of the signed-in one.
        auto reference = cachedUserId_ == userId && userProfileDatabaseReference_
                             ? userProfileDatabaseReference_
                             : UserReference(GetUserProfileDatabaseUrl(userId), "users", userId);
        if (!reference) {
            co_return std::nullopt;
        }
        auto read = ReadNodeAsync(*reference, cancellationToken);
        text = co_await read;
    } catch (const OperationCanceledException&) {
        throw;
    } catch (...) {
        co_return std::nullopt;
    }
    // An empty text is also returned as no profile, so a caller that gets a value gets a non-empty
    // one.
    co_return text && !text->empty() ? text : std::nullopt;
}

// ---------------------------------------------------------------------------------------------------------------
// Sign-in operations

Task<std::optional<std::string>> FirebaseController::GetTokenAsync(std::optional<std::string>, bool forceRefresh,
                                                                   CancellationToken cancellationToken) {
    const auto self = shared_from_this();
    // Having no signed-in user is an ordinary result with no token, but an SDK that is not started
    // still throws from Auth().
    if (!Auth().CurrentUser()) {
        co_return std::nullopt;
    }
    auto token = Auth().GetIdTokenAsync(forceRefresh);
    auto wait = TaskExtensions::WithCancellation(token, cancellationToken);
    co_return co_await wait;
}

Task<std::string> FirebaseController::SignInWithCustomTokenAsync(std::string, std::optional<std::string> token,
                                                                 CancellationToken cancellationToken) {
    // Only a missing token is refused here. An empty one is passed on, and the SDK decides about
    // it.
    if (!token) {
        throw ArgumentNullException("token");
    }
    cancellationToken.ThrowIfCancellationRequested();
    const auto self = shared_from_this();
    auto signIn = Auth().SignInWithCustomTokenAsync(*token);
    auto wait = TaskExtensions::WithCancellation(signIn, cancellationToken);
    const CloudUser user = co_await wait;
    co_return user.UserId;
}

Task<std::string> FirebaseController::SignInWithGoogleAsync(std::optional<std::string> idToken,
                                                            CancellationToken cancellationToken) {
    if (!idToken) {
        throw ArgumentNullException("idToken");
    }
    const auto self = shared_from_this();
    auto signIn = Auth().SignInWithCredentialAsync(AuthCredential::Google(*idToken));
    auto wait = TaskExtensions::WithCancellation(signIn, cancellationToken);
    const CloudUser user = co_await wait;
    co_return user.UserId;
}

Task<std::string> FirebaseController::SignInWithPlayGamesAsync(std::optional<std::string> authCode,
                                                               CancellationToken cancellationToken) {
    const auto self = shared_from_this();
    // A missing code is sent as an empty string, where the Google and custom token sign-ins throw
    // for a missing token.
    auto signIn = Auth().SignInWithCredentialAsync(AuthCredential::PlayGames(authCode.value_or(std::string())));
    auto wait = TaskExtensions::WithCancellation(signIn, cancellationToken);
    const CloudUser user = co_await wait;
    co_return user.UserId;
}

void FirebaseController::SignOut(const std::optional<std::string>&) {
    // The references go first, and clearing them does not need the SDK, so the cache is empty even
    // if Auth() throws. From then on PushFcmToken has nowhere to write until ResetUserId gets an
    // id again.
    ResetUserId(std::string());
    Auth().SignOut();
}

// ---------------------------------------------------------------------------------------------------------------
// Push messaging

void FirebaseController::OnTokenReceived(const std::string& token) {
    // Before a sign-in there is no user to store the token under, so it is kept for
    // OnSignInCompleted; a newer token replaces an older one. The token is published below in
    // either case.
    if (SignInState() != UserType::None) {
        PushFcmToken(token);
    } else {
        fcmToken_ = token;
    }
    if (options_.Messages) {
        options_.Messages->PublishPushTokenReceived(token);
    }
}

void FirebaseController::OnMessageReceived(const PushMessage& message) {
    // Messages received while the game is in the foreground are not the player's choice.
    if (message.NotificationOpened) {
        InvokeMessageReceived(message);
    }
}

void FirebaseController::PushFcmToken(const std::string& token) {
    // Without a current user or an internal database URL the token is skipped with no log entry.
    if (!pushTokensDatabaseReference_) {
        return;
    }
    try {
        // The token is the key and the device model the value, as
        // users/<userId>/fcmTokens/<token>. Storing the same token twice for a user therefore
        // rewrites one entry and does not add a second.
        auto write = ChildKey(*pushTokensDatabaseReference_, token).SetValueAsync(options_.Device.DeviceModel);
        // Nobody waits for this write, so its failure can only be logged. The callback captures
        // the logger and not the controller, since it may run after the controller is gone.
        Forget(write, [logger = LoggerPtr()](std::exception_ptr error) {
            logger->LogWarning(error, "[Firebase] The push token could not be stored");
        });
    } catch (...) {
        Logger().LogWarning(std::current_exception(), "[Firebase] The push token could not be stored");
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Sign-in completion and disposal

void FirebaseController::OnSignInCompleted(const SignInCompletedEventArgs& e) {
    // The parked token is not cleared after use, so later completions write it again under the
    // user whose references are cached at that time.
    if (!fcmToken_.empty()) {
        PushFcmToken(fcmToken_);
    }
    // Tests app_ directly because App() would throw if a sign-in completes before start-up or
    // after Dispose. The base class handler below has to run in those cases too.
    if (e.IsSignedIn() && app_) {
        if (e.UserData()) {
            app_->Analytics().SetUserProperty("level", std::to_string(e.UserData()->level));
        }
        Guard("OnSignInCompleted", [this] { app_->Crash().Log("FirebaseSignedIn"); });
    }
    FirebaseApi::OnSignInCompleted(e);
}

void FirebaseController::Dispose(bool disposing) {
    if (!IsDisposed() && disposing) {
        // The subscriptions end before the app they came from is released, and auth_ is cleared
        // before app_ because it points to something obtained from it. Afterwards App() and Auth()
        // throw instead of handing out a dead object.
        tokenSubscription_.Dispose();
        messageSubscription_.Dispose();
        auth_ = nullptr;
        app_.reset();
    }
    // Runs on every call, and after the block above, which relies on IsDisposed() still giving the
    // state from before this call.
    FirebaseApi::Dispose(disposing);
}

} // namespace Corvella::Cloud
