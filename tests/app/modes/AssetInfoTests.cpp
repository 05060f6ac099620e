/*
 * Checks how AssetInfo loads a prefab, hands out one instance of it, and releases or reloads it,
 * and how CoroutinesUtil runs delayed actions on a root object. The fixture sets up a small
 * catalog on disk, counts how often the prefab loader runs and collects what the ready and failure
 * handlers receive. A load does not end inside LoadInstance: the tests call Settle to pump the
 * asset system, unless the template is already loaded, in which case the handler runs at once.
 */
#include "app/modes/AssetInfo.h"
#include "app/modes/CoroutinesUtil.h"

#include "platform/engine/EngineTestSupport.h"

#include <fstream>

namespace Corvella::App {
namespace {

using Engine::GameObject;
using Engine::LogType;

class AssetInfoTest : public Engine::Testing::EngineTest {
protected:
    AssetInfoTest() {
        std::filesystem::create_directories(folder.Path() / "res");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a load looks for it. No file is written for the catalog entry "gone", which makes that
        // key fail later than a key the catalog lacks.
        std::ofstream(folder.Path() / "res" / "screen.txt") << "screen";
        Engine::AddressablesOptions options;
        options.resourcesRoot = folder.Path() / "res";
        options.downloadRoot = folder.Path() / "down";
        options.remoteRoot = folder.Path() / "remote";
        assets = std::make_unique<Engine::AddressableAssets>(options);
        assets->AddCatalog(R"({"entries": [{"key": "screen", "path": "screen.txt", "type": "prefab"},
                                           {"key": "gone", "path": "gone.txt", "type": "prefab"}]})");
        // The counter rises with each run of the loader, so an unchanged value proves that a
        // loaded template was reused.
        Engine::PrefabAsset::RegisterLoader(*assets, [this](const std::filesystem::path& file, const std::string& key) {
            ++builds;
            // A template file that is not there gives an asset without template.
            return std::filesystem::exists(file) ? GameObject::CreateTemplate(key) : nullptr;
        });
        parent = GameObject::Create("canvas");
    }

    void Settle() {
        // Assets advance only through Update here, and the tests expect a load to be finished
        // after three of them.
        for (int i = 0; i < 3; ++i) {
            assets->Update();
        }
    }

    AssetInfo Holder(const char* key, bool releaseOnClose = true) {
        return AssetInfo("WordGame", Engine::AssetReference(key), releaseOnClose, *assets);
    }

    std::unique_ptr<Engine::AddressableAssets> assets;
    GameObject* parent = nullptr;
    int builds = 0;
    std::vector<GameObject*> ready;
    std::vector<std::string> failures;

    AssetInfo::LoadFinishedHandler OnReady() {
        return [this](GameObject* at, GameObject* instance) {
            // Checked in the handler itself, so a wrong parent fails the test whichever load
            // reported it.
            EXPECT_EQ(at, parent);
            ready.push_back(instance);
        };
    }
    AssetInfo::LoadFailedHandler OnFailed() {
        return [this](const std::string& error) { failures.push_back(error); };
    }
};

TEST_F(AssetInfoTest, LoadInstanceTwice_HandsOverTheSameInstanceWithoutLoadingAgain) {
    AssetInfo holder = Holder("screen");
    holder.LoadInstance(parent, OnReady(), OnFailed());
    EXPECT_TRUE(ready.empty()); // the load ends in a later frame
    Settle();
    ASSERT_EQ(ready.size(), 1u);
    ASSERT_NE(ready[0], nullptr);
    EXPECT_EQ(ready[0]->GetTransform()->Parent(), parent->GetTransform());

    holder.LoadInstance(parent, OnReady(), OnFailed());
    // No Settle before this check: with a live instance the handler is called inside LoadInstance.
    ASSERT_EQ(ready.size(), 2u);
    EXPECT_EQ(ready[1], ready[0]);
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(failures.empty());
}

TEST_F(AssetInfoTest, WaitersOfOneLoad_ShareOneInstance) {
    AssetInfo holder = Holder("screen");
    holder.LoadInstance(parent, OnReady());
    // Asked for before the first load has ended. The second request joins it, so both handlers get
    // the same object and the parent has a single child.
    holder.LoadInstance(parent, OnReady());
    Settle();
    ASSERT_EQ(ready.size(), 2u);
    EXPECT_EQ(ready[0], ready[1]);
    EXPECT_EQ(parent->GetTransform()->ChildCount(), 1u);
}

TEST_F(AssetInfoTest, ReleaseThenLoad_LoadsTheTemplateAgainAndMakesANewInstance) {
    AssetInfo holder = Holder("screen");
    holder.LoadInstance(parent, OnReady());
    Settle();
    // An ObjectPtr turns false once its object is destroyed, so it can be tested after the release
    // where a raw pointer could not.
    Engine::ObjectPtr<GameObject> first(holder.Instance());
    holder.Release();
    Frame();
    EXPECT_FALSE(first);
    EXPECT_EQ(holder.Instance(), nullptr);
    EXPECT_FALSE(assets->IsLoaded("screen"));

    holder.LoadInstance(parent, OnReady());
    Settle();
    ASSERT_EQ(ready.size(), 2u);
    EXPECT_NE(ready[1], nullptr);
    EXPECT_EQ(holder.Instance(), ready[1]);
    // One build for the first load and one after the release, since the template was unloaded
    // together with the instance.
    EXPECT_EQ(builds, 2);
}

