/*
 * Teaches a layout loader to build the farm's scene components from JSON. Each `AddPart` ties a
 * type name to a reader that fills one component: plain values are read at once, while paths to
 * other objects go through `later` and are looked up when those steps run. The deferred steps
 * write through addresses of fields, so a list has to get its final size before its entries are
 * handed out and must not be resized until they have run. Malformed values are reported through
 * `Fail` with the dotted name of the member.
 */
#include "farm/scene/location/SceneLayouts.h"

#include "farm/camera/CameraLayouts.h"
#include "farm/scene/containers/DefaultTaskContainer.h"
#include "farm/scene/containers/Interactables.h"
#include "farm/scene/location/LocationBehaviour.h"
#include "farm/scene/location/LocationFakes.h"
#include "farm/scene/location/LocationNamePlate.h"
#include "farm/scene/location/TaskButtonsLocations.h"
#include "platform/graphics/MeshRenderer.h"
#include "ui/effects/EffectLayoutMembers.h"
#include "ui/effects/location/LocationEffectLayouts.h"

namespace Corvella::Tillora {

using Engine::GameObject;
using Engine::ObjectPtr;
using Engine::UI::UILayoutLoader;
using json = nlohmann::json;
using namespace Engine::UI::LayoutReaders;
using Effects::LayoutMembers::Members;

namespace {

// The key must be present, because the result of `Member` is used unchecked; callers test for it
// first. Nothing here handles a value that is not a list after `Fail`, so `Fail` must not return.
const json& ListOf(const json& c, const char* key, const std::string& what, const char* expected) {
    const json* v = Member(c, key);
    if (!v->is_array()) {
        Fail(what + "." + key, expected);
    }
    return *v;
}

// A list of references whose entries may be null (empty entries).
template <typename T> void RefList(const Members& m, const char* key, std::vector<ObjectPtr<T>>& field) {
    // An absent key leaves the field with what it had, whereas an empty list empties it.
    if (Member(m.c, key) == nullptr) {
        return;
    }
    const std::string member = m.what + "." + key;
    const json& list = ListOf(m.c, key, m.what, "expected a list of paths");
    // Sized up front so that positions survive: ["a", null, "b"] gives three entries with the
    // middle one empty. The deferred steps index into this vector, so it has to keep its size
    // until then.
    field.assign(list.size(), ObjectPtr<T>{});
    ObjectPtr<GameObject> owner(&m.go);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].is_null()) {
            continue;
        }
        const std::string path = UILayoutLoader::Text(list[i], member);
        // Path and member name are copied because the JSON and `m` may be gone when this runs. The
        // field itself is held by reference and must still exist.
        m.later([owner, path, member, &field, i] {
            GameObject* target = owner ? FindRelative(*owner, path) : nullptr;
            T* part = target ? PartOf<T>(*target) : nullptr;
            // A path that leads nowhere and an object without the wanted component are reported
            // alike. Only an explicit null in the list leaves an empty entry.
            if (part == nullptr) {
                Fail(member, "no matching component at '" + path + "'");
            }
            field[i].Reset(part);
        });
    }
}

// A reference resolved into `field` (a member of a component that outlives the build).
template <typename T>
void RefAt(GameObject& go, const std::string& path, const std::string& member, const Later& later,
           ObjectPtr<T>& field) {
    ObjectPtr<GameObject> owner(&go);
    // `field` is captured by address. For a field inside a vector element this holds only while
    // that vector does not grow or shrink.
    later([owner, path, member, &field] {
        GameObject* target = owner ? FindRelative(*owner, path) : nullptr;
        T* part = target ? PartOf<T>(*target) : nullptr;
        if (part == nullptr) {
            Fail(member, "no matching component at '" + path + "'");
        }
        field.Reset(part);
    });
}

