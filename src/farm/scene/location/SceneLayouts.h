#pragma once

// The layout loader's components of the farm's locations and task objects, so location templates place them
// by class name. Members are named as the components' fields; references are paths relative to the
// component's object ("." itself, "a/b" below it, "../x" beside it), and a list entry may be null (an empty
// entry, which the component reports or skips). A path to nothing, or a member of the wrong kind, is refused
// with the loader's InvalidDataException naming it.
//   LocationBehaviour {_id (default: the object's name), _hasLevels, _locationDependencies: [id, ...],
//       _fadeZoomLevelMin, _fadeZoomLevelMax, _fadables, _taskContainers, _fakeTasks, _skeletonRenderers,
//       _meshRenderers, _spriteRenderers: [path, ...], _taskToStartFade, _global_Handler}
//   Fadable {_spriteRenderer, _meshRenderer, _skeleton} (none given: the first of them on its own object)
//   CameraLocationWithBounds {id}
//   DefaultTaskContainer {_id (default: the object's name), _graphicsRoot, _states, _interactables,
//       _highlightables, _choiceHandlersList, _rechoiceSwitchersList, _rechoiceStatesList, _scaleContainersList,
//       _scaleValues: [number, ...], animType, _animationDuration, _globalAnimationDuration, _animationScale,
//       startTransform, endTransform, _isFlipped, start, end, taskType, _rechoiceDependency,
//       _genericAnimationAnchor, _scaleContainer, _ignoreFade, _cameraLocation}
//   TaskItemAnimBehaviour {the effect members, _idleState, _transitionState, _deactivated, _scale, children}
//   RechoiceDependency {dependentTasks}   ChangeChoiceHandler {}   Highlightable {_image, _renderer}
//   InteractableGameobjects, InteractablePosition, InteractableTransform, InteractableAnimation
//       {_variants: [{stateId, stateObject: path}], ...}
//   InteractableRotation, InteractableScale {_variants: [{stateId, stateObject: [x, y, z]}]}
//   InteractableFade {_variants: [{stateId, stateObject: bool}], _fadables, _fadeOutEasing}
//   InteractableColor {_variants: [{stateId, stateObject: colour}], startDelay, _materialColorProp, _renderer}
//   InteractableAssetObject {_variants: [{stateId, stateObject: {sprite: name} | {material: colour} |
//       {skeleton: {animations, skins}}}]}
//   InteractableAnimationEffect {_variants: [{stateId, stateObject, animatedObject, autoreset}]}
//   LocationFakeComponent {fakeId, _fadablesStates: [[path, ...], ...] (the looks), currentFadables,
//       _dependentCompletedTask}
//   HintTaskLocationObject {_id (default: the object's name), MoveCameraToTask}
//   HintTaskLocationsHolder {_hintTaskLocations} (without the list: every spot below the holder)
//   FarmChangableText {_farmTextMesh} (without it: the label on its own object)
// Every interactable also reads _changeStateAnimationType (0..4), _easing and _customCurve.

#include "platform/ui/UILayoutLoader.h"

namespace Corvella::Tillora {

struct SceneLayouts {
    static void Register(Engine::UI::UILayoutLoader& loader);
    // Everything a farm or location template may hold: the effects, the location effects, the farm camera's
    // components and the above.
    static void RegisterFarm(Engine::UI::UILayoutLoader& loader);
};

} // namespace Corvella::Tillora
