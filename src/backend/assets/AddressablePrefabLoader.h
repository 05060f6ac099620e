#pragma once

// The template loader over an addressable asset reference set in the scene. A reference without a valid key
// ends loading silently. The template is given back by releasing the load's handle; a template that arrives
// after the component was destroyed is given back at once.

#include "backend/assets/PrefabLoader.h"
#include "platform/assets/AddressableAssets.h"
#include "platform/assets/engine/PrefabAsset.h"

#include <memory>

namespace Corvella::Assets {

class AddressablePrefabLoader : public PrefabLoader {
public:
    AddressablePrefabLoader() = default;
    // Copies the scene settings and the reference's key.
    AddressablePrefabLoader(const AddressablePrefabLoader& other);

    const Engine::AssetReference& PrefabReference() const noexcept { return prefabReference_; }
    void SetPrefabReference(Engine::AssetReference reference) { prefabReference_ = std::move(reference); }
    const Engine::AsyncOperationHandle<std::shared_ptr<const Engine::PrefabAsset>>& Operation() const noexcept {
        return op_;
    }

protected:
    void Load() override;
    void Release(Engine::GameObject* prefab) override;

private:
    Engine::AssetReference prefabReference_;
    Engine::AsyncOperationHandle<std::shared_ptr<const Engine::PrefabAsset>> op_;
};

} // namespace Corvella::Assets
