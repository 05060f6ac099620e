#pragma once

// The booster tooltip over the game's popup manager (popup "booster_tooltip", 41): the popup is filled once it
// shows, also when its template is still loading at the request.

#include "wordgame/boosters/BoosterBarServices.h"

namespace Corvella::Lexiweave {

class PopupManagerBoosterTooltips final : public IBoosterTooltips {
public:
    bool IsTooltipOpen() const override;
    void ShowTooltip(std::shared_ptr<Popups::PopupEventData> eventData,
                     std::function<void(Boosters_Tooltip_Popup&)> showing) override;
};

} // namespace Corvella::Lexiweave
