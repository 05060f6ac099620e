// Main scene templates as the game would bring them in: read and built with every farm scene component (the
// main scene's loader and registrator among them), copied into the scene with a registry installed, every
// scene loader reloaded twice from an asset system whose only scene is the input itself, frames run, then
// everything destroyed. For any input: refusals only as errors of the framework's hierarchy, nothing left in
// the scene by a refused template, registrations only of services that exist, and no asset left loaded once
// the loaders are gone.

#include "EngineScratch.h"
#include "FuzzSupport.h"
#include "QuietConsole.h"

#include "farm/loading/AddressableFarmAssets.h"
#include "farm/scene/loading/FarmSceneLayouts.h"
#include "farm/scene/loading/SceneServiceRegistry.h"
#include "farm/scene/loading/VistaraAddressableLoader.h"
#include "platform/assets/AddressableAssets.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/ui/UILayoutLoader.h"

#include "framework/core/Exceptions.h"
#include "framework/logging/NullLogger.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

using namespace Corvella;
using namespace Corvella::Engine;

namespace {

class CheckingRegistry final : public Tillora::ISceneServiceRegistry {
public:
    void Register(Tillora::VistaraService, Behaviour& service) override {
        Fuzz::Check(service.GetGameObject() != nullptr, "a registered service has no object");
    }
};

struct Scene {
    Scene() {
        runtime = std::make_unique<EngineRuntime>(Fuzz::ScratchEngineOptions());
        EngineTweens::Install(*runtime);
        Tillora::FarmSceneLayouts::Register(*layouts);
        root = std::filesystem::path(Fuzz::ScratchFolder());
        addressables =
            std::make_unique<AddressableAssets>(AddressablesOptions{root, root / "downloads", root / "remote"});
        Tillora::AddressableFarmAssets::RegisterLoaders(*addressables, layouts, Logging::NullLogger::Instance());
        addressables->AddCatalog(R"({"entries": [{"key": "scenes/main", "path": "main.json", "type": "farm_scene"}]})");
        assets =
            std::make_shared<Tillora::AddressableFarmAssets>([this]() -> AddressableAssets& { return *addressables; });
        Tillora::ISceneServiceRegistry::Install(&registry);
    }
    ~Scene() {
        Tillora::ISceneServiceRegistry::Install(nullptr);
        runtime.reset();
        EngineTweens::Uninstall();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            addressables->Update();
            runtime->RunFrame(0.1f);
        }
    }

    std::unique_ptr<EngineRuntime> runtime;
    std::shared_ptr<UI::UILayoutLoader> layouts = std::make_shared<UI::UILayoutLoader>();
    std::filesystem::path root;
    std::unique_ptr<AddressableAssets> addressables;
    std::shared_ptr<Tillora::AddressableFarmAssets> assets;
    CheckingRegistry registry;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietConsole();
    static Scene scene;
    {
        std::ofstream out(scene.root / "main.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::size_t roots = scene.runtime->RootObjects().size();
    GameObject* made = nullptr;
    try {
        made = scene.layouts->LoadTemplate(scene.root / "main.json");
    } catch (const Exception& error) {
        Fuzz::Refused(error);
        scene.Frames(1);
        Fuzz::Check(scene.runtime->RootObjects().size() == roots, "a refused template left objects in the scene");
        return 0;
    }
    GameObject* live = GameObject::Instantiate(*made);
    std::vector<ObjectPtr<GameObject>> instances;
    for (Tillora::VistaraAddressableLoader* loader :
         live->GetComponentsInChildren<Tillora::VistaraAddressableLoader>(true)) {
        loader->SetAssets(scene.assets);
        loader->SetSceneMainAsset(AssetReference("scenes/main"));
        loader->Reload();
    }
    scene.Frames(3);
    for (Tillora::VistaraAddressableLoader* loader :
         live->GetComponentsInChildren<Tillora::VistaraAddressableLoader>(true)) {
        loader->Reload();
        if (loader->SceneObject() != nullptr) {
            instances.emplace_back(loader->SceneObject());
        }
    }
    scene.Frames(3);
    for (Tillora::VistaraAddressableLoader* loader :
         live->GetComponentsInChildren<Tillora::VistaraAddressableLoader>(true)) {
        if (loader->SceneObject() != nullptr) {
            instances.emplace_back(loader->SceneObject());
        }
    }
    Object::DestroyImmediate(live);
    for (const ObjectPtr<GameObject>& instance : instances) {
        if (GameObject* go = instance.Get()) {
            // The scene objects made by the loaders may hold loaders of their own, which go with them.
            Object::DestroyImmediate(go);
        }
    }
    Object::DestroyImmediate(made);
    scene.Frames(2);
    Fuzz::Check(scene.addressables->LoadedAssetCount() == 0, "a scene asset stayed loaded after its loaders went");
    return 0;
}
