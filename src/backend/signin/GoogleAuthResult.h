#pragma once

#include "backend/signin/AuthResult.h"

#include <optional>
#include <string>

namespace Corvella::SignIn::Google {

// A Google account's sign-in: the account id, identity token and server authorization code of the base, the
// name and e-mail address.
class GoogleAuthResult final : public AuthResult {
public:
    static constexpr const char* Id = "Google";

    GoogleAuthResult() : AuthResult(Id) {}

    const std::optional<std::string>& DisplayName() const noexcept { return displayName_; }
    void SetDisplayName(std::optional<std::string> value) { displayName_ = std::move(value); }
    const std::optional<std::string>& Email() const noexcept { return email_; }
    void SetEmail(std::optional<std::string> value) { email_ = std::move(value); }

private:
    std::optional<std::string> displayName_;
    std::optional<std::string> email_;
};

struct GoogleAuthExtensions {
    // The provider id is "Google" (ordinal).
    static bool IsGoogle(const IAuthProviderId& value) { return value.ProviderId() == GoogleAuthResult::Id; }
};

} // namespace Corvella::SignIn::Google
