#include "farm/scene/helpers/HelperLayouts.h"

#include "farm/scene/helpers/MoveByCurveEffect.h"
#include "farm/scene/helpers/OrderLayers.h"
#include "farm/scene/helpers/SendCharacterClickedEvent.h"
#include "ui/effects/EffectLayoutMembers.h"

namespace Corvella::Tillora {

using namespace Effects::LayoutMembers;

namespace {

void ReadOrderLayer(OrderLayerComponent& c, const Members& m) {
    m.Text("sortingLayerName", c.sortingLayerName);
    m.Integer("orderInLayer", c.orderInLayer);
    if (const json* v = Member(m.c, "farmLayersData")) {
        const std::string what = m.what + ".farmLayersData";
        if (!v->is_object()) {
            Fail(what, "expected an object");
        }
        auto data = std::make_shared<FarmLayersData_SO>();
        IfText(*v, "parentLayer", what, [&](std::string text) { data->parentLayer = std::move(text); });
        if (const json* layers = Member(*v, "layers")) {
            if (!layers->is_array()) {
                Fail(what + ".layers", "expected a list of names");
            }
            for (const json& name : *layers) {
                data->layers.push_back(UILayoutLoader::Text(name, what + ".layers"));
            }
        }
        c.farmLayersData = std::move(data);
    }
}

template <typename T> void Plain(UILayoutLoader& loader, const char* type) {
    Add<T>(loader, type, [](T&, const Members&) {});
}

} // namespace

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
    Add<SendCharacterClickedEvent>(loader, "SendCharacterClickedEvent",
                                   [analytics](SendCharacterClickedEvent& e, const Members& m) {
                                       e.SetAnalytics(analytics);
                                       m.Reference("button", e.button);
                                   });
    Add<OrderLayerComponent>(loader, "OrderLayerComponent", ReadOrderLayer);
    Add<OrderLayerFakesComponent>(loader, "OrderLayerFakesComponent", ReadOrderLayer);
    Plain<OrderLayerFakesManager>(loader, "OrderLayerFakesManager");
    Plain<SkeletonsOrderManager>(loader, "SkeletonsOrderManager");
    Plain<SpriteRendererOrderManager>(loader, "SpriteRendererOrderManager");
    Add<LocationRenderersOrderManager>(loader, "LocationRenderersOrderManager",
                                       [](LocationRenderersOrderManager& e, const Members& m) {
                                           bool work = e.WorkWithOrderComponent();
                                           m.Flag("_workWithOrderComponent", work);
                                           e.SetWorkWithOrderComponent(work);
                                       });
    Add<Reorderable>(loader, "Reorderable", [](Reorderable& e, const Members& m) { m.Flag("reorderabled", e.reorderabled); });
}

} // namespace Corvella::Tillora
