#pragma once

// The outcome of one sign-in attempt of the cloud client: on success the backend user id, the player's
// cloud record (none when the cloud holds none) and the mode; on failure the error (Cancelled for a
// cancellation) and the mode that was tried. Every attempt, automatic or manual, ends in one.

#include "backend/cloud/DatabaseUserDataDto.h"
#include "backend/cloud/PlayerSignInMode.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Cloud {

class ISignInResult {
public:
    virtual ~ISignInResult() = default;
    virtual const std::exception_ptr& Error() const = 0;
    virtual bool Cancelled() const = 0;
    virtual const std::optional<std::string>& UserId() const = 0;
    virtual const std::shared_ptr<const DatabaseUserDataDto>& UserData() const = 0;
    virtual PlayerSignInMode SignInMode() const = 0;
    virtual bool IsAutoSignIn() const = 0;
    // A user id and no error.
    virtual bool IsSignedIn() const = 0;
};

using SignInResultPtr = std::shared_ptr<const ISignInResult>;

class SignInCompletedEventArgs final : public ISignInResult {
public:
    SignInCompletedEventArgs(std::optional<std::string> userId, std::shared_ptr<const DatabaseUserDataDto> userData,
                             PlayerSignInMode signInMode, bool isAutoSignIn);
    SignInCompletedEventArgs(std::exception_ptr error, PlayerSignInMode signInMode, bool isAutoSignIn);

    const std::exception_ptr& Error() const override { return error_; }
    bool Cancelled() const override { return cancelled_; }
    const std::optional<std::string>& UserId() const override { return userId_; }
    const std::shared_ptr<const DatabaseUserDataDto>& UserData() const override { return userData_; }
    PlayerSignInMode SignInMode() const override { return signInMode_; }
    bool IsAutoSignIn() const override { return isAutoSignIn_; }
    bool IsSignedIn() const override;
    // "Apple" for AppleId, "Anonimous" for every other mode.
    std::string SignInProvider() const;

private:
    std::exception_ptr error_;
    bool cancelled_ = false;
    std::optional<std::string> userId_;
    std::shared_ptr<const DatabaseUserDataDto> userData_;
    PlayerSignInMode signInMode_;
    bool isAutoSignIn_;
};

// The end of the client's initialization: no error on success.
struct FirebaseInitializeCompletedEventArgs {
    explicit FirebaseInitializeCompletedEventArgs(std::exception_ptr error = nullptr);
    std::exception_ptr Error;
    bool Cancelled = false;
};

} // namespace Corvella::Cloud
