/*
 * Ties a template object's life to its asset and registers a loader that builds such assets
 * through the caller's function.
 */
#include "platform/assets/engine/PrefabAsset.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Engine {

PrefabAsset::PrefabAsset(std::string name, GameObject* templateObject)
    : Asset(std::move(name)), template_(templateObject) {}

PrefabAsset::~PrefabAsset() {
    // The template may already have been destroyed elsewhere, and then there is nothing to do.
    if (GameObject* go = template_.Get()) {
        Object::DestroyImmediate(go);
    }
}

void PrefabAsset::RegisterLoader(AddressableAssets& assets, Builder build) {
    // An empty function is refused here, before a load could call it.
    if (!build) {
        throw ArgumentNullException("build");
    }
    assets.RegisterLoader(EntryType,
                          [build = std::move(build)](const std::filesystem::path& file, const std::string& key) {
                              return std::make_shared<const PrefabAsset>(key, build(file, key));
                          });
}

} // namespace Corvella::Engine
