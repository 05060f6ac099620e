#pragma once

// Signing the player in to the cloud backend: automatically at start (a remembered Google account, else
// Play Games, else an anonymous device account) and on the player's request (Apple, Google). Every attempt
// ends in SignInCompleted.

#include "backend/cloud/SignInCompletedEventArgs.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Event.h"
#include "framework/core/Task.h"

namespace Corvella::Cloud {

class ISignInApi {
public:
    virtual ~ISignInApi() = default;
    virtual Event<ISignInApi&, const SignInCompletedEventArgs&>& SignInCompleted() = 0;
    virtual bool IsAppleUser() const = 0;
    virtual bool IsGoogleUser() const = 0;
    virtual bool IsSignedIn() const = 0;
    virtual Task<SignInResultPtr> AuthenticateAsync(CancellationToken cancellationToken) = 0;
    virtual Task<SignInResultPtr> SignInAppleAsync(CancellationToken cancellationToken) = 0;
    virtual Task<SignInResultPtr> SignInGoogleAsync(CancellationToken cancellationToken) = 0;
};

} // namespace Corvella::Cloud
