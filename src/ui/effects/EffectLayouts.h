#pragma once

// The effects of this folder, and the scene parts they drive, as components of UI layouts (and of farm
// content, which is read through the same loader): each registers under its class name. A component reads
// its settings by their field names; scene references are paths relative to the component's object (see
// LayoutReaders::Ref); lists of references are arrays of paths. Every effect reads the base settings
//   autostart, ignoreUpdate, isLooped, isDebug, IsResetOnComplete (flags); delay, duration (numbers);
//   loops (whole number)
// and the tween effects also
//   EaseOrCurve (flag), loopType ("Restart" | "Yoyo" | "Incremental"), EaseType (the ease's number),
//   curve (keys [time, value] or [time, value, inTangent, outTangent]), overshot (number).
// Scene parts: SpriteRenderer {sprite, color, sortingLayer, sortingOrder, size, materialColor},
// WorldLabel {text}, MeshRenderer {sortingLayer, sortingOrder, size, materialColor},
// ParticleSystemRenderer {sortingLayer, sortingOrder, size}, ParticleSystem {playOnAwake, loop, duration,
// emissionRate, startLifetime, startColor, maxParticles}, SkeletonAnimation {data: {"animations": {name:
// seconds}, "skins": [...]}, animation, loop, skin, timeScale}, AnimatorComponent {unscaledTime}.
// CompositorEffect {Effects: paths, onCompleteEffect}, ActivateEffect {transform}, DeactivateEffect {transform} and
// FlippEffect {transfrom, flipp} read the base settings and these.
//
// A member of the wrong kind, or a path that names nothing of the kind wanted, fails the layout with an
// InvalidDataException naming the member; nothing of it is left in the scene.

#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/ui/UILayoutLoader.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Corvella::Effects {

struct EffectLayouts {
    // Adds this folder's components and the scene parts to `loader`.
    static void Register(Engine::UI::UILayoutLoader& loader);
    // Only the arc move "MoveByArcEffect" (a popup whose fly items fly by arc registers it with its own parts).
    static void RegisterArcMove(Engine::UI::UILayoutLoader& loader);

    // An ease kind by its number; an animation curve from its keys.
    static Engine::Ease Ease(const nlohmann::json& value, const std::string& what);
    static Engine::AnimationCurve Curve(const nlohmann::json& value, const std::string& what);
};

} // namespace Corvella::Effects
