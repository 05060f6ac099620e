// The main scene's loader over the addressable assets (a scratch catalogue, frames stepped by the test) and
// its registrator with a recording registry, both also placed by a template through the farm scene layouts.

#include "farm/scene/loading/FarmSceneLayouts.h"
#include "farm/scene/loading/VistaraAddressableLoader.h"
#include "farm/scene/loading/VistaraRegistrator.h"

#include "farm/camera/CameraLocationObject.h"
#include "farm/camera/PinchZoom.h"
#include "farm/loading/AddressableFarmAssets.h"
#include "farm/scene/GenericICompletion.h"
#include "platform/graphics/Camera.h"
#include "platform/tween/engine/EngineTweens.h"

#include "platform/engine/EngineTestSupport.h"
#include "support/ScratchFolder.h"

#include "framework/core/Exceptions.h"
#include "framework/logging/NullLogger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

using Corvella::Testing::WriteBytes;
using Engine::GameObject;
using ::testing::ElementsAre;

// An empty behaviour is enough, since the registry is handed a Behaviour and the tests tell
// services apart by the names of their objects.
class Service final : public Engine::Behaviour {};

// Turns each registration into a line "Kind=object", so kind, object and order can be compared as
// one list of strings.
class RecordingRegistry final : public ISceneServiceRegistry {
public:
    void Register(VistaraService kind, Engine::Behaviour& service) override {
        // `scene` may be null, and then no line gets the suffix.
        const bool sceneActive = scene && scene->ActiveSelf();
        registered.push_back(std::string(VistaraServiceName(kind)) + "=" + service.GetGameObject()->Name() +
                             (sceneActive ? " (scene active)" : ""));
    }
    GameObject* scene = nullptr;
    std::vector<std::string> registered;
};

// The loader runs against real files in a scratch folder: the catalogue maps the key "scenes/main"
// to main.json, which the farm scene layouts turn into a template. Asset loading and engine frames
// advance only when a test steps them, so the state during a load can be checked.
class SceneLoadingTest : public Engine::Testing::EngineTest {
protected:
    SceneLoadingTest() {
        Engine::EngineTweens::Install(*runtime);
        const auto resources = scratch.Path() / "resources";
        // The path in the catalogue entry below is relative to this resources folder.
        WriteBytes(resources / "main.json", R"({"name": "Main", "children": [{"name": "Content"}]})");
        Engine::AddressablesOptions options{resources, scratch.Path() / "downloads", scratch.Path() / "remote"};
        addressables = std::make_unique<Engine::AddressableAssets>(options);
        FarmSceneLayouts::Register(*layouts);
        // The asset loaders share the fixture's layouts, and the entry's "farm_scene" type below
        // relies on this registration.
        AddressableFarmAssets::RegisterLoaders(*addressables, layouts, Logging::NullLogger::Instance());
        addressables->AddCatalog(R"({"entries": [{"key": "scenes/main", "path": "main.json", "type": "farm_scene"}]})");
        // The assets take a function that returns the addressables, not the object itself. It
        // captures the fixture, which must outlive its use.
        assets =
            std::make_shared<AddressableFarmAssets>([this]() -> Engine::AddressableAssets& { return *addressables; });
    }
    // A test's registry is a local of its body and is already gone here, so the static pointer to
    // it is cleared before anything else runs. The runtime then shuts down while the addressables
    // still exist, so that components holding a load can give it back.
    ~SceneLoadingTest() override {
        ISceneServiceRegistry::Install(nullptr);
        runtime->Shutdown();
        Engine::EngineTweens::Uninstall();
    }
    // The addressables advance before the frame, so a load that ends in a step can be acted on by
    // the components in that same step.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            addressables->Update();
            Frame();
        }
    }
    // The loading object is a child of the holder and goes with it when the loader is destroyed.
    // It starts switched off, so finding it on shows that a reload did it.
    VistaraAddressableLoader* MakeLoader(const std::string& key = "scenes/main") {
        GameObject* holder = GameObject::Create("Loader");
        loading = GameObject::Create("Loading", holder);
        loading->SetActive(false);
        auto* loader = holder->AddComponent<VistaraAddressableLoader>();
        loader->SetAssets(assets);
        loader->SetSceneMainAsset(Engine::AssetReference(key));
        loader->SetLoadingObject(loading);
        return loader;
    }

    // Declared first and so destroyed last: the folder stays until the addressables that read from
    // it are gone.
    Corvella::Testing::ScratchFolder scratch;
    std::shared_ptr<Engine::UI::UILayoutLoader> layouts = std::make_shared<Engine::UI::UILayoutLoader>();
    std::unique_ptr<Engine::AddressableAssets> addressables;
    std::shared_ptr<AddressableFarmAssets> assets;
    GameObject* loading = nullptr;
};

