// The cloud client's start-up, credentials, tokens and sign-in flows over the SQLite-backed stand-in and a
// loopback credentials service.

#include "CloudClientTestSupport.h"

#include "backend/cloud/FirebaseExtensions.h"

#include "framework/core/TimerQueue.h"

#include <gmock/gmock.h>

namespace Corvella::Cloud::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Checks sign-in from both ends: what the client reports, and what the credentials service, the
// preferences, the player model and the SDK's authentication hold afterwards. Providers are told
// beforehand to answer or to fail. Stop and Start give a test a new run of the client while the
// preferences keep their values, which the tests spanning several starts rely on.
class FirebaseSignInTest : public CloudClientTest {
protected:
    std::vector<const SignInCompletedEventArgs*> completions_;
    std::vector<std::pair<bool, PlayerSignInMode>> heard_;
    std::optional<EventSubscription> subscription_;

    // Call it after the sign-ins whose events should be left out, as heard_ collects from here on.
    // The handler copies the two values because it gets the event args by reference.
    void Listen() {
        subscription_.emplace(
            client_->SignInCompleted().Subscribe([this](ISignInApi&, const SignInCompletedEventArgs& e) {
                heard_.emplace_back(e.IsSignedIn(), e.SignInMode());
            }));
    }
    // A Google account the stand-in's authentication knows.
    void GoogleAccount(const std::string& idToken, const std::string& cloudUid) {
        app_->Auth().AddProviderAccount(AuthCredential::Google(idToken), cloudUid);
    }
};

TEST_F(FirebaseSignInTest, AnonymousSignInUsesTheDeviceCredentialsOfTheStartUp) {
    Initialize();
    // connectedWithGoogle is unset and no provider answer is prepared, so the automatic sign-in
    // ends at the device user.
    const auto result = GetResult(client_->AuthenticateAsync(CancellationToken::None()));

    ASSERT_TRUE(result->IsSignedIn());
    EXPECT_TRUE(result->IsAutoSignIn());
    EXPECT_EQ(result->SignInMode(), PlayerSignInMode::Anonimous);
    EXPECT_EQ(result->UserId(), DeviceId);
    EXPECT_EQ(client_->SignInState(), UserType::Anonimous);
    EXPECT_EQ(player_->userId, DeviceId);
    EXPECT_EQ(player_->anonymousConnections, 1);
    // One request only (the start-up's), its uid percent-encoded and read back whole by the service.
    const auto requests = Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].uid, DeviceId);
    EXPECT_THAT(requests[0].target, HasSubstr("uid=device%201%26x"));
    EXPECT_EQ(preferences_->GetString("udid"), DeviceId);
    // The server token is the device answer's, also after further sign-ins.
    EXPECT_EQ(GetResult(client_->CvTokenProvider()->GetTokenAsync(false, CancellationToken::None())),
              std::string("server-") + DeviceId);
    EXPECT_THAT(publisher_->signIns, ElementsAre(PlayerSignInMode::Anonimous));
}

TEST_F(FirebaseSignInTest, TheTokenProviderGivesTheSignedInUsersIdToken) {
    Initialize();
    GetResult(client_->AuthenticateAsync(CancellationToken::None()));
    const std::string token = GetResult(client_->GetTokenAsync(false, CancellationToken::None()));
    std::string uid;
    // Verifying the token gives back its uid, so the test doesn't depend on how the token is
    // written.
    ASSERT_TRUE(app_->Auth().VerifyIdToken(token, uid));
    EXPECT_EQ(uid, DeviceId);

    // The SDK lost its user behind the client's back: the binding has no token, and none is given.
    app_->Auth().SignOut();
    // The result is an empty text, not an exception and not the earlier token, so callers have to
    // treat "" as no token.
    EXPECT_EQ(GetResult(client_->GetTokenAsync(false, CancellationToken::None())), "");
}

