#pragma once

// Object templates as addressable assets: an entry of type "prefab" loads as a PrefabAsset that owns a
// template object (GameObject::CreateTemplate), of which scenes make instances. The asset destroys its template
// when the last holder lets it go. How a template is built from its file is the registering code's choice.

#include "platform/assets/AddressableAssets.h"
#include "platform/engine/GameObject.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Corvella::Engine {

class PrefabAsset final : public Asset {
public:
    using Builder = std::function<GameObject*(const std::filesystem::path& file, const std::string& key)>;
    static constexpr const char* EntryType = "prefab";

    // Takes over the template object (null is allowed: an asset without template).
    PrefabAsset(std::string name, GameObject* templateObject);
    ~PrefabAsset() override;
    PrefabAsset(const PrefabAsset&) = delete;
    PrefabAsset& operator=(const PrefabAsset&) = delete;

    // The template, or null once it has been destroyed.
    GameObject* Template() const noexcept { return template_.Get(); }
    bool IsAlive() const noexcept { return static_cast<bool>(template_); }

    // Registers the "prefab" loader: `build` makes the template of an entry from its file.
    static void RegisterLoader(AddressableAssets& assets, Builder build);

private:
    ObjectPtr<GameObject> template_;
};

} // namespace Corvella::Engine
