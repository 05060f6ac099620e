#pragma once

#include "ads/core/IAdRegistry.h"
#include "framework/app/IAsyncInitializable.h"
#include "framework/core/IDisposable.h"

#include <string>

namespace Corvella::Ads {

// The ads provider: its units, initialized once asynchronously, disposed at the end.
class IAdProvider : public IAdRegistry, public IAsyncInitializable, public IDisposable {
public:
    virtual const std::string& ProviderId() const = 0;
    virtual const std::string& ProviderVersionStr() const = 0;
};

} // namespace Corvella::Ads
