/*
 * Teaches a layout loader to build the farm animation components from JSON. Each registered
 * builder adds its component to the game object and fills it through small setter callbacks;
 * references to other parts are requested with the `Later` argument and also arrive through a
 * callback. MakeLoader puts these builders and the effect builders into one loader, and
 * RegisterTemplates makes such a loader serve the prefab files of the addressable assets.
 */
#include "farm/scene/animations/AnimationLayouts.h"

#include "farm/scene/animations/ClearEffectAnimationBehaviour.h"
#include "farm/scene/animations/FixAnimationBehaviour.h"
#include "farm/scene/animations/VistaraAnimationExternalAccessHolder.h"
#include "farm/scene/animations/VistaraAnimationLoader.h"
#include "farm/scene/animations/VistaraAnimationsListHolder.h"
#include "platform/assets/engine/PrefabAsset.h"
#include "platform/ui/LayoutReaders.h"
#include "ui/effects/EffectLayoutMembers.h"
#include "ui/effects/EffectLayouts.h"

namespace Corvella::Tillora {

using Engine::GameObject;
using Engine::UI::UILayoutLoader;
using json = nlohmann::json;
using namespace Engine::UI::LayoutReaders;
using Effects::LayoutMembers::ListMember;

namespace {

// Run on list entries before their fields are looked up by key, so that a number or a string in
// the list is reported under its member path.
void RequireObject(const json& value, const std::string& what) {
    if (!value.is_object()) {
        Fail(what, "expected an object");
    }
}

// The callback keeps a C++ reference to `field`, so the field must stay at its address until the
// part is delivered. A member of a component fits; an element of a list that may still grow does
// not.
template <typename T>
void Reference(GameObject& go, const json& c, const char* key, const std::string& what, const Later& later,
               Engine::ObjectPtr<T>& field) {
    Ref<T>(go, c, key, what, later, [&field](T* part) { field.Reset(part); });
}

} // namespace

// The strings given here are the names the loader knows the components by; renaming a class does
// not change them, so the two have to be kept in step by hand.
void AnimationLayouts::Register(UILayoutLoader& loader) {
    loader.RegisterComponent("VistaraAnimationLoader", [](GameObject& go, const json& c, const Later&) {
        // Starts the path used in failure messages with the object's name, so that a bad value can
        // be traced to its object and component.
        const std::string what = go.Name() + ".VistaraAnimationLoader";
        auto* component = go.AddComponent<VistaraAnimationLoader>();
        IfText(c, "prefabReference", what,
               [&](std::string key) { component->SetPrefabReference(Engine::AssetReference(std::move(key))); });
        IfFlag(c, "loadOnAwake", what, [&](bool b) { component->SetLoadOnAwake(b); });
    });
    loader.RegisterComponent("VistaraAnimationsListHolder", [](GameObject& go, const json& c, const Later& later) {
        const std::string what = go.Name() + ".VistaraAnimationsListHolder";
        auto* holder = go.AddComponent<VistaraAnimationsListHolder>();
        const json& list = ListMember(c, "animationsList", what);
        for (const json& entry : list) {
            const std::string member = what + ".animationsList";
            RequireObject(entry, member);
            AnimationData data;
            IfInteger(entry, "AnimationType", member, [&](std::int32_t n) {
                // Checked before the cast, which would accept other numbers without complaint.
                // Polishing is the upper bound: -1 is refused, and so is a kind added after
                // Polishing until this bound is changed.
                if (n < 0 || n > static_cast<std::int32_t>(VistaraAnimation::Polishing)) {
                    Fail(member + ".AnimationType", "not an animation kind");
                }
                data.AnimationType = static_cast<VistaraAnimation>(n);
            });
            IfText(entry, "AnimationAssetReference", member,
                   [&](std::string key) { data.AnimationAssetReference = Engine::AssetReference(std::move(key)); });
            // The entry is filled as a local and then moved into the list. The setters above refer
            // to that local, so they must have run by this point.
            holder->animationsList.push_back(std::move(data));
        }
        Reference(go, c, "animationParent", what, later, holder->animationParent);
    });
    // Holds plain numbers only, so `Later`, needed for references to other parts, goes unused.
    loader.RegisterComponent("FixAnimationBehaviour", [](GameObject& go, const json& c, const Later&) {
        const std::string what = go.Name() + ".FixAnimationBehaviour";
        auto* fix = go.AddComponent<FixAnimationBehaviour>();
        IfNumber(c, "_tweenDuration", what, [&](float f) { fix->_tweenDuration = f; });
        IfNumber(c, "fadeOutTime", what, [&](float f) { fix->fadeOutTime = f; });
    });
    loader.RegisterComponent("ClearEffectAnimationBehaviour", [](GameObject& go, const json& c, const Later& later) {
        const std::string what = go.Name() + ".ClearEffectAnimationBehaviour";
        auto* clear = go.AddComponent<ClearEffectAnimationBehaviour>();
        // The part type is deduced from the member passed in, so changing a member's declared type
        // also changes which kind of part is looked up for its key.
        Reference(go, c, "_flowEffect", what, later, clear->_flowEffect);
        Reference(go, c, "_flippEffect", what, later, clear->_flippEffect);
        Reference(go, c, "_movePoints", what, later, clear->_movePoints);
        Reference(go, c, "_moveEffect", what, later, clear->_moveEffect);
        Reference(go, c, "_fadeEffect", what, later, clear->_fadeEffect);
        Reference(go, c, "_stopEffect", what, later, clear->_stopEffect);
    });
    loader.RegisterComponent("VistaraAnimationExternalAccessHolder", [](GameObject& go, const json& c,
                                                                        const Later& later) {
        const std::string what = go.Name() + ".VistaraAnimationExternalAccessHolder";
        auto* holder = go.AddComponent<VistaraAnimationExternalAccessHolder>();
        const json& list = ListMember(c, "_outsideAccessAnimations", what);
        // Sized once, before any callback is made, because the callbacks address entries by index.
        // Two JSON entries give slots 0 and 1, and a slot stays in place even if its skeleton is
        // not delivered.
        holder->_outsideAccessAnimations.resize(list.size());
        // The skeleton callback may run after this builder has returned, so it copies this pointer
        // and the index instead of keeping the address of a slot. If the holder is gone by then,
        // the part is dropped. The index is not checked again, so the list must not shrink before
        // delivery.
        const Engine::ObjectPtr<VistaraAnimationExternalAccessHolder> held(holder);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string member = what + "._outsideAccessAnimations";
            RequireObject(list[i], member);
            // This setter captures the loop variable by reference and so has to run within the
            // same turn of the loop, unlike the skeleton callback, which takes copies.
            IfText(list[i], "EffectID", member,
                   [&](std::string id) { holder->_outsideAccessAnimations[i].EffectID = std::move(id); });
            Ref<Engine::SkeletonAnimationComponent>(
                go, list[i], "SkeletonAnimation", member, later, [held, i](Engine::SkeletonAnimationComponent* part) {
                    if (held) {
                        held->_outsideAccessAnimations[i].SkeletonAnimation.Reset(part);
                    }
                });
        }
    });
}

// Both sets of builders go into the same loader, so one layout can mix effect and animation
// components.
std::shared_ptr<UILayoutLoader> AnimationLayouts::MakeLoader() {
    auto loader = std::make_shared<UILayoutLoader>();
    Effects::EffectLayouts::Register(*loader);
    Register(*loader);
    return loader;
}

void AnimationLayouts::RegisterTemplates(Engine::AddressableAssets& assets,
                                         std::shared_ptr<const UILayoutLoader> loader) {
    // The callback holds a share of the loader, which keeps it alive for as long as the callback
    // is registered, even if the caller lets go of its own pointer. The callback's second argument
    // is ignored: the template is loaded from the file path alone.
    Engine::PrefabAsset::RegisterLoader(
        assets, [loader](const std::filesystem::path& file, const std::string&) { return loader->LoadTemplate(file); });
}

} // namespace Corvella::Tillora