TEST_F(SceneLoadingTest, AFirstReloadLoadsBehindTheLoadingObjectAndLaterOnesMakeAFreshInstanceOfTheHeldTemplate) {
    VistaraAddressableLoader* loader = MakeLoader();
    loader->Reload();
    loader->Reload(); // during the load: no second one
    EXPECT_TRUE(loading->ActiveSelf());
    // Nothing has been stepped yet, so the load cannot have ended.
    EXPECT_EQ(loader->SceneObject(), nullptr);
    Step(2);
    GameObject* first = loader->SceneObject();
    ASSERT_NE(first, nullptr);
    // The scene is a root object and not a child of the loader, which is why it can outlive the
    // loader at the end of the test.
    EXPECT_EQ(first->Parent(), nullptr);
    EXPECT_TRUE(first->ActiveInHierarchy());
    EXPECT_NE(first->FindChild("Content"), nullptr);
    EXPECT_FALSE(loading->ActiveSelf());
    // One reference, although Reload() was called twice.
    EXPECT_EQ(addressables->ReferenceCount("scenes/main"), 1);

    // This pointer turns false once its object is destroyed. The raw `first` is used after that
    // only to compare addresses.
    const Engine::ObjectPtr<GameObject> old(first);
    loader->Reload();
    // A plain frame without an update of the addressables: the new instance comes from the
    // template already held, with no second load. The frame also completes the destruction of the
    // old instance.
    Frame();
    ASSERT_NE(loader->SceneObject(), nullptr);
    EXPECT_NE(loader->SceneObject(), first);
    EXPECT_FALSE(old);
    EXPECT_FALSE(loading->ActiveSelf());
    // Instances take no references of their own; the loader's single one keeps the template
    // loaded.
    EXPECT_EQ(addressables->ReferenceCount("scenes/main"), 1);

    // The template goes with the loader; the instance stays.
    const Engine::ObjectPtr<GameObject> instance(loader->SceneObject());
    Engine::Object::Destroy(loader->GetGameObject());
    // Destroy() takes effect at the end of the frame, so the reference is given back only after
    // this call.
    Frame();
    EXPECT_FALSE(addressables->IsLoaded("scenes/main"));
    EXPECT_TRUE(instance);
}

TEST_F(SceneLoadingTest, AFailedLoadIsLoggedKeepsTheLoadingObjectAndHoldsNothing) {
    // The catalogue has no such key, so the load fails.
    VistaraAddressableLoader* loader = MakeLoader("scenes/missing");
    loader->Reload();
    Step(2);
    EXPECT_EQ(loader->SceneObject(), nullptr);
    // A reload during a load is ignored, so a loading state left behind by the failure would block
    // the retry below.
    EXPECT_FALSE(loader->IsLoading());
    // There is no scene to show yet, so the loading object stays on until a later load succeeds.
    EXPECT_TRUE(loading->ActiveSelf());
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "could not be loaded"));

    // Tried again with the right key.
    loader->SetSceneMainAsset(Engine::AssetReference("scenes/main"));
    loader->Reload();
    Step(2);
    EXPECT_NE(loader->SceneObject(), nullptr);
    EXPECT_FALSE(loading->ActiveSelf());
}

