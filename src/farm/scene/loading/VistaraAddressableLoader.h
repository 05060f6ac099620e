#pragma once

// The loader of the main scene object: the scene's content is a downloadable template (its asset key), of
// which the loader keeps one instance at the scene root. Reload with an instance present makes a fresh one
// from the template it holds; without one it shows the loading object, loads the template and, once it is
// there, makes the instance and hides the loading object. One load runs at a time (a Reload during a load
// waits for it). A load that fails is logged; the loading object then stays shown and a later Reload tries
// again. The template is given back when the loader is destroyed (also while a load is still running); the
// instance stays. Main thread only.

#include "farm/loading/IFarmAssets.h"

#include "platform/assets/AddressableAssets.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

#include "framework/core/Event.h"

#include <memory>

namespace Corvella::Tillora {

class VistaraAddressableLoader final : public Engine::Behaviour {
public:
    VistaraAddressableLoader() = default;
    // A copy takes the settings, not the instance or the load of the original.
    VistaraAddressableLoader(const VistaraAddressableLoader& other);

    void SetAssets(std::shared_ptr<IFarmAssets> assets) { assets_ = std::move(assets); }
    void SetSceneMainAsset(Engine::AssetReference asset) { sceneMainAsset_ = std::move(asset); }
    const Engine::AssetReference& SceneMainAsset() const noexcept { return sceneMainAsset_; }
    void SetLoadingObject(Engine::GameObject* loading) { loadingObject_ = loading; }
    Engine::GameObject* LoadingObject() const { return loadingObject_.Get(); }

    // The instance of the scene content, or null.
    Engine::GameObject* SceneObject() const { return sceneObject_.Get(); }
    bool IsLoading() const noexcept { return loading_; }

    void Reload();

protected:
    void OnCloned(const Engine::CloneMap& map) override;
    void OnDestroy() override;

private:
    void OnLoaded(const TemplateHandle& handle);
    void MakeInstance();

    std::shared_ptr<IFarmAssets> assets_;
    Engine::AssetReference sceneMainAsset_;
    Engine::ObjectPtr<Engine::GameObject> loadingObject_;
    Engine::ObjectPtr<Engine::GameObject> sceneObject_;
    TemplateHandle handle_;
    EventSubscription completed_;
    bool loading_ = false;
};

} // namespace Corvella::Tillora