// A template, so that one reader serves the interactable types, which share these fields. Each
// reader below calls it before reading its own variants.
template <typename I> void ReadInteractable(I& component, const Members& m) {
    if (const json* v = Member(m.c, "_changeStateAnimationType")) {
        const std::int32_t n = UILayoutLoader::Integer(*v, m.what + "._changeStateAnimationType");
        // Checked before the cast, which would turn any integer into an enum value without
        // complaint: 4 is accepted, 5 and -1 are reported.
        if (n < 0 || n > 4) {
            Fail(m.what + "._changeStateAnimationType", "expected a whole number from 0 to 4");
        }
        component._changeStateAnimationType = static_cast<ChangeStateAnimationEnum>(n);
    }
    m.Ease("_easing", component._easing);
    if (const json* v = Member(m.c, "_customCurve")) {
        component._customCurve = Effects::EffectLayouts::Curve(*v, m.what + "._customCurve");
    }
}

// The variants of an interactable: each {stateId, stateObject}, the value read by `value`.
template <typename S, typename Value> void Variants(const Members& m, std::vector<S>& variants, Value value) {
    if (Member(m.c, "_variants") == nullptr) {
        return;
    }
    const json& list = ListOf(m.c, "_variants", m.what, "expected a list of variants");
    // All variants exist before the first is read, because `value` may pass the address of a
    // variant's `stateObject` to `RefAt`. Adding them one at a time could move earlier ones and
    // leave those addresses dangling.
    variants.assign(list.size(), S{});
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The index goes into the name, so an error in the second variant is reported under
        // "_variants[1]".
        const std::string what = m.what + "._variants[" + std::to_string(i) + "]";
        if (!list[i].is_object()) {
            Fail(what, "expected an object");
        }
        IfText(list[i], "stateId", what, [&](std::string t) { variants[i].stateId = std::move(t); });
        value(list[i], what, variants[i]);
    }
}

template <typename T, typename S> auto PathValue(const Members& m) {
    // `m` is captured by reference, so the returned reader is only good during the component
    // reader's own call. `Variants` uses it up within that time, and what is deferred keeps its
    // own copies.
    return [&m](const json& entry, const std::string& what, S& variant) {
        // A missing or null `stateObject` is allowed and leaves the variant's reference as it was
        // created.
        if (const json* v = Member(entry, "stateObject"); v != nullptr && !v->is_null()) {
            RefAt<T>(m.go, UILayoutLoader::Text(*v, what + ".stateObject"), what + ".stateObject", m.later,
                     variant.stateObject);
        }
    };
}

template <typename T, typename Read> void AddPart(UILayoutLoader& loader, const char* type, Read read) {
    Effects::LayoutMembers::Add<T>(loader, type, read);
}

