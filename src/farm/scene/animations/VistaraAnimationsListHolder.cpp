/*
 * Loads an animation template by kind, instantiates it and pairs the load handle with the instance
 * in loaded_. That pairing decides ownership: each handle is given back once, when its animation
 * is released, its instance is found gone, or the holder ends. LoadAndPlayAnimation looks the kind
 * up and waits for the load, then Instantiate places the object, records it and calls the caller
 * back. An animation that switches itself off comes back through ReleaseAnimation.
 */
#include "farm/scene/animations/VistaraAnimationsListHolder.h"

#include "framework/core/Event.h"
#include "platform/assets/engine/EngineAssets.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

#include <algorithm>

namespace Corvella::Tillora {

using Engine::Debug;
using Engine::GameObject;

namespace {

// The kind's name, or its number when it has none.
std::string NameOf(VistaraAnimation kind) {
    const std::string_view name = ToString(kind);
    return name.empty() ? std::to_string(static_cast<std::int32_t>(kind)) : std::string(name);
}

} // namespace

VistaraAnimationsListHolder::VistaraAnimationsListHolder(const VistaraAnimationsListHolder& other)
    : Behaviour(other), animationParent(other.animationParent) {
    // Each reference is rebuilt from its key alone, so the copy carries over no load state. The
    // dictionary and loaded_ start empty; copied handles would be given back twice.
    for (const AnimationData& entry : other.animationsList) {
        animationsList.push_back(
            {entry.AnimationType, Engine::AssetReference(entry.AnimationAssetReference.RuntimeKey())});
    }
}

// OnDestroy empties loaded_, so this only finds handles when the holder ends without it. Instances
// are not destroyed here.
VistaraAnimationsListHolder::~VistaraAnimationsListHolder() {
    for (const Loaded& entry : loaded_) {
        GiveBack(entry.handle);
    }
}

void VistaraAnimationsListHolder::OnCloned(const Engine::CloneMap& map) {
    animationParent.Reset(map.Remap(animationParent.Get()));
}

const std::map<VistaraAnimation, Engine::AssetReference>& VistaraAnimationsListHolder::AnimationsDictionary() {
    if (!dictionaryBuilt_) {
        // Built once: changes to animationsList after the first lookup have no effect.
        dictionaryBuilt_ = true;
        for (const AnimationData& entry : animationsList) {
            const auto [it, added] = animationsDictionary_.emplace(
                entry.AnimationType, Engine::AssetReference(entry.AnimationAssetReference.RuntimeKey()));
            if (!added) {
                Debug::LogError(NameOf(entry.AnimationType) +
                                    " is listed twice in the animation list; the first entry is used.",
                                this);
            }
        }
    }
    return animationsDictionary_;
}

void VistaraAnimationsListHolder::GiveBack(const Handle& handle) {
    // The asset system may already be uninstalled when a holder is destroyed, and then there is
    // nothing to give the handle back to.
    if (handle.IsValid() && Engine::EngineAssets::IsInstalled()) {
        Engine::EngineAssets::Addressables().Release(handle);
    }
}

void VistaraAnimationsListHolder::DropGone() {
    std::erase_if(loaded_, [](const Loaded& entry) {
        if (entry.instance) {
            return false;
        }
        GiveBack(entry.handle);
        return true;
    });
}

void VistaraAnimationsListHolder::LoadAndPlayAnimation(VistaraAnimation anim,
                                                       std::function<void(BaseAnimation*)> callback) {
    // Clears out entries whose instance was destroyed elsewhere, so their templates are not held
    // on until a release happens.
    DropGone();
    const auto& dictionary = AnimationsDictionary();
    const auto it = dictionary.find(anim);
    const std::string name = NameOf(anim);
    if (it == dictionary.end()) {
        // The callback is not called on this or any later failure; the log is the only sign.
        Debug::LogWarning(name + " Fix animation is not implemented or not present in the dictinary!", this);
        return;
    }
    Handle handle;
    if (it->second.RuntimeKeyIsValid() && Engine::EngineAssets::IsInstalled()) {
        handle = Engine::EngineAssets::Addressables().LoadAssetAsync<Engine::PrefabAsset>(it->second.RuntimeKey());
    }
    if (!handle.IsValid()) {
        Debug::LogError(name + " failed loading. Invalid operation handle!", this);
        return;
    }
    // The handler keeps its own subscription and reaches the holder through a checked pointer, so a holder
    // destroyed meanwhile is never written to; the template is then given back at once.
    auto subscription = std::make_shared<EventSubscription>();
    const Engine::ObjectPtr<VistaraAnimationsListHolder> self(this);
    *subscription = handle.Completed([self, subscription, anim, callback = std::move(callback)](const Handle& done) {
        // One completion is all that is needed, so the subscription ends as soon as the handler
        // runs.
        subscription->Dispose();
        if (VistaraAnimationsListHolder* holder = self.Get()) {
            holder->Instantiate(anim, done, callback);
        } else {
            GiveBack(done);
        }
    });
}

void VistaraAnimationsListHolder::Instantiate(VistaraAnimation anim, const Handle& done,
                                              const std::function<void(BaseAnimation*)>& callback) {
    const std::string name = NameOf(anim);
    const auto& asset = done.Result();
    GameObject* templateObject = asset ? asset->Template() : nullptr;
    // A failed load still has a handle to give back, and it is not in loaded_ yet, so each early
    // return here must do it.
    if (done.Status() != Engine::AsyncOperationStatus::Succeeded || templateObject == nullptr) {
        Debug::LogError(name + " failed Loading. animation is null!", this);
        GiveBack(done);
        return;
    }
    // An unset or destroyed parent falls back to the holder's own transform.
    Engine::Transform* parent = animationParent ? animationParent.Get() : GetTransform();
    GameObject* instance = GameObject::Instantiate(*templateObject, parent ? parent->GetGameObject() : nullptr);
    BaseAnimation* animation = instance->GetComponentInChildren<BaseAnimation>(true);
    if (animation == nullptr) {
        Debug::LogError(name + " has no animation component.", this);
        Engine::Object::Destroy(instance);
        GiveBack(done);
        return;
    }
    // Recorded before the callback runs: the callback may play the animation and even switch it
    // off, and ReleaseAnimation must then find the entry.
    loaded_.push_back({done, Engine::ObjectPtr<GameObject>(instance)});
    if (callback) {
        callback(animation);
    }
}

void VistaraAnimationsListHolder::ReleaseAnimation(const BaseAnimation& animation) {
    const GameObject* own = animation.GetGameObject();
    const auto it = std::find_if(loaded_.begin(), loaded_.end(), [own](const Loaded& entry) {
        // The animation may sit on a child of the instance, so the search climbs from its object
        // to the root. For an instance A with the animation on its child B, B does not match but A
        // does.
        for (const GameObject* go = own; go != nullptr; go = go->Parent()) {
            if (go == entry.instance.Get()) {
                return true;
            }
        }
        return false;
    });
    if (it != loaded_.end()) {
        // Copied out and erased before the destroy, because destroying may switch the animation
        // off and lead back here. That second call then finds no entry and cannot give the handle
        // back twice.
        const Loaded entry = *it;
        loaded_.erase(it);
        GiveBack(entry.handle);
        if (GameObject* instance = entry.instance.Get()) {
            Engine::Object::Destroy(instance);
        }
    }
    DropGone();
}

std::size_t VistaraAnimationsListHolder::LiveAnimationCount() const {
    // Entries whose instance has gone may still be in the list until the next DropGone, so they
    // are left out of the count.
    return static_cast<std::size_t>(std::count_if(
        loaded_.begin(), loaded_.end(), [](const Loaded& entry) { return static_cast<bool>(entry.instance); }));
}

void VistaraAnimationsListHolder::OnDestroy() {
    // The list is taken first for the same reason as in ReleaseAnimation: an animation switched
    // off by the destroy finds nothing left to release.
    const std::vector<Loaded> held = std::move(loaded_);
    loaded_.clear();
    for (const Loaded& entry : held) {
        GiveBack(entry.handle);
        if (GameObject* instance = entry.instance.Get()) {
            Engine::Object::Destroy(instance);
        }
    }
}

} // namespace Corvella::Tillora
