#pragma once

// The list of task animation templates of the farm scene: one downloadable object template per animation
// kind. LoadAndPlayAnimation loads a kind's template, places an instance under the animation parent (the
// holder's own object when none is set) and hands the instance's animation to the caller.
//
// Every animation keeps its own load handle and instance: two animations may run at once, and switching one
// off (ReleaseAnimation with that animation) gives back only its own template and destroys only its own
// instance. Whatever is still held when the holder goes is given back then. An instance that is destroyed
// some other way gives its template back on the next load or release. Problems of the list and of loads
// are logged; the caller then gets no animation. Main thread only.

#include "farm/scene/animations/BaseAnimation.h"
#include "platform/assets/AddressableAssets.h"
#include "platform/assets/engine/PrefabAsset.h"
#include "platform/engine/Behaviour.h"
#include "tasks/model/VistaraAnimation.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Corvella::Tillora {

struct AnimationData {
    VistaraAnimation AnimationType = VistaraAnimation::None;
    Engine::AssetReference AnimationAssetReference;
};

class VistaraAnimationsListHolder : public Engine::Behaviour {
public:
    using Handle = Engine::AsyncOperationHandle<std::shared_ptr<const Engine::PrefabAsset>>;

    VistaraAnimationsListHolder() = default;
    // Copies the list and the parent; nothing loaded is shared.
    VistaraAnimationsListHolder(const VistaraAnimationsListHolder& other);
    ~VistaraAnimationsListHolder() override;

    std::vector<AnimationData> animationsList;
    Engine::ObjectPtr<Engine::Transform> animationParent;

    // Kind to template key, built from the list on first use (a kind listed twice keeps its first entry and
    // logs an error).
    const std::map<VistaraAnimation, Engine::AssetReference>& AnimationsDictionary();

    // Loads and places the kind's animation; `callback` (when given) gets it once it is there.
    void LoadAndPlayAnimation(VistaraAnimation anim, std::function<void(BaseAnimation*)> callback);
    // Gives back the template of `animation`'s load and destroys its instance; an animation of no load of
    // this holder changes nothing.
    void ReleaseAnimation(const BaseAnimation& animation);

    // The loads whose instance is still held.
    std::size_t LiveAnimationCount() const;

protected:
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    struct Loaded {
        Handle handle;
        Engine::ObjectPtr<Engine::GameObject> instance;
    };

    void Instantiate(VistaraAnimation anim, const Handle& done, const std::function<void(BaseAnimation*)>& callback);
    // Gives back the loads whose instance has gone.
    void DropGone();
    static void GiveBack(const Handle& handle);

    bool dictionaryBuilt_ = false;
    std::map<VistaraAnimation, Engine::AssetReference> animationsDictionary_;
    std::vector<Loaded> loaded_;
};

} // namespace Corvella::Tillora
