// Farm loading over the addressable assets with a scratch catalogue: scene templates built by the layout
// loader, a tasks file read with its scripts, a farm whose content sits in a downloadable bundle (present or
// missing on the server), damaged files, and a whole farm load from those assets.

#include "farm/loading/AddressableFarmAssets.h"

#include "FarmLoadingTestSupport.h"

#include "farm/data/FarmDataReader.h"

#include "support/ScratchFolder.h"

#include "platform/assets/Asset.h"
#include "platform/assets/engine/PrefabAsset.h"

#include "framework/logging/NullLogger.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Corvella::Tillora::Testing {
namespace {

using Corvella::Testing::WriteBytes;

// "Yard" is built in, "Shed" sits in the bundle "Barn" on the server; both farms' templates carry the test's
// farm controller and location components.
constexpr const char* Catalog = R"({
  "bundles": {"Barn": {"size": 3000}},
  "entries": [
    {"key": "farms/Demo/scene", "path": "farms/Demo/scene.json", "type": "farm_scene"},
    {"key": "Demo/tasks.json", "path": "farms/Demo/tasks.json", "type": "farm_tasks"},
    {"key": "farms/Demo/Yard", "path": "farms/Demo/locations/Yard.json", "type": "farm_scene"},
    {"key": "farms/Demo/Broken", "path": "farms/Demo/locations/Broken.json", "type": "farm_scene"},
    {"key": "Demo/bad_tasks.json", "path": "farms/Demo/bad_tasks.json", "type": "farm_tasks"},
    {"key": "farms/Barn/scene", "path": "scene.json", "type": "farm_scene", "bundle": "Barn"},
    {"key": "Barn/tasks.json", "path": "tasks.json", "type": "farm_tasks", "bundle": "Barn"},
    {"key": "farms/Barn/Shed", "path": "locations/Shed.json", "type": "farm_scene", "bundle": "Barn"}
  ]
})";

// The component type has to match a name that FarmContent registers with the layout loader,
// otherwise the template cannot be built.
constexpr const char* FarmTemplate =
    R"({"name": "Farm", "components": [{"type": "FarmController"}], "children": [{"name": "Locations"}]})";

// The id goes in twice, as the object's name and as the "id" that the registered Location factory
// reads. "Yard" gives an object named Yard with a Location component whose id is Yard. The text is
// inserted without escaping, so an id must not contain quotes or backslashes.
std::string LocationTemplate(const std::string& id) {
    return R"({"name": ")" + id + R"(", "components": [{"type": "Location", "id": ")" + id + R"("}],
               "children": [{"name": "Well"}]})";
}

// One task at the given location with two script paths: preScript lies in a folder beside the
// tasks file, while postScript climbs out of that folder with "..". The same text serves the
// built-in farm and the bundled one.
std::string TasksFile(const std::string& location) {
    return R"({"tasks": [{"ID": "sweep", "displayName": "Sweep", "locationID": ")" + location +
           R"(", "orderNumber": 1, "preScript": "scripts/sweep_pre.txt", "postScript": "../escape.txt"}]})";
}

