#pragma once

#include "ads/core/AdPlacement.h"

#include <memory>

namespace Corvella::Ads {

class IAdUnitDefinition;
class IAdView;

// Makes the game's overlay under or around a shown ad (a blocker for full-screen ads, a frame for a dismissible
// one); NullAdView where a format gets none.
class IAdViewFactory {
public:
    virtual ~IAdViewFactory() = default;
    virtual std::shared_ptr<IAdView> CreateView(const IAdUnitDefinition& adUnit, const AdPlacement& placement) = 0;
};

} // namespace Corvella::Ads
