#include "backend/signin/NullAuthProvider.h"

namespace Corvella::SignIn {

std::shared_ptr<NullAuthProvider> NullAuthProvider::Instance() {
    static const auto instance = std::make_shared<NullAuthProvider>();
    return instance;
}

Task<AuthResultPtr> NullAuthProvider::AuthenticateAsync(AuthFlags, FunnelPtr, CancellationToken) {
    throw NotImplementedException();
}

} // namespace Corvella::SignIn
