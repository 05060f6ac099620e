#pragma once

// The daily word puzzle popup ("dailyword_popup") as a placement action: the puzzle it is given, or the current
// one. When the popup has closed with its out-data (played, claimed or closed by its button), the close
// interstitial ("DailyWordClose", made by the action's interstitial maker) runs next; when the out-data holds a
// reward (a claimed win), the reward popup (SkuBundleRewardAction, the common header, collected at once) runs
// before it; when it asks for the calendar (GoToCalendar) and the calendar maker gives its action (the calendar
// is on), the calendar runs after both. The reward was granted and saved by the claim, the reward popup only
// shows it. Closed without out-data (the close-timer button), nothing follows.
//
// The popup's close callback holds the action until it has run: a queue that lets go of the action while the
// popup is open (cleared, or the action dropped) still has the reward shown. Main thread only.

#include "dailypuzzle/IDailyWordFeature.h"
#include "dailypuzzle/screens/DailyWordPopup.h"

#include "dailypuzzle/screens/DailyWordHeldPopupAction.h"

#include <functional>
#include <memory>

namespace Corvella::Tillora::Presentation {

class DailyWordPopupAction final : public DailyWordHeldPopupAction {
public:
    // The priority its placement listener queues it with.
    static constexpr std::int32_t Priority = 1000;

    // The close interstitial for the action's placement and funnel (null: none).
    using InterstitialMaker = std::function<UiActionPtr(std::shared_ptr<Placement>, FunnelPtr)>;

    // `puzzle` may be null: the current puzzle. `calendar` makes the calendar's action (null: the calendar is off).
    DailyWordPopupAction(std::shared_ptr<DailyWordItem> puzzle, std::shared_ptr<Placement> placement, FunnelPtr funnel,
                         InterstitialMaker closeInterstitial = {}, InterstitialMaker calendar = {});

    // The action for the current puzzle, or none when the feature is missing, not initialised and enabled, or
    // paused while no-ads is not active. It is not queued: the caller runs it.
    static std::shared_ptr<DailyWordPopupAction> Create(const std::shared_ptr<IDailyWordFeature>& feature,
                                                        bool noAdsActive, std::shared_ptr<Placement> placement,
                                                        FunnelPtr funnel, InterstitialMaker closeInterstitial = {},
                                                        InterstitialMaker calendar = {});

    // While the feature is initialised and enabled, "DailyWord" queues the action for the puzzle its arguments
    // carry (their object when it is a DailyWordItem), else for the current one. The feature is held weakly; the
    // queued actions close with `closeInterstitial`'s interstitial and `calendar`'s calendar. "BackToLobby" only
    // looks up the current puzzle (which changes nothing) and queues nothing.
    static void RegisterPlacements(PlacementCollection& placements, std::weak_ptr<IDailyWordFeature> feature,
                                   InterstitialMaker closeInterstitial = {}, InterstitialMaker calendar = {});

private:
    void Closed(const Popups::PopupDataPtr& outData) override;

    InterstitialMaker closeInterstitial_;
    InterstitialMaker calendar_;
};

} // namespace Corvella::Tillora::Presentation
