#include "backend/signin/AuthProvider.h"

#include "backend/signin/AuthenticateException.h"
#include "backend/signin/SignInLoggerExtensions.h"

#include "framework/app/TickCounter.h"
#include "framework/logging/LoggerExtensions.h"

namespace Corvella::SignIn {

namespace {

// Drops the busy lock when the sign-in ends, whatever its outcome.
class BusyScope {
public:
    explicit BusyScope(std::function<void()> unlock) : unlock_(std::move(unlock)) {}
    ~BusyScope() { unlock_(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    std::function<void()> unlock_;
};

} // namespace

AuthProvider::AuthProvider(std::string providerId, std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                           std::shared_ptr<IClock> clock)
    : providerId_(std::move(providerId)), clock_(std::move(clock)) {
    if (providerId_.empty()) {
        throw ArgumentException("The provider id is empty.", "providerId");
    }
    if (!loggerFactory) {
        throw ArgumentNullException("loggerFactory");
    }
    if (!clock_) {
        throw ArgumentNullException("clock");
    }
    logger_ = loggerFactory->CreateLogger(providerId_);
}

void AuthProvider::ThrowIfPlatformNotSupported() const {
    if (!GetPlatformSupported()) {
        throw PlatformNotSupportedException("The platform is not supported");
    }
}

void AuthProvider::LockBusy() {
    std::int32_t idle = 0;
    if (!busy_.compare_exchange_strong(idle, 1)) {
        throw InvalidOperationException("The service is busy");
    }
}

void AuthProvider::UnlockBusy() noexcept {
    busy_.store(0);
}

Task<AuthResultPtr> AuthProvider::AuthenticateAsync(AuthFlags flags, FunnelPtr funnel,
                                                    CancellationToken cancellationToken) {
    ThrowIfDisposed();
    ThrowIfPlatformNotSupported();
    cancellationToken.ThrowIfCancellationRequested();
    if (!funnel) {
        funnel = Funnel::Create("AuthenticateAsync", std::nullopt, providerId_);
    }
    LockBusy();
    // Keeps the provider for the whole sign-in, also when its owner lets go meanwhile.
    const auto self = shared_from_this();
    const BusyScope busy([this] { UnlockBusy(); });

    const std::int32_t started = TickCounter::Now(*clock_);
    SignInLoggerExtensions::LogAuthenticate(*logger_, flags);
    Guard("OnAuthenticateStarted", [&] { OnAuthenticateStarted(funnel); });

    AuthResultPtr result;
    std::exception_ptr error;
    try {
        auto authenticate = Authenticate(flags, funnel, cancellationToken);
        result = co_await authenticate;
    } catch (...) {
        error = std::current_exception();
    }
    const std::int32_t elapsed = TickCounter::Elapsed(TickCounter::Now(*clock_), started);

    if (!error) {
        SignInLoggerExtensions::LogAuthenticateCompleted(*logger_, elapsed);
        if (result) {
            Guard("OnAuthenticateCompleted", [&] { OnAuthenticateCompleted(*result, funnel); });
        }
        co_return result;
    }
    if (IsOperationCanceled(error)) {
        SignInLoggerExtensions::LogAuthenticateCancelled(*logger_, elapsed);
        Guard("OnAuthenticateFailed", [&] { OnAuthenticateFailed(error, funnel); });
        std::rethrow_exception(error);
    }
    SignInLoggerExtensions::LogAuthenticateFailed(*logger_, error, elapsed);
    Guard("OnAuthenticateFailed", [&] { OnAuthenticateFailed(error, funnel); });
    try {
        std::rethrow_exception(error);
    } catch (const AuthenticateException&) {
        throw;
    } catch (...) {
    }
    throw AuthenticateException(providerId_, "Authenticate failed: " + ExceptionMessage(error), error);
}

void AuthProvider::Guard(const char* hookName, const std::function<void()>& hook) noexcept {
    try {
        hook();
    } catch (...) {
        try {
            LoggerExtensions::LogException(*logger_, std::current_exception(), hookName);
        } catch (...) {
        }
    }
}

template <typename Call> void AuthProvider::ForEachPlugin(const char* hookName, Call call) {
    // A copy, so that a plug-in added by a hook waits for the next sign-in.
    const auto plugins = plugins_;
    for (const auto& plugin : plugins) {
        if (plugin) {
            Guard(hookName, [&] { call(*plugin); });
        }
    }
}

void AuthProvider::OnAuthenticateStarted(const FunnelPtr& funnel) {
    ForEachPlugin("OnAuthenticateStarted",
                  [&](IAuthProviderPlugin& plugin) { plugin.OnAuthenticateStarted(providerId_, funnel); });
}

void AuthProvider::OnAuthenticateCompleted(const AuthResult& result, const FunnelPtr& funnel) {
    ForEachPlugin("OnAuthenticateCompleted",
                  [&](IAuthProviderPlugin& plugin) { plugin.OnAuthenticateCompleted(result, funnel); });
}

void AuthProvider::OnAuthenticateFailed(const std::exception_ptr& error, const FunnelPtr& funnel) {
    ForEachPlugin("OnAuthenticateFailed",
                  [&](IAuthProviderPlugin& plugin) { plugin.OnAuthenticateFailed(providerId_, error, funnel); });
}

} // namespace Corvella::SignIn
