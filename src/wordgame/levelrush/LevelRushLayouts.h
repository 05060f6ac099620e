#pragma once

// The level rush's popups as layout components, and the layout files that hold them
// (resources/layouts/level_rush_*.json).

#include "wordgame/levelrush/LevelRushBuyTimePopup.h"

#include "platform/ui/UILayoutLoader.h"

#include <memory>

namespace Corvella::Tillora::Presentation {

struct LevelRushLayouts {
    static constexpr const char* TimeIsUpLayout = "level_rush_time_is_up_popup";

    // "LevelRushBuyTimePopup"; every popup built gets its services.
    static void Register(Engine::UI::UILayoutLoader& loader, std::shared_ptr<const LevelRushBuyTimeServices> buyTime);
};

} // namespace Corvella::Tillora::Presentation
