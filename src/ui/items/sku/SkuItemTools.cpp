/*
 * Shows one entry of the icon list for the debug stepping of an item view.
 */
#include "ui/items/sku/SkuItemTools.h"

#include "platform/engine/Debug.h"
#include "platform/ui/Canvas.h"

namespace Corvella::Tillora::SkuItemTools {

void ShowDebugIcon(const SkuAssetData_SO* assets, std::int32_t& index, Engine::UI::Image* icon) {
    if (!assets) {
        Engine::Debug::LogError("_skuAssetData_SO is NULL, plz add this");
        return;
    }
    const auto& list = assets->skuAssets;
    if (list.empty()) {
        return;
    }
    const auto count = static_cast<std::int32_t>(list.size());
    // The wrapped value goes back into the caller's counter: with 5 entries, -1 becomes 4 and 5
    // becomes 0.
    if (index < 0) {
        index = count - 1;
    } else if (index >= count) {
        index = 0;
    }
    if (icon) {
        icon->SetSprite(list[static_cast<std::size_t>(index)].sprite);
        // Switching off and on makes the icon's object go through activation again; a hidden icon
        // ends up active.
        icon->GetGameObject()->SetActive(false);
        icon->GetGameObject()->SetActive(true);
    }
    Engine::UI::Canvas::ForceUpdateCanvases();
}

} // namespace Corvella::Tillora::SkuItemTools
