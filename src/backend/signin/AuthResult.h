#pragma once

// What an identity service handed out for one sign-in: the service's user id and, where it issues them, an
// identity token and a server authorization code. The access token is part of the shape but no provider of
// ours fills it. The text form names the provider and the user only, never a token or code.

#include <memory>
#include <optional>
#include <string>

namespace Corvella::SignIn {

// Provider ids in use: "Google", "PlayGames", "Null".
class IAuthProviderId {
public:
    virtual ~IAuthProviderId() = default;
    virtual const std::string& ProviderId() const = 0;
};

class AuthResult : public IAuthProviderId {
public:
    explicit AuthResult(std::string providerId) : providerId_(std::move(providerId)) {}

    const std::string& ProviderId() const override { return providerId_; }

    const std::optional<std::string>& UserId() const noexcept { return userId_; }
    void SetUserId(std::optional<std::string> value) { userId_ = std::move(value); }
    const std::optional<std::string>& IdToken() const noexcept { return idToken_; }
    void SetIdToken(std::optional<std::string> value) { idToken_ = std::move(value); }
    const std::optional<std::string>& AccessToken() const noexcept { return accessToken_; }
    void SetAccessToken(std::optional<std::string> value) { accessToken_ = std::move(value); }
    const std::optional<std::string>& AuthCode() const noexcept { return authCode_; }
    void SetAuthCode(std::optional<std::string> value) { authCode_ = std::move(value); }

    // "AuthResult(ProviderId=<id>, UserId=<user id>)".
    virtual std::string ToString() const;

private:
    std::string providerId_;
    std::optional<std::string> userId_;
    std::optional<std::string> idToken_;
    std::optional<std::string> accessToken_;
    std::optional<std::string> authCode_;
};

using AuthResultPtr = std::shared_ptr<const AuthResult>;

} // namespace Corvella::SignIn
