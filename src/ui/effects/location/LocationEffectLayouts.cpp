/*
 * Teaches the layout loader to fill the farm location effects from layout data. Register adds each
 * effect type with a reader that copies named members of the layout into the effect's fields.
 * Members shared by a family of effects are read by one helper, which the readers call before
 * adding their own. The names in quotes are the layout's vocabulary, so they must keep matching
 * existing layouts even if a field is renamed. Most fields are filled directly, while the task
 * container is resolved in a deferred step.
 */
#include "ui/effects/location/LocationEffectLayouts.h"

#include "ui/effects/EffectLayoutMembers.h"
#include "ui/effects/IDefaultTaskContainer.h"
#include "ui/effects/location/LocationActivationEffects.h"
#include "ui/effects/location/LocationSkeletalEffects.h"
#include "ui/effects/location/LocationStateEffects.h"

namespace Corvella::Effects {

using namespace LayoutMembers;

namespace {

// Holds just what all the skeletal effects here share. The animation's name is left out because
// one of them takes it from a player variable instead.
void ReadSkeletal(LocationSkeletalEffect& e, const Members& m) {
    m.Reference("Effect", e.Effect);
    m.Number("delayDissable", e.delayDissable);
    m.Reference("onComplete", e.onComplete);
    m.Flag("dissableonawake", e.dissableonawake);
    m.Text("skin", e.skin);
    m.Flag("playIfOnlyActiveInHierarchy", e.playIfOnlyActiveInHierarchy);
}

// Also serves SkeletalTestRunDependenceEffect, so a member added here becomes readable for that
// effect too.
void ReadSpriteLocation(SkeletalSpritePlayEffectLocation& e, const Members& m) {
    ReadSkeletal(e, m);
    m.Text("animation_name", e.animation_name);
    m.Flag("useCurrentSkin", e.useCurrentSkin);
}

// Shared by the idle, transition and set-state effects, which all address task objects by location
// and task name.
void ReadTaskEffect(LocationTaskEffect& e, const Members& m) {
    m.Text("location", e.location);
    m.Text("taskName", e.taskName);
}

// The component of the object at the path that is a task container.
void TaskContainer(const Members& m, Engine::ObjectPtr<Engine::Component>& field) {
    // A layout without this member leaves the field as it is and schedules nothing.
    const json* v = Member(m.c, "taskContainer");
    if (v == nullptr) {
        return;
    }
    const std::string member = m.what + ".taskContainer";
    const std::string path = UILayoutLoader::Text(*v, member);
    // The deferred step may run after the object is gone, so it holds an object pointer and checks
    // it instead of keeping a plain reference.
    Engine::ObjectPtr<GameObject> owner(&m.go);
    // The path and the member's name are copied because the locals end with this function. The
    // field is captured by reference, so the effect that owns it must still exist when the step
    // runs.
    m.later([owner, path, member, &field] {
        GameObject* target = owner ? FindRelative(*owner, path) : nullptr;
        IDefaultTaskContainer* container = target ? target->GetComponent<IDefaultTaskContainer>() : nullptr;
        // The lookup goes by interface but the field stores a component, hence the cast across. A
        // cast of null gives null, so the single check below covers a missing owner, a path that
        // leads nowhere, an object without a container, and a container that is no component.
        auto* component = dynamic_cast<Engine::Component*>(container);
        if (component == nullptr) {
            Fail(member, "no task container at '" + path + "'");
        }
        field.Reset(component);
    });
}

} // namespace

// Types are registered under a name written as text, so renaming a class does not change what
// layouts call it. A new location effect needs an entry here with a reader for its own members.
void LocationEffectLayouts::Register(UILayoutLoader& loader) {
    Add<ActivateEffectLocation>(loader, "ActivateEffectLocation", [](ActivateEffectLocation& e, const Members& m) {
        m.Reference("transform", e.transform);
    });
    Add<ActivateDeactivateEffectLocation>(loader, "ActivateDeactivateEffectLocation",
                                          [](ActivateDeactivateEffectLocation& e, const Members& m) {
                                              m.Reference("transform", e.transform);
                                              m.Number("deactivateDelay", e.deactivateDelay);
                                          });
    Add<ActivateDeactivateEffectFromGlobalDataLocation>(
        loader, "ActivateDeactivateEffectFromGlobalDataLocation",
        [](ActivateDeactivateEffectFromGlobalDataLocation& e, const Members& m) {
            m.Reference("transform", e.transform);
            m.Flag("defaultValue", e.defaultValue);
            // The layout uses the same spelling as the field, so changing it here would leave
            // existing layouts without their key.
            m.Text("vakueKey", e.vakueKey);
        });
    Add<DeactivateEffectLocation>(
        loader, "DeactivateEffectLocation",
        [](DeactivateEffectLocation& e, const Members& m) { m.Reference("transform", e.transform); });
    Add<CompositorEffectLocation>(loader, "CompositorEffectLocation",
                                  [](CompositorEffectLocation& e, const Members& m) {
                                      // GetEffects hands out the list by reference and creates it
                                      // first if needed. After reading, the compositor therefore
                                      // has a list, possibly empty, even when the layout names no
                                      // members.
                                      m.References("Effects", e.GetEffects());
                                      m.Reference("onCompleteEffect", e.onCompleteEffect);
                                  });

    // The shared reader covers every member this effect takes, so it is passed as it is.
    Add<SkeletalSpritePlayEffectLocation>(loader, "SkeletalSpritePlayEffectLocation", ReadSpriteLocation);
    Add<SkeletalSpritePlayEffectFromGlobalDataLocation>(
        loader, "SkeletalSpritePlayEffectFromGlobalDataLocation",
        [](SkeletalSpritePlayEffectFromGlobalDataLocation& e, const Members& m) {
            // Calls the smaller helper and not ReadSpriteLocation: the animation comes from
            // `animationKey`, with `defaultAnimationValue` beside it, so no `animation_name` is
            // read.
            ReadSkeletal(e, m);
            m.Flag("useCurrentSkin", e.useCurrentSkin);
            m.Text("animationKey", e.animationKey);
            m.Text("defaultAnimationValue", e.defaultAnimationValue);
        });
    Add<SkeletalSpritePlayEffectFromExistentTaskLocation>(
        loader, "SkeletalSpritePlayEffectFromExistentTaskLocation",
        [](SkeletalSpritePlayEffectFromExistentTaskLocation& e, const Members& m) {
            // `useCurrentSkin` is not read for this effect; it has `defaultSkin` as its own skin
            // setting.
            ReadSkeletal(e, m);
            m.Text("animation_name", e.animation_name);
            m.Text("taskID", e.taskID);
            m.Text("defaultSkin", e.defaultSkin);
        });
    Add<SkeletalTestRunDependenceEffect>(loader, "SkeletalTestRunDependenceEffect",
                                         [](SkeletalTestRunDependenceEffect& e, const Members& m) {
                                             ReadSpriteLocation(e, m);
                                             // When the member is absent the effect keeps the list
                                             // it was built with.
                                             if (const json* v = Member(m.c, "stateChoises")) {
                                                 const std::string what = m.what + ".stateChoises";
                                                 if (!v->is_array()) {
                                                     Fail(what, "expected a list of whole numbers");
                                                 }
                                                 // The layout's list replaces the old one instead of
                                                 // adding to it: [2, 5] leaves exactly 2 and 5, and
                                                 // an empty list leaves none.
                                                 e.stateChoises.clear();
                                                 for (const json& n : *v) {
                                                     e.stateChoises.push_back(UILayoutLoader::Integer(n, what));
                                                 }
                                             }
                                             if (const json* v = Member(m.c, "animNames")) {
                                                 const std::string what = m.what + ".animNames";
                                                 if (!v->is_array()) {
                                                     Fail(what, "expected a list of names");
                                                 }
                                                 e.animNames.clear();
                                                 for (const json& n : *v) {
                                                     // An element that is not a name is reported under
                                                     // the list's name, without its position.
                                                     e.animNames.push_back(UILayoutLoader::Text(n, what));
                                                 }
                                             }
                                             // Cannot go through the plain reference reader, since
                                             // the target is found by the interface it implements.
                                             TaskContainer(m, e.taskContainer);
                                         });

    Add<RunIdleEffect>(loader, "RunIdleEffect", ReadTaskEffect);
    Add<RunTransitionAnimationEffect>(loader, "RunTransitionAnimationEffect", ReadTaskEffect);
    Add<SetStateEffect>(loader, "SetStateEffect", [](SetStateEffect& e, const Members& m) {
        // The location and task name come first from the shared helper; only the state number is
        // this effect's own.
        ReadTaskEffect(e, m);
        m.Integer("stateNum", e.stateNum);
    });
    Add<SetGlobalValueEffect>(loader, "SetGlobalValueEffect", [](SetGlobalValueEffect& e, const Members& m) {
        m.Text("key", e.key);
        // Read as text, the form in which player variables are stored and in which ParseBool later
        // interprets them.
        m.Text("value", e.value);
    });
    Add<SoundPlayEffectLocation>(loader, "SoundPlayEffectLocation", [](SoundPlayEffectLocation& e, const Members& m) {
        m.Number("volume", e.volume);
        m.Sound("clipNameToPlay", e.clipNameToPlay);
        // The field is assigned only inside the callback, so without a number in the layout it
        // keeps its previous content.
        IfInteger(m.c, "maxSoundOverride", m.what, [&](std::int32_t n) { e.maxSoundOverride = n; });
        m.Flag("stopSounds", e.stopSounds);
        if (const json* v = Member(m.c, "clipsToStop")) {
            const std::string what = m.what + ".clipsToStop";
            if (!v->is_array()) {
                Fail(what, "expected a list of sound ids");
            }
            e.clipsToStop.clear();
            for (const json& n : *v) {
                // Layouts give these sounds as whole numbers and a plain cast makes them an
                // AudioIndex, so renumbering that type would change which sounds existing layouts
                // stop.
                e.clipsToStop.push_back(static_cast<Audio::AudioIndex>(UILayoutLoader::Integer(n, what)));
            }
        }
    });
}

} // namespace Corvella::Effects
