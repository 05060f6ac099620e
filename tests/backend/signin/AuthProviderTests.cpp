// The common frame of sign-in providers: the busy lock, the wrapping of errors, the log lines and the
// plug-in hooks that can never break a sign-in.

#include "backend/signin/AuthProvider.h"
#include "backend/signin/AuthenticateException.h"
#include "backend/signin/NullAuthProvider.h"

#include "framework/core/TaskCompletionSource.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <gtest/gtest.h>

namespace Corvella::SignIn {
namespace {

using Logging::LogLevel;

// A provider whose Authenticate is answered by the test.
class ScriptedProvider final : public AuthProvider {
public:
    // The fixed id "Scripted" is what the tests look for again in exceptions, hook lines and the
    // generated funnel.
    ScriptedProvider(std::shared_ptr<Logging::ILoggerFactory> factory, std::shared_ptr<IClock> clock)
        : AuthProvider("Scripted", std::move(factory), std::move(clock)) {}

    // Answers one sign-in. A source can be completed once, so a test puts a fresh one here before
    // the next call; it has to be there before the call, because Authenticate takes the task from
    // it at that moment.
    TaskCompletionSource<AuthResultPtr> next;
    // Set to false to have the provider refuse the sign-in for its platform.
    bool supported = true;
    FunnelPtr seenFunnel;
    // Counts how often the frame got as far as the provider itself, which shows that a refused
    // call stopped earlier.
    int calls = 0;

protected:
    // The returned task stays open until the test completes the source, and that keeps the
    // provider busy. The token is ignored, so a cancellation arrives just when the test sets it on
    // the source.
    Task<AuthResultPtr> Authenticate(AuthFlags, FunnelPtr funnel, CancellationToken) override {
        ++calls;
        seenFunnel = std::move(funnel);
        return next.Task();
    }
    bool GetPlatformSupported() const override { return supported; }
};

class RecordingPlugin final : public AuthProviderPlugin {
public:
    // Plug-ins given the same log write into one vector, which makes their order relative to each
    // other visible. The log is held by reference and must outlive the hook calls.
    explicit RecordingPlugin(std::vector<std::string>& log, std::string name, bool throws = false)
        : log_(log), name_(std::move(name)), throws_(throws) {}
    void OnAuthenticateStarted(const std::string& providerId, const FunnelPtr&) override {
        Hear("started:" + providerId);
    }
    void OnAuthenticateCompleted(const AuthResult& result, const FunnelPtr&) override {
        Hear("completed:" + result.UserId().value_or(""));
    }
    // Records the type name of the error and not its text, enough to tell a cancellation from
    // other failures.
    void OnAuthenticateFailed(const std::string& providerId, const std::exception_ptr& error,
                              const FunnelPtr&) override {
        Hear("failed:" + providerId + ":" + ExceptionTypeName(error));
    }

private:
    void Hear(const std::string& what) {
        // The entry is written before the throw, so a broken plug-in still leaves proof that it
        // was called.
        log_.push_back(name_ + " " + what);
        if (throws_) {
            throw InvalidOperationException("plug-in broke");
        }
    }
    std::vector<std::string>& log_;
    std::string name_;
    bool throws_;
};

AuthResultPtr Result(const std::string& userId) {
    auto result = std::make_shared<AuthResult>("Scripted");
    result->SetUserId(userId);
    return result;
}

class AuthProviderTest : public ::testing::Test {
protected:
    std::vector<std::string> Messages() const { return recorder_->Messages(); }

    // Time moves just when a test advances it, which makes the durations in the log lines exact.
    std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
    // Members are initialised in the order of declaration. The provider needs the factory and the
    // clock, and recorder_ refers into this pair, so all of them have to come after it.
    std::pair<std::shared_ptr<Logging::LoggerFactory>, std::shared_ptr<Logging::RecordingLoggerTarget>> log_ =
        Logging::RecordingLoggerTarget::CreateFactory(LogLevel::Trace);
    std::shared_ptr<Logging::RecordingLoggerTarget>& recorder_ = log_.second;
    std::shared_ptr<ScriptedProvider> provider_ = std::make_shared<ScriptedProvider>(log_.first, clock_);
    std::vector<std::string> hooks_;
};

TEST_F(AuthProviderTest, ASecondCallWhileBusyFailsAndLeavesTheRunningSignInAlone) {
    const auto first = provider_->AuthenticateAsync(AuthFlags::None, nullptr, {});
    EXPECT_TRUE(provider_->IsBusy());
    // The refusal comes back as a faulted task; the call itself does not throw.
    const auto second = provider_->AuthenticateAsync(AuthFlags::None, nullptr, {});
    ASSERT_TRUE(second.IsFaulted());
    // EXPECT_THROW checks the type alone. The inner catch checks the message and throws again,
    // since otherwise the macro would see no exception.
    EXPECT_THROW(
        try { second.Result(); } catch (const InvalidOperationException& e) {
            EXPECT_EQ(e.Message(), "The service is busy");
            throw;
        },
        InvalidOperationException);
    EXPECT_EQ(provider_->calls, 1);

    // The clock moves while the first sign-in is open, so its completion line must say 1.25s.
    clock_->Advance(std::chrono::milliseconds(1250));
    provider_->next.SetResult(Result("u1"));
    EXPECT_EQ(first.Result()->UserId(), "u1");
    EXPECT_FALSE(provider_->IsBusy());
    // Exactly two lines, both of the first sign-in: the refused call was not logged.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Authenticate(RequireOAuthTokens=False, Forced=False)",
                                                    "Authenticate completed in 1.25s"}));

    // The lock is free again, so a third call must get through. It needs a new source because the
    // old one is already completed.
    provider_->next = TaskCompletionSource<AuthResultPtr>();
    const auto third =
        provider_->AuthenticateAsync(AuthFlags::ForceSignIn | AuthFlags::RequireOAuthTokens, nullptr, {});
    provider_->next.SetResult(Result("u2"));
    EXPECT_EQ(third.Result()->UserId(), "u2");
    EXPECT_EQ(Messages()[2], "Authenticate(RequireOAuthTokens=True, Forced=True)");
}