// Writes a small resources folder and, if asked, a server folder, then sets up the addressable
// assets over both. The registered factories and the assets' lambda keep this, so the object must
// not be moved or copied once built.
struct FarmContent {
    // With serveBundle false the catalogue still lists Barn and its entries, but the server folder
    // holds nothing for it. That is how a missing bundle differs from an unknown key.
    explicit FarmContent(bool serveBundle = true) {
        const auto resources = scratch.Path() / "resources";
        WriteBytes(resources / "farms/Demo/scene.json", FarmTemplate);
        WriteBytes(resources / "farms/Demo/locations/Yard.json", LocationTemplate("Yard"));
        // Well-formed JSON whose component type is not registered, so reading succeeds and
        // building fails.
        WriteBytes(resources / "farms/Demo/locations/Broken.json",
                   R"({"name": "X", "components": [{"type": "Nope"}]})");
        WriteBytes(resources / "farms/Demo/tasks.json", TasksFile("Yard"));
        // Here the ID is a number where the good file has a string; the JSON itself is well
        // formed.
        WriteBytes(resources / "farms/Demo/bad_tasks.json", R"({"tasks": [{"ID": 5}]})");
        WriteBytes(resources / "farms/Demo/scripts/sweep_pre.txt", "@mila Sweep it!\n");
        if (serveBundle) {
            const auto barn = scratch.Path() / "remote/Barn";
            WriteBytes(barn / "scene.json", FarmTemplate);
            WriteBytes(barn / "locations/Shed.json", LocationTemplate("Shed"));
            WriteBytes(barn / "tasks.json", TasksFile("Shed"));
            WriteBytes(barn / "scripts/sweep_pre.txt", "@otto Sweep the shed!\n");
        }
        Engine::AddressablesOptions options;
        options.resourcesRoot = resources;
        options.downloadRoot = scratch.Path() / "downloads";
        options.remoteRoot = scratch.Path() / "remote";
        // Makes a download last several frames: the 3000 bytes that the catalogue gives for Barn
        // take three steps at 1000 bytes each, well within the 20 updates that RunUntilDone
        // allows.
        options.bytesPerFrame = 1000;
        addressables = std::make_unique<Engine::AddressableAssets>(options);
        auto layouts = std::make_shared<Engine::UI::UILayoutLoader>();
        layouts->RegisterComponent("FarmController", [](Engine::GameObject& go, const nlohmann::json&, const auto&) {
            go.AddComponent<FakeFarmController>();
        });
        // The factory takes the id from the component's JSON, where at() throws if it is absent,
        // and hands each fake location the shared journal.
        layouts->RegisterComponent("Location", [this](Engine::GameObject& go, const nlohmann::json& json, const auto&) {
            go.AddComponent<FakeLocationComponent>(json.at("id").get<std::string>(), journal);
        });
        // The loaders for the farm entry types have to be in place before an entry of the
        // catalogue is loaded.
        AddressableFarmAssets::RegisterLoaders(*addressables, layouts, Logging::NullLogger::Instance());
        addressables->AddCatalog(Catalog);
        assets =
            std::make_shared<AddressableFarmAssets>([this]() -> Engine::AddressableAssets& { return *addressables; });
    }
    // Updates step the whole asset system, so waiting for one handle also moves the others on, and
    // a later call for a handle that is already done returns without stepping. Reaching the limit
    // is not reported here; callers have to check the status, or a stuck operation goes unnoticed.
    template <typename Handle> void RunUntilDone(const Handle& handle, int limit = 20) {
        for (int i = 0; i < limit && !handle.IsDone(); ++i) {
            addressables->Update();
        }
    }

    // Declared first so that it is destroyed last, after the assets that read from its folders.
    Corvella::Testing::ScratchFolder scratch;
    CreationJournal journal = std::make_shared<std::vector<std::string>>();
    std::unique_ptr<Engine::AddressableAssets> addressables;
    std::shared_ptr<AddressableFarmAssets> assets;
};

class AddressableFarmAssetsTest : public Engine::Testing::EngineTest {};

TEST_F(AddressableFarmAssetsTest, TemplatesAreBuiltByTheLayoutLoaderAndReleasedByTheirHandles) {
    FarmContent content;
    const auto farm = content.assets->LoadTemplateAsync(Engine::AssetReference("farms/Demo/scene"));
    const auto yard = content.assets->LoadTemplateAsync(Engine::AssetReference("farms/Demo/Yard"));
    content.RunUntilDone(farm);
    content.RunUntilDone(yard);
    ASSERT_EQ(farm.Status(), Engine::AsyncOperationStatus::Succeeded);
    ASSERT_EQ(yard.Status(), Engine::AsyncOperationStatus::Succeeded);
    Engine::GameObject* yardTemplate = yard.Result()->Template();
    ASSERT_NE(yardTemplate, nullptr);
    // The lookup is by interface, so it finds the fake that the "Location" factory added; its id
    // then proves that the JSON reached the factory.
    ASSERT_NE(yardTemplate->GetComponent<ILocationBehaviour>(), nullptr);
    EXPECT_EQ(yardTemplate->GetComponent<ILocationBehaviour>()->Id(), "Yard");
    EXPECT_NE(yardTemplate->FindChild("Well"), nullptr);
    EXPECT_NE(farm.Result()->Template()->GetComponent<FakeFarmController>(), nullptr);

    // The release unloads the asset, so the raw yardTemplate pointer is not used past this point.
    // Each template had one load, hence one release apiece is enough.
    content.assets->Release(yard.State());
    content.assets->Release(farm.State());
    EXPECT_FALSE(content.addressables->IsLoaded("farms/Demo/Yard"));
    EXPECT_FALSE(content.addressables->IsLoaded("farms/Demo/scene"));
    // Released again: nothing happens.
    content.assets->Release(yard.State());
    EXPECT_EQ(content.addressables->LoadedAssetCount(), 0);
}