TEST_F(FirebaseSignInTest, TracesOfTheCredentialsAnswerShowNoToken) {
    // The Apple id a.b signs in as a-b, so the custom token searched for below is the one issued
    // for a-b.
    apple_->Answer("a.b", "apple-secret-id-token", std::nullopt);
    Initialize();
    GetResult(client_->SignInAppleAsync(CancellationToken::None()));
    bool tracedContent = false;
    for (const auto& message : log_.second->Messages()) {
        EXPECT_EQ(message.find("server-"), std::string::npos) << message;
        EXPECT_EQ(message.find("apple-secret-id-token"), std::string::npos) << message;
        EXPECT_EQ(message.find(CustomTokens::Issue(ProjectSecret, "a-b")), std::string::npos) << message;
        // Without this flag the test would also pass if the answer were not traced at all; at
        // least one message has to mention the response content.
        tracedContent = tracedContent || message.find("response content") != std::string::npos;
    }
    EXPECT_TRUE(tracedContent);
}

TEST_F(FirebaseSignInTest, TheStartUpRoutineSignsInOnlyWithInternetReachability) {
    const auto logger = log_.first->CreateLogger("Firebase");
    // Initialization doesn't depend on the network: when it isn't reachable, the call still
    // completes with an initialized client and leaves out just the sign-in. The same client can be
    // passed in again later.
    GetResult(FirebaseExtensions::InitializeAndSignInAsync(
        client_, [] { return Engine::NetworkReachability::NotReachable; }, logger, CancellationToken::None()));
    EXPECT_TRUE(client_->IsInitialized());
    EXPECT_FALSE(client_->IsSignedIn());
    EXPECT_TRUE(Logged("[Firebase] Sign-in skipped because internet connection is not available"));

    GetResult(FirebaseExtensions::InitializeAndSignInAsync(
        client_, [] { return Engine::NetworkReachability::ReachableViaLocalAreaNetwork; }, logger,
        CancellationToken::None()));
    EXPECT_TRUE(client_->IsSignedIn());

    // A failed sign-in step is the client's own error (the HTTP error inside it): it reaches the caller.
    Stop();
    failCredentials_ = true;
    Start();
    EXPECT_THROW(GetResult(FirebaseExtensions::InitializeAndSignInAsync(
                     client_, [] { return Engine::NetworkReachability::ReachableViaLocalAreaNetwork; }, logger,
                     CancellationToken::None())),
                 FirebaseException);
    // Initialization and sign-in fail separately: the exception leaves the client initialized but
    // not signed in.
    EXPECT_TRUE(client_->IsInitialized());
    EXPECT_FALSE(client_->IsSignedIn());
}

TEST_F(FirebaseSignInTest, InitializingTwiceStartsTheSdkOnce) {
    int completed = 0;
    auto subscription = client_->InitializeCompleted().Subscribe(
        [&](FirebaseApi&, const FirebaseInitializeCompletedEventArgs&) { ++completed; });
    Initialize();
    // The second call must return without starting the SDK again. A repeat would show as a second
    // completion event, a second credentials request or a second push token listener, which are
    // the three counts checked below.
    Initialize();
    EXPECT_EQ(completed, 1);
    // Waiting for the server token makes sure that the device request has been answered, so the
    // requests aren't counted too early.
    GetResult(client_->CvTokenProvider()->GetTokenAsync(false, CancellationToken::None()));
    EXPECT_EQ(Requests().size(), 1u);
    EXPECT_EQ(app_->Messaging().TokenListenerCount(), 1u);
}

TEST_F(FirebaseSignInTest, AFailedSdkCheckFailsTheInitializationAndRefusesSignIn) {
    Stop();
    // Set while the client is stopped, so that the next start meets the missing dependency.
    dependencyStatus_ = DependencyStatus::Missing;
    Start();
    // This event comes before Initialize and has to wait for the SDK, while the later one comes
    // after the failure. Between them they cover both ways an event could still reach Analytics.
    client_->LogEvent("level_started", {});
    EXPECT_THROW(Initialize(), FirebaseException);
    EXPECT_TRUE(client_->IsInitializeFailed());
    EXPECT_FALSE(client_->IsInitialized());
    // For sign-in, a failed start counts as none: the exception is the one a client gives when
    // Initialize was never called.
    EXPECT_THROW(GetResult(client_->AuthenticateAsync(CancellationToken::None())), InvalidOperationException);
    // Events of a failed start-up are lost, queued or not.
    client_->LogEvent("level_ended", {});
    EXPECT_TRUE(app_->Analytics().Events().empty());
}