void RegisterContainers(UILayoutLoader& loader) {
    AddPart<Fadable>(loader, "Fadable", [](Fadable& f, const Members& m) {
        // Naming any one of the three turns the search below off, so a layout that names one
        // renderer gets just what it names.
        const bool any = Member(m.c, "_spriteRenderer") || Member(m.c, "_meshRenderer") || Member(m.c, "_skeleton");
        m.Reference("_spriteRenderer", f.spriteRenderer);
        m.Reference("_meshRenderer", f.meshRenderer);
        m.Reference("_skeleton", f.skeleton);
        if (!any) {
            ObjectPtr<Fadable> held(&f);
            // Deferred so that components added to the object after the `Fadable` are found as
            // well.
            m.later([held] {
                if (!held) {
                    return;
                }
                held->skeleton.Reset(held->GetComponent<Engine::SkeletonAnimationComponent>());
                // One kind is picked, in the order skeleton, sprite, mesh. An object with both a
                // sprite and a mesh renderer fades through its sprite renderer, and the mesh has
                // to be named in the layout to be used.
                if (!held->skeleton) {
                    held->spriteRenderer.Reset(held->GetComponent<Engine::SpriteRenderer>());
                }
                if (!held->skeleton && !held->spriteRenderer) {
                    held->meshRenderer.Reset(held->GetComponent<Engine::MeshRenderer>());
                }
            });
        }
    });
    AddPart<CameraLocationWithBounds>(loader, "CameraLocationWithBounds",
                                      [](CameraLocationWithBounds& c, const Members& m) { m.Text("id", c.id); });
    // There is nothing to read; registering it lets a layout use the type name.
    AddPart<ChangeChoiceHandler>(loader, "ChangeChoiceHandler", [](ChangeChoiceHandler&, const Members&) {});
    AddPart<Highlightable>(loader, "Highlightable", [](Highlightable& h, const Members& m) {
        m.Reference("_image", h._image);
        m.Reference("_renderer", h._renderer);
        IfColor(m.c, "highlightColor", m.what, [&](Engine::Color color) {
            // Each component creates a material of its own, so setting the colour here does not
            // recolour another highlight.
            h.highlightMaterial = Engine::Material::Create(ChoiceFader::PatternMaterialName);
            h.highlightMaterial->SetMainColor(color);
        });
        ObjectPtr<Highlightable> held(&h);
        // The renderer may itself come from a deferred reference, so its material is read in a
        // step added after that reference. A default material that is already set is kept.
        m.later([held] {
            if (held && held->_renderer && !held->defaultMaterial) {
                held->defaultMaterial = held->_renderer->SharedMaterial();
            }
        });
    });
    AddPart<TaskItemAnimBehaviour>(loader, "TaskItemAnimBehaviour", [](TaskItemAnimBehaviour& s, const Members& m) {
        m.Reference("_idleState", s._idleState);
        m.Reference("_transitionState", s._transitionState);
        m.Reference("_deactivated", s._deactivated);
        m.Number("_scale", s._scale);
        RefList(m, "children", s.children);
    });
    AddPart<RechoiceDependency>(loader, "RechoiceDependency", [](RechoiceDependency& d, const Members& m) {
        RefList(m, "dependentTasks", d.dependentTasks);
    });
    AddPart<DefaultTaskContainer>(loader, "DefaultTaskContainer", [](DefaultTaskContainer& t, const Members& m) {
        // The object's name is the default and has to be set before `_id` is read, or it would
        // overwrite the layout's value. An object named "Bench" without `_id` gets the id "Bench".
        t._id = m.go.Name();
        m.Text("_id", t._id);
        m.Reference("_graphicsRoot", t._graphicsRoot);
        RefList(m, "_states", t._states);
        RefList(m, "_interactables", t._interactables);
        RefList(m, "_highlightables", t._highlightables);
        RefList(m, "_choiceHandlersList", t._choiceHandlersList);
        RefList(m, "_rechoiceSwitchersList", t._rechoiceSwitchersList);
        RefList(m, "_rechoiceStatesList", t._rechoiceStatesList);
        RefList(m, "_scaleContainersList", t._scaleContainersList);
        if (Member(m.c, "_scaleValues") != nullptr) {
            const json& list = ListOf(m.c, "_scaleValues", m.what, "expected a list of numbers");
            // The layout's list replaces the built-in values instead of adding to them, and an
            // empty list leaves none.
            t._scaleValues.clear();
            for (const json& v : list) {
                t._scaleValues.push_back(UILayoutLoader::Number(v, m.what + "._scaleValues"));
            }
        }
        m.Integer("animType", t.animType);
        m.Number("_animationDuration", t._animationDuration);
        m.Number("_globalAnimationDuration", t._globalAnimationDuration);
        m.Number("_animationScale", t._animationScale);
        m.Reference("startTransform", t.startTransform);
        m.Reference("endTransform", t.endTransform);
        m.Flag("_isFlipped", t._isFlipped);
        m.Vector3("start", t.start);
        m.Vector3("end", t.end);
        m.Enum("taskType", t.taskType, {"Cleaning", "Fixing", "Cleaning_fixing"});
        m.Reference("_rechoiceDependency", t._rechoiceDependency);
        m.Reference("_genericAnimationAnchor", t._genericAnimationAnchor);
        m.Reference("_scaleContainer", t._scaleContainer);
        m.Flag("_ignoreFade", t._ignoreFade);
        m.Reference("_cameraLocation", t._cameraLocation);
    });
}

