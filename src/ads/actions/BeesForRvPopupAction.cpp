/*
 * Ties the action to the `bees_for_rv_popup` id and leaves showing it to PopupAction.
 */
#include "ads/actions/BeesForRvPopupAction.h"

#include <utility>

namespace Corvella::Tillora {

BeesForRvPopupAction::BeesForRvPopupAction(std::shared_ptr<Placement> placement, FunnelPtr funnel)
    : PopupAction(Popups::PopupID::bees_for_rv_popup, std::move(placement), std::move(funnel), true) {}

} // namespace Corvella::Tillora
