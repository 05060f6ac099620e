#pragma once

// What both three-parted promotion popups do with their panels (`three_po` and `x_three_po`): a presentation takes
// the campaign, the funnel and the task location of the in-data and sends the popup-opened events; SetupPanel shows
// an offer on a panel; a panel's press starts the claim flow (the feature's BuyOfferAsync: a store purchase, or a
// free or coin claim) or the video flow (a rewarded video, then the feature's grant); a claim closes the popup with
// the reward, which the opening's action then shows. The popups differ in their style (the sender the analytics
// and the ads see, the free text, whether the panels are made non-interactable while a claim runs).
//
// One press starts one claim: a presentation's panel subscriptions are removed when it ends, and while a claim or
// a video is in flight further presses are ignored, also across a hide and a new presentation. The claim runs as
// a coroutine over a shared handle to this controller, never over the popup: a popup gone before the store
// answered leaves the reward to a reward action on the placements' default queue. Main thread only.

#include "promotions/threeparted/ThreePartedPromotionAction.h"
#include "promotions/threeparted/ThreePartedPromotionFeature.h"

#include "promotions/popups/ThreePartedPromotionPanelView.h"

#include "placements/PlacementCollection.h"

#include "framework/core/Event.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

// What the popups need of the game, set by the game's composition.
struct ThreePartedPromotionPopupServices {
    std::function<std::shared_ptr<ThreePartedPromotionFeature>()> Feature;
    // A rewarded video can show for the placement type "InApp".
    std::function<bool()> CanShowVideo;
    // Shows a rewarded video (or the low-value offer the ad rules choose) for `sender`: `rewarded` once it paid,
    // `ended` when its flow is over, watched or not.
    std::function<void(const std::string& sender, std::shared_ptr<const Funnel> funnel, std::function<void()> rewarded,
                       std::function<void()> ended)>
        ShowVideo;
    // The popup manager's purchase precheck (it tells the player why not); none: a purchase may start.
    std::function<bool()> CanStartPurchase;
    // The time left as the player reads it.
    std::function<std::string(std::chrono::seconds)> TimerText;
    // Where a claim finished after its popup went shows its reward.
    std::shared_ptr<PlacementCollection> Placements;

    static ThreePartedPromotionPopupServices& Current();
};

class ThreePartedPromotionController final : public std::enable_shared_from_this<ThreePartedPromotionController> {
public:
    struct Style {
        // The funnel's source of an in-data without a funnel, and the ad actions' sender.
        std::string Sender;
        std::string FunnelTrigger;
        // The free claim's button text.
        std::string FreeKey;
        std::string FreeFallback;
        // Claimed gifts show their claimed look (the X-parted popup).
        bool ShowsClaimedGifts = false;
        // The panels take no press while a claim runs and again after a failure (the default popup).
        bool TogglesInteractable = false;
    };
    // Closes the popup with the out-data; false when the popup is gone.
    using Closer = std::function<bool(std::shared_ptr<ThreePartedPromotionOutData>)>;
    using Interactable = std::function<void(bool)>;

    ThreePartedPromotionController(Style style, Closer close, Interactable interactable);

    static Style DefaultStyle();
    static Style XPartedStyle();
    // The team gift popup's: its popup id as the sender, "buy_offer_click", no press while a claim runs.
    static Style TeamGiftStyle();

    // A presentation: the in-data's campaign, funnel and task location; false without a campaign. Sends the
    // popup-opened events when `sendOpened`.
    bool Present(const ThreePartedPromotionInData* inData);
    void SendOpened();
    // The panel shows the offer (none: "NA", locked) and its presses go to this offer's flows until the presentation
    // ends.
    void SetupPanel(ThreePartedPromotionPanelView* panel, ThreePartedPromotionOffer* offer);
    // The presentation ended: its subscriptions go, and the popup-closed event is sent unless a claim closed it.
    void Dismissed();

    void BuyOffer(ThreePartedPromotionOffer* offer);
    void WatchRewardVideoOffer(ThreePartedPromotionOffer* offer);
    void OnBuyPressed(std::int32_t offerId);
    void HandleWatchPressed(std::int32_t offerId);

    const std::shared_ptr<ThreePartedPromotionCampaign>& Campaign() const noexcept { return campaign_; }
    const std::shared_ptr<const Funnel>& PurchaseFunnel() const noexcept { return funnel_; }
    bool Purchased() const noexcept { return purchased_; }
    bool ClaimInFlight() const noexcept { return inFlight_; }

private:
    static Task<> ClaimAsync(std::shared_ptr<ThreePartedPromotionController> self,
                             std::shared_ptr<ThreePartedPromotionFeature> feature,
                             std::shared_ptr<ThreePartedPromotionCampaign> campaign, ThreePartedPromotionOffer* offer,
                             std::shared_ptr<SkuBundle> reward);
    void SetInteractable(bool interactable);
    std::shared_ptr<ThreePartedPromotionFeature> Feature() const;
    std::string Source() const { return taskLocationId_.value_or(std::string()); }

    Style style_;
    Closer close_;
    Interactable interactable_;
    std::shared_ptr<ThreePartedPromotionCampaign> campaign_;
    std::shared_ptr<const Funnel> funnel_;
    std::optional<std::string> taskLocationId_;
    bool purchased_ = false;
    bool inFlight_ = false;
    std::vector<EventSubscription> subscriptions_;
};

} // namespace Corvella::Tillora
