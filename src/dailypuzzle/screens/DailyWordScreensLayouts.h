#pragma once

// The daily word screens as layout components, for the popup manager's layout loader. The shipped template is
// resources/layouts/dailyword_popup.json.
//
// "DailyWordPopup" (besides the shared popup members): the paths of its members (_cellTemplate, _cellsAnchor,
// _cellsPool, _keyTemplate, _keyboardRows, _lastRowAnchor, _keysPool, _board, the buttons, labels and panels
// named as in DailyWordPopup.h), the texts _notCompleteEnterSprite, _notWordEnterSprite, _correctEnterSprite
// and _cellsFieldSettings ([{"wordLenght", "cellsFieldWidth", "cellsFieldHeight", "cellWidth", "cellHeight"}]);
// its controller is added beside it with the services given here (the number _winLoseDelay).
// "DailyWordWordCell": paths _background (image), _label (label), _button, _cover, _hammerAnimation; texts
// of its five sprites. "DailyWordWordKey": paths _fill, _label, _button; texts of its four sprites.

#include "dailypuzzle/screens/DailyWordPopupController.h"

#include "ui/popups/framework/PopupLayouts.h"

#include "platform/ui/UILayoutLoader.h"

#include <functional>

namespace Corvella::Tillora::Presentation {

// The object `key` names in a daily word layout, into `target` once the template is built (the screens' and the
// calendar's layouts alike).
template <typename T>
void ReferenceLayoutObject(Engine::GameObject& go, const nlohmann::json& c, const char* key,
                           const Popups::PopupLayouts::Later& later, Engine::ObjectPtr<T>& target) {
    Popups::PopupLayouts::Object(go, c, key, later, [&target](Engine::GameObject& object) { target.Reset(&object); });
}

struct DailyWordScreensLayouts {
    // `services` is asked once for every popup built from a template.
    static void Register(Engine::UI::UILayoutLoader& loader, std::function<DailyWordPopupServices()> services);
};

} // namespace Corvella::Tillora::Presentation