TEST_F(AddressableFarmAssetsTest, ATasksFileIsReadWithTheScriptsBesideItAndAScriptOutsideIsLeftOut) {
    FarmContent content;
    const auto tasks = content.assets->LoadTasksAsync(Engine::AssetReference("Demo/tasks.json"));
    content.RunUntilDone(tasks);
    ASSERT_EQ(tasks.Status(), Engine::AsyncOperationStatus::Succeeded);
    ASSERT_NE(tasks.Result(), nullptr);
    ASSERT_EQ(tasks.Result()->Tasks().size(), 1u);
    // This reference points into the loaded task data and is read only before the release below.
    const auto& sweep = *tasks.Result()->Tasks().front();
    EXPECT_EQ(sweep.ID, "sweep");
    EXPECT_EQ(sweep.locationID, "Yard");
    ASSERT_NE(sweep.preScript, nullptr);
    EXPECT_EQ(sweep.preScript->text, "@mila Sweep it!\n");
    // The path that leaves the tasks file's folder gives a null script, while the task itself and
    // its other script still load.
    EXPECT_EQ(sweep.postScript, nullptr);

    EXPECT_EQ(content.addressables->ReferenceCount("Demo/tasks.json"), 1);
    content.assets->Release(tasks.State());
    EXPECT_FALSE(content.addressables->IsLoaded("Demo/tasks.json"));
    EXPECT_EQ(content.assets->HeldTaskLoadCount(), 0u);
    // The handle is const and only its state was passed to Release, yet it now reads as invalid:
    // validity belongs to the state that copies of a handle share.
    EXPECT_FALSE(tasks.IsValid());
}

TEST_F(AddressableFarmAssetsTest, DamagedOrUnknownContentFailsItsLoadWithAnError) {
    FarmContent content;
    // Three different causes: a component nobody registered, a field of the wrong type, and a key
    // that is not in the catalogue. The first two have to surface as invalid data, the last as an
    // unknown key.
    const auto broken = content.assets->LoadTemplateAsync(Engine::AssetReference("farms/Demo/Broken"));
    const auto badTasks = content.assets->LoadTasksAsync(Engine::AssetReference("Demo/bad_tasks.json"));
    const auto unknown = content.assets->LoadTasksAsync(Engine::AssetReference("Nowhere/tasks.json"));
    content.RunUntilDone(broken);
    content.RunUntilDone(badTasks);
    content.RunUntilDone(unknown);
    // Turns the outcome of a handle into a word that can be compared. An exception_ptr shows its
    // type only when rethrown, and rethrowing a null one is undefined, so the status and the
    // pointer are checked first. The final catch keeps an unexpected type from escaping the lambda
    // and ending the test without a clear mismatch.
    const auto failedWith = [](const auto& handle) -> std::string {
        if (handle.Status() != Engine::AsyncOperationStatus::Failed || !handle.OperationException()) {
            return "not failed";
        }
        try {
            std::rethrow_exception(handle.OperationException());
        } catch (const InvalidDataException&) {
            return "invalid data";
        } catch (const KeyNotFoundException&) {
            return "unknown key";
        } catch (...) {
            return "other";
        }
    };
    EXPECT_EQ(failedWith(broken), "invalid data");
    EXPECT_EQ(failedWith(badTasks), "invalid data");
    EXPECT_EQ(failedWith(unknown), "unknown key");
    // Checked before the releases below: a load that failed leaves no asset behind, even while its
    // handle is still around.
    EXPECT_EQ(content.addressables->LoadedAssetCount(), 0);
    content.assets->Release(badTasks.State());
    content.assets->Release(unknown.State());
    EXPECT_EQ(content.assets->HeldTaskLoadCount(), 0u);
}

