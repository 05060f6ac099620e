/*
 * Teaches a layout loader to build widgets from JSON: each component name is tied to a factory
 * that adds the widget to the game object and passes on whatever fields it reads through small
 * callbacks. Plain values go through the If helpers, whose callbacks capture the factory's locals
 * by reference and so must run before the factory returns. Scene references go through Ref
 * together with `later`, and their callbacks capture by value, so they do not depend on those
 * locals. A field whose callback does not run keeps the widget's own default.
 */
#include "ui/widgets/WidgetLayouts.h"

#include "platform/ui/LayoutReaders.h"
#include "ui/widgets/AdjustRectScaleByAspect.h"
#include "ui/widgets/BaseLobbyButtonController.h"
#include "ui/widgets/CenteredGridLayout.h"
#include "ui/widgets/CircularMask.h"
#include "ui/widgets/DynamicScaler.h"
#include "ui/widgets/FitParentToChildRectTransform.h"
#include "ui/widgets/LabelStoreColor.h"
#include "ui/widgets/ResponsiveWidthScale.h"
#include "ui/widgets/Set2ColorImage.h"
#include "ui/widgets/SoundButtonBehaviour.h"
#include "ui/widgets/UIAnchorePercentage.h"
#include "ui/widgets/UIVerticalGridSpacePercentage.h"
#include "ui/widgets/WordHintAnimation.h"

