#pragma once

// An offer behind a call to action of the rolling banners, as the banners ask it: whether the banner of that id
// may show it now. The features that own such offers implement it and are registered with the banners by their
// call-to-action type.

#include <cstdint>

namespace Corvella::Tillora {

class IRollingBannersOffer {
public:
    virtual ~IRollingBannersOffer() = default;
    virtual bool IsOfferAvailable(std::int32_t id) = 0;
};

} // namespace Corvella::Tillora
