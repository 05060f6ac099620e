#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The level screen's feature dropdown (DropdownInstaller.cpp): the collection events' state for the dropdown's
// element registered with the root (`Tillora::ICollectionEventsState`: the composed feature's, else
// `NoCollectionEvents`), and on each level screen the dropdown built in the screen's "FeaturesDropdown" (under the top
// panel) with its slots in the order of "core_game_dropdown_features_order" ("[n] Events", its list closing by itself
// after 3 s), the weekly bonus' and the collection events' element controllers over their features, and the seasonal
// quest's while the configuration's "seasonal_quest_level_widgets_enabled" is on (SeasonalQuestInstallerLevel.h); the
// level screen's found items fly to the dropdown's main fly target at the header's centre.
std::unique_ptr<GameInstaller> MakeDropdownInstaller();

} // namespace Corvella::App
