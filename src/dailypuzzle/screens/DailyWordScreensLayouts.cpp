/*
 * Teaches the layout loader three component names, so that JSON nodes become letter cells,
 * keyboard keys and the puzzle popup with its controller. Register is the single entry point and
 * has to run before a layout using these names is loaded. The registered functions then run at
 * load time: they fill the component's fields from JSON keys spelled like the fields, passing
 * object links through the reference readers and storing sprite and colour choices as text. The
 * popup's function goes further: it reads the list of cell field sizes, adds the controller to the
 * same object and gives it its services.
 */
#include "dailypuzzle/screens/DailyWordScreensLayouts.h"

#include "ui/popups/framework/PopupLayouts.h"

#include "platform/ui/LayoutReaders.h"

namespace Corvella::Tillora::Presentation {

using Popups::PopupLayouts;

namespace {

// The target is written only inside the callback, so a key the reader does not deliver leaves the
// component's own default in place. It also serves the keys' colour fields, which are held as text
// too.
void SpriteName(const nlohmann::json& c, const char* key, std::string& target) {
    Engine::UI::LayoutReaders::IfText(c, key, "DailyWord", [&target](std::string text) { target = std::move(text); });
}

// Reads the list of board sizes in layout order. A missing key or an empty list gives an empty
// result, while a key that is present with another type, null included, goes to
// PopupLayouts::Fail.
std::vector<DailyWordCellsFieldSettings> FieldSettings(const nlohmann::json& c) {
    std::vector<DailyWordCellsFieldSettings> settings;
    const auto found = c.find("_cellsFieldSettings");
    if (found == c.end()) {
        return settings;
    }
    if (!found->is_array()) {
        PopupLayouts::Fail("_cellsFieldSettings", "is not a list");
    }
    // For example, a list holding one object with wordLenght 5 and cellWidth 100 gives one entry
    // with those two values, the other three fields keeping the struct's defaults. A bare number
    // in the list goes to Fail instead of being skipped.
    for (const nlohmann::json& entry : *found) {
        if (!entry.is_object()) {
            PopupLayouts::Fail("_cellsFieldSettings", "holds something that is not an object");
        }
        DailyWordCellsFieldSettings s;
        const std::string what = "_cellsFieldSettings";
        // The key must be spelled in layouts exactly as it is here. Under another spelling it
        // counts as absent, and the entry keeps its default length without an error from this
        // function.
        Engine::UI::LayoutReaders::IfInteger(entry, "wordLenght", what,
                                             [&s](auto v) { s.wordLenght = static_cast<std::int32_t>(v); });
        Engine::UI::LayoutReaders::IfNumber(entry, "cellsFieldWidth", what,
                                            [&s](auto v) { s.cellsFieldWidth = static_cast<float>(v); });
        Engine::UI::LayoutReaders::IfNumber(entry, "cellsFieldHeight", what,
                                            [&s](auto v) { s.cellsFieldHeight = static_cast<float>(v); });
        Engine::UI::LayoutReaders::IfNumber(entry, "cellWidth", what,
                                            [&s](auto v) { s.cellWidth = static_cast<float>(v); });
        Engine::UI::LayoutReaders::IfNumber(entry, "cellHeight", what,
                                            [&s](auto v) { s.cellHeight = static_cast<float>(v); });
        settings.push_back(s);
    }
    return settings;
}

} // namespace

// The services come as a function and not as a value, because registration happens before the
// popups are built. The function is copied into the popup's callback, so the caller need not keep
// its own.
void DailyWordScreensLayouts::Register(Engine::UI::UILayoutLoader& loader,
                                       std::function<DailyWordPopupServices()> services) {
    // The registered name is what layouts refer to, so renaming it here means renaming it there. A
    // field is filled from the layout only if it has a line below: a new link on the cell needs
    // its own, with a matching key.
    loader.RegisterComponent("DailyWordWordCell",
                             [](Engine::GameObject& go, const nlohmann::json& c, const PopupLayouts::Later& later) {
                                 auto* cell = go.AddComponent<DailyWordWordCellView>();
                                 PopupLayouts::Reference(go, c, "_background", later, cell->_background);
                                 PopupLayouts::Reference(go, c, "_label", later, cell->_label);
                                 PopupLayouts::Reference(go, c, "_button", later, cell->_button);
                                 ReferenceLayoutObject(go, c, "_cover", later, cell->_cover);
                                 ReferenceLayoutObject(go, c, "_hammerAnimation", later, cell->_hammerAnimation);
                                 // The five looks of a cell are kept as sprite names; no sprite is
                                 // fetched at this point.
                                 SpriteName(c, "_initialSprite", cell->_initialSprite);
                                 SpriteName(c, "_inProcessSprite", cell->_inProcessSprite);
                                 SpriteName(c, "_existInThisPlaceSprite", cell->_existInThisPlaceSprite);
                                 SpriteName(c, "_existNotInThisPlaceSprite", cell->_existNotInThisPlaceSprite);
                                 SpriteName(c, "_notExistSprite", cell->_notExistSprite);
                             });
    loader.RegisterComponent("DailyWordWordKey",
                             [](Engine::GameObject& go, const nlohmann::json& c, const PopupLayouts::Later& later) {
                                 auto* key = go.AddComponent<DailyWordWordKeyView>();
                                 PopupLayouts::Reference(go, c, "_fill", later, key->_fill);
                                 PopupLayouts::Reference(go, c, "_label", later, key->_label);
                                 PopupLayouts::Reference(go, c, "_button", later, key->_button);
                                 // Unlike the cell's, these are colours, but they travel the same
                                 // way as text and are not parsed or checked here.
                                 SpriteName(c, "_initialColor", key->_initialColor);
                                 SpriteName(c, "_existInThisPlaceColor", key->_existInThisPlaceColor);
                                 SpriteName(c, "_existNotInThisPlaceColor", key->_existNotInThisPlaceColor);
                                 SpriteName(c, "_notExistColor", key->_notExistColor);
                             });
    // PopupLayouts::Register hands the callback a popup that already exists, so there is no
    // AddComponent for the view here, in contrast to the cell and the key above.
    PopupLayouts::Register<DailyWordPopup>(
        loader, "DailyWordPopup",
        [services](DailyWordPopup& p, Engine::GameObject& go, const nlohmann::json& c,
                   const PopupLayouts::Later& later) {
            ReferenceLayoutObject(go, c, "_cellTemplate", later, p._cellTemplate);
            ReferenceLayoutObject(go, c, "_cellsAnchor", later, p._cellsAnchor);
            ReferenceLayoutObject(go, c, "_cellsPool", later, p._cellsPool);
            ReferenceLayoutObject(go, c, "_keyTemplate", later, p._keyTemplate);
            ReferenceLayoutObject(go, c, "_keyboardRows", later, p._keyboardRows);
            ReferenceLayoutObject(go, c, "_lastRowAnchor", later, p._lastRowAnchor);
            ReferenceLayoutObject(go, c, "_keysPool", later, p._keysPool);
            ReferenceLayoutObject(go, c, "_board", later, p._board);
            PopupLayouts::Reference(go, c, "_maxHammersText", later, p._maxHammersText);
            PopupLayouts::Reference(go, c, "_hammersLeftText", later, p._hammersLeftText);
            PopupLayouts::Reference(go, c, "_hammerUseButton", later, p._hammerUseButton);
            PopupLayouts::Reference(go, c, "_hammerBuyButton", later, p._hammerBuyButton);
            PopupLayouts::Reference(go, c, "_backspaceButton", later, p._backspaceButton);
            PopupLayouts::Reference(go, c, "_checkButton", later, p._checkButton);
            PopupLayouts::Reference(go, c, "_checkImage", later, p._checkImage);
            PopupLayouts::Reference(go, c, "_checkText", later, p._checkText);
            ReferenceLayoutObject(go, c, "_rewardEffect", later, p._rewardEffect);
            PopupLayouts::Reference(go, c, "_claimButton", later, p._claimButton);
            ReferenceLayoutObject(go, c, "_timer", later, p._timer);
            PopupLayouts::Reference(go, c, "_timerText", later, p._timerText);
            PopupLayouts::Reference(go, c, "_closeTimerButton", later, p._closeTimerButton);
            ReferenceLayoutObject(go, c, "_durationTimerView", later, p._durationTimerView);
            PopupLayouts::Reference(go, c, "_durationTimer", later, p._durationTimer);
            PopupLayouts::Reference(go, c, "_infoButton", later, p._infoButton);
            ReferenceLayoutObject(go, c, "_infoPanel", later, p._infoPanel);
            PopupLayouts::Reference(go, c, "_infoOkButton", later, p._infoOkButton);
            ReferenceLayoutObject(go, c, "_tryOnceMoreButtonPanel", later, p._tryOnceMoreButtonPanel);
            PopupLayouts::Reference(go, c, "_tryOnceMoreButton", later, p._tryOnceMoreButton);
            ReferenceLayoutObject(go, c, "_tryOnceMorePanel", later, p._tryOnceMorePanel);
            PopupLayouts::Reference(go, c, "_coinsOnceMoreButton", later, p._coinsOnceMoreButton);
            PopupLayouts::Reference(go, c, "_rvOnceMoreButton", later, p._rvOnceMoreButton);
            PopupLayouts::Reference(go, c, "_coinsText", later, p._coinsText);
            PopupLayouts::Reference(go, c, "_priceText", later, p._priceText);
            ReferenceLayoutObject(go, c, "_chestPanel", later, p._chestPanel);
            ReferenceLayoutObject(go, c, "_selectingBackground", later, p._selectingBackground);
            ReferenceLayoutObject(go, c, "_cellPickPanel", later, p._cellPickPanel);
            ReferenceLayoutObject(go, c, "_cellPickTemplate", later, p._cellPickTemplate);
            PopupLayouts::Reference(go, c, "_calendarButton", later, p._calendarButton);
            PopupLayouts::Reference(go, c, "_closeButton", later, p._closeButton);
            SpriteName(c, "_notCompleteEnterSprite", p._notCompleteEnterSprite);
            SpriteName(c, "_notWordEnterSprite", p._notWordEnterSprite);
            SpriteName(c, "_correctEnterSprite", p._correctEnterSprite);
            // Replaces the whole list, so a layout without the key leaves the popup with no sizes
            // at all, whatever the field held before.
            p._cellsFieldSettings = FieldSettings(c);
            // Placed on the popup's own object, because a controller looks for its view there when
            // it wakes. Each popup built from a layout thus gets one controller.
            auto* controller = go.AddComponent<DailyWordPopupController>();
            // The delay belongs to the controller but is read from the popup's node, so layouts
            // write it beside the view's fields. A value of 1.5 replaces the default; without the
            // key it stays 2.
            Engine::UI::LayoutReaders::IfNumber(c, "_winLoseDelay", "DailyWordPopup", [controller](auto v) {
                controller->_winLoseDelay = static_cast<float>(v);
            });
            // Called once per popup built, so the controller receives the services as they are at
            // that moment, not as they were at registration. With an empty function the controller
            // keeps its default services, whose functions are unset and whose debug line is off.
            if (services) {
                controller->SetServices(services());
            }
        });
}

} // namespace Corvella::Tillora::Presentation