namespace Corvella::Widgets {

using Engine::GameObject;
using json = nlohmann::json;
using namespace Engine::UI::LayoutReaders;

// One call is enough for the whole set, since the last step registers the screen-fit components
// too.
void WidgetLayouts::Register(Engine::UI::UILayoutLoader& loader) {
    loader.RegisterComponent("Set2ColorImage", [](GameObject& go, const json& c, const Later& later) {
        auto* widget = go.AddComponent<Set2ColorImage>();
        // Names the place being read, for the helpers below: an object called Buy gives
        // "Buy.Set2ColorImage".
        const std::string what = go.Name() + ".Set2ColorImage";
        // Without a colour from the layout the widget keeps its defaults, half grey for pressed
        // and white for normal.
        IfColor(c, "clickedColor", what, [&](Engine::Color color) { widget->clickedColor = color; });
        IfColor(c, "normalColor", what, [&](Engine::Color color) { widget->normalColor = color; });
        Ref<Engine::UI::Image>(go, c, "image", what, later,
                               [widget](Engine::UI::Image* image) { widget->image.Reset(image); });
    });
    loader.RegisterComponent("LabelStoreColor", [](GameObject& go, const json& c, const Later& later) {
        auto* widget = go.AddComponent<LabelStoreColor>();
        const std::string what = go.Name() + ".LabelStoreColor";
        // The helper delivers a Color while the widget stores a Color32, hence the conversion.
        IfColor(c, "storedColor", what,
                [&](Engine::Color color) { widget->storedColor = Engine::Color32::From(color); });
        Ref<Engine::UI::TextLabel>(go, c, "label", what, later,
                                   [widget](Engine::UI::TextLabel* label) { widget->label.Reset(label); });
    });
    loader.RegisterComponent("WordHintAnimation", [](GameObject& go, const json& c, const Later& later) {
        auto* widget = go.AddComponent<WordHintAnimation>();
        const std::string what = go.Name() + ".WordHintAnimation";
        Ref<Engine::UI::TextLabel>(go, c, "text", what, later,
                                   [widget](Engine::UI::TextLabel* label) { widget->text.Reset(label); });
        IfColor(c, "color", what, [&](Engine::Color color) { widget->color = color; });
        IfNumber(c, "delay", what, [&](float f) { widget->delay = f; });
        IfNumber(c, "duration", what, [&](float f) { widget->duration = f; });
    });
    loader.RegisterComponent("SoundButtonBehaviour", [](GameObject& go, const json& c, const Later& later) {
        auto* widget = go.AddComponent<SoundButtonBehaviour>();
        const std::string what = go.Name() + ".SoundButtonBehaviour";
        // The widget's Awake subscribes to the switcher just once and returns early without one,
        // so the reference has to be set before Awake runs for clicks to arrive.
        Ref<Effects::UIButtonSwitcher>(go, c, "soundSwitcher", what, later,
                                       [widget](Effects::UIButtonSwitcher* s) { widget->soundSwitcher.Reset(s); });
    });
    // This component takes nothing from the layout, so the JSON and `later` parameters stay
    // unnamed.
    loader.RegisterComponent("BaseLobbyButtonController", [](GameObject& go, const json&, const Later&) {
        go.AddComponent<BaseLobbyButtonController>();
    });
    RegisterScreenFit(loader);
}

// The screen-fit components: scales by aspect and width, anchors and spacing by screen size, the fitted parent,
// the centred last grid row and the circle mask.
void WidgetLayouts::RegisterScreenFit(Engine::UI::UILayoutLoader& loader) {
    using Engine::UI::RectTransform;
    loader.RegisterComponent("AdjustRectScaleByAspect", [](GameObject& go, const json& c, const Later& later) {
        auto* widget = go.AddComponent<AdjustRectScaleByAspect>();
        const std::string what = go.Name() + ".AdjustRectScaleByAspect";
        IfFlag(c, "ignoreFirstElement", what, [&](bool on) { widget->_ignoreFirstElement = on; });
        const json* entries = Member(c, "scaleObjects");
        // A missing or non-array list is accepted: the widget stays on the object with its flag
        // set and no entries from the layout.
        if (entries == nullptr || !entries->is_array()) {
            return;
        }
        // The list gets its full size before the loop, so the `object` references below are not
        // invalidated by growth and index i matches the JSON order.
        widget->_scaleObjects.resize(entries->size());
        for (std::size_t i = 0; i < entries->size(); ++i) {
            const json& entry = (*entries)[i];
            // The index is part of the label: the third entry on an object called Panel is
            // "Panel.AdjustRectScaleByAspect.scaleObjects[2]".
            const std::string at = what + ".scaleObjects[" + std::to_string(i) + "]";
            AdjustRectScaleObject& object = widget->_scaleObjects[i];
            // Each key fills the field of the same name in this entry; a key that delivers no
            // number leaves the entry's default.
            IfNumber(entry, "19x5", at, [&](float f) { object._19x5 = f; });
            IfNumber(entry, "16x9", at, [&](float f) { object._16x9 = f; });
            IfNumber(entry, "16x10", at, [&](float f) { object._16x10 = f; });
            IfNumber(entry, "5x3", at, [&](float f) { object._5x3 = f; });
            IfNumber(entry, "4x3", at, [&](float f) { object._4x3 = f; });
            IfNumber(entry, "3x2", at, [&](float f) { object._3x2 = f; });
            // The callback keeps an ObjectPtr and an index instead of a pointer to the entry. It
            // therefore copes with a widget that is gone, where Get returns null, and with a list
            // that has since been reallocated or shortened, where the index is checked again.
            Engine::ObjectPtr<AdjustRectScaleByAspect> owner(widget);
            Ref<RectTransform>(go, entry, "rect", at, later, [owner, i](RectTransform* rect) {
                if (AdjustRectScaleByAspect* w = owner.Get(); w != nullptr && i < w->_scaleObjects.size()) {
                    w->_scaleObjects[i]._scaleRectObject.Reset(rect);
                }
            });
        }
    });
    loader.RegisterComponent("ResponsiveWidthScale", [](GameObject& go, const json& c, const Later& later) {
        auto* widget = go.AddComponent<ResponsiveWidthScale>();
        const std::string what = go.Name() + ".ResponsiveWidthScale";
        // The key omits the member's underscore, as do the other screen-fit keys; renaming a
        // member leaves layouts valid, renaming a key does not.
        Ref<RectTransform>(go, c, "refRect", what, later, [widget](RectTransform* r) { widget->_refRect.Reset(r); });
        IfNumber(c, "baseWidth", what, [&](float f) { widget->_baseWidth = f; });
        IfNumber(c, "scaleLimit", what, [&](float f) { widget->_scaleLimit = f; });
    });
    loader.RegisterComponent("DynamicScaler", [](GameObject& go, const json& c, const Later& later) {
        auto* widget = go.AddComponent<DynamicScaler>();
        const std::string what = go.Name() + ".DynamicScaler";
        Ref<RectTransform>(go, c, "target", what, later,
                           [widget](RectTransform* r) { widget->_targetRectTransform.Reset(r); });
        IfNumber(c, "referenceHeight", what, [&](float f) { widget->_referenceHeight = f; });
    });
    loader.RegisterComponent("FitParentToChildRectTransform", [](GameObject& go, const json& c, const Later& later) {
        auto* widget = go.AddComponent<FitParentToChildRectTransform>();
        const std::string what = go.Name() + ".FitParentToChildRectTransform";
        // Parent and child are bound by separate callbacks, so one can be set while the other
        // stays empty.
        Ref<RectTransform>(go, c, "parent", what, later,
                           [widget](RectTransform* r) { widget->_parentRectTransform.Reset(r); });
        Ref<RectTransform>(go, c, "child", what, later,
                           [widget](RectTransform* r) { widget->_childRectTransform.Reset(r); });
    });
    loader.RegisterComponent("CenteredGridLayout", [](GameObject& go, const json& c, const Later& later) {
        auto* widget = go.AddComponent<CenteredGridLayout>();
        const std::string what = go.Name() + ".CenteredGridLayout";
        Ref<Engine::UI::GridLayoutGroup>(go, c, "grid", what, later,
                                         [widget](Engine::UI::GridLayoutGroup* g) { widget->_grid.Reset(g); });
    });
    // The layout supplies no reference size. The stored size starts at zero, and SetNewPositions
    // does nothing until GetCurrentOffcet, or other code, has filled it.
    loader.RegisterComponent("UIAnchorePercentage", [](GameObject& go, const json& c, const Later& later) {
        auto* widget = go.AddComponent<UIAnchorePercentage>();
        const std::string what = go.Name() + ".UIAnchorePercentage";
        Ref<RectTransform>(go, c, "canvas", what, later, [widget](RectTransform* r) { widget->_canvas.Reset(r); });
        Ref<RectTransform>(go, c, "rect", what, later, [widget](RectTransform* r) { widget->_rect.Reset(r); });
        // The flag defaults to false, which lets the y scale follow the canvas height; true makes
        // it follow the width.
        IfFlag(c, "uniform", what, [&](bool on) { widget->uniform = on; });
    });
    loader.RegisterComponent("UIVerticalGridSpacePercentage", [](GameObject& go, const json& c, const Later& later) {
        auto* widget = go.AddComponent<UIVerticalGridSpacePercentage>();
        const std::string what = go.Name() + ".UIVerticalGridSpacePercentage";
        Ref<RectTransform>(go, c, "canvas", what, later, [widget](RectTransform* r) { widget->_canvas.Reset(r); });
        Ref<RectTransform>(go, c, "fillRect", what, later, [widget](RectTransform* r) { widget->_fillRect.Reset(r); });
        Ref<Engine::UI::VerticalLayoutGroup>(go, c, "grid", what, later,
                                             [widget](Engine::UI::VerticalLayoutGroup* g) { widget->_grid.Reset(g); });
        // The limits are independent and not checked against each other here. SetNew lets the
        // minimum win: a minGridSpace of 150 with the default maximum of 120 gives a spacing of
        // 150 at any height.
        IfNumber(c, "minGridSpace", what, [&](float f) { widget->_minGridSpace = f; });
        IfNumber(c, "maxGridSpace", what, [&](float f) { widget->_maxGridSpace = f; });
        // A positive minimum below MinLift does not guarantee a lift: with minYPos 20, a fill
        // height of 1440 is clamped to 20 and then set to 0.
        IfNumber(c, "minYPos", what, [&](float f) { widget->_minYPos = f; });
        IfNumber(c, "maxYPos", what, [&](float f) { widget->_maxYPos = f; });
    });
    // The mask refers to no other scene object, so `later` is not needed.
    loader.RegisterComponent("CircularMask", [](GameObject& go, const json& c, const Later&) {
        auto* widget = go.AddComponent<CircularMask>();
        const std::string what = go.Name() + ".CircularMask";
        // The colour goes through a setter, while radius and pivot are written straight to public
        // fields.
        IfColor(c, "color", what, [&](Engine::Color color) { widget->SetColor(color); });
        IfNumber(c, "radius", what, [&](float f) { widget->Radius = f; });
        IfVec2(c, "pivot", what, [&](Engine::Vector2 v) { widget->CirclePivot = v; });
    });
}

} // namespace Corvella::Widgets