TEST_F(FirebaseSignInTest, GoogleGivingUpSilentlyFallsBackToPlayGamesThenToTheDevice) {
    // The flag makes the automatic sign-in try Google first. The order is then Google, Play Games,
    // device, and a cancellation is what lets it move on from Google; other Google errors end it.
    player_->connectedWithGoogle = true;
    const struct {
        const char* name;
        bool playGamesAnswers;
        PlayerSignInMode mode;
        std::string userId;
    } cases[] = {
        {"Play Games signs in", true, PlayerSignInMode::PlayGames, "pg-user"},
        {"Play Games fails too", false, PlayerSignInMode::Anonimous, DeviceId},
    };
    for (const auto& c : cases) {
        // A new start for each case keeps the session and the provider calls of the first out of
        // the second, as each call list must hold exactly one entry.
        Stop();
        Start();
        app_->Auth().AddProviderAccount(AuthCredential::PlayGames("pg-code"), "pg-user");
        google_->Fail(OperationCanceledException());
        if (c.playGamesAnswers) {
            playGames_->Answer("g-player", std::nullopt, "pg-code");
        } else {
            playGames_->Fail(SignIn::NotAuthenticatedException("PlayGames"));
        }
        Initialize();
        const auto result = GetResult(client_->AuthenticateAsync(CancellationToken::None()));
        EXPECT_TRUE(result->IsSignedIn()) << c.name;
        EXPECT_TRUE(result->IsAutoSignIn()) << c.name;
        EXPECT_EQ(result->SignInMode(), c.mode) << c.name;
        EXPECT_EQ(result->UserId(), c.userId) << c.name;
        // The automatic path asks the providers with None, whereas the manual Apple sign-in asks
        // with ForceSignIn.
        EXPECT_THAT(google_->Calls(), ElementsAre(SignIn::AuthFlags::None)) << c.name;
        EXPECT_THAT(playGames_->Calls(), ElementsAre(SignIn::AuthFlags::None)) << c.name;
        // The Play Games error doesn't reach the caller, because the device sign-in that follows
        // succeeds. The log is where its cause can be found.
        if (!c.playGamesAnswers) {
            EXPECT_TRUE(Logged("[Firebase] PlayGames sign-in failed: Not authenticated")) << c.name;
        }
    }
}

TEST_F(FirebaseSignInTest, ARememberedGoogleAccountSignsInWithItsIdentityToken) {
    player_->connectedWithGoogle = true;
    GoogleAccount("g-id-token", "google-user");
    google_->Answer("g-account", "g-id-token", "g-code");
    Initialize();
    const auto result = GetResult(client_->AuthenticateAsync(CancellationToken::None()));

    EXPECT_EQ(result->SignInMode(), PlayerSignInMode::Google);
    EXPECT_EQ(result->UserId(), "google-user");
    EXPECT_TRUE(client_->IsGoogleUser());
    // An answer from Google ends the search, so Play Games must not even be asked.
    EXPECT_TRUE(playGames_->Calls().empty());
    // The follow-up credentials request goes for the backend user, its identity token in a header only.
    const auto request = RequestFor("google-user");
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->identityToken, "g-id-token");
    EXPECT_THAT(request->target, ::testing::Not(HasSubstr("g-id-token")));
}

TEST_F(FirebaseSignInTest, AGoogleErrorOtherThanCancellationFailsTheAutomaticSignIn) {
    player_->connectedWithGoogle = true;
    // A provider error: no fallback.
    google_->Fail(SignIn::AuthenticateException("Google", "account locked", 7));
    Initialize();
    // The provider's own exception reaches the caller unchanged. Going on to the device user here
    // would put the player into another account than the remembered one.
    EXPECT_THROW(GetResult(client_->AuthenticateAsync(CancellationToken::None())), SignIn::AuthenticateException);
    EXPECT_TRUE(playGames_->Calls().empty());

    // A failure inside the Google step (the backend refuses the token): reported, then no fallback either.
    Listen();
    // No account is registered for this token, so Google answers but the backend refuses. The
    // exception type tells the steps apart: AuthenticateException from the provider,
    // FirebaseException from the client.
    google_->Answer("g-account", "unknown-token", std::nullopt);
    EXPECT_THROW(GetResult(client_->AuthenticateAsync(CancellationToken::None())), FirebaseException);
    EXPECT_TRUE(playGames_->Calls().empty());
    // Listen ran after the first failure, so the single entry belongs to the second attempt.
    ASSERT_EQ(heard_.size(), 1u);
    EXPECT_FALSE(heard_[0].first);
    EXPECT_EQ(heard_[0].second, PlayerSignInMode::Google);
    // A failure after the provider has answered leaves database writes disabled. An error in the
    // provider itself doesn't, as AProviderErrorKeepsThePreviousSession shows.
    EXPECT_TRUE(client_->AreDatabaseWritesDisabled());
}

