#pragma once

// The common frame of every sign-in provider. AuthenticateAsync refuses a disposed provider, an unsupported
// platform, a cancelled token and a call while another sign-in of the provider runs ("The service is busy"),
// all before anything is logged or any hook runs; then it logs the start, tells the plug-ins, runs the
// provider's own Authenticate and logs and reports its outcome. Whatever Authenticate raises reaches the
// caller as a cancellation (unchanged) or as an AuthenticateException of this provider (other errors are
// wrapped as "Authenticate failed: <message>"); errors of hooks and plug-ins are logged and never stop the
// sign-in or the other plug-ins. The busy lock is taken and dropped atomically.
//
// Providers are shared objects (std::shared_ptr). Hooks and the lines after Authenticate run on the context
// the call came from (the main thread, for the application).

#include "backend/signin/IAuthProvider.h"

#include "framework/common/Disposable.h"
#include "framework/core/Clock.h"
#include "framework/logging/ILogger.h"
#include "framework/logging/ILoggerFactory.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::SignIn {

class AuthProvider : public Disposable, public IAuthProvider, public std::enable_shared_from_this<AuthProvider> {
public:
    ~AuthProvider() override = default;

    Task<AuthResultPtr> AuthenticateAsync(AuthFlags flags, FunnelPtr funnel,
                                          CancellationToken cancellationToken) override;
    const std::string& ProviderId() const override { return providerId_; }
    std::vector<std::shared_ptr<IAuthProviderPlugin>>& Plugins() override { return plugins_; }

    void Dispose() override { Disposable::Dispose(); }
    bool IsBusy() const noexcept { return busy_.load() != 0; }

protected:
    // ArgumentException "providerId" for an empty id; ArgumentNullException "loggerFactory" or "clock". The
    // clock's tick counter times the sign-ins.
    AuthProvider(std::string providerId, std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                 std::shared_ptr<IClock> clock);

    // The service-specific sign-in.
    virtual Task<AuthResultPtr> Authenticate(AuthFlags flags, FunnelPtr funnel,
                                             CancellationToken cancellationToken) = 0;
    virtual bool GetPlatformSupported() const = 0;
    // PlatformNotSupportedException "The platform is not supported" when the platform is not supported.
    void ThrowIfPlatformNotSupported() const;
    // InvalidOperationException "The service is busy" when a sign-in runs already.
    void LockBusy();
    void UnlockBusy() noexcept;

    // Call the same hook of every plug-in, in order.
    virtual void OnAuthenticateStarted(const FunnelPtr& funnel);
    virtual void OnAuthenticateCompleted(const AuthResult& result, const FunnelPtr& funnel);
    virtual void OnAuthenticateFailed(const std::exception_ptr& error, const FunnelPtr& funnel);

    Logging::ILogger& Logger() const noexcept { return *logger_; }
    void Dispose(bool disposing) override { Disposable::Dispose(disposing); }

private:
    // Runs the hook; an error is logged as "Unexpected exception at <hook>" and dropped.
    void Guard(const char* hookName, const std::function<void()>& hook) noexcept;
    template <typename Call> void ForEachPlugin(const char* hookName, Call call);

    std::string providerId_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<IClock> clock_;
    std::vector<std::shared_ptr<IAuthProviderPlugin>> plugins_;
    std::atomic<std::int32_t> busy_{0};
};

} // namespace Corvella::SignIn
