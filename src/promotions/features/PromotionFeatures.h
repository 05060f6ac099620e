#pragma once

// The promotions' features while the game has no promotion campaigns: the in-app badges, the rolling promotions
// and the rolling banners with their call-to-action offers. Each keeps what the composition gave it and never runs
// a campaign (see DormantFeature).

#include "features/config/schema/PromotionsSchema.h"
#include "features/framework/product/DormantFeature.h"
#include "promotions/IEndLevelPromotions.h"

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

struct RollingBannersOptions : Features::FeatureOptions {
    std::string BannersFolderUrl;
};

class RollingBannersFeature final : public DormantFrameworkFeature, public IRollingBannersFeature {
public:
    RollingBannersFeature(std::shared_ptr<Features::IFeatureContext> context, RollingBannersOptions options)
        : DormantFrameworkFeature(std::move(context), options), bannersFolderUrl_(std::move(options.BannersFolderUrl)) {
    }

    // The offer behind a banner's call to action of that type (null: the type has none, as for a feature that
    // could not be built). A second offer of a type replaces the first.
    void RegisterCtaOffer(RollingBannersCTAType type, std::shared_ptr<void> offer) {
        order_.push_back(type);
        offers_[type] = std::move(offer);
    }
    // The types in registration order.
    const std::vector<RollingBannersCTAType>& CtaTypes() const noexcept { return order_; }
    std::shared_ptr<void> CtaOffer(RollingBannersCTAType type) const {
        const auto found = offers_.find(type);
        return found == offers_.end() ? nullptr : found->second;
    }
    const std::string& BannersFolderUrl() const noexcept { return bannersFolderUrl_; }
    bool HasAvailableCtaOffer(const std::string&) const override { return false; }

private:
    std::string bannersFolderUrl_;
    std::vector<RollingBannersCTAType> order_;
    std::map<RollingBannersCTAType, std::shared_ptr<void>> offers_;
};

} // namespace Corvella::Tillora
