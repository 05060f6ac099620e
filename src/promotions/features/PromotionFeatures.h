#pragma once

// The promotions' features while the game has no promotion campaigns: the in-app badges and the rolling
// promotions. Each keeps what the composition gave it and never runs a campaign (see DormantFeature).

#include "features/framework/product/DormantFeature.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class InAppBadgesFeature final : public DormantFrameworkFeature {
public:
    // `inAppMessages` is the feature the badges depend on; `hasInApp` tells whether it knows an in-app id.
    InAppBadgesFeature(std::shared_ptr<Features::IFeatureContext> context, std::shared_ptr<void> inAppMessages,
                       Features::FeatureOptions options, std::shared_ptr<void> imageLoader,
                       std::function<bool(std::int32_t)> hasInApp)
        : DormantFrameworkFeature(std::move(context), std::move(options)), inAppMessages_(std::move(inAppMessages)),
          imageLoader_(std::move(imageLoader)), hasInApp_(std::move(hasInApp)) {}
    bool HasInApp(std::int32_t inAppId) const { return hasInApp_ && hasInApp_(inAppId); }

private:
    std::shared_ptr<void> inAppMessages_;
    std::shared_ptr<void> imageLoader_;
    std::function<bool(std::int32_t)> hasInApp_;
};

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
