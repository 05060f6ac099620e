#pragma once

// The application's one connection to the cloud backend: sign-in, the player's cloud records, the player's
// backend token (for the authorization handler) and the server token of the application's own services,
// opened push messages.

#include "backend/cloud/FirebaseMessageReceivedEventArgs.h"
#include "backend/cloud/ISignInApi.h"
#include "backend/cloud/IUserDataAccess.h"
#include "backend/http/ITokenProvider.h"

#include <memory>

namespace Corvella::Cloud {

class IFirebaseApi : public ISignInApi, public IUserDataAccess, public ITokenProvider {
public:
    virtual Event<IFirebaseApi&, const FirebaseMessageReceivedEventArgs&>& MessageReceived() = 0;
    // The token of the application's own services.
    virtual std::shared_ptr<ITokenProvider> CvTokenProvider() const = 0;
    virtual Task<> InitializeAsync(CancellationToken cancellationToken) = 0;
};

} // namespace Corvella::Cloud