void RegisterInteractables(UILayoutLoader& loader) {
    AddPart<InteractableGameobjects>(
        loader, "InteractableGameobjects", [](InteractableGameobjects& i, const Members& m) {
            ReadInteractable(i, m);
            Variants(m, i._variants, PathValue<GameObject, InteractableGameobjectsSetting>(m));
            m.Number("startDelay", i.startDelay);
            ObjectPtr<InteractableGameobjects> held(&i);
            // Needs the variants' objects, which are resolved by deferred steps as well. It must
            // stay below `Variants`, so that it is queued after them.
            m.later([held] {
                if (held) {
                    held->SetInteractablesVariantsObjects();
                }
            });
        });
    AddPart<InteractableAssetObject>(
        loader, "InteractableAssetObject", [](InteractableAssetObject& i, const Members& m) {
            ReadInteractable(i, m);
            Variants(
                m, i._variants,
                [](const json& entry, const std::string& what, InteractableAssetObjectSetting& variant) {
                    const json* v = Member(entry, "stateObject");
                    // A variant without an asset keeps the default `stateObject`; the checks below
                    // apply only when something was written.
                    if (v == nullptr || v->is_null()) {
                        return;
                    }
                    if (!v->is_object()) {
                        Fail(what + ".stateObject",
                             "expected {\"sprite\": name}, {\"material\": colour} or {\"skeleton\": {...}}");
                    }
                    // The keys are tried in this order and the first one found decides: an entry
                    // with both "sprite" and "material" becomes a sprite. The sprite is stored by
                    // name, while the other two are built here.
                    if (const json* sprite = Member(*v, "sprite")) {
                        variant.stateObject =
                            SpriteAssetName{UILayoutLoader::Text(*sprite, what + ".stateObject.sprite")};
                    } else if (const json* colour = Member(*v, "material")) {
                        // Every variant gets a separate material, named after its place in the
                        // layout, so variants do not share a colour.
                        auto material = Engine::Material::Create(what);
                        material->SetMainColor(UILayoutLoader::ColorValue(*colour, what + ".stateObject.material"));
                        variant.stateObject = std::move(material);
                    } else if (const json* skeleton = Member(*v, "skeleton")) {
                        if (!skeleton->is_object()) {
                            Fail(what + ".stateObject.skeleton", "expected {\"animations\": {...}, \"skins\": [...]}");
                        }
                        // `FromJson` is given text, so the parsed part is written back to a string
                        // first. The second argument carries the place in the layout.
                        variant.stateObject =
                            Engine::SkeletonData::FromJson(skeleton->dump(), what + ".stateObject.skeleton");
                    } else {
                        Fail(what + ".stateObject", "expected a sprite, a material or a skeleton");
                    }
                });
        });
    AddPart<InteractablePosition>(loader, "InteractablePosition", [](InteractablePosition& i, const Members& m) {
        ReadInteractable(i, m);
        Variants(m, i._variants, PathValue<Engine::Transform, InteractablePositionSetting>(m));
    });
    AddPart<InteractableTransform>(loader, "InteractableTransform", [](InteractableTransform& i, const Members& m) {
        ReadInteractable(i, m);
        Variants(m, i._variants, PathValue<Engine::Transform, InteractableTransformSetting>(m));
    });
    AddPart<InteractableAnimation>(loader, "InteractableAnimation", [](InteractableAnimation& i, const Members& m) {
        ReadInteractable(i, m);
        // The path has to lead to an object with a `BaseEffect` part; here the effect itself is
        // the state's object, not a transform.
        Variants(m, i._variants, PathValue<Effects::BaseEffect, InteractableAnimationSetting>(m));
    });
    // Generic in the variant because rotation and scale have different setting types with the same
    // vector field. The readers capture it by value, since they are kept by the loader after this
    // local is gone.
    const auto vector = [](const json& entry, const std::string& what, auto& variant) {
        IfVec3(entry, "stateObject", what, [&](Engine::Vector3 v) { variant.stateObject = v; });
    };
    AddPart<InteractableRotation>(loader, "InteractableRotation", [vector](InteractableRotation& i, const Members& m) {
        ReadInteractable(i, m);
        Variants(m, i._variants, vector);
    });
    AddPart<InteractableScale>(loader, "InteractableScale", [vector](InteractableScale& i, const Members& m) {
        ReadInteractable(i, m);
        Variants(m, i._variants, vector);
    });
    AddPart<InteractableFade>(loader, "InteractableFade", [](InteractableFade& i, const Members& m) {
        ReadInteractable(i, m);
        Variants(m, i._variants, [](const json& entry, const std::string& what, InteractableFadeSetting& variant) {
            IfFlag(entry, "stateObject", what, [&](bool b) { variant.stateObject = b; });
        });
        RefList(m, "_fadables", i._fadables);
        m.Ease("_fadeOutEasing", i._fadeOutEasing);
    });
    AddPart<InteractableColor>(loader, "InteractableColor", [](InteractableColor& i, const Members& m) {
        ReadInteractable(i, m);
        Variants(m, i._variants, [](const json& entry, const std::string& what, InteractableColorSetting& variant) {
            IfColor(entry, "stateObject", what, [&](Engine::Color c) { variant.stateObject = c; });
        });
        m.Number("startDelay", i.startDelay);
        m.Text("_materialColorProp", i._materialColorProp);
        // A named renderer is taken as it is. Otherwise the component's own `Reset` runs in a
        // deferred step, when the rest of the object can be there.
        if (Member(m.c, "_renderer") != nullptr) {
            m.Reference("_renderer", i._renderer);
        } else {
            ObjectPtr<InteractableColor> held(&i);
            m.later([held] {
                if (held) {
                    held->Reset();
                }
            });
        }
    });
    AddPart<InteractableAnimationEffect>(
        loader, "InteractableAnimationEffect", [](InteractableAnimationEffect& i, const Members& m) {
            ReadInteractable(i, m);
            Variants(m, i._variants,
                     [&m](const json& entry, const std::string& what, InteractibleEffectSettings& variant) {
                         // Both keys are read the same way and differ only in the field they fill.
                         // Either may be missing or null, which leaves that reference empty.
                         for (const char* key : {"stateObject", "animatedObject"}) {
                             if (const json* v = Member(entry, key); v != nullptr && !v->is_null()) {
                                 // The key is wrapped in a `string_view` to compare characters;
                                 // comparing the two `const char*` directly would compare
                                 // addresses.
                                 auto& field = std::string_view(key) == "stateObject" ? variant.stateObject
                                                                                      : variant.animatedObject;
                                 RefAt<Effects::BaseEffect>(m.go, UILayoutLoader::Text(*v, what + "." + key),
                                                            what + "." + key, m.later, field);
                             }
                         }
                         IfFlag(entry, "autoreset", what, [&](bool b) { variant.autoreset = b; });
                     });
        });
}

