#pragma once

// The layout components of the reward presentation: "SimpleSKUGridItem" and the popups' own (each popup's header
// names its members). A SKU member is the SKU's name ("Coins"); a name that is no SKU fails the layout.

#include "platform/ui/UILayoutLoader.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

namespace Corvella::Tillora {
enum class SkuId : std::uint16_t;
}

namespace Corvella::Tillora::Presentation {

struct RewardPopupLayouts {
    static void RegisterItems(Engine::UI::UILayoutLoader& loader);
    // The SKU a layout member names; an InvalidDataException naming `what` otherwise.
    static SkuId Sku(const nlohmann::json& value, const std::string& what);
};

} // namespace Corvella::Tillora::Presentation
