/*
 * Loads, downloads and releases assets by key through AddressableAssets, against a small catalogue
 * and real files in a temporary folder. A request returns a handle at once, and Update, called
 * once for each simulated frame, does the work and completes it. Successful loads of one key share
 * an object and are counted, and the asset stays loaded until the count is back to zero. Entries
 * that belong to a bundle are first fetched from the remote folder into the download folder, a
 * limited number of bytes per Update.
 */
#include "platform/assets/AddressableAssets.h"
#include "platform/assets/DataAsset.h"

#include "AssetTestFolder.h"

#include <string>
#include <vector>

namespace Corvella::Engine {
namespace {

// Each test gets a fresh folder tree and a fresh asset store with the same six catalogue entries,
// so reference counts and downloads start from nothing.
class AddressablesTest : public Testing::AssetTestFolder {
protected:
    std::unique_ptr<AddressableAssets> assets;

    void SetUp() override {
        // The base class empties and creates the folders, so it has to run before anything is
        // written into them.
        AssetTestFolder::SetUp();
        Write(resources / "Configs/tips.json", R"({"Tips": [{"LanguageCode": "en"}]})");
        Write(resources / "Sounds/collection.json", R"({"audioItems": []})");
        Write(resources / "Images/logo.png", Png(64, 32));
        Write(remote / "farm2/Farm/scene.json", R"({"locations": 3})");
        // The 1000 is the number of bytes fetched per Update: the 3000 bytes of farm2 take three
        // updates in the tests below.
        assets = std::make_unique<AddressableAssets>(AddressablesOptions{resources, download, remote, 1000});
        // The entries "broken" and "lost" are well formed but have no file or bundle folder behind
        // them, so the catalogue is accepted and the failure comes on loading. The size declared
        // for farm2, not the length of its one small file, is what download size and progress are
        // measured by.
        assets->AddCatalog(R"({
            "bundles": {"farm2": {"size": 3000}, "gone": {"size": 10}},
            "entries": [
                {"key": "tips", "path": "Configs/tips.json", "type": "json"},
                {"key": "Sound", "path": "Sounds/collection.json", "type": "json", "labels": ["audio"]},
                {"key": "logo", "path": "Images/logo.png", "type": "image"},
                {"key": "farm2/scene", "path": "Farm/scene.json", "type": "json", "bundle": "farm2",
                 "labels": ["farm2"]},
                {"key": "broken", "path": "Configs/missing.json", "type": "json"},
                {"key": "lost", "path": "x.json", "type": "json", "bundle": "gone"}
            ]})");
    }
};

TEST_F(AddressablesTest, LoadTwiceAndReleaseTwiceFreesOnce) {
    auto first = assets->LoadAssetAsync<DataAsset>("tips");
    auto second = assets->LoadAssetAsync<DataAsset>("tips");
    EXPECT_FALSE(first.IsDone()); // never inside the request
    int completions = 0;
    auto sub = first.Completed([&](const auto& h) {
        ++completions;
        EXPECT_EQ(h.Status(), AsyncOperationStatus::Succeeded);
    });
    // Results and Completed handlers arrive here. Both requests for the key finish in this one
    // update.
    assets->Update();
    EXPECT_EQ(completions, 1);
    ASSERT_EQ(second.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(first.Result(), second.Result()); // one object for the key
    EXPECT_EQ(first.Result()->Data()["Tips"][0]["LanguageCode"], "en");
    // Each request by key takes its own reference, even though both handles lead to the same
    // object.
    EXPECT_EQ(assets->ReferenceCount("tips"), 2);

    // The count goes from 2 to 1, stays at 1 for the refused second release, and reaches 0 with
    // the other handle. Were the repeated release counted, the asset would be freed while the
    // second handle still used it.
    EXPECT_TRUE(assets->Release(first));
    EXPECT_FALSE(assets->Release(first)); // a released handle gives nothing back twice
    EXPECT_TRUE(assets->IsLoaded("tips"));
    EXPECT_FALSE(first.IsValid());
    EXPECT_TRUE(assets->Release(second));
    EXPECT_FALSE(assets->IsLoaded("tips"));
    EXPECT_EQ(assets->LoadedAssetCount(), 0);

    // The same through the asset object.
    auto third = assets->LoadAssetAsync<DataAsset>("tips");
    assets->Update();
    // This pointer keeps the object alive by itself, so the second ReleaseAsset below gets a valid
    // object that the store no longer holds, and answers false.
    const std::shared_ptr<const Asset> asset = third.Result();
    EXPECT_TRUE(assets->ReleaseAsset(asset));
    EXPECT_FALSE(assets->IsLoaded("tips"));
    EXPECT_FALSE(assets->ReleaseAsset(asset));
    // The handle's one reference was already given back through the asset object, so there is
    // nothing left for it to release.
    EXPECT_FALSE(assets->Release(third));
}

TEST_F(AddressablesTest, InvalidKeyFailsAtOnceWithAClearError) {
    // No Update is called in this test: an unknown key is found out inside the request, and the
    // handle comes back already failed.
    auto load = assets->LoadAssetAsync<TextAsset>("no/such/key");
    auto size = assets->GetDownloadSizeAsync("no/such/key");
    auto download = assets->DownloadDependenciesAsync("no/such/key");
    auto released = assets->DownloadDependenciesAsync("no/such/key", true);
    EXPECT_TRUE(released.IsValid()) << "a handle that releases itself still carries the failure it ended with";
    for (const auto& error : {load.OperationException(), size.OperationException(), download.OperationException(),
                              released.OperationException()}) {
        // Rethrowing a null exception pointer is undefined behaviour, so the test has to stop here
        // if one is missing.
        ASSERT_NE(error, nullptr);
        try {
            std::rethrow_exception(error);
        } catch (const KeyNotFoundException& e) {
            EXPECT_EQ(std::string(e.what()), "Invalid key: no asset with the key 'no/such/key' in the addressable "
                                             "catalogue.");
        }
    }
    EXPECT_EQ(load.Status(), AsyncOperationStatus::Failed);
    EXPECT_FALSE(AssetReference("").RuntimeKeyIsValid());
    EXPECT_FALSE(AssetReference("bad\nkey").RuntimeKeyIsValid());
    EXPECT_TRUE(AssetReference("tips").RuntimeKeyIsValid());
}

TEST_F(AddressablesTest, FailedLoadsHoldNoReference) {
    auto wrongType = assets->LoadAssetAsync<ImageAsset>("tips");
    auto missingFile = assets->LoadAssetAsync<DataAsset>("broken");
    auto missingBundle = assets->LoadAssetAsync<DataAsset>("lost");
    // Three causes, one update: a json entry asked for as an image, a file that is not there, and
    // a bundle without a remote folder. The first gives InvalidOperationException, the other two
    // IOException.
    assets->Update();
    EXPECT_EQ(wrongType.Status(), AsyncOperationStatus::Failed);
    EXPECT_THROW(std::rethrow_exception(wrongType.OperationException()), InvalidOperationException);
    EXPECT_THROW(std::rethrow_exception(missingFile.OperationException()), IOException);
    EXPECT_THROW(std::rethrow_exception(missingBundle.OperationException()), IOException);
    EXPECT_FALSE(assets->IsBundleDownloaded("gone"));
    EXPECT_EQ(assets->LoadedAssetCount(), 0);
    EXPECT_TRUE(assets->Release(wrongType)); // releasing a failed handle only invalidates it
    EXPECT_EQ(assets->LoadedAssetCount(), 0);
}

TEST_F(AddressablesTest, DownloadReportsSizeAndProgressThenServesFromTheDownloadFolder) {
    auto size = assets->GetDownloadSizeAsync("farm2");
    assets->Update();
    EXPECT_EQ(size.Result(), 3000);

    // The second argument makes the handle release itself on completion. Progress and status are
    // therefore read through State(), which can still be used after the handle has become invalid.
    auto download = assets->DownloadDependenciesAsync("farm2", true);
    std::vector<float> progress;
    for (int frame = 0; frame < 3; ++frame) {
        assets->Update();
        progress.push_back(download.State()->percent);
    }
    // 1000 of 3000 bytes after the first update, 2000 after the second. The third finishes the
    // download.
    EXPECT_NEAR(progress[0], 1 / 3.0f, 1e-4);
    EXPECT_NEAR(progress[1], 2 / 3.0f, 1e-4);
    EXPECT_EQ(download.State()->status, AsyncOperationStatus::Succeeded);
    EXPECT_FALSE(download.IsValid()); // released by itself
    EXPECT_TRUE(assets->IsBundleDownloaded("farm2"));

    // Here farm2/scene is a key, while farm2 above is a label of the same entry. Both lead to the
    // same bundle, so the remaining size is 0.
    auto again = assets->GetDownloadSizeAsync("farm2/scene");
    auto scene = assets->LoadAssetAsync<DataAsset>("farm2/scene");
    assets->Update(); // nothing left to fetch: one frame
    EXPECT_EQ(again.Result(), 0);
    ASSERT_EQ(scene.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(scene.Result()->Data()["locations"], 3);
}

TEST_F(AddressablesTest, LoadOfABundleEntryDownloadsItFirst) {
    auto scene = assets->LoadAssetAsync<DataAsset>("farm2/scene");
    assets->Update();
    assets->Update();
    // Two updates have fetched 2000 of 3000 bytes, so progress is past one half but there is
    // nothing to read yet. The third update brings the rest and loads the asset in the same step.
    EXPECT_FALSE(scene.IsDone());
    EXPECT_GT(scene.PercentComplete(), 0.5f);
    assets->Update();
    EXPECT_EQ(scene.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(assets->ReferenceCount("farm2/scene"), 1);
}

TEST_F(AddressablesTest, ReferenceKeepsItsAssetAndLabelsResolve) {
    AssetReference reference("Sound");
    auto first = assets->LoadAssetAsync<DataAsset>(reference);
    assets->Update();
    // The reference object was filled in by the completed load. The next request through it can
    // therefore be answered from what it holds, without an Update.
    ASSERT_NE(reference.LoadedAsset(), nullptr);
    auto second = assets->LoadAssetAsync<DataAsset>(reference);
    EXPECT_TRUE(second.IsDone()); // already held: no new load, no new reference
    EXPECT_EQ(second.Result(), first.Result());
    EXPECT_EQ(assets->ReferenceCount("Sound"), 1);
    EXPECT_TRUE(assets->HasKey("audio"));
    // A label works in place of a key. "audio" marks the "Sound" entry alone, so the load gives
    // the same object.
    auto byLabel = assets->LoadAssetAsync<DataAsset>("audio");
    assets->Update();
    EXPECT_EQ(byLabel.Result(), first.Result());
}

TEST_F(AddressablesTest, BadCatalogueFailsAndAddsNothing) {
    // Each text parses as JSON but breaks one rule: the root or the entries have the wrong kind, a
    // key is missing or no string, a path is absolute or climbs out of its folder, a bundle is
    // unknown, badly named or of negative size.
    for (const char* catalogue : {
             "[]",
             R"({"entries": {}})",
             R"({"entries": [{"path": "a.json"}]})",
             R"({"entries": [{"key": "a", "path": "../../etc/passwd"}]})",
             R"({"entries": [{"key": "a", "path": "/etc/passwd"}]})",
             R"({"entries": [{"key": "a", "path": "a.json", "bundle": "unknown"}]})",
             R"({"bundles": {"../up": {"size": 1}}, "entries": []})",
             R"({"bundles": {"b": {"size": -5}}, "entries": []})",
             R"({"entries": [{"key": "ok", "path": "a.json"}, {"key": 5, "path": "b.json"}]})",
         }) {
        EXPECT_THROW(assets->AddCatalog(catalogue), InvalidDataException) << catalogue;
    }
    // In the last text "ok" stands before the faulty entry. Its absence shows that a catalogue is
    // taken as a whole or not at all.
    EXPECT_FALSE(assets->HasKey("ok"));
}

TEST_F(AddressablesTest, HandlersStartingNewLoadsRunNextFrame) {
    // Declared outside the handler, so the handle of the second load is still there after the
    // first Update returns.
    AsyncOperationHandle<std::shared_ptr<const ImageAsset>> chained;
    auto first = assets->LoadAssetAsync<DataAsset>("tips");
    auto sub = first.Completed([&](const auto&) { chained = assets->LoadAssetAsync<ImageAsset>("logo"); });
    assets->Update();
    ASSERT_TRUE(chained.IsValid());
    // The handler ran during Update, yet the load it started is not finished in that same pass. A
    // chain of loads thus moves on by one step per frame.
    EXPECT_FALSE(chained.IsDone());
    assets->Update();
    EXPECT_EQ(chained.Result()->Width(), 64);
}

} // namespace
} // namespace Corvella::Engine
