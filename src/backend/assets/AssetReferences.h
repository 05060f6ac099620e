#pragma once

// Whether a loaded asset is still there, and the asset an asset reference already holds.

#include "backend/data/InvalidCastException.h"
#include "platform/assets/AddressableAssets.h"
#include "platform/assets/engine/PrefabAsset.h"

#include <memory>

namespace Corvella::Assets {

struct AssetReferences {
    // Set, and for an object template, its template not destroyed.
    static bool IsAlive(const std::shared_ptr<const Engine::Asset>& asset) noexcept {
        if (!asset) {
            return false;
        }
        const auto* prefab = dynamic_cast<const Engine::PrefabAsset*>(asset.get());
        return prefab == nullptr || prefab->IsAlive();
    }

    // The live asset the reference holds, or null; InvalidCastException when it is not a T.
    template <typename T> static std::shared_ptr<const T> HeldAsset(const Engine::AssetReference& reference) {
        const auto& held = reference.LoadedAsset();
        if (!IsAlive(held)) {
            return nullptr;
        }
        auto typed = std::dynamic_pointer_cast<const T>(held);
        if (!typed) {
            throw Data::InvalidCastException("The asset of " + reference.RuntimeKey() +
                                             " is not of the requested type.");
        }
        return typed;
    }
};

} // namespace Corvella::Assets
