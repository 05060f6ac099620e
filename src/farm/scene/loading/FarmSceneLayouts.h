#pragma once

// Every component a farm scene template may place by class name, registered with one layout loader: what a
// farm or location template holds (SceneLayouts::RegisterFarm: the effects, the location effects, the farm
// camera, the locations and task objects), the task animations (AnimationLayouts), the scene helpers
// (HelperLayouts, reporting character clicks to `analytics`), and the main scene's loader and registrator:
//   VistaraAddressableLoader {sceneMainAsset: asset key, loadingObject: path}
//   VistaraRegistrator {sceneObject: path, references: {<field name>: path, ...}} (field names as the
//       registrator's Reference names them; each path's object must carry a behaviour)
// An unknown field name or a path to nothing is rejected with the loader's InvalidDataException naming it.

#include "analytics/IAnalyticsProvider.h"
#include "platform/ui/UILayoutLoader.h"

#include <memory>

namespace Corvella::Tillora {

struct FarmSceneLayouts {
    static void Register(Engine::UI::UILayoutLoader& loader,
                         std::shared_ptr<Analytics::IAnalyticsProvider> analytics = nullptr);
};

} // namespace Corvella::Tillora
