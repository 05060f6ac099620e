/*
 * Reads text, JSON and image files through ResourceStore from a temporary resources folder. A path
 * may leave out the extension, which is then found from the kind of asset asked for. The tests
 * keep three outcomes apart: a missing file gives null, a damaged one throws InvalidDataException,
 * and a path that is not allowed throws ArgumentException.
 */
#include "platform/assets/ResourceStore.h"

#include "AssetTestFolder.h"
#include "framework/core/Exceptions.h"
#include "platform/assets/DataAsset.h"

namespace Corvella::Engine {
namespace {

using ResourceStoreTest = Testing::AssetTestFolder;

TEST_F(ResourceStoreTest, LoadsByPathWithOrWithoutExtension) {
    Write(resources / "Texts/hello.txt", "hi there");
    Write(resources / "Configs/tips.json", R"({"Tips": []})");
    Write(resources / "Images/logo.png", Png(256, 128));
    ResourceStore store(resources);
    EXPECT_EQ(store.LoadText("Texts/hello")->Text(), "hi there");
    EXPECT_EQ(store.LoadText("Texts/hello.txt")->Name(), "hello");
    EXPECT_TRUE(store.LoadData("Configs/tips")->Data().contains("Tips"));
    // The file is nothing but the 24-byte header, so the size has to come from there, without any
    // pixel data.
    const auto logo = store.LoadImage("Images/logo");
    EXPECT_EQ(logo->Name(), "logo");
    EXPECT_EQ(logo->Width(), 256);
    EXPECT_EQ(logo->Height(), 128);
    EXPECT_TRUE(store.Exists("Images/logo"));
    EXPECT_EQ(store.LoadText("Texts/missing"), nullptr);
    // There is a hello.txt but no image of that name, and a file of another kind counts as
    // missing.
    EXPECT_EQ(store.LoadImage("Texts/hello"), nullptr);
}

TEST_F(ResourceStoreTest, UnsafePathsAndDamagedFilesFailClearly) {
    Write(resources / "Configs/bad.json", "{ nope");
    Write(resources / "Images/fake.png", "GIF89a not a png at all");
    // This file does exist one level above the resources folder, so the refusals below come from
    // the path and not from an absent file.
    Write(base / "secret.txt", "outside");
    ResourceStore store(resources);
    EXPECT_THROW(store.LoadData("Configs/bad"), InvalidDataException);
    EXPECT_THROW(store.LoadImage("Images/fake"), InvalidDataException);
    for (const char* unsafe : {"../secret", "/etc/hostname", "", "Texts/../../secret"}) {
        EXPECT_THROW(store.LoadText(unsafe), ArgumentException) << unsafe;
    }
}

} // namespace
} // namespace Corvella::Engine
