/*
 * Teaches the layout loader to build the out-of-lives popup, the two start-level popups and the
 * two helper components used with the booster one. Register is the entry point; it installs one
 * builder per component name, and the loader later runs a builder with the object and its JSON.
 * The local helpers turn JSON members into fields: lists of paths, single objects, SKU names and
 * flags, where a missing member gives an empty list, None or false and a wrongly typed name or
 * flag fails the template. The services sources are only stored on the popups here and are not
 * called while a layout is built.
 */
#include "wordgame/popups/StartLevelPopupLayouts.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "ui/popups/framework/PopupLayouts.h"

#include <functional>
#include <string>
#include <type_traits>

namespace Corvella::Tillora {

using Lexiweave::HintButton;
using Popups::PopupLayouts;

namespace {

// Each path of the list member `key` (a single path is a list of one) as a member of its own, with its index.
void ForEachPath(const nlohmann::json& c, const char* key,
                 const std::function<void(std::size_t, const nlohmann::json&)>& each) {
    const auto found = c.find(key);
    if (found == c.end()) {
        return;
    }
    // A lone value is wrapped so that the loop sees one shape. Its type is not checked here; that
    // is left to the code that resolves the path.
    const nlohmann::json paths = found->is_array() ? *found : nlohmann::json::array({*found});
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // PopupLayouts looks a path up by key inside an object, so each entry is repacked under
        // the same key: "_headerText": ["A", "B"] becomes {"_headerText": "A"} with index 0 and
        // {"_headerText": "B"} with index 1. The object is a temporary, so the callback must not
        // keep a reference to it.
        each(i, nlohmann::json{{key, paths[i]}});
    }
}

// The components T of the objects the list member `key` names.
template <typename T>
void References(Engine::GameObject& go, const nlohmann::json& c, const char* key, const PopupLayouts::Later& later,
                std::vector<Engine::ObjectPtr<T>>& targets) {
    const auto found = c.find(key);
    // The vector gets its final size before any element's address is handed out. Growing it
    // element by element could move the storage and leave earlier setters writing to freed memory.
    // For the same reason the list must not be resized until the paths are resolved. A list of
    // three paths gives three empty pointers, a single path one, and a missing key clears the
    // list.
    targets.assign(found == c.end() ? 0 : (found->is_array() ? found->size() : 1), Engine::ObjectPtr<T>());
    ForEachPath(c, key, [&](std::size_t i, const nlohmann::json& one) {
        // A GameObject is not a component that can be looked up on an object, so this case stores
        // the found object itself.
        if constexpr (std::is_same_v<T, Engine::GameObject>) {
            // The setter copies this pointer to the element, so it depends neither on the loop
            // index nor on the locals captured by reference around it, which are gone once
            // References returns.
            auto* target = &targets[i];
            PopupLayouts::Object(go, one, key, later, [target](Engine::GameObject& object) { target->Reset(&object); });
        } else {
            PopupLayouts::Reference(go, one, key, later, targets[i]);
        }
    });
}

// Short form for a field that holds a game object. The setter refers to the field itself, so the
// component that owns it must still be there when the path is resolved.
void Object(Engine::GameObject& go, const nlohmann::json& c, const char* key, const PopupLayouts::Later& later,
            Engine::ObjectPtr<Engine::GameObject>& target) {
    PopupLayouts::Object(go, c, key, later, [&target](Engine::GameObject& object) { target.Reset(&object); });
}

SkuId SkuNamed(const nlohmann::json& c, const char* key) {
    const auto found = c.find(key);
    if (found == c.end()) {
        // Leaving the SKU out is allowed and means None, while a misspelled name fails below
        // instead of quietly turning into None.
        return SkuId::None;
    }
    if (!found->is_string()) {
        PopupLayouts::Fail(key, "is no SKU name");
    }
    const std::string name = found->get<std::string>();
    // Names are compared exactly, including case, against every id from 0 up to but not including
    // Max, and the first match wins. A SKU added below Max can be named in templates without any
    // change here.
    for (std::int32_t id = 0; id < static_cast<std::int32_t>(SkuId::Max); ++id) {
        if (GetName(static_cast<SkuId>(id)) == name) {
            return static_cast<SkuId>(id);
        }
    }
    // No return follows, so this function relies on Fail not coming back.
    PopupLayouts::Fail(key, "\"" + name + "\" is no SKU");
}

bool Flag(const nlohmann::json& c, const char* key) {
    const auto found = c.find(key);
    if (found == c.end()) {
        return false;
    }
    // Only a JSON true or false passes; 1 or "true" fails the template.
    if (!found->is_boolean()) {
        PopupLayouts::Fail(key, "is no flag");
    }
    return found->get<bool>();
}

void RegisterHintButton(Engine::UI::UILayoutLoader& loader) {
    // This component is no popup, so it goes straight to the loader and its builder adds the
    // component to the object itself. The two SKUs are read at once, while the widgets are given
    // as paths and go through later.
    loader.RegisterComponent("HintButton",
                             [](Engine::GameObject& go, const nlohmann::json& c, const PopupLayouts::Later& later) {
                                 auto* button = go.AddComponent<HintButton>();
                                 button->Sku = SkuNamed(c, "Sku");
                                 button->SkuUnlimited = SkuNamed(c, "SkuUnlimited");
                                 PopupLayouts::Reference(go, c, "mainButton", later, button->mainButton);
                                 PopupLayouts::Reference(go, c, "plusButton", later, button->plusButton);
                                 PopupLayouts::Reference(go, c, "amountText", later, button->amountText);
                                 PopupLayouts::Reference(go, c, "_timeText", later, button->_timeText);
                                 Object(go, c, "_infinityTimeSign", later, button->_infinityTimeSign);
                                 Object(go, c, "_plusSign", later, button->_plusSign);
                                 Object(go, c, "blockImage", later, button->blockImage);
                                 Object(go, c, "_timeFrame", later, button->_timeFrame);
                                 Object(go, c, "v_checkmark", later, button->v_checkmark);
                             });
}

// The activation tip of the booster popup: its rectangle (placed over the booster it explains, scaled in and
// out) and the labels of its right-hand and left-hand bubbles.
void RegisterActivationTip(Engine::UI::UILayoutLoader& loader) {
    loader.RegisterComponent("PreGameHintsTooltipView",
                             [](Engine::GameObject& go, const nlohmann::json& c, const PopupLayouts::Later& later) {
                                 auto* tip = go.AddComponent<Lexiweave::PreGameHintsTooltipView>();
                                 PopupLayouts::Reference(go, c, "_tooltipRect", later, tip->_tooltipRect);
                                 PopupLayouts::Reference(go, c, "_tooltipTextR", later, tip->_tooltipTextR);
                                 PopupLayouts::Reference(go, c, "_tooltipTextL", later, tip->_tooltipTextL);
                             });
}

} // namespace

