#pragma once

// The promotions' features while the game has no promotion campaigns: the rolling promotions. Each keeps what the
// composition gave it and never runs a campaign (see DormantFeature).

#include "features/framework/product/DormantFeature.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

// The rolling in-app challenge, the rolling puzzle and the rolling shop are built in promotions/rolling; the game
// composes these dormant ones until their actions, popup and built-in configuration are there.
class RollingInappsChallengeFeature final : public DormantProductFeature {
public:
    using DormantProductFeature::DormantProductFeature;
};

class RollingPuzzleFeature final : public DormantFrameworkFeature {
public:
    using DormantFrameworkFeature::DormantFrameworkFeature;
};

class RollingShopFeature final : public DormantFrameworkFeature {
public:
    using DormantFrameworkFeature::DormantFrameworkFeature;
};

} // namespace Corvella::Tillora
