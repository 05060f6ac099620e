#pragma once

// The daily word puzzle popup ("dailyword_popup") as a placement action: the puzzle it is given, or the current
// one. When the popup has closed with its out-data (played, claimed or closed by its button), the close
// interstitial ("DailyWordClose", made by the action's interstitial maker) runs next; when the out-data holds a
// reward (a claimed win), the reward popup (SkuBundleRewardAction, the common header, collected at once) runs
// before it. The reward was granted and saved by the claim, the reward popup only shows it. Closed without
// out-data (the close-timer button), nothing follows.
//
// The popup's close callback holds the action until it has run: a queue that lets go of the action while the
// popup is open (cleared, or the action dropped) still has the reward shown. Main thread only.

#include "dailypuzzle/IDailyWordFeature.h"
#include "dailypuzzle/screens/DailyWordPopup.h"

#include "ui/popups/actions/PopupAction.h"

#include <functional>
#include <memory>

namespace Corvella::Tillora::Presentation {

class DailyWordPopupAction final : public Popups::PopupAction {
public:
    // The priority its placement listener queues it with.
    static constexpr std::int32_t Priority = 1000;

    // The close interstitial for the action's placement and funnel (null: none).
    using InterstitialMaker = std::function<UiActionPtr(std::shared_ptr<Placement>, FunnelPtr)>;

    // `puzzle` may be null: the current puzzle.
    DailyWordPopupAction(std::shared_ptr<DailyWordItem> puzzle, std::shared_ptr<Placement> placement, FunnelPtr funnel,
                         InterstitialMaker closeInterstitial = {});

    Task<> InvokeAsync(CancellationToken cancellationToken) override;

    // While the feature is initialised and enabled, "DailyWord" queues the action for the puzzle its arguments
    // carry (their object when it is a DailyWordItem), else for the current one. The feature is held weakly; the
    // queued actions close with `closeInterstitial`'s interstitial.
    static void RegisterPlacements(PlacementCollection& placements, std::weak_ptr<IDailyWordFeature> feature,
                                   InterstitialMaker closeInterstitial = {});

private:
    void Closed(const Popups::PopupDataPtr& outData);

    InterstitialMaker closeInterstitial_;
};

} // namespace Corvella::Tillora::Presentation