TEST_F(AddressableFarmAssetsTest, ABundledFarmIsDownloadedFromTheServerBeforeItLoads) {
    FarmContent content;
    const Engine::AssetReference shed("farms/Barn/Shed");
    // Asking for the size does not fetch anything. The answer is the bundle's size from the
    // catalogue, although the key names just one file in that bundle.
    const auto before = content.assets->GetDownloadSizeAsync(shed);
    content.RunUntilDone(before);
    EXPECT_EQ(before.Result(), 3000);

    // The key of the shed brings down the whole bundle, so the tasks file of the same farm can be
    // loaded afterwards without a download of its own.
    const auto download = content.assets->DownloadDependenciesAsync(shed);
    content.RunUntilDone(download);
    ASSERT_EQ(download.Status(), Engine::AsyncOperationStatus::Succeeded);
    EXPECT_TRUE(download.IsValid()); // the caller releases it
    content.assets->Release(download.State());
    EXPECT_FALSE(download.IsValid());

    // The same question as before the download now has to give 0, where it gave 3000.
    const auto after = content.assets->GetDownloadSizeAsync(shed);
    const auto tasks = content.assets->LoadTasksAsync(Engine::AssetReference("Barn/tasks.json"));
    const auto location = content.assets->LoadTemplateAsync(shed);
    content.RunUntilDone(after);
    content.RunUntilDone(tasks);
    content.RunUntilDone(location);
    EXPECT_EQ(after.Result(), 0);
    ASSERT_EQ(tasks.Status(), Engine::AsyncOperationStatus::Succeeded);
    ASSERT_NE(tasks.Result()->Tasks().front()->preScript, nullptr);
    // The built-in farm's script begins with "@mila", so this text shows that the script was read
    // from the bundle beside its own tasks file.
    EXPECT_EQ(tasks.Result()->Tasks().front()->preScript->text, "@otto Sweep the shed!\n");
    ASSERT_EQ(location.Status(), Engine::AsyncOperationStatus::Succeeded);
    EXPECT_EQ(location.Result()->Template()->GetComponent<ILocationBehaviour>()->Id(), "Shed");
    content.assets->Release(after.State());
    content.assets->Release(tasks.State());
    content.assets->Release(location.State());
    EXPECT_EQ(content.addressables->LoadedAssetCount(), 0);
}

TEST_F(AddressableFarmAssetsTest, ABundleMissingOnTheServerFailsItsDownloadAndItsLoads) {
    FarmContent content(false);
    const auto download = content.assets->DownloadDependenciesAsync(Engine::AssetReference("farms/Barn/scene"));
    // Started without waiting for the download. The location needs the bundle too and has to fail
    // by itself; an endless wait would run into the limit and leave the status other than Failed.
    const auto location = content.assets->LoadTemplateAsync(Engine::AssetReference("farms/Barn/Shed"));
    content.RunUntilDone(download);
    content.RunUntilDone(location);
    EXPECT_EQ(download.Status(), Engine::AsyncOperationStatus::Failed);
    EXPECT_EQ(location.Status(), Engine::AsyncOperationStatus::Failed);
    EXPECT_FALSE(content.addressables->IsBundleDownloaded("Barn"));
    content.assets->Release(download.State());
    content.assets->Release(location.State());
}

// The whole load of a farm read from its farm file, over the addressable assets.
class FarmLoadOverAddressablesTest : public FarmLoadingTest {
protected:
    // Replaces the asset service of the base fixture before a load can start. The addressable
    // assets do not step themselves, so a frame system updates them in EarlyUpdate of each runtime
    // frame; the subscription is kept in a member for as long as the fixture lives.
    FarmLoadOverAddressablesTest() {
        services.Assets = content.assets;
        frames = runtime->AddFrameSystem(Engine::FramePhase::EarlyUpdate, [this] { content.addressables->Update(); });
    }
    // The members of this class are destroyed before those of the base. Shutting the runtime down
    // here ends its frame systems and objects while content, which they use, still exists.
    ~FarmLoadOverAddressablesTest() override { runtime->Shutdown(); }