TEST_F(FirebaseSignInTest, APlayGamesBackendFailureIsReportedBeforeTheAnonymousSignIn) {
    // Play Games answers, but its code has no account at the backend. Unlike a Google failure at
    // the same step, this one doesn't end the automatic sign-in.
    playGames_->Answer("g-player", std::nullopt, "code-nobody-registered");
    Initialize();
    Listen();
    const auto result = GetResult(client_->AuthenticateAsync(CancellationToken::None()));
    EXPECT_EQ(result->SignInMode(), PlayerSignInMode::Anonimous);
    // One AuthenticateAsync call raises two completion events, the failure first. A listener must
    // not take the first event for the final outcome.
    ASSERT_EQ(heard_.size(), 2u);
    EXPECT_EQ(heard_[0], std::make_pair(false, PlayerSignInMode::PlayGames));
    EXPECT_EQ(heard_[1], std::make_pair(true, PlayerSignInMode::Anonimous));
    EXPECT_TRUE(Logged("[Firebase] SignInPlayGamesInternal failed: "));
}

TEST_F(FirebaseSignInTest, AppleUserIdsSignInWithDashesForDots) {
    // Firebase database keys can't contain a dot, so a.b.c has to become a-b-c. The replaced id
    // must be the one in the result and in the credentials request alike, or the two would speak
    // of different users.
    apple_->Answer("a.b.c", "apple-id-token", std::nullopt);
    Initialize();
    const auto result = GetResult(client_->SignInAppleAsync(CancellationToken::None()));

    EXPECT_EQ(result->UserId(), "a-b-c");
    EXPECT_FALSE(result->IsAutoSignIn());
    // SignInProvider belongs to the event args and not to the result's static type, hence the
    // cast.
    EXPECT_EQ(std::dynamic_pointer_cast<const SignInCompletedEventArgs>(result)->SignInProvider(), "Apple");
    EXPECT_TRUE(client_->IsAppleUser());
    EXPECT_THAT(apple_->Calls(), ElementsAre(SignIn::AuthFlags::ForceSignIn));
    const auto request = RequestFor("a-b-c");
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->identityToken, "apple-id-token");

    // Already an Apple user: refused at once; Google still proceeds.
    EXPECT_THROW(GetResult(client_->SignInAppleAsync(CancellationToken::None())), InvalidOperationException);
    GoogleAccount("g-token", "google-user");
    google_->Answer("g", "g-token", std::nullopt);
    EXPECT_EQ(GetResult(client_->SignInGoogleAsync(CancellationToken::None()))->UserId(), "google-user");
}

TEST_F(FirebaseSignInTest, SignInBeforeInitializationOrWithACancelledTokenFailsAtOnce) {
    EXPECT_THROW(GetResult(client_->AuthenticateAsync(CancellationToken::None())), InvalidOperationException);
    EXPECT_THROW(GetResult(client_->SignInGoogleAsync(CancellationToken::None())), InvalidOperationException);
    Initialize();
    CancellationTokenSource cancelled;
    cancelled.Cancel();
    // The token is checked before a provider is asked, which the two empty call lists confirm.
    EXPECT_THROW(GetResult(client_->AuthenticateAsync(cancelled.Token())), OperationCanceledException);
    EXPECT_TRUE(google_->Calls().empty());
    EXPECT_TRUE(playGames_->Calls().empty());
}

