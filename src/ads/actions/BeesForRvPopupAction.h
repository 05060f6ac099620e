#pragma once

// The popup action of "bees_for_rv_popup": the daily chase's offer of more bees for a rewarded video. It needs the
// internet (without it the no-internet popup shows instead). Main thread only.

#include "ui/popups/actions/PopupAction.h"

#include <memory>

namespace Corvella::Tillora {

class BeesForRvPopupAction : public Popups::PopupAction {
public:
    BeesForRvPopupAction(std::shared_ptr<Placement> placement, FunnelPtr funnel);
};

} // namespace Corvella::Tillora