    // Builds a farm file whose keys match the catalogue above. Farm("Demo", "Yard") names
    // "farms/Demo/scene" and "farms/Demo/Yard" in full, but the tasks only as "tasks.json"; the
    // reader has to complete that from the folder of "Demo/farm.json" to reach the key
    // "Demo/tasks.json".
    FarmDataPtr Farm(const std::string& id, const std::string& location) {
        const std::string farmFile = R"({"farmStringType": ")" + id + R"(", "farmAsset": "farms/)" + id +
                                     R"(/scene", "tasksAsset": "tasks.json", "locations": [{"locationId": ")" +
                                     location + R"(", "locationAsset": "farms/)" + id + "/" + location +
                                     R"(", "locationOrderNumber": 999, "farmType": ")" + id + R"("}]})";
        // The reader gets the same text for whatever path it asks for. The lambda refers to the
        // local farmFile, which is fine since the reader does not outlive this call.
        FarmDataReader reader([&](const std::string&) { return farmFile; }, Logging::NullLogger::Instance());
        return reader.ReadFarm(id + "/farm.json");
    }

    FarmContent content;
    EventSubscription frames;
};

TEST_F(FarmLoadOverAddressablesTest, ABuiltInFarmLoadsWholeAndItsAssetsGoWithItsObjects) {
    currentLocation = "Yard";
    const auto op = StartLoad(Farm("Demo", "Yard"));
    RunUntilDone(op);
    ASSERT_TRUE(op->Completion().IsCompletedSuccessfully());
    EXPECT_FALSE(op->IsIncomplete());
    EXPECT_EQ(LocationIds(*op), std::vector<std::string>{"Yard"});
    ASSERT_NE(op->TaskData(), nullptr);
    EXPECT_EQ(op->TaskData()->Tasks().front()->ID, "sweep");
    EXPECT_TRUE(content.addressables->IsLoaded("farms/Demo/Yard"));

    // The locations sit below the farm object: all go with it, and so do the tasks.
    Engine::Object::Destroy(op->FarmGo());
    // Destroying the farm object takes effect with a frame, so the counts are read only after one
    // has run.
    Frame();
    EXPECT_EQ(content.addressables->LoadedAssetCount(), 0);
    EXPECT_EQ(content.assets->HeldTaskLoadCount(), 0u);
}

// The built-in catalogue names every asset the built-in farm files name; the first farm is built in, the
// second one's locations are downloadable.
TEST_F(AddressableFarmAssetsTest, TheBuiltInCatalogueHoldsEveryKeyOfTheBuiltInFarms) {
    const std::filesystem::path resources{TILLORA_RESOURCES_DIR};
    Corvella::Testing::ScratchFolder scratch;
    // The scratch folders hold no downloads and no server files. Nothing counts as already
    // downloaded, and a size above 0 can come only from the catalogue.
    Engine::AddressableAssets addressables({resources, scratch / "downloads", scratch / "remote"});
    addressables.LoadCatalog(resources / FarmDataReader::BuiltInFolder / AddressableFarmAssets::BuiltInCatalogFile);
    FarmDataReader reader(FarmDataReader::FromFolder(resources / FarmDataReader::BuiltInFolder),
                          Logging::NullLogger::Instance());
    const auto farms = reader.ReadFarmDataSet();
    // With a single farm the downloadable side of the check might never be reached, so at least
    // two are required.
    ASSERT_GE(farms->CombinedData().size(), 2u);
    for (const auto& farm : farms->CombinedData()) {
        // The flag says whether the key must need a download. A farm's scene and tasks are
        // expected to be built in for every farm; only locations can be downloadable.
        std::vector<std::pair<std::string, bool>> keys{{farm->FarmAsset().RuntimeKey(), false},
                                                       {farm->TasksAsset().RuntimeKey(), false}};
        // The first farm's locations and the seasonal rooms ship with the game; the later farms' are downloaded.
        const auto& seasonals = farms->Seasonals();
        const bool seasonal = std::find(seasonals.begin(), seasonals.end(), farm) != seasonals.end();
        for (const auto& location : farm->LocationsDataList()) {
            // For the first farm and for seasonal farms this gives false; for a second,
            // non-seasonal farm it gives true.
            keys.emplace_back(location->LocationAsset().RuntimeKey(),
                              !seasonal && farm != farms->CombinedData().front());
        }
        for (const auto& [key, downloadable] : keys) {
            // Adds the key to failure messages, as the same checks run for every key.
            SCOPED_TRACE(key);
            ASSERT_TRUE(addressables.HasKey(key));
            const auto size = addressables.GetDownloadSizeAsync(key);
            // One update is enough for the size operation to end, and its result is read right
            // after.
            addressables.Update();
            EXPECT_EQ(size.Result() > 0, downloadable);
            addressables.Release(size);
        }
    }
}

} // namespace
} // namespace Corvella::Tillora::Testing