void RegisterLocation(UILayoutLoader& loader) {
    AddPart<LocationBehaviour>(loader, "LocationBehaviour", [](LocationBehaviour& l, const Members& m) {
        // The object's name again serves as the id unless `_id` is given. This id is what location
        // data is looked up by when the location has no data of its own.
        l._id = m.go.Name();
        m.Text("_id", l._id);
        m.Flag("_hasLevels", l._hasLevels);
        if (Member(m.c, "_locationDependencies") != nullptr) {
            const json& list = ListOf(m.c, "_locationDependencies", m.what, "expected a list of location ids");
            for (const json& v : list) {
                // Dependencies are kept as ids, not references, so no object has to be found for
                // them while the layout is built.
                l._locationDependencies.push_back(UILayoutLoader::Text(v, m.what + "._locationDependencies"));
            }
        }
        m.Number("_fadeZoomLevelMin", l._fadeZoomLevelMin);
        m.Number("_fadeZoomLevelMax", l._fadeZoomLevelMax);
        RefList(m, "_fadables", l._fadables);
        RefList(m, "_taskContainers", l._taskContainers);
        RefList(m, "_fakeTasks", l._fakeTasks);
        RefList(m, "_skeletonRenderers", l._skeletonRenderers);
        RefList(m, "_meshRenderers", l._meshRenderers);
        RefList(m, "_spriteRenderers", l._spriteRenderers);
        m.Text("_taskToStartFade", l._taskToStartFade);
        m.Reference("_global_Handler", l._global_Handler);
    });
}