TEST_F(AuthProviderTest, ErrorsReachTheCallerAsCancellationsOrAuthenticateExceptionsOfTheProvider) {
    // sameObject says which way the error must take: true means the caller gets the very exception
    // that was thrown, false means it sits inside a new AuthenticateException. An error that is
    // already of that type is not wrapped again, so its message has no "Authenticate failed: " in
    // front.
    const struct {
        const char* name;
        std::exception_ptr thrown;
        std::string message;
        bool sameObject;
    } cases[] = {
        {"plain error is wrapped", std::make_exception_ptr(InvalidOperationException("no network")),
         "Authenticate failed: no network", false},
        {"not authenticated passes as it is", std::make_exception_ptr(NotAuthenticatedException("Scripted")),
         "Not authenticated", true},
        {"coded error passes as it is", std::make_exception_ptr(AuthenticateException("Scripted", "", 7)),
         "Unknown error (7)", true},
    };
    for (const auto& c : cases) {
        provider_->next = TaskCompletionSource<AuthResultPtr>();
        const auto attempt = provider_->AuthenticateAsync(AuthFlags::None, nullptr, {});
        provider_->next.SetException(c.thrown);
        ASSERT_TRUE(attempt.IsFaulted()) << c.name;
        try {
            attempt.Result();
            // Reached just when Result did not throw, in which case the catch block and its checks
            // would be skipped silently.
            ADD_FAILURE() << c.name;
        } catch (const AuthenticateException& e) {
            EXPECT_EQ(e.Message(), c.message) << c.name;
            EXPECT_EQ(e.ProviderId(), "Scripted") << c.name;
            if (c.sameObject) {
                // Comparing exception pointers tests for the same object, so an equal copy would
                // not pass.
                EXPECT_EQ(attempt.Exception(), c.thrown) << c.name;
            } else {
                EXPECT_EQ(e.InnerException(), c.thrown) << c.name;
            }
        }
        // A lock kept after a failure would also make the next case fail as busy.
        EXPECT_FALSE(provider_->IsBusy()) << c.name;
    }
    const auto failures = Messages();
    EXPECT_EQ(failures[1], "Authenticate failed after 0.00s");
    EXPECT_EQ(recorder_->Entries()[1].Level, LogLevel::Warning);
}

TEST_F(AuthProviderTest, ACancelledSignInLogsItTellsThePluginsAndFailsWithTheCancellationItself) {
    provider_->Plugins().push_back(std::make_shared<RecordingPlugin>(hooks_, "p"));
    CancellationTokenSource source;
    const auto attempt = provider_->AuthenticateAsync(AuthFlags::None, nullptr, source.Token());
    clock_->Advance(std::chrono::milliseconds(500));
    // The provider's own task ends as cancelled here, and the frame must pass that on as a
    // cancellation and not wrap it in an AuthenticateException.
    provider_->next.SetCanceled(source.Token());
    EXPECT_TRUE(attempt.IsCanceled());
    EXPECT_EQ(Messages()[1], "Authenticate has been cancelled after 0.50s");
    // Plug-ins hear of a cancellation through the failure hook, where the exception type marks it.
    EXPECT_EQ(hooks_, (std::vector<std::string>{"p started:Scripted", "p failed:Scripted:TaskCanceledException"}));
}

