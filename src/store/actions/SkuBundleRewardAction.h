#pragma once

// The reward action used throughout the game: it presents a bundle that is already in the inventory in the
// reward popup ("welcome_back_gift"), with its follow-ups queued first (BaseSkuBundleRewardAction). The popup gets
// the bundle, the header (the common "Enjoy Your Reward!" when none or empty is given), the body (none shows no
// body), automatic collection with its delay, and the fade (0 keeps the popup's own). When the popup has closed,
// cancelled or not, the action raises "WelcomeBackGiftClosed" with its placement as the object and its funnel; an
// action without a funnel raises nothing (the error is logged), and one outside a queue raises nothing. It grants
// nothing: the purchase manager, the feature or the caller added the reward. Main thread only.

#include "store/actions/BaseSkuBundleRewardAction.h"

#include <memory>
#include <string>

namespace Corvella::Tillora::Presentation {

class SkuBundleRewardAction : public BaseSkuBundleRewardAction {
public:
    static constexpr const char* ClosedPlacement = "WelcomeBackGiftClosed";

    // `placement` may be null.
    SkuBundleRewardAction(const SkuBundle& reward, std::shared_ptr<Placement> placement, FunnelPtr funnel,
                          std::string headerText, std::string bodyText, bool autoCollect, float delayBeforeAutocollect,
                          float customFadeDuration);

    // The reward's text form when it has a reward with one; otherwise the popup id's name.
    const std::string& Tag() const override;

protected:
    void OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) override;

private:
    std::string tag_;
};

} // namespace Corvella::Tillora::Presentation
