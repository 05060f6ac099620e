#pragma once

// The design points views as layout components (paths relative to the component's object; every member
// optional; a member of the wrong kind or a path that names nothing of the kind wanted fails the layout):
//   ImageStateSwitcher {target (image), inactiveMaterial}
//   DesignPointsProgressView {viewContainer, currentPoints, maxPoints, mainSlider, highlightSlider, showEffect,
//                             hideEffect}
//   DesignPointsGiftView {blueGift, redGift, checkmark, points, button, idleEffect, tapEffect, doneEffect,
//                         claimEffect}
//   DesignPointsGift {parent (rectangle), prefab (a DesignPointsGiftView)}
//   DesignPointsTimerView {timerContainer, timer, effect}
//   DesignPointsInfoView {infoContainer, description, price, priceIcon, giftTextContainer, rewardView,
//                         additionalRow, frame (image), normalFrameSprite, goldFrameSprite, showEffect, hideEffect}
//   DesignPointsPointer {pointer (an ImageStateSwitcher)}
//   ChoiceDesignPointsView {viewContainer, count, giftRibbon}
//   ChoicesPopupDesignPoints {infoView, timerView, progressView, pointer, pointsGift}
// The picture loaders of the views are set in code (the layouts have no image loader component).

#include "platform/ui/UILayoutLoader.h"

namespace Corvella::Tillora {

struct DesignPointsLayouts {
    static void Register(Engine::UI::UILayoutLoader& loader);
};

} // namespace Corvella::Tillora