TEST_F(AuthProviderTest, AFailingPluginNeverStopsTheSignInOrTheOtherPlugins) {
    // The broken plug-in is first in the list, so an exception escaping from it would keep "fine"
    // from being called.
    provider_->Plugins().push_back(std::make_shared<RecordingPlugin>(hooks_, "broken", true));
    provider_->Plugins().push_back(std::make_shared<RecordingPlugin>(hooks_, "fine"));
    const auto attempt = provider_->AuthenticateAsync(AuthFlags::None, nullptr, {});
    provider_->next.SetResult(Result("u1"));
    EXPECT_EQ(attempt.Result()->UserId(), "u1");
    EXPECT_EQ(hooks_, (std::vector<std::string>{"broken started:Scripted", "fine started:Scripted",
                                                "broken completed:u1", "fine completed:u1"}));
    const auto messages = Messages();
    // One line for each hook that threw. They are counted and not found by index, so their place
    // among the other log lines does not matter.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "Unexpected exception at OnAuthenticateStarted"), 1);
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "Unexpected exception at OnAuthenticateCompleted"), 1);
}

TEST_F(AuthProviderTest, RefusalsBeforeTheLockAreNeitherLoggedNorReported) {
    provider_->Plugins().push_back(std::make_shared<RecordingPlugin>(hooks_, "p"));
    provider_->supported = false;
    const auto unsupported = provider_->AuthenticateAsync(AuthFlags::None, nullptr, {});
    EXPECT_THROW(unsupported.Result(), PlatformNotSupportedException);
    // Support is restored so that the next refusal can come from the token alone, which is
    // cancelled before the call.
    provider_->supported = true;
    const auto cancelled = provider_->AuthenticateAsync(AuthFlags::None, nullptr, CancellationToken(true));
    EXPECT_TRUE(cancelled.IsCanceled());
    // Comes last because the provider stays disposed and refuses later calls for that reason.
    provider_->Dispose();
    const auto disposed = provider_->AuthenticateAsync(AuthFlags::None, nullptr, {});
    EXPECT_THROW(disposed.Result(), ObjectDisposedException);
    // None of the three refusals reached the provider, and the checks below show that neither the
    // log, the plug-ins nor the busy state was touched.
    EXPECT_EQ(provider_->calls, 0);
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(hooks_.empty());
    EXPECT_FALSE(provider_->IsBusy());
}

TEST_F(AuthProviderTest, MakesAFunnelNamedAfterTheProviderWhenNoneIsGiven) {
    const auto attempt = provider_->AuthenticateAsync(AuthFlags::None, nullptr, {});
    provider_->next.SetResult(Result("u1"));
    // Stops the test here if there is no funnel, since the lines below dereference it.
    ASSERT_NE(provider_->seenFunnel, nullptr);
    EXPECT_EQ(provider_->seenFunnel->Source(), "AuthenticateAsync");
    EXPECT_EQ(provider_->seenFunnel->Trigger(), std::nullopt);
    EXPECT_EQ(provider_->seenFunnel->Type(), "Scripted");
    EXPECT_EQ(provider_->seenFunnel->Id()->size(), 32u);

    const auto given = Funnel::Create("Settings", "button", "Google");
    provider_->next = TaskCompletionSource<AuthResultPtr>();
    const auto second = provider_->AuthenticateAsync(AuthFlags::None, given, {});
    provider_->next.SetResult(Result("u1"));
    // Compares pointers: a given funnel is handed on as the same object, and its type "Google" is
    // not replaced by the id of the provider.
    EXPECT_EQ(provider_->seenFunnel, given);
}

TEST(AuthProviderConstruction, NeedsAnIdALoggerFactoryAndAClock) {
    auto factory = Logging::RecordingLoggerTarget::CreateFactory().first;
    auto clock = std::make_shared<ManualClock>();
    // The smallest derived class through which the base constructor can be run. Its Authenticate
    // is not called, so an empty task will do.
    struct Bare final : AuthProvider {
        Bare(std::string id, std::shared_ptr<Logging::ILoggerFactory> f, std::shared_ptr<IClock> c)
            : AuthProvider(std::move(id), std::move(f), std::move(c)) {}
        Task<AuthResultPtr> Authenticate(AuthFlags, FunnelPtr, CancellationToken) override { return {}; }
        bool GetPlatformSupported() const override { return true; }
    };
    // The parameter name has to be read from the exception, which EXPECT_THROW does not offer.
    // FAIL leaves the test function if the empty id is accepted.
    try {
        Bare("", factory, clock);
        FAIL();
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), "providerId");
    }
    EXPECT_THROW(Bare("X", nullptr, clock), ArgumentNullException);
    EXPECT_THROW(Bare("X", factory, nullptr), ArgumentNullException);
}

TEST(NullAuthProvider, FailsAtTheCallItselfBeforeAnyTaskExists) {
    const auto provider = NullAuthProvider::Instance();
    EXPECT_EQ(provider, NullAuthProvider::Instance());
    EXPECT_EQ(provider->ProviderId(), "Null");
    EXPECT_TRUE(provider->Plugins().empty());
    // There is no call of Result: the exception must come out of AuthenticateAsync. The refusals
    // of AuthProvider differ, as they travel in the returned task.
    EXPECT_THROW(provider->AuthenticateAsync(AuthFlags::ForceSignIn, nullptr, {}), NotImplementedException);
}

} // namespace
} // namespace Corvella::SignIn
