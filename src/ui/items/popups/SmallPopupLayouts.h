#pragma once

// The popups of this folder as layout components (besides the shared popup members of PopupLayouts):
//   ProductPurchasedPopup {backButton}
//   StoryItemPopup {coinHeadText, itemDescriptionText, rewardText, itemImage, claimButton}

#include "platform/ui/UILayoutLoader.h"

namespace Corvella::Tillora {

struct SmallPopupLayouts {
    static void Register(Engine::UI::UILayoutLoader& loader);
};

} // namespace Corvella::Tillora
