#pragma once

// The provider that does nothing ("Null"), held where a platform has no such service (Apple on Android). Its
// AuthenticateAsync fails at the call itself, before any task exists, with NotImplementedException: callers
// that hold it must not call it, or must expect that failure.

#include "backend/signin/IAuthProvider.h"

#include <memory>

namespace Corvella::SignIn {

class NullAuthProvider final : public IAuthProvider {
public:
    static constexpr const char* Id = "Null";

    static std::shared_ptr<NullAuthProvider> Instance();

    const std::string& ProviderId() const override { return providerId_; }
    std::vector<std::shared_ptr<IAuthProviderPlugin>>& Plugins() override { return plugins_; }
    Task<AuthResultPtr> AuthenticateAsync(AuthFlags flags, FunnelPtr funnel,
                                          CancellationToken cancellationToken) override;

private:
    const std::string providerId_ = Id;
    std::vector<std::shared_ptr<IAuthProviderPlugin>> plugins_;
};

} // namespace Corvella::SignIn
