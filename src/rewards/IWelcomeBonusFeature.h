#pragma once

// The welcome bonus as the booster tutorials read it: the bundle a new player is welcomed with. No feature
// implements it yet; without one the tutorials give their own amount.

#include "player/skus/SkuBundle.h"

#include <memory>

namespace Corvella::Tillora {

class IWelcomeBonusFeature {
public:
    virtual ~IWelcomeBonusFeature() = default;
    // The welcome bonus bundle; null when there is none.
    virtual std::shared_ptr<const SkuBundle> BonusBundle() const = 0;
};

} // namespace Corvella::Tillora