void RegisterFakes(UILayoutLoader& loader) {
    AddPart<LocationFakeComponent>(loader, "LocationFakeComponent", [](LocationFakeComponent& f, const Members& m) {
        m.Text("fakeId", f.fakeId);
        m.Text("_dependentCompletedTask", f._dependentCompletedTask);
        RefList(m, "currentFadables", f.currentFadables);
        // A fake without looks is valid: `LocationFakeComponent::Fade` then works on
        // `currentFadables`.
        if (Member(m.c, "_fadablesStates") == nullptr) {
            return;
        }
        const json& looks = ListOf(m.c, "_fadablesStates", m.what, "expected a list of looks");
        // Sized once before the loop, because the deferred steps of `RefList` hold the address of
        // each look's inner vector.
        f._fadablesStates.assign(looks.size(), FakeState{});
        for (std::size_t i = 0; i < looks.size(); ++i) {
            const std::string what = m.what + "._fadablesStates[" + std::to_string(i) + "]";
            // A look is written as a bare list, but `RefList` reads a list under a key, so each
            // one is wrapped. [["a", "b"], ["c"]] becomes two looks, with two fadables and one.
            // The wrapper may end with the loop pass because the deferred steps keep copies of the
            // paths.
            const json wrapped = {{"_fadables", looks[i]}};
            const Members look{m.go, wrapped, what, m.later};
            RefList(look, "_fadables", f._fadablesStates[i]._fadables);
        }
    });
    AddPart<HintTaskLocationObject>(loader, "HintTaskLocationObject", [](HintTaskLocationObject& h, const Members& m) {
        h._id = m.go.Name();
        m.Text("_id", h._id);
        m.Flag("MoveCameraToTask", h.MoveCameraToTask);
    });
    AddPart<HintTaskLocationsHolder>(loader, "HintTaskLocationsHolder",
                                     [](HintTaskLocationsHolder& h, const Members& m) {
                                         // An explicit list is used as written. Without one the
                                         // spots below the holder are collected, which also sets
                                         // each spot's `_id` to its object's name; a different
                                         // `_id` in the layout therefore only lasts with an
                                         // explicit list.
                                         if (Member(m.c, "_hintTaskLocations") != nullptr) {
                                             RefList(m, "_hintTaskLocations", h._hintTaskLocations);
                                             return;
                                         }
                                         ObjectPtr<HintTaskLocationsHolder> held(&h);
                                         // Waits until the children are built, since the search
                                         // covers what exists below the holder at that moment.
                                         m.later([held] {
                                             if (held) {
                                                 held->CollectHintTaskLocations();
                                             }
                                         });
                                     });
    AddPart<TaskButtonLocation>(loader, "TaskButtonLocation", [](TaskButtonLocation& t, const Members& m) {
        t._id = m.go.Name();
        m.Text("_id", t._id);
    });
    AddPart<TaskButtonsLocations>(loader, "TaskButtonsLocations", [](TaskButtonsLocations& t, const Members& m) {
        // The same choice as for the hint spots: a written list wins, otherwise the markers are
        // collected in a deferred step.
        if (Member(m.c, "_taskButtonsLocation") != nullptr) {
            RefList(m, "_taskButtonsLocation", t._taskButtonsLocation);
            return;
        }
        ObjectPtr<TaskButtonsLocations> held(&t);
        m.later([held] {
            if (held) {
                held->CollectMarkers();
            }
        });
    });
    AddPart<FarmChangableText>(loader, "FarmChangableText", [](FarmChangableText& t, const Members& m) {
        // May be left out: `SetTexReference` then takes the label found on the same object.
        m.Reference("_farmTextMesh", t._farmTextMesh);
    });
    AddPart<LocationNamePlate>(loader, "LocationNamePlate", [](LocationNamePlate& p, const Members& m) {
        // The layout keys of the three colours have no leading underscore, unlike the fields they
        // fill. A colour left out keeps the default from the class.
        m.Color("notOpenYetColor", p._notOpenYetColor);
        m.Color("openColor", p._openColor);
        m.Color("restoredColor", p._restoredColor);
    });
}

} // namespace

void SceneLayouts::Register(UILayoutLoader& loader) {
    RegisterContainers(loader);
    RegisterInteractables(loader);
    RegisterLocation(loader);
    RegisterFakes(loader);
}

// For layouts that use effects and cameras along with the scene parts. `InteractableAnimation` and
// `InteractableAnimationEffect` point at effects, so a layout that builds those effects itself
// needs this set and not `Register` alone.
void SceneLayouts::RegisterFarm(UILayoutLoader& loader) {
    Effects::EffectLayouts::Register(loader);
    Effects::LocationEffectLayouts::Register(loader);
    CameraLayouts::Register(loader);
    Register(loader);
}

} // namespace Corvella::Tillora