TEST_F(FirebaseSignInTest, AFailedDeviceCredentialsRequestFailsTheAnonymousSignIn) {
    failCredentials_ = true;
    // The start-up itself tolerates the failed request. The error comes out later, at the two
    // places that need the answer: the anonymous sign-in and the server token.
    Initialize();
    EXPECT_THROW(GetResult(client_->AuthenticateAsync(CancellationToken::None())), FirebaseException);
    EXPECT_FALSE(client_->IsSignedIn());
    EXPECT_THROW(GetResult(client_->CvTokenProvider()->GetTokenAsync(false, CancellationToken::None())),
                 std::exception);
}

TEST_F(FirebaseSignInTest, ACloudRecordOfNullOrNothingSignsInWithoutUserData) {
    // The first two are stored as JSON strings holding the word, in two spellings, not as a JSON
    // null; the empty text stores no node at all. In all three cases the player counts as having
    // no record.
    for (const char* stored : {"null", "NULL", ""}) {
        Stop();
        Start();
        // Set beforehand for two reasons: the sign-in has to clear it, and while it is set a read
        // error would fail the sign-in. An absent or null record must therefore not count as a
        // read error.
        preferences_->SetInt("signinError", 1);
        // *stored is the first character, which is zero for the empty text, so that case writes
        // nothing.
        if (*stored) {
            WriteNode(UsersShard(DeviceId), std::string("users/") + DeviceId + "/data",
                      std::string("\"") + stored + "\"");
        }
        Initialize();
        const auto result = GetResult(client_->AuthenticateAsync(CancellationToken::None()));
        EXPECT_TRUE(result->IsSignedIn()) << stored;
        EXPECT_EQ(result->UserData(), nullptr) << stored;
        EXPECT_FALSE(preferences_->HasKey("signinError")) << stored;
    }
}

TEST_F(FirebaseSignInTest, TheCloudRecordComesWithTheSignIn) {
    WriteNode(
        UsersShard(DeviceId), std::string("users/") + DeviceId + "/data",
        R"({"ts":5,"v":"1.40","vf":140,"level":77,"data":"H4s","original_uid":"first","is_user_migrated":true,"avatar":3})");
    Initialize();
    const auto result = GetResult(client_->AuthenticateAsync(CancellationToken::None()));
    ASSERT_NE(result->UserData(), nullptr);
    EXPECT_EQ(result->UserData()->level, 77);
    // The sign-in also passes parts of the record on: original_uid goes to the player model, and
    // level goes to Analytics as the text "77".
    EXPECT_EQ(player_->originalUserId, "first");
    EXPECT_EQ(app_->Analytics().UserProperties().at("level"), "77");
}

// The rule across starts: a manual sign-in whose cloud read fails marks the device; the next automatic
// sign-in with a failing read then fails too, and one with a working read succeeds and clears the mark.
TEST_F(FirebaseSignInTest, AFailedManualCloudReadMakesTheNextStartsAutomaticSignInStrict) {
    GoogleAccount("g-token", "google-user");
    google_->Answer("g", "g-token", std::nullopt);
    Initialize();
    // The device user signs in first, so that the loss of that session can be seen further down.
    GetResult(client_->AuthenticateAsync(CancellationToken::None()));
    ASSERT_EQ(client_->UserId(), DeviceId);

    app_->Store().SetReadFailure("disk on fire");
    // Google and the backend both accept; what fails is the cloud read after them. A manual
    // sign-in doesn't go on without that read, so it sets the mark and signs the SDK out.
    EXPECT_THROW(GetResult(client_->SignInGoogleAsync(CancellationToken::None())), FirebaseException);
    EXPECT_EQ(preferences_->GetInt("signinError"), 1);
    // The SDK was signed out: the client no longer counts as signed in with the old user.
    EXPECT_FALSE(app_->Auth().CurrentUser().has_value());
    EXPECT_FALSE(client_->IsSignedIn());
    EXPECT_EQ(client_->UserId(), std::nullopt);

    // Second start, still failing reads.
    Stop();
    Start();
    // The failure is set again because a restart drops it. The third start counts on that: its
    // reads work although nothing clears the failure.
    app_->Store().SetReadFailure("disk on fire");
    Initialize();
    // Without the mark this failing read would be ignored, as
    // AnIgnoredAutomaticReadErrorSignsInButRefusesWritesUntilTheNextSignIn shows. With signinError
    // at 1 it fails the sign-in, and the mark stays for the next start.
    EXPECT_THROW(GetResult(client_->AuthenticateAsync(CancellationToken::None())), FirebaseException);
    EXPECT_TRUE(Logged("[Firebase] Previous manual signin attempt failed. Fail auto-signin as well."));
    EXPECT_EQ(preferences_->GetInt("signinError"), 1);

    // Third start, reads work again.
    Stop();
    Start();
    Initialize();
    EXPECT_TRUE(GetResult(client_->AuthenticateAsync(CancellationToken::None()))->IsSignedIn());
    EXPECT_FALSE(preferences_->HasKey("signinError"));
}

