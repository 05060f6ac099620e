#pragma once

// The layout loader's components of the farm popups: "OutOfShovelsPopup", "DownloadMissingContentPopup",
// "LocationRestoredPopup", "Content_Download_Popup", "ChoicesCoinOrAdsPopup", "FarmNavigationPopup" and
// "DesignPointsTaskView". The popups ask the given sources for their services at each showing.

#include "farm/popups/FarmPopupsServices.h"

#include "tasks/choices/ChoicesPopupServices.h"

#include "platform/ui/UILayoutLoader.h"

#include <functional>
#include <memory>

namespace Corvella::Tillora {

struct FarmPopupsLayouts {
    static void Register(Engine::UI::UILayoutLoader& loader, std::function<FarmPopupsServices()> services,
                         std::function<std::shared_ptr<const ChoicesPopupServices>()> choices);
};

} // namespace Corvella::Tillora
