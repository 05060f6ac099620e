#pragma once

// The boosters-purchasing popup ("boostersPurchasing_popup", 89): the campaign's three offers of the booster, view i
// showing item i (as many as both have; a missing view or item is logged, an extra view hidden). A coin offer is
// bought at once; a money offer first passes the popup manager's purchase check (which shows the store error); both
// run one purchase of the feature with the pressed button disabled, then present what was received (a money
// purchase has been granted by the purchase manager, a coin purchase by its trade: the presentation grants nothing)
// and hide the popup. A cancelled purchase is silent, a failed one logged; either gives the button back and keeps
// the popup.
//
// A video offer with instant use (the campaign's "iuads") remembers the booster and keeps the popup until the
// video pays: RewardUserForAdsVideo adds it once (it is forgotten before anything else happens), presents it on
// the farm, sends BoostersPurchasingReceivedMessage (the level's button uses it) and hides the popup. Without
// instant use the video grants the booster itself and the popup hides at once (no progress notification when it
// was opened from the pre-game pick). A low-value video runs the low-eCPM offer in its place.
//
// Layout component "BoostersPurchasingPopup" (besides the shared popup members): paths _titleText,
// _descriptionText (labels) and _item1, _item2, ... (the item views, in order). Main thread only.

#include "store/boosters/BoostersPurchasingFeature.h"
#include "store/boosters/BoostersPurchasingItem.h"
#include "store/boosters/BoostersPurchasingPopupData.h"

#include "ads/IRewardedVideoAds.h"
#include "ads/LowEcpmRVFeature.h"
#include "placements/PlacementAction.h"
#include "store/actions/PurchaseResultOutData.h"
#include "ui/popups/framework/GenericPopup.h"

#include "framework/app/IMessenger.h"
#include "framework/logging/ILogger.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class IPlayer;
class PlacementCollection;

// What the popup uses of the game; each may be null unless said otherwise.
struct BoostersPurchasingPopupServices {
    // The composed feature (required for any offer).
    std::function<std::shared_ptr<BoostersPurchasingFeature>()> Feature;
    // Required for a video's booster.
    std::shared_ptr<IPlayer> Player;
    // Null: the video offer is hidden.
    std::shared_ptr<IRewardedVideoAds> Ads;
    std::shared_ptr<LowEcpmRVFeature> LowEcpm;
    // Required for the videos and the reward presentation.
    std::shared_ptr<PlacementCollection> Placements;
    std::shared_ptr<IMessenger> Messenger;
    // The popup manager's purchase check: false when purchasing is not possible (it has shown the store error).
    std::function<bool()> CanPurchase;
    // The game is on the farm (the instant-use booster is then presented).
    std::function<bool()> IsFarmMode;
    std::shared_ptr<Logging::ILogger> Logger;
};

class BoostersPurchasingPopup : public Popups::GenericPopup<BoostersPurchasingPopupData, PurchaseResultOutData> {
public:
    static constexpr std::int32_t PopupId = 89;
    static constexpr const char* PopupName = "boostersPurchasing_popup";
    static constexpr const char* PlacementType = "BoostersPurchasing";
    static constexpr const char* Sender = "ads_boostersPurchasing_item";
    // The placement whose value decides a video without instant use.
    static constexpr const char* NonInstantEcpmPlacement = "Task";
    static constexpr const char* InstantBonusType = "BoostersPurchasing";
    static constexpr const char* VideoBonusType = "RewardedVideo";

    BoostersPurchasingPopup() = default;
    BoostersPurchasingPopup(const BoostersPurchasingPopup& other);

    Engine::ObjectPtr<Engine::UI::TextLabel> _titleText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _descriptionText;
    std::vector<Engine::ObjectPtr<BoostersPurchasingItem>> _items;

    void SetServices(BoostersPurchasingPopupServices services) { services_ = std::move(services); }

    // Runs the offer of the item whose button was pressed.
    void CollectBoosters(const BoostersPurchasingItem::ItemPtr& item, Engine::UI::Button* button);
    // The booster won by an instant-use video: added once, then the popup hides. Never a follow-up action.
    UiActionPtr RewardUserForAdsVideo();

    const std::optional<SkuItem>& LastBoosterWon() const noexcept { return lastBooster_; }

    // The popup as the layout component "BoostersPurchasingPopup" (with the item view's component); every popup
    // built gets `services`.
    static void Register(Engine::UI::UILayoutLoader& loader, BoostersPurchasingPopupServices services);

protected:
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<BoostersPurchasingPopupData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;

private:
    static Task<> BuyOfferAsync(Engine::ObjectPtr<BoostersPurchasingPopup> self,
                                std::shared_ptr<BoostersPurchasingFeature> feature,
                                BoostersPurchasingItem::ItemPtr item, Engine::ObjectPtr<Engine::UI::Button> button,
                                std::shared_ptr<const ::Corvella::Funnel> funnel,
                                std::shared_ptr<PlacementCollection> placements,
                                std::shared_ptr<Logging::ILogger> logger);
    void StartPurchase(const BoostersPurchasingItem::ItemPtr& item, Engine::UI::Button* button);
    void RunVideo(const BoostersPurchasingItem::ItemPtr& item);
    bool IsInstantUse(const BoostersPurchasingCampaignItem& item) const;
    std::shared_ptr<const ::Corvella::Funnel> PopupFunnel() const;
    void Log(const std::string& text) const;

    BoostersPurchasingPopupServices services_;
    std::shared_ptr<BoostersPurchasingPopupData> data_;
    std::optional<SkuItem> lastBooster_;
};

} // namespace Corvella::Tillora