// Each source is copied into the builders that need it, and startLevel goes into two of them. The
// caller's function objects may therefore go away after this call, but whatever they refer to must
// last as long as popups can be shown.
void StartLevelPopupLayouts::Register(Engine::UI::UILayoutLoader& loader,
                                      std::function<OutOfLivesPopupServices()> outOfLives,
                                      std::function<StartLevelPopupServices()> startLevel) {
    RegisterHintButton(loader);
    RegisterActivationTip(loader);
    PopupLayouts::Register<OutOfLivesPopup>(loader, "OutOfLivesPopup",
                                            [outOfLives](OutOfLivesPopup& popup, Engine::GameObject& go,
                                                         const nlohmann::json& c, const PopupLayouts::Later& later) {
                                                // A template without this member gets false, so the
                                                // in-game variant has to state it.
                                                popup.inGame = Flag(c, "inGame");
                                                PopupLayouts::Reference(go, c, "rewardedVideoButton", later,
                                                                        popup.rewardedVideoButton);
                                                PopupLayouts::Reference(go, c, "buyButton", later, popup.buyButton);
                                                PopupLayouts::Reference(go, c, "refillText", later, popup.refillText);
                                                // Storing the source instead of its result lets a
                                                // layout be built before the services behind it are
                                                // ready.
                                                popup.SetServicesSource(outOfLives);
                                            });
    PopupLayouts::Register<StartLevelPopup>(
        loader, "StartLevelPopup",
        [startLevel](StartLevelPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
                     const PopupLayouts::Later& later) {
            // The header may be one path or a list, since some layouts draw the same text on
            // several labels. The key has a leading underscore here, while the booster popup below
            // uses "headerText" without one, so the two templates cannot share this member.
            References(go, c, "_headerText", later, popup._headerText);
            PopupLayouts::Reference(go, c, "_closePopupButton", later, popup._closePopupButton);
            PopupLayouts::Reference(go, c, "_playLevelButton", later, popup._playLevelButton);
            popup.SetServicesSource(startLevel);
        });
    PopupLayouts::Register<StartLevelPreGameBoostersPopup>(
        loader, "StartLevelPreGameBoostersPopup",
        [startLevel](StartLevelPreGameBoostersPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
                     const PopupLayouts::Later& later) {
            References(go, c, "headerText", later, popup.headerText);
            // The order of the paths in the template becomes the order of the buttons in the
            // vector.
            References(go, c, "hintButtons", later, popup.hintButtons);
            PopupLayouts::Reference(go, c, "_closePopupButton", later, popup._closePopupButton);
            PopupLayouts::Reference(go, c, "_playGameButton", later, popup._playGameButton);
            PopupLayouts::Reference(go, c, "_appleButton", later, popup._appleButton);
            PopupLayouts::Reference(go, c, "_googleButton", later, popup._googleButton);
            Object(go, c, "_hardBadge", later, popup._hardBadge);
            Object(go, c, "_toughBadge", later, popup._toughBadge);
            Object(go, c, "_defaultPopupView", later, popup._defaultPopupView);
            Object(go, c, "_loginHolder", later, popup._loginHolder);
            Object(go, c, "_touchBlocker", later, popup._touchBlocker);
            Object(go, c, "_noAdsTimerView", later, popup._noAdsTimerView);
            // Both coin lists accept a single path or several, and a template that leaves one out
            // gets an empty list, not a failure.
            References(go, c, "_canGiveLoginCoins", later, popup._canGiveLoginCoins);
            References(go, c, "_canNotGiveLoginCoins", later, popup._canNotGiveLoginCoins);
            PopupLayouts::Reference(go, c, "_pregameBoosterActivateTip", later, popup._pregameBoosterActivateTip);
            popup.SetServicesSource(startLevel);
        });
}

} // namespace Corvella::Tillora
