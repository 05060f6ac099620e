#include "backend/signin/AuthResult.h"

namespace Corvella::SignIn {

std::string AuthResult::ToString() const {
    return "AuthResult(ProviderId=" + providerId_ + ", UserId=" + userId_.value_or(std::string()) + ")";
}

} // namespace Corvella::SignIn
