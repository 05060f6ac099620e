#pragma once

// A provider of sign-ins through one outside identity service, and the plug-ins through which the
// application reacts to its sign-ins (analytics, the player record).

#include "backend/signin/AuthFlags.h"
#include "backend/signin/AuthResult.h"

#include "framework/common/Funnel.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::SignIn {

using FunnelPtr = std::shared_ptr<const Funnel>;

class IAuthProviderPlugin {
public:
    virtual ~IAuthProviderPlugin() = default;
    virtual void OnAuthenticateStarted(const std::string& providerId, const FunnelPtr& funnel) = 0;
    virtual void OnAuthenticateCompleted(const AuthResult& result, const FunnelPtr& funnel) = 0;
    virtual void OnAuthenticateFailed(const std::string& providerId, const std::exception_ptr& error,
                                      const FunnelPtr& funnel) = 0;
};

// A plug-in whose hooks do nothing; derive and override what you need.
class AuthProviderPlugin : public IAuthProviderPlugin {
public:
    void OnAuthenticateStarted(const std::string&, const FunnelPtr&) override {}
    void OnAuthenticateCompleted(const AuthResult&, const FunnelPtr&) override {}
    void OnAuthenticateFailed(const std::string&, const std::exception_ptr&, const FunnelPtr&) override {}
};

class IAuthProvider : public IAuthProviderId {
public:
    // The funnel may be absent. Fails with a cancellation or an AuthenticateException naming the provider.
    virtual Task<AuthResultPtr> AuthenticateAsync(AuthFlags flags, FunnelPtr funnel,
                                                  CancellationToken cancellationToken) = 0;
    // Added by the application at start-up, called in order; never removed.
    virtual std::vector<std::shared_ptr<IAuthProviderPlugin>>& Plugins() = 0;
};

} // namespace Corvella::SignIn
