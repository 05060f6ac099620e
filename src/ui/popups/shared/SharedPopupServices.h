#pragma once

// What the shared popups use of the player and of other subsystems, handed to each popup class when its
// layout component is registered (SharedPopupLayouts). Every service may be missing: a popup then skips the
// step that needs it (and says so in the log where the step mattered). Main thread only.

#include "account/GiftsFeature.h"
#include "account/IEmailSender.h"
#include "account/InAppMessageAction.h"
#include "backend/support/ICustomerSupportLogsService.h"
#include "features/segments/ISegmentQuery.h"
#include "framework/app/IMessenger.h"
#include "framework/app/IReadOnlyKeyValueStorage.h"
#include "framework/logging/ILogger.h"
#include "platform/android/InAppReview.h"
#include "player/record/IPlayerInventory.h"
#include "rewards/AchivementPopupReward_SO.h"
#include "store/actions/BaseSkuBundleRewardAction.h"
#include "store/tiles/TileFeature.h"
#include "ui/popups/IPopupData.h"

#include "backend/settings/IKeyValueStorage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

// The lives as the purchase-failed popup asks for them.
class ILivesCount {
public:
    virtual ~ILivesCount() = default;
    virtual std::int32_t Lives() const = 0;
};

struct SharedPopupServices {
    // The player's SKUs (coins, the story rewards, tile purchases).
    std::shared_ptr<IPlayerInventory> inventory;
    // The player's variables ("rate_us_stars").
    std::shared_ptr<IKeyValueStorage> playerVars;
    std::shared_ptr<IRewardPopupSettings> rewardSettings;
    std::shared_ptr<Presentation::TileFeature> tiles;
    std::shared_ptr<InAppMessageAction> inAppMessages;
    std::shared_ptr<GiftsFeature> gifts;
    std::shared_ptr<IMessenger> messenger;
    // The remote configuration and the player's segments.
    std::shared_ptr<const IReadOnlyKeyValueStorage> configuration;
    std::shared_ptr<Segments::ISegmentQueryable> segments;
    std::shared_ptr<IReviewManager> review;
    std::shared_ptr<IEmailSender> email;
    std::shared_ptr<Support::ICustomerSupportLogsService> supportLogs;
    std::shared_ptr<ILivesCount> lives;
    // Opens an address (the store page); the application's package identifier.
    std::function<void(const std::string&)> openUrl;
    std::string packageIdentifier = "com.corvella.tillora";
    std::shared_ptr<Logging::ILogger> logger;
    // The in-data of the new-tile popup ("new_tile") for a style, where the change came from, whether it was
    // bought and its price; without it the popup shows with no in-data.
    std::function<Popups::PopupDataPtr(std::int32_t tileId, const std::string& changeSource, bool isPurchased,
                                       std::int64_t cost)>
        makeNewTileInData;
    // The follow-up that presents a won tile style, and the store opened at the no-ads bundle with a funnel, as
    // the game makes them for the reward and no-internet actions it creates; none: no follow-up.
    BaseSkuBundleRewardAction::NewTileActionFactory newTileAction;
    std::function<UiActionPtr(FunnelPtr funnel)> noAdsStoreAction;

    // The coin balance; 0 without an inventory.
    std::int64_t Coins() const;
    void LogWarning(const std::string& message) const;
    void LogInformation(const std::string& message) const;
};

using SharedPopupServicesPtr = std::shared_ptr<const SharedPopupServices>;

} // namespace Corvella::Tillora
