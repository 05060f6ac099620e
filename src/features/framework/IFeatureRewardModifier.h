#pragma once

// The hook through which another feature may change a reward before its feature pays it (a VIP multiplier, a
// happy hour): it gets a writable bundle and changes it in place. Main thread only.

#include "player/skus/SkuBundle.h"

#include "framework/common/Funnel.h"

#include <memory>

namespace Corvella::Features {

class IFeatureRewardModifier {
public:
    virtual ~IFeatureRewardModifier() = default;
    // A read-only reward fails with an InvalidOperationException.
    virtual void Apply(Tillora::SkuBundle& reward, const std::shared_ptr<const Funnel>& funnel) = 0;
};

} // namespace Corvella::Features
