#pragma once

#include "framework/app/IAsyncInitializable.h"
#include "framework/core/IDisposable.h"

#include <string>

namespace Corvella::Ads {

// The mediation SDK as the provider sees it (made by the adapter's builder): initialized once, disposed with the
// provider.
class IAdPlatform : public IAsyncInitializable, public IDisposable {
public:
    // The SDK's version text.
    virtual const std::string& ProviderVersionStr() const = 0;
    virtual void MuteAudio(bool muted) = 0;
};

} // namespace Corvella::Ads