TEST_F(SceneLoadingTest, ALoaderDestroyedDuringItsLoadLeavesNothingLoaded) {
    // Counted before the loader is made, so the holder and its loading object must be gone again
    // too.
    const std::size_t roots = runtime->RootObjects().size();
    VistaraAddressableLoader* loader = MakeLoader();
    loader->Reload();
    Engine::Object::Destroy(loader->GetGameObject());
    Frame(); // gone at the frame's end, before the load can end
    // The load gets time to end with nobody left to take it; the result must neither stay loaded
    // nor leave an object among the roots.
    Step(3);
    EXPECT_EQ(addressables->LoadedAssetCount(), 0);
    EXPECT_EQ(runtime->RootObjects().size(), roots);
}

TEST_F(SceneLoadingTest, TheRegistratorHandsOverTheServicesInOrderBeforeTheSceneObjectIsActivated) {
    RecordingRegistry registry;
    ISceneServiceRegistry::Install(&registry);
    // The registrator on a template does not run; its work begins with the copy made by
    // Instantiate() below.
    GameObject* root = GameObject::CreateTemplate("Root");
    GameObject* scene = GameObject::Create("Scene", root);
    scene->SetActive(false);
    auto* registrator = root->AddComponent<VistaraRegistrator>();
    registrator->SetSceneObject(scene);
    using R = VistaraRegistrator::Reference;
    // Set in another order than the registration's; the zoom is a scene reference that is not handed over.
    for (const auto& [reference, name] : std::vector<std::pair<R, std::string>>{{R::musicSwitcher, "music"},
                                                                                {R::livesManagerLogic, "lives"},
                                                                                {R::pintchZoom, "zoom"},
                                                                                {R::vistaraSwitchController, "switch"},
                                                                                {R::popupManager, "popups"}}) {
        // The service's object carries the short name, which becomes the right-hand side of the
        // recorded line.
        registrator->SetReference(reference, GameObject::Create(name, root)->AddComponent<Service>());
    }
    GameObject* live = GameObject::Instantiate(*root);
    registry.scene = live->FindChild("Scene");
    // Five references were set and four come through, in the registrator's order: popups was set
    // last and is registered first.
    EXPECT_THAT(registry.registered, ElementsAre("PopupManager=popups", "SwitchController=switch",
                                                 "LivesManagerLogic=lives", "MusicSwitcher=music"));
    EXPECT_TRUE(live->FindChild("Scene")->ActiveSelf());
    EXPECT_FALSE(scene->ActiveSelf()); // the template's own scene object is left alone
    Engine::Object::DestroyImmediate(root);

    // Without a registry only the scene object is activated.
    ISceneServiceRegistry::Install(nullptr);
    GameObject* plain = GameObject::Create("Plain");
    GameObject* plainScene = GameObject::Create("Scene", plain);
    plainScene->SetActive(false);
    // An ordinary object would start its components at once, so it is switched off until the
    // registrator has its scene object. SetActive(true) then runs the start-up.
    plain->SetActive(false);
    plain->AddComponent<VistaraRegistrator>()->SetSceneObject(plainScene);
    plain->SetActive(true);
    EXPECT_TRUE(plainScene->ActiveSelf());
}

