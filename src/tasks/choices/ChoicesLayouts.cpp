/*
 * Teaches the layout loader to build the choices popup and its tile from JSON. Register hands the
 * loader a builder under each component name, and a builder fills the new component's fields from
 * the template. Durations and the scroll end position are read and checked on the spot, while
 * links to other objects go through PopupLayouts together with `later`. A bad number fails the
 * template there, so the popup's own code does not check these values again. The keys are part of
 * the template format: changing one here means changing the templates too.
 */
#include "tasks/choices/ChoicesLayouts.h"

#include "tasks/choices/Choice.h"
#include "tasks/choices/ChoicesPopup.h"
#include "tasks/choices/DesignPointsLayouts.h"

#include "ui/effects/BaseEffect.h"
#include "ui/popups/framework/PopupLayouts.h"

#include <cmath>

namespace Corvella::Tillora {

using Popups::PopupLayouts;

namespace {

// An optional duration in seconds: a finite number from 0 to an hour; anything else fails the template.
void Seconds(const nlohmann::json& component, const char* key, float& target) {
    // A missing key leaves the target as it is, so the component's own default stays in force.
    const auto found = component.find(key);
    if (found == component.end()) {
        return;
    }
    // The type is tested before the read because nlohmann's get<double> throws its own type error
    // on a string, and that error would not name the key.
    if (!found->is_number()) {
        PopupLayouts::Fail(key, "is not a number");
    }
    const double value = found->get<double>();
    // NaN needs the isfinite test: it compares false with both limits and would pass the range
    // check alone. Both ends are allowed, so 0 and 3600 pass and 3600.5 fails.
    if (!std::isfinite(value) || value < 0.0 || value > 3600.0) {
        PopupLayouts::Fail(key, "is not a duration from 0 to 3600 seconds");
    }
    target = static_cast<float>(value);
}

// Optional like the durations: without the key the popup keeps its default end position.
void EndPosition(const nlohmann::json& component, ScrollEndPositions& target) {
    const auto found = component.find("_scrollEndPosition");
    if (found == component.end()) {
        return;
    }
    // The range is checked on the 64-bit value, before the narrowing below: 4294967297 would turn
    // into 1 as a 32-bit integer and pass. A value written as 1.0 fails as well, since it is not
    // stored as an integer.
    if (!found->is_number_integer() || found->get<std::int64_t>() < 0 || found->get<std::int64_t>() > 1) {
        PopupLayouts::Fail("_scrollEndPosition", "is not 0 (FirstElement) or 1 (CenterOfContent)");
    }
    target = static_cast<ScrollEndPositions>(found->get<std::int32_t>());
}

// For fields that hold a game object, where PopupLayouts::Reference serves those that hold a
// component. The callback keeps a reference to the target, so the target must still exist when the
// object is found; the callers pass fields of the component being built.
void Object(Engine::GameObject& go, const nlohmann::json& c, const char* key, const PopupLayouts::Later& later,
            Engine::ObjectPtr<Engine::GameObject>& target) {
    PopupLayouts::Object(go, c, key, later, [&target](Engine::GameObject& object) { target.Reset(&object); });
}

} // namespace

void ChoicesLayouts::Register(Engine::UI::UILayoutLoader& loader, ChoicesPopupServices services) {
    // The tiles carry the design points badge, and a popup may carry the design points bar.
    DesignPointsLayouts::Register(loader);
    loader.RegisterComponent("Choice",
                             [](Engine::GameObject& go, const nlohmann::json& c, const PopupLayouts::Later& later) {
                                 auto* tile = go.AddComponent<Choice>();
                                 PopupLayouts::Reference(go, c, "_button", later, tile->_button);
                                 PopupLayouts::Reference(go, c, "_previewImage", later, tile->_previewImage);
                                 PopupLayouts::Reference(go, c, "_costText", later, tile->_costText);
                                 PopupLayouts::Reference(go, c, "_costHandlerText", later, tile->_costHandlerText);
                                 PopupLayouts::Reference(go, c, "_designCost", later, tile->_designCost);
                                 PopupLayouts::Reference(go, c, "_nameText", later, tile->_nameText);
                                 // ChoicesPopup::LoadChoices overwrites this effect's delay for
                                 // each tile, so a delay set on it in the template has no effect
                                 // there.
                                 PopupLayouts::Reference(go, c, "_blinkEffect", later, tile->_blinkEffect);
                                 Object(go, c, "_orRVCoins", later, tile->_orRVCoins);
                                 Object(go, c, "_costHandler", later, tile->_costHandler);
                                 Object(go, c, "_adsIconHandler", later, tile->_adsIconHandler);
                                 Object(go, c, "_coinHandler", later, tile->_coinHandler);
                                 Object(go, c, "_orHandler", later, tile->_orHandler);
                                 Object(go, c, "_nameBackground", later, tile->_nameBackground);
                                 Object(go, c, "_selectedEffectObj", later, tile->_selectedEffectObj);
                                 Object(go, c, "_selectedGoldEffectObj", later, tile->_selectedGoldEffectObj);
                                 Object(go, c, "_videoAdsImage", later, tile->_videoAdsImage);
                                 Object(go, c, "_goldFrame", later, tile->_goldFrame);
                                 Object(go, c, "_freeMark", later, tile->_freeMark);
                                 PopupLayouts::Reference(go, c, "_pointsView", later, tile->_pointsView);
                             });
    // The builder holds its own copy of the services, because it can run after Register has
    // returned and its parameter is gone.
    PopupLayouts::Register<ChoicesPopup>(
        loader, "ChoicesPopup",
        [services](ChoicesPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
                   const PopupLayouts::Later& later) {
            EndPosition(c, popup._scrollEndPosition);
            PopupLayouts::Reference(go, c, "_okButton", later, popup._okButton);
            PopupLayouts::Reference(go, c, "_cancelButton", later, popup._cancelButton);
            Object(go, c, "_choicesCanvas", later, popup._choicesCanvas);
            // The tile to clone, not one to show: the popup switches its object off in Awake and
            // makes one copy per option.
            PopupLayouts::Reference(go, c, "_choicePrefab", later, popup._choicePrefab);
            PopupLayouts::Reference(go, c, "_scrollRect", later, popup._scrollRect);
            PopupLayouts::Reference(go, c, "_contentRect", later, popup._contentRect);
            PopupLayouts::Reference(go, c, "_horizontalLayout", later, popup._horizontalLayout);
            Seconds(c, "_delayToPick", popup._delayToPick);
            Seconds(c, "_scrollTweenDurationMax", popup._scrollTweenDurationMax);
            Seconds(c, "_scrollTweenDurationItem", popup._scrollTweenDurationItem);
            Seconds(c, "_scrollDelay", popup._scrollDelay);
            PopupLayouts::Reference(go, c, "_designMasterInfoButton", later, popup._designMasterInfoButton);
            PopupLayouts::Reference(go, c, "_designMasterInfo", later, popup._designMasterInfo);
            Seconds(c, "_waitBlink", popup._waitBlink);
            Seconds(c, "_blinkDelay", popup._blinkDelay);
            Seconds(c, "_delayRow", popup._delayRow);
            popup.SetServices(services);
        });
}

} // namespace Corvella::Tillora
