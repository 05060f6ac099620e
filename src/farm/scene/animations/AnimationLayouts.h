#pragma once

// The task animation components as parts of farm content (object templates read by the layout loader),
// each under its class name:
//   VistaraAnimationLoader {prefabReference: catalogue key, loadOnAwake}
//   VistaraAnimationsListHolder {animationsList: [{AnimationType: kind number, AnimationAssetReference: key}],
//                                animationParent: path}
//   FixAnimationBehaviour {_tweenDuration, fadeOutTime}
//   ClearEffectAnimationBehaviour {_flowEffect, _flippEffect, _movePoints, _moveEffect, _fadeEffect,
//                                  _stopEffect: paths}
//   VistaraAnimationExternalAccessHolder {_outsideAccessAnimations: [{SkeletonAnimation: path, EffectID}]}
// A member of the wrong kind, a kind number outside the list or a path that names nothing fitting fails the
// template with an InvalidDataException naming the member.
//
// RegisterTemplates makes the catalogue's "prefab" entries templates built by a layout loader from their
// JSON files (the built-in animations under resources/farms/animations are such entries).

#include "platform/assets/AddressableAssets.h"
#include "platform/ui/UILayoutLoader.h"

#include <memory>

namespace Corvella::Tillora {

struct AnimationLayouts {
    static void Register(Engine::UI::UILayoutLoader& loader);
    // A loader with the UI parts, the effects and these components.
    static std::shared_ptr<Engine::UI::UILayoutLoader> MakeLoader();
    static void RegisterTemplates(Engine::AddressableAssets& assets,
                                  std::shared_ptr<const Engine::UI::UILayoutLoader> loader);
};

} // namespace Corvella::Tillora
