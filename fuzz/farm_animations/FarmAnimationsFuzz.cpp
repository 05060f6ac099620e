// Task animation templates as the farm scene reads them: an entry of the addressable catalogue built by the
// layout loader with the effect and animation components. The input is published as the animation list when
// it holds one (every kind is then asked for, among them the built-in animations), and is otherwise played
// as the animation of a kind; each animation that arrives is handled as a task object does (switched on,
// fitted to a duration and two points, played) and runs for a few seconds. Afterwards, once the list is
// gone, every template the animations took is given back and no instance is left in the scene.

#include "EngineScratch.h"
#include "FuzzSupport.h"
#include "QuietConsole.h"

#include "farm/scene/animations/AnimationLayouts.h"
#include "farm/scene/animations/BaseAnimation.h"
#include "farm/scene/animations/VistaraAnimationLoader.h"
#include "farm/scene/animations/VistaraAnimationsListHolder.h"
#include "platform/assets/engine/EngineAssets.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/engine/EngineTweens.h"
#include "support/BuildPaths.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace Corvella;
using namespace Corvella::Engine;
using Tillora::VistaraAnimation;

namespace {

const std::vector<std::string> BuiltInKeys{"farms/animations/list", "farms/animations/flash", "farms/animations/paint",
                                           "farms/animations/sweep", "farms/animations/dig"};

struct Scene {
    Scene() {
        runtime = std::make_unique<EngineRuntime>(Fuzz::ScratchEngineOptions());
        EngineTweens::Install(*runtime);
        const auto shipped = runtime->Options().streamingAssetsPath;
        std::filesystem::create_directories(shipped / "farms" / "animations");
        std::filesystem::copy(
            std::filesystem::path(TILLORA_RESOURCES_DIR) / "farms" / "animations", shipped / "farms" / "animations",
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        const std::filesystem::path scratch(Fuzz::ScratchFolder());
        std::filesystem::create_directories(scratch / "remote");
        assets = &EngineAssets::Install(*runtime, scratch / "remote");
        Tillora::AnimationLayouts::RegisterTemplates(*assets, Tillora::AnimationLayouts::MakeLoader());
        assets->LoadCatalog(shipped / "farms" / "animations" / "animations.catalog.json");
        assets->AddCatalog(R"({"entries": [{"key": "input", "path": "input.json", "type": "prefab"}]})");
        input = shipped / "input.json";
        baseline = runtime->RootObjects().size();
    }
    ~Scene() {
        runtime.reset();
        EngineAssets::Uninstall();
        EngineTweens::Uninstall();
    }
    void Frames(int count, float seconds) {
        for (int i = 0; i < count; ++i) {
            runtime->RunFrame(seconds);
        }
    }

    std::unique_ptr<EngineRuntime> runtime;
    AddressableAssets* assets = nullptr;
    std::filesystem::path input;
    std::size_t baseline = 0;
};

// What a task object does with the animation it asked for.
void PlayAsTaskObject(Tillora::BaseAnimation* animation) {
    if (animation == nullptr) {
        return;
    }
    animation->GetGameObject()->SetActive(true);
    animation->GetTransform()->SetPosition({2, 1, 0});
    animation->SetDuration(1.5f);
    animation->SetPoints({2, 1, 0}, {4, 1, 0});
    animation->Play(true);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietConsole();
    static Scene scene;
    {
        std::ofstream out(scene.input, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    GameObject* root = GameObject::Create("scene");
    root->SetActive(false);
    auto* loader = root->AddComponent<Tillora::VistaraAnimationLoader>();
    loader->SetPrefabReference(AssetReference("input"));
    root->SetActive(true);
    scene.Frames(3, 0.0f);

    Tillora::VistaraAnimationsListHolder* holder = Tillora::VistaraAnimationLoader::Animations();
    GameObject* own = nullptr;
    if (holder == nullptr) {
        // Not a list: the input is the animation of a kind.
        own = GameObject::Create("list");
        holder = own->AddComponent<Tillora::VistaraAnimationsListHolder>();
        holder->animationsList.push_back({VistaraAnimation::Fix, AssetReference("input")});
    }
    for (int kind = 0; kind <= static_cast<int>(VistaraAnimation::Polishing) + 1; ++kind) {
        holder->LoadAndPlayAnimation(static_cast<VistaraAnimation>(kind), PlayAsTaskObject);
    }
    scene.Frames(40, 0.1f);

    Object::Destroy(root);
    if (own != nullptr) {
        Object::Destroy(own);
    }
    scene.Frames(2, 0.0f);
    if (Tillora::VistaraAnimationLoader::Animations() != nullptr) {
        Fuzz::Fail("the animation list is still published after its loader is gone");
    }
    if (scene.assets->ReferenceCount("input") != 0) {
        Fuzz::Fail("the input's template was not given back");
    }
    for (const std::string& key : BuiltInKeys) {
        if (scene.assets->ReferenceCount(key) != 0) {
            Fuzz::Fail("the template '" + key + "' was not given back");
        }
    }
    if (scene.runtime->RootObjects().size() != scene.baseline) {
        Fuzz::Fail("objects of the animations are left in the scene");
    }
    return 0;
}
