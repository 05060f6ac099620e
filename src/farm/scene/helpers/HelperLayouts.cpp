/*
 * Registers one reader per component class name with the layout loader, so that the JSON of a
 * content template becomes components on its game objects. Most readers go through `Add`, whose
 * callback fills the fields of a component through a `Members` view. The three sorting readers use
 * `RegisterComponent` directly, because they have to walk lists or pass values to a constructor.
 * References to other objects are handed over with `later` and a callback, and the callback checks
 * that its component still exists before using it.
 */
#include "farm/scene/helpers/HelperLayouts.h"

#include "farm/scene/SortingController.h"
#include "farm/scene/TooltipData.h"
#include "farm/scene/UISortingChangeble.h"
#include "farm/scene/UISortingData.h"
#include "farm/scene/helpers/MoveByCurveEffect.h"
#include "farm/scene/helpers/OrderLayers.h"
#include "farm/scene/helpers/SendCharacterClickedEvent.h"
#include "ui/effects/EffectLayoutMembers.h"

namespace Corvella::Tillora {

using namespace Effects::LayoutMembers;

namespace {

// Serves both order layer classes. Without `farmLayersData` the pointer stays null, while an empty
// object still gives a record, so code that reads it can tell the two apart.
void ReadOrderLayer(OrderLayerComponent& c, const Members& m) {
    m.Text("sortingLayerName", c.sortingLayerName);
    m.Integer("orderInLayer", c.orderInLayer);
    if (const json* v = Member(m.c, "farmLayersData")) {
        const std::string what = m.what + ".farmLayersData";
        if (!v->is_object()) {
            Fail(what, "expected an object");
        }
        // Filled while still mutable, then stored behind a pointer to const. Copies of the
        // component share this one record, so it must not change after it is stored.
        auto data = std::make_shared<FarmLayersData_SO>();
        IfText(*v, "parentLayer", what, [&](std::string text) { data->parentLayer = std::move(text); });
        if (const json* layers = Member(*v, "layers")) {
            if (!layers->is_array()) {
                Fail(what + ".layers", "expected a list of names");
            }
            // Names are appended in list order and duplicates are kept. An empty list adds
            // nothing.
            for (const json& name : *layers) {
                data->layers.push_back(UILayoutLoader::Text(name, what + ".layers"));
            }
        }
        c.farmLayersData = std::move(data);
    }
}

void RegisterSorting(UILayoutLoader& loader) {
    // The controller is added empty and gains its entries as their paths are resolved, one
    // callback for each listed object.
    loader.RegisterComponent("SortingController", [](GameObject& go, const json& c, const Later& later) {
        const std::string what = go.Name() + ".SortingController";
        auto* controller = go.AddComponent<SortingController>();
        // The callbacks below may run after this reader has returned, so they hold an object
        // pointer they can test instead of the raw one.
        const ObjectPtr<SortingController> held(controller);
        for (const json& entry : ListMember(c, "SortingObjects", what)) {
            const std::string member = what + ".SortingObjects";
            if (!entry.is_object()) {
                Fail(member, "expected objects");
            }
            // An entry without a `Name` takes the name a default-made SortingObject has, so that
            // default is kept in one place.
            std::string name = SortingObject{}.Name;
            IfText(entry, "Name", member, [&](std::string text) { name = std::move(text); });
            // `name` is captured by value because the local ends with each pass of the loop. A
            // reference would dangle if the callback ran later.
            Ref<BaseSortingChangeble>(go, entry, "SortingChangeble", member, later,
                                      [held, name](BaseSortingChangeble* part) {
                                          if (held) {
                                              held->AddSortingObject(name, part);
                                          }
                                      });
        }
    });
    // The values are gathered in locals first because the component takes them through its
    // constructor. Members that are left out give false, an empty name and false.
    loader.RegisterComponent("UISortingChangeble", [](GameObject& go, const json& c, const Later&) {
        const std::string what = go.Name() + ".UISortingChangeble";
        bool isDynamic = false;
        bool custom = false;
        std::string name;
        IfFlag(c, "isDynamic", what, [&](bool b) { isDynamic = b; });
        IfText(c, "dynamicObjectName", what, [&](std::string text) { name = std::move(text); });
        IfFlag(c, "_customSortings", what, [&](bool b) { custom = b; });
        go.AddComponent<UISortingChangeble>(isDynamic, std::move(name), custom);
    });
    loader.RegisterComponent("UISortingData", [](GameObject& go, const json& c, const Later&) {
        const std::string what = go.Name() + ".UISortingData";
        // The whole list is read before the component is added, so a bad entry fails the template
        // without leaving a half-filled UISortingData on the object. Order and repeated object
        // names are kept as written.
        std::vector<SortingConst> consts;
        for (const json& entry : ListMember(c, "sortingConsts", what)) {
            const std::string member = what + ".sortingConsts";
            if (!entry.is_object()) {
                Fail(member, "expected objects");
            }
            SortingConst one;
            IfText(entry, "ObjectName", member, [&](std::string text) { one.ObjectName = std::move(text); });
            IfText(entry, "sortingLayerName", member,
                   [&](std::string text) { one.sortingLayerName = std::move(text); });
            IfInteger(entry, "layer", member, [&](std::int32_t n) { one.layer = n; });
            consts.push_back(std::move(one));
        }
        go.AddComponent<UISortingData>(std::move(consts));
    });
    // The quoted names are the keys looked up in the content and need not match the fields:
    // `_offsetMinus` fills `offsetMinus`. Renaming a field must leave its key alone, or existing
    // templates no longer reach it.
    Add<TooltipData>(loader, "TooltipData", [](TooltipData& t, const Members& m) {
        m.Text("TileText", t.TileText);
        m.Text("Description", t.Description);
        m.Flag("enableBooble", t.enableBooble);
        m.Flag("enableAutohide", t.enableAutohide);
        m.Number("autoHidedelay", t.autoHidedelay);
        m.Number("tail_pos", t.tail_pos);
        m.Integer("_offsetMinus", t.offsetMinus);
        m.Integer("_offsetPlus", t.offsetPlus);
    });
}

// For components that only have to be present: the reader ignores both arguments and reads no
// members. `T` appears in no parameter, so callers must name it.
template <typename T> void Plain(UILayoutLoader& loader, const char* type) {
    Add<T>(loader, type, [](T&, const Members&) {});
}

} // namespace

// `analytics` may be null; the click component then gets a null provider and sends nothing.
void HelperLayouts::Register(UILayoutLoader& loader, std::shared_ptr<Analytics::IAnalyticsProvider> analytics) {
    Add<MoveByCurveEffect>(loader, "MoveByCurveEffect", [](MoveByCurveEffect& e, const Members& m) {
        m.Reference("startAnchor", e.startAnchor);
        m.Reference("endAnchor", e.endAnchor);
        m.Reference("Target", e.Target);
        m.Reference("StartEffect", e.StartEffect);
        m.Reference("EndEffect", e.EndEffect);
        m.Ease("xEase", e.xEase);
        m.Ease("yEase", e.yEase);
        m.Vector3("startScale", e.startScale);
        m.Vector3("endScale", e.endScale);
        m.Vector3("startEulerAngle", e.startEulerAngle);
        m.Vector3("endEulerAngle", e.endEulerAngle);
        m.Number("forwardBackDelay", e.forwardBackDelay);
        m.Flag("disableObjectOnEnd", e.disableObjectOnEnd);
        m.Flag("enabledByStart", e.enabledByStart);
    });
    // The lambda keeps its own share of the provider, so the provider lives at least as long as
    // this reader, and each component made gets a share too.
    Add<SendCharacterClickedEvent>(loader, "SendCharacterClickedEvent",
                                   [analytics](SendCharacterClickedEvent& e, const Members& m) {
                                       e.SetAnalytics(analytics);
                                       m.Reference("button", e.button);
                                   });
    Add<OrderLayerComponent>(loader, "OrderLayerComponent", ReadOrderLayer);
    // The fakes component derives from OrderLayerComponent, so the same reader fits through the
    // base reference.
    Add<OrderLayerFakesComponent>(loader, "OrderLayerFakesComponent", ReadOrderLayer);
    Plain<OrderLayerFakesManager>(loader, "OrderLayerFakesManager");
    Plain<SkeletonsOrderManager>(loader, "SkeletonsOrderManager");
    Plain<SpriteRendererOrderManager>(loader, "SpriteRendererOrderManager");
    Add<LocationRenderersOrderManager>(loader, "LocationRenderersOrderManager",
                                       [](LocationRenderersOrderManager& e, const Members& m) {
                                           // The field is private, so the value makes a round trip
                                           // through a local. Starting from the component's own
                                           // value, not from false, keeps its default of true when
                                           // `Flag` writes nothing.
                                           bool work = e.WorkWithOrderComponent();
                                           m.Flag("_workWithOrderComponent", work);
                                           e.SetWorkWithOrderComponent(work);
                                       });
    RegisterSorting(loader);
    Add<Reorderable>(loader, "Reorderable",
                     [](Reorderable& e, const Members& m) { m.Flag("reorderabled", e.reorderabled); });
}

} // namespace Corvella::Tillora
