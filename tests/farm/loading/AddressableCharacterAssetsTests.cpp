// The character loader over the addressable assets with the built-in character catalogue, frames stepped by
// the test: loads, release by the loader, a damaged downloaded file and an unknown key.

#include "farm/loading/AddressableCharacterAssets.h"
#include "farm/loading/CharacterLoader.h"

#include "farm/data/CharacterDataReader.h"

#include "player/profile/ProfileTestSupport.h"
#include "support/ScratchFolder.h"

#include "platform/assets/Asset.h"

#include "framework/logging/NullLogger.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

const std::filesystem::path Resources{TILLORA_RESOURCES_DIR};

// Wires a real loader to real addressable assets. The loader gets plain pointers to the profile
// and to the character map, and a lambda keeps this, so a fixture must stay at its address while
// it is in use. The members are declared in the order they depend on each other: the loader is
// destroyed first and the scratch folder last.
struct AddressablesFixture {
    // Only the root that asset files are read from can be swapped. The catalogue and the character
    // set come from Resources in either case, so a test can damage a file while its key and name
    // stay known.
    explicit AddressablesFixture(std::filesystem::path resources = Resources) {
        Engine::AddressablesOptions options;
        options.resourcesRoot = std::move(resources);
        options.downloadRoot = scratch.Path() / "downloads";
        options.remoteRoot = scratch.Path() / "remote";
        addressables = std::make_unique<Engine::AddressableAssets>(options);
        CharacterAsset::RegisterLoader(*addressables);
        addressables->LoadCatalog(Resources / "farms" / CharacterDataReader::BuiltInCatalogFile);
        const auto set = CharacterDataReader::ReadCharacterSet(
            Engine::AssetFiles::Read(Resources / "farms" / CharacterDataReader::BuiltInSetFile), "characters.json");
        characters = set.GetCharacters();
        profile.profile->Initialize(profile.record);
        assets = std::make_shared<AddressableCharacterAssets>(
            [this]() -> Engine::AddressableAssets& { return *addressables; });
        loader = std::make_shared<CharacterLoader>(profile.profile.get(), assets, &characters, profile.clock,
                                                   Logging::NullLogger::Instance());
    }
    // The assets are stepped before the loader, so a load that ends in this step can be picked up
    // by the loader within the same frame.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            addressables->Update();
            loader->Update();
        }
    }

    Corvella::Testing::ScratchFolder scratch;
    std::unique_ptr<Engine::AddressableAssets> addressables;
    OrderedMap<std::string, Engine::AssetReference> characters;
    ProfileFixture profile;
    std::shared_ptr<AddressableCharacterAssets> assets;
    std::shared_ptr<CharacterLoader> loader;
};

TEST(AddressableCharacterAssets, TheLoaderLoadsABuiltInCharacterAndItsReleaseGivesTheAssetBack) {
    AddressablesFixture f;
    auto startUp = f.loader->InitializeAsync(CancellationToken());
    // Start-up spreads its work over frames, so it cannot be checked right after the call; four
    // frames are enough for the built-in set.
    f.Frames(4);
    EXPECT_TRUE(startUp.IsCompletedSuccessfully());

    // Two loads of one name share the same data object, but each holds its own reference. The
    // count is therefore 2, drops to 1 with the first release, and only the second release unloads
    // the asset.
    auto first = f.loader->LoadCharacterAsync("otto", CancellationToken());
    auto second = f.loader->LoadCharacterAsync("otto", CancellationToken());
    f.Frames(2);
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    ASSERT_TRUE(second.IsCompletedSuccessfully());
    ASSERT_NE(first.Result(), nullptr);
    EXPECT_EQ(first.Result()->CharacterData().name, "otto");
    EXPECT_EQ(first.Result(), second.Result());
    EXPECT_EQ(f.addressables->ReferenceCount("characters/otto"), 2);

    f.loader->ReleaseCharacter(first.Result());
    EXPECT_EQ(f.addressables->ReferenceCount("characters/otto"), 1);
    f.loader->ReleaseCharacter(second.Result());
    EXPECT_FALSE(f.addressables->IsLoaded("characters/otto"));
    // Released once more (the asset is gone): nothing happens.
    EXPECT_FALSE(f.assets->ReleaseCharacter(second.Result()));
    EXPECT_EQ(f.assets->HeldLoadCount(), 0u);
}

TEST(AddressableCharacterAssets, ACancelledLoadIsReleasedWhenItEnds) {
    AddressablesFixture f;
    CancellationTokenSource cancel;
    auto load = f.loader->LoadCharacterAsync("mila", cancel.Token());
    // The caller is answered with null at once, before any frame has run. The asset load
    // underneath still has to end, and the frames below let that happen so that its reference can
    // be given back.
    cancel.Cancel();
    ASSERT_TRUE(load.IsCompletedSuccessfully());
    EXPECT_EQ(load.Result(), nullptr);
    f.Frames(2);
    EXPECT_FALSE(f.addressables->IsLoaded("characters/mila"));
    EXPECT_EQ(f.assets->HeldLoadCount(), 0u);
}

TEST(AddressableCharacterAssets, ADamagedCharacterFileOrAnUnknownKeyFailsTheLoadWithoutHoldingAnything) {
    Corvella::Testing::ScratchFolder damaged;
    // The text breaks off before its closing brace, so the load has to fail on the content of the
    // file and not on finding the key.
    Corvella::Testing::WriteBytes(damaged.Path() / "farms/characters/mila.json", "{\"name\": 7");
    AddressablesFixture f(damaged.Path());
    auto load = f.loader->LoadCharacterAsync("mila", CancellationToken());
    f.Frames(2);
    ASSERT_TRUE(load.IsFaulted());
    EXPECT_FALSE(f.addressables->IsLoaded("characters/mila"));

    // This goes to the assets directly, without the loader's lookup by name. An unknown key fails
    // at once: the status is read before a frame is stepped.
    auto unknown = f.assets->LoadCharacterAsync(Engine::AssetReference("characters/nobody"));
    EXPECT_EQ(unknown.Status(), Engine::AsyncOperationStatus::Failed);
    f.Frames(1);
    EXPECT_FALSE(f.assets->ReleaseCharacter(nullptr));
    EXPECT_EQ(f.assets->HeldLoadCount(), 0u);
}

} // namespace
} // namespace Corvella::Tillora::Testing
