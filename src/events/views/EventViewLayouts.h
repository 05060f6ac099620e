#pragma once

// The event views of this folder that layouts place by class name (paths relative to the component's object;
// every member optional; a member of the wrong kind or a path that names nothing fails the layout):
//   PassItem {skuItem (its GenericUISkuItem), frame}
//   SeasonalQuestImageController {view}

#include "platform/ui/UILayoutLoader.h"

namespace Corvella::Tillora {

struct EventViewLayouts {
    static void Register(Engine::UI::UILayoutLoader& loader);
};

} // namespace Corvella::Tillora