TEST_F(FirebaseSignInTest, AnIgnoredAutomaticReadErrorSignsInButRefusesWritesUntilTheNextSignIn) {
    Initialize();
    // No earlier manual attempt has left a mark, so the failing read is logged and the sign-in
    // still succeeds.
    app_->Store().SetReadFailure("flaky");
    const auto result = GetResult(client_->AuthenticateAsync(CancellationToken::None()));
    EXPECT_TRUE(result->IsSignedIn());
    EXPECT_TRUE(Logged("[Firebase] Ignore GetUserDataAsync error"));
    // Reads work again before the push, so what stops the write is the state of the client and not
    // the store.
    app_->Store().SetReadFailure(std::nullopt);

    auto record = std::make_shared<DatabaseUserDataDto>();
    record->level = 9;
    // The push completes without an exception even though nothing is written. The client hasn't
    // seen the cloud record, so a write now could replace one it doesn't know of.
    GetResult(client_->PushUserDataAsync(record, CancellationToken::None()));
    EXPECT_TRUE(Logged("[Firebase] PushUserDataAsync cancelled because of incomplete sign-in"));
    EXPECT_EQ(ReadNode(UsersShard(DeviceId), std::string("users/") + DeviceId + "/data"), std::nullopt);

    // A sign-in with a working read lifts the refusal, and the same record then goes through.
    GetResult(client_->AuthenticateAsync(CancellationToken::None()));
    GetResult(client_->PushUserDataAsync(record, CancellationToken::None()));
    EXPECT_NE(ReadNode(UsersShard(DeviceId), std::string("users/") + DeviceId + "/data"), std::nullopt);
}

