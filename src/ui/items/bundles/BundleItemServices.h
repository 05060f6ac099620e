#pragma once

// What the bundle and store cards use of the application: the purchasing service and the analytics event
// manager (the popups' ones when not given here), the application information (the game funnel id), the
// remote configuration, the rewarded videos and the award of a free card's coins. The application installs
// one set; a missing service is skipped where a card would use it. Main thread only.

#include "ads/IRewardedVideoAds.h"
#include "analytics/IAnalyticsProvider.h"
#include "backend/config/IAppInfo.h"
#include "framework/app/IReadOnlyKeyValueStorage.h"
#include "framework/common/Funnel.h"
#include "framework/core/Random.h"
#include "player/skus/SkuBundle.h"
#include "ui/popups/framework/PopupServices.h"

#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

struct BundleItemServices {
    std::shared_ptr<IPurchasingApi> purchasing;
    std::shared_ptr<Analytics::IAnalyticsProvider> eventManager;
    std::shared_ptr<const IAppInfo> appInfo;
    std::shared_ptr<const IReadOnlyKeyValueStorage> gameConfig;
    std::shared_ptr<IRewardedVideoAds> rewardedAds;
    // Draws the default hints that stand in for a special card's empty slots.
    std::shared_ptr<IRandom> random;
    // Awards a bundle to the player (the free card's coins), with the sender and funnel of the award.
    std::function<void(const SkuBundle& reward, const std::string& sender, std::shared_ptr<const Funnel> funnel)>
        awardBundle;

    // The given service, else the popups' one.
    IPurchasingApi* Purchasing() const;
    Analytics::IAnalyticsProvider* EventManager() const;
};

class BundleItemEnvironment {
public:
    // Replaces the installed services (null uninstalls them).
    static void Install(std::shared_ptr<const BundleItemServices> services);
    // The installed services; an empty set when none are installed.
    static const BundleItemServices& Current() noexcept;
};

// Installs services for the lifetime of the scope and restores the previous ones afterwards.
class BundleItemEnvironmentScope {
public:
    explicit BundleItemEnvironmentScope(std::shared_ptr<const BundleItemServices> services);
    ~BundleItemEnvironmentScope();
    BundleItemEnvironmentScope(const BundleItemEnvironmentScope&) = delete;
    BundleItemEnvironmentScope& operator=(const BundleItemEnvironmentScope&) = delete;

private:
    std::shared_ptr<const BundleItemServices> previous_;
};

} // namespace Corvella::Tillora
