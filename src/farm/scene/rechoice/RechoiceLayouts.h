#pragma once

// The re-choice's scene components for a layout loader (registered after the farm scene's own, whose
// "ChangeChoiceHandler" they replace with the touch area that does the re-choice):
//   ChangeChoiceHandler {_rechoiceTaskID, layerGroup, layer, multilayer}
//   ChangeChoiceCustomTaskHandler {_customChoices: [{changeCoinCost, changeCoinCostFromConfig, groupName, name,
//       taskName, initialCoinCost, ordinal, isAdsRewarded, isOnlyRv, imageColor, selectionImagePath, choiceId}],
//       _customChoicesCameraSettings: path, layerGroup, layer, multilayer}
//   ChangeChoiceController {_slider: path, mainCanvas: path}
// A member of the wrong kind is rejected with the loader's InvalidDataException naming it.

#include "platform/ui/UILayoutLoader.h"

namespace Corvella::Tillora::Rechoice {

struct RechoiceLayouts {
    static void Register(Engine::UI::UILayoutLoader& loader);
};

} // namespace Corvella::Tillora::Rechoice
