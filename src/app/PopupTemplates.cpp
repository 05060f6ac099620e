/*
 * Writes one addressable catalogue for all the given popups and appends a matching popupInfos
 * entry for each, both tied together by the popup's key.
 */
#include "app/PopupTemplates.h"

#include "platform/assets/engine/EngineAssets.h"
#include "ui/popups/framework/PopupManager.h"

#include <string>

namespace Corvella::App {

void ListPopupTemplates(Popups::PopupManager& manager, std::span<const PopupTemplate> popups) {
    if (!Engine::EngineAssets::IsInstalled()) {
        return;
    }
    std::string catalog = R"({"entries": [)";
    bool first = true;
    for (const PopupTemplate& popup : popups) {
        // The key goes into the JSON unescaped, so it must hold no quotes or backslashes. Key
        // "shop" gives path "layouts/shop.json".
        catalog += std::string(first ? "" : ", ") + R"({"key": ")" + popup.key + R"(", "path": "layouts/)" + popup.key +
                   R"(.json", "type": "json"})";
        first = false;
        Popups::PopupInfo& entry = manager.popupInfos.emplace_back();
        entry.popupId = popup.id;
        entry.popupRef = Engine::AssetReference(popup.key);
        entry.preserveOn = popup.preserveOn;
    }
    catalog += "]}";
    Engine::EngineAssets::Addressables().AddCatalog(catalog);
}

} // namespace Corvella::App