TEST_F(SceneLoadingTest, TemplatesPlaceTheRegistratorAndTheLoaderByPathsAndRefuseUnknownFields) {
    RecordingRegistry registry;
    ISceneServiceRegistry::Install(&registry);
    // `Service` exists only in this test, so the layouts must learn the type before a template can
    // name it.
    layouts->RegisterComponent("Service",
                               [](GameObject& go, const nlohmann::json&, const auto&) { go.AddComponent<Service>(); });
    // The paths name children of the object that carries the components, and those children are
    // listed after them.
    GameObject* made = layouts->BuildTemplate(nlohmann::json::parse(R"({
      "name": "Main",
      "components": [
        {"type": "VistaraRegistrator", "sceneObject": "Scene",
         "references": {"gameManager": "Game", "coinController": "Coins"}},
        {"type": "VistaraAddressableLoader", "sceneMainAsset": "scenes/main", "loadingObject": "Loading"}],
      "children": [{"name": "Scene", "active": false}, {"name": "Loading", "active": false},
                   {"name": "Game", "components": [{"type": "Service"}]},
                   {"name": "Coins", "components": [{"type": "Service"}]}]})"));
    GameObject* live = GameObject::Instantiate(*made);
    // The JSON library walks an object's keys alphabetically, which would put coinController
    // first; the order seen here is the registrator's own.
    EXPECT_THAT(registry.registered, ElementsAre("GameManager=Game", "CoinController=Coins"));
    EXPECT_TRUE(live->FindChild("Scene")->ActiveSelf());
    auto* loader = live->GetComponent<VistaraAddressableLoader>();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->SceneMainAsset().RuntimeKey(), "scenes/main");
    // The path was resolved in the template, yet the copy's loader must point at the copy's own
    // child.
    EXPECT_EQ(loader->LoadingObject(), live->FindChild("Loading"));
    // The assets are not part of a template and have to be set before the first reload.
    loader->SetAssets(assets);
    loader->Reload();
    Step(2);
    EXPECT_NE(loader->SceneObject(), nullptr);
    Engine::Object::DestroyImmediate(made);

    // In turn: an unknown reference name, a path to no object, a list where an object is needed,
    // and a number as the asset key.
    const std::string refused[] = {
        R"({"name": "M", "components": [{"type": "VistaraRegistrator", "references": {"nope": "A"}}]})",
        R"({"name": "M", "components": [{"type": "VistaraRegistrator", "references": {"gameManager": "Missing"}}]})",
        R"({"name": "M", "components": [{"type": "VistaraRegistrator", "references": ["gameManager"]}]})",
        R"({"name": "M", "components": [{"type": "VistaraAddressableLoader", "sceneMainAsset": 5}]})",
    };
    // Taken just before the refused builds, so the live copy and its loaded scene from above are
    // in both counts.
    const std::size_t roots = runtime->RootObjects().size();
    for (const std::string& layout : refused) {
        SCOPED_TRACE(layout);
        EXPECT_THROW(layouts->BuildTemplate(nlohmann::json::parse(layout)), InvalidDataException);
    }
    // Destroyed objects leave at the frame's end, so a half-built template can be missed or
    // counted correctly only after this frame.
    Frame();
    EXPECT_EQ(runtime->RootObjects().size(), roots);
}

// A farm scene made from its template drives its own camera: the zoom of the copy rolls the copy's camera,
// and the template's stays where it was.
TEST_F(SceneLoadingTest, AFarmSceneCopyRollsItsOwnCamera) {
    GameObject* made = layouts->BuildTemplate(nlohmann::json::parse(R"({
      "name": "Farm",
      "children": [
        {"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": 5, "main": true},
                                               {"type": "PinchZoom", "cam": "."}]},
        {"name": "spot", "rect": {"anchoredPosition": [3, -2]},
         "components": [{"type": "CameraLocationObject", "id": "Yard"}]}]})"));
    // Copying must redirect the zoom's "." reference to the copy's camera; otherwise the roll
    // below would move the template's.
    GameObject* live = GameObject::Instantiate(*made);
    auto* zoom = live->GetComponentInChildren<PinchZoom>();
    ASSERT_NE(zoom, nullptr);
    ASSERT_NE(zoom->Cam(), nullptr);
    EXPECT_EQ(zoom->Cam()->GetGameObject(), live->FindChild("Main Camera"));
    bool arrived = false;
    zoom->RollCamera(live->FindChild("spot")->GetComponent<CameraLocationObject>()->ToSettings(),
                     GenericICompletion::Create([&arrived] { arrived = true; }));
    // The completion ends the loop; the limit of 60 frames turns a roll that never finishes into a
    // failed check and not a hang.
    for (int i = 0; i < 60 && !arrived; ++i) {
        Frame();
    }
    EXPECT_TRUE(arrived);
    const Engine::Vector3 at = zoom->Cam()->GetTransform()->Position();
    // The spot's anchored position (3, -2) is where the camera must come to rest.
    EXPECT_NEAR(at.x, 3.0f, 0.01f);
    EXPECT_NEAR(at.y, -2.0f, 0.01f);
    const Engine::Vector3 still = made->FindChild("Main Camera")->GetTransform()->Position();
    EXPECT_NEAR(still.x, 0.0f, 0.01f);
    Engine::Object::DestroyImmediate(made);
}

} // namespace
} // namespace Corvella::Tillora::Testing
