#pragma once

// The message shown when purchasing cannot start ("message"): chosen from the device's reachability when the
// action is made: offline "No Internet connection" / "In order to purchase connect to the Internet.", otherwise
// "Slow connection" / "Store is not initialized yet. Please try again a bit later."; the button "Ok", no coins.
// The placement listeners of the store (and later the personal offer and the promotions) queue it when the
// purchase service is not initialized and available.

#include "ui/popups/actions/PopupAction.h"

#include <memory>
#include <string>

namespace Corvella::Tillora {

class PurchasingUnavailableAction final : public Popups::PopupAction {
public:
    PurchasingUnavailableAction(std::shared_ptr<Placement> placement, FunnelPtr funnel);

    const std::string& Title() const noexcept { return title_; }
    const std::string& Text() const noexcept { return text_; }

private:
    std::string title_;
    std::string text_;
};

} // namespace Corvella::Tillora
