#pragma once

// Every component a farm scene template may place by class name, registered with one layout loader: the
// effects (EffectLayouts) with the location-bound ones (LocationEffectLayouts), the farm camera's
// (CameraLayouts), the locations and task objects (SceneLayouts), the task animations (AnimationLayouts), and
// the main scene's loader and registrator:
//   VistaraAddressableLoader {sceneMainAsset: asset key, loadingObject: path}
//   VistaraRegistrator {sceneObject: path, references: {<field name>: path, ...}} (field names as the
//       registrator's Reference names them; each path's object must carry a behaviour)
// An unknown field name or a path to nothing is rejected with the loader's InvalidDataException naming it.

#include "platform/ui/UILayoutLoader.h"

namespace Corvella::Tillora {

struct FarmSceneLayouts {
    static void Register(Engine::UI::UILayoutLoader& loader);
};

} // namespace Corvella::Tillora