// An automatic sign-in whose cloud read is cancelled after the backend signed the new user in: the SDK must
// not stay signed in as that user while the client keeps the one it had.
TEST_F(FirebaseSignInTest, ACloudReadCancelledAfterTheBackendSignInSignsTheSdkOut) {
    Initialize();
    GetResult(client_->AuthenticateAsync(CancellationToken::None()));
    ASSERT_EQ(client_->UserId(), DeviceId);

    player_->connectedWithGoogle = true;
    GoogleAccount("g-token", "google-user");
    google_->Answer("g", "g-token", std::nullopt);
    // Holding the store stops the sign-in between two steps: the backend has accepted google-user,
    // but the cloud record hasn't arrived and the client hasn't taken the new user over.
    app_->Store().Hold();
    CancellationTokenSource cancellation;
    auto signIn = client_->AuthenticateAsync(cancellation.Token());
    // The test waits until the read is really held, for at most 2000 x 5 ms = 10 seconds.
    // Cancelling sooner could stop the sign-in at an earlier step and miss this case.
    for (int attempt = 0; attempt < 2000 && app_->Store().WaitingCount() == 0; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_GE(app_->Store().WaitingCount(), 1u) << "the cloud read never started";
    // These checks confirm that the SDK has already moved to google-user, without which the
    // sign-out expected below would prove nothing.
    ASSERT_TRUE(app_->Auth().CurrentUser().has_value());
    ASSERT_EQ(app_->Auth().CurrentUser()->UserId, "google-user");
    cancellation.Cancel();
    // The cancellation must end the wait while the store is still held; Release comes after it, so
    // a finished read can't be the reason.
    EXPECT_THROW(GetResult(signIn), OperationCanceledException);
    app_->Store().Release();

    EXPECT_FALSE(app_->Auth().CurrentUser().has_value());
    // The client gives up the device user as well, because the SDK no longer holds that session
    // and the two would otherwise disagree.
    EXPECT_FALSE(client_->IsSignedIn());
    EXPECT_EQ(client_->UserId(), std::nullopt);
}

TEST_F(FirebaseSignInTest, AProviderErrorKeepsThePreviousSession) {
    Initialize();
    GetResult(client_->AuthenticateAsync(CancellationToken::None()));
    // The error comes from the provider, before the backend has been asked, so there is nothing to
    // undo: the user, the state and the right to write stay as they were.
    google_->Fail(SignIn::AuthenticateException("Google", "no account"));
    EXPECT_THROW(GetResult(client_->SignInGoogleAsync(CancellationToken::None())), SignIn::AuthenticateException);
    EXPECT_EQ(client_->UserId(), DeviceId);
    EXPECT_EQ(client_->SignInState(), UserType::Anonimous);
    EXPECT_FALSE(client_->AreDatabaseWritesDisabled());
}

TEST(FirebaseShardTest, TheShardIsTheSumOfUtf16UnitsModuloTwenty) {
    // Units are summed, not UTF-8 bytes: "\xC3\xA9" is the single unit 233, and 233 modulo 20 is
    // 13, while its bytes would give 195 + 169 = 364 and shard 4. The four-byte text is the pair
    // 55357 + 56832 = 112189, which gives 9. An empty id is allowed and gives 0. A change to this
    // sum would look for stored records in the wrong shard.
    const struct {
        std::string userId;
        std::int32_t shard;
    } cases[] = {
        {"ab", 15},
        {"A", 5},
        {"", 0},
        {"\xC3\xA9", 13 /* U+00E9 = 233 */},
        {"\xF0\x9F\x98\x80", 9 /* two surrogates */},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FirebaseApi::GetShardIndex(c.userId), c.shard) << c.userId;
    }
    // Both places of {0} are filled, not just the first.
    EXPECT_EQ(FirebaseApi::FormatShardUrl("https://u-{0}.test/{0}", 7), "https://u-7.test/7");
}

class FirebaseTokenWaitTest : public FirebaseSignInTest {
protected:
    std::shared_ptr<ManualClock> timerClock_ = std::make_shared<ManualClock>();
    ManualTimerQueue timers_{timerClock_};
    // Empty until a test emplaces it. As the last member it is destroyed first, before the queue
    // it was given.
    std::optional<TimerQueueScope> scope_;
};

TEST_F(FirebaseTokenWaitTest, ATokenRequestBeforeSignInWaitsForItAndIsBounded) {
    // The scope has to be in place before the token request starts to wait, or Advance would not
    // move that wait.
    scope_.emplace(timers_);
    Initialize();
    // Waits while nobody is signed in; a sign-in in time lets it through.
    auto waiting = client_->GetTokenAsync(false, CancellationToken::None());
    timers_.Advance(std::chrono::milliseconds(300));
    EXPECT_FALSE(waiting.IsCompleted());
    GetResult(client_->AuthenticateAsync(CancellationToken::None()));
    // The sign-in alone isn't expected to complete the request; this step gives the waiting
    // request its next turn, at which it finds the user.
    timers_.Advance(std::chrono::milliseconds(100));
    std::string uid;
    EXPECT_TRUE(app_->Auth().VerifyIdToken(GetResult(waiting), uid));

    // Nobody signs in: the request fails after the bound instead of holding its slot.
    Stop();
    Start();
    Initialize();
    auto starving = client_->GetTokenAsync(false, CancellationToken::None());
    // 49 steps of 100 ms make 4.9 seconds, and the request is still waiting. The step after the
    // loop reaches 5.0 seconds, where it has to fail, so the bound is checked from both sides.
    for (int i = 0; i < 49; ++i) {
        timers_.Advance(std::chrono::milliseconds(100));
    }
    EXPECT_FALSE(starving.IsCompleted());
    timers_.Advance(std::chrono::milliseconds(100));
    ASSERT_TRUE(starving.IsCompleted());
    EXPECT_THROW(GetResult(starving), FirebaseException);
}

} // namespace
} // namespace Corvella::Cloud::Testing
