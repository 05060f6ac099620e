#pragma once

// The layout loader's components of the farm camera and the world parts it works with, so scene templates
// place them by class name:
//   Camera {orthographicSize (> 0), main}
//   BoxCollider2D {size: [w, h], offset: [x, y]}   CircleCollider2D {radius (>= 0), offset}
//   CameraLocationObject {id (default: the object's name), minZoom, maxZoom}
//   CamLocationHolder {camLocations: [path, ...]} (without the list: every spot below the holder)
//   PinchZoom {cam: path, tuning: {...}, farm: {...}} (the services are the application's to set)
//   StandaloneInputModuleV2 {}
//   LocationCameraSettings {locations: [farm, ...]}
// tuning: {distanceZoomDependency, minDistForParabola, minCameraMoveTime, distTimeDependencyCurve (curve keys),
//          zoomOutEasing, zoomInEasing, panEasing (ease numbers), speed, mouseZoomSpeed, touchZoomSpeed,
//          inertiaAttenuation, inertiaTreshold}
// farm: {maxRightBorderPos, maxLeftBorderPos, maxTopBorderPos, maxBottomBorderPos, zoomMinBound, zoomMaxBound,
//        degradedMaxZoom, isOverridenDegradedZoom, rechoiceCameraMoveTrashold, isCameraStatic}
// A member of the wrong kind or range is rejected with the loader's InvalidDataException naming it.

#include "farm/camera/FarmCameraSettings.h"
#include "farm/camera/PintchZoomCameraSettings.h"
#include "platform/ui/UILayoutLoader.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Corvella::Tillora {

struct CameraLayouts {
    static void Register(Engine::UI::UILayoutLoader& loader);
    static PintchZoomCameraSettings ReadTuning(const nlohmann::json& value, const std::string& what);
    static FarmCameraSettings ReadFarm(const nlohmann::json& value, const std::string& what);
};

} // namespace Corvella::Tillora
