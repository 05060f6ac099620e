#pragma once

// The farm scene's helper components as parts of content templates, each under its class name:
//   MoveByCurveEffect {the base effect settings; startAnchor, endAnchor, Target, StartEffect, EndEffect: paths;
//                      xEase, yEase: ease numbers; startScale, endScale, startEulerAngle, endEulerAngle: [x, y, z];
//                      forwardBackDelay; disableObjectOnEnd, enabledByStart}
//   SendCharacterClickedEvent {button: path}
//   OrderLayerComponent, OrderLayerFakesComponent {sortingLayerName, orderInLayer,
//                      farmLayersData: {parentLayer, layers: [names]}}
//   OrderLayerFakesManager {}, SkeletonsOrderManager {}, SpriteRendererOrderManager {},
//   LocationRenderersOrderManager {_workWithOrderComponent}, Reorderable {reorderabled}
// and the sorting pieces of farm/scene:
//   SortingController {SortingObjects: [{Name, SortingChangeble: path}]}
//   UISortingChangeble {isDynamic, dynamicObjectName, _customSortings}
//   UISortingData {sortingConsts: [{ObjectName, sortingLayerName, layer}]}
//   TooltipData {TileText, Description, enableBooble, enableAutohide, autoHidedelay, tail_pos, _offsetMinus,
//                _offsetPlus}
// A member of the wrong kind or a path that names nothing fitting fails the template with an
// InvalidDataException naming the member. Clicks on characters are reported to `analytics`.

#include "analytics/IAnalyticsProvider.h"
#include "platform/ui/UILayoutLoader.h"

#include <memory>

namespace Corvella::Tillora {

struct HelperLayouts {
    static void Register(Engine::UI::UILayoutLoader& loader, std::shared_ptr<Analytics::IAnalyticsProvider> analytics);
};

} // namespace Corvella::Tillora