TEST_F(AssetInfoTest, Release_KeepsTheTemplateWhenNotReleasedOnClose) {
    AssetInfo holder = Holder("screen", false);
    holder.LoadInstance(parent, OnReady());
    Settle();
    holder.Release();
    EXPECT_TRUE(assets->IsLoaded("screen"));
    holder.LoadInstance(parent, OnReady());
    EXPECT_EQ(ready.size(), 2u); // made at once from the loaded template
    EXPECT_EQ(builds, 1);
}

// Three ways to fail: a catalog entry without its file, a key the catalog lacks, and no reference
// at all. The last one fails inside the call, so it needs no Settle.
TEST_F(AssetInfoTest, FailedLoads_LogAndCallTheFailureHandlerOnly) {
    AssetInfo missingFile = Holder("gone");
    missingFile.LoadInstance(parent, OnReady(), OnFailed());
    Settle();
    AssetInfo unknownKey = Holder("unknown");
    unknownKey.LoadInstance(parent, OnReady(), OnFailed());
    Settle();
    AssetInfo noReference("WordGame", std::nullopt, true, *assets);
    noReference.LoadInstance(parent, OnReady(), OnFailed());
    noReference.Preload();

    EXPECT_TRUE(ready.empty());
    ASSERT_EQ(failures.size(), 3u);
    // Finding the text at position 0 tests for a prefix; the rest of the message is left open.
    EXPECT_EQ(failures[0].rfind("Addressable object not found for :WordGame ", 0), 0u) << failures[0];
    EXPECT_EQ(failures[1].rfind("Addressable object not found for :WordGame ", 0), 0u) << failures[1];
    EXPECT_EQ(failures[2], "Asset reference is NULL");
    // Three failed loads and the Preload. Preload takes no handler, so its failure shows only in
    // the log and failures stays at three.
    EXPECT_EQ(log->Count(LogType::Error), 4u);
}

TEST_F(AssetInfoTest, HandlerErrorsAreLoggedAndReleaseDropsAPendingLoad) {
    AssetInfo holder = Holder("screen");
    holder.LoadInstance(parent, [](GameObject*, GameObject*) { throw std::runtime_error("handler broke"); });
    Settle();
    EXPECT_TRUE(log->Contains(LogType::Exception, "handler broke"));

    AssetInfo pending = Holder("screen");
    // Unloads the template that the first holder left behind. Otherwise the next LoadInstance
    // would finish at once and there would be no pending load to drop.
    holder.Release();
    pending.LoadInstance(parent, OnReady(), OnFailed());
    pending.Release();
    Settle();
    EXPECT_TRUE(ready.empty());
    EXPECT_TRUE(failures.empty());
}

TEST_F(AssetInfoTest, Reload_ReplacesOnlyALiveInstance) {
    AssetInfo holder = Holder("screen");
    // Without an instance there is nothing to replace, so Reload returns null and loads nothing.
    EXPECT_EQ(holder.Reload(parent), nullptr);
    holder.LoadInstance(parent, OnReady());
    Settle();
    Engine::ObjectPtr<GameObject> first(holder.Instance());
    // The new instance is returned directly from the loaded template, and a null parent puts it at
    // the top level.
    GameObject* second = holder.Reload(nullptr);
    Frame();
    EXPECT_FALSE(first);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(holder.Instance(), second);
    EXPECT_EQ(second->GetTransform()->Parent(), nullptr);
}

// Adds nothing to Behaviour; the tests need some component for the routines to run on.
class Host : public Engine::Behaviour {};

TEST_F(AssetInfoTest, CallAfter_RunsOnceOnTheRootAndNeverWithoutOne) {
    int calls = 0;
    // This overload is given no root and the next one a null root; both report that nothing was
    // scheduled.
    EXPECT_FALSE(CoroutinesUtil::CallAfter(0.25f, [&] { ++calls; }).has_value());
    EXPECT_FALSE(CoroutinesUtil::CallAfter(nullptr, 0.25f, [&] { ++calls; }).has_value());

    Host* root = GameObject::Create("root")->AddComponent<Host>();
    EXPECT_TRUE(CoroutinesUtil::CallAfter(root, 0.25f, [&] { ++calls; }).has_value());
    // An empty action is accepted and scheduled, and running it must do no harm.
    EXPECT_TRUE(CoroutinesUtil::CallAfter(root, 0.1f, {}).has_value());
    CoroutinesUtil::CallAfter(root, 0.1f, [] { throw std::runtime_error("late action broke"); });
    // Two frames are too short for the 0.25 second delay, while the ten frames in total are
    // enough. The throwing action in between must not stop the other routines.
    Frames(2);
    EXPECT_EQ(calls, 0);
    Frames(8);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log->Contains(LogType::Exception, "late action broke"));

    // The routine ends with the root.
    CoroutinesUtil::CallAfter(root, 0.1f, [&] { ++calls; });
    // Destroyed before the 0.1 seconds have passed, so the count stays at 1 although five more
    // frames run.
    Engine::Object::DestroyImmediate(root->GetGameObject());
    Frames(5);
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace Corvella::App
