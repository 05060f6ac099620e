/*
 * Ties two view classes to the names that layouts use for them, each with a callback that fills
 * the component's object references from named layout members.
 */
#include "events/views/EventViewLayouts.h"

#include "events/views/PassItem.h"
#include "events/views/SeasonalQuestImageController.h"
#include "ui/effects/EffectLayoutMembers.h"

namespace Corvella::Tillora {

using namespace Effects::LayoutMembers;

void EventViewLayouts::Register(UILayoutLoader& loader) {
    // The quoted names are the keys layouts write, so they must change together with the layouts.
    Add<PassItem>(loader, "PassItem", [](PassItem& item, const Members& m) {
        m.Reference("skuItem", item._skuItem);
        m.Reference("frame", item._frame);
    });
    Add<SeasonalQuestImageController>(
        loader, "SeasonalQuestImageController",
        [](SeasonalQuestImageController& controller, const Members& m) { m.Reference("view", controller._view); });
}

} // namespace Corvella::Tillora
