// Sprites loaded through the addressable system and the references that give them back.

#include "backend/assets/sprites/SpriteAddressablesExtensions.h"

#include "../AssetTestSupport.h"
#include "platform/graphics/ImageTestSupport.h"

#include "framework/core/Exceptions.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Corvella::Testing {
namespace {

using Assets::SpriteAddressablesExtensions;

// Prepares a key for a real 4 by 2 PNG and a key for a plain text file. Both catalog entries have
// the type "sprite", so the bad file is not told apart by its entry and can fail only once its
// bytes are read. The recording logger lets a test compare the exact messages.
class SpriteAddressablesTest : public AssetTest {
protected:
    SpriteAddressablesTest() {
        Assets::SpriteAsset::RegisterLoader(*assets);
        std::ofstream(runtime->Options().streamingAssetsPath / "meadow.png", std::ios::binary) << MakePng(4, 2);
        std::ofstream(runtime->Options().streamingAssetsPath / "broken.png", std::ios::binary) << "not a picture";
        assets->AddCatalog(R"({"entries": [{"key": "Bg/Meadow", "path": "meadow.png", "type": "sprite"},
                                           {"key": "Bg/Broken", "path": "broken.png", "type": "sprite"}]})");
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory();
        loggerFactory = factory;
        logs = recorder;
    }

    std::shared_ptr<Logging::ILoggerFactory> loggerFactory;
    std::shared_ptr<Logging::RecordingLoggerTarget> logs;
};

TEST_F(SpriteAddressablesTest, LoadedSpriteIsHeldUntilTheReferenceIsDisposed) {
    Engine::AssetReference reference("Bg/Meadow");
    const auto sprite = RunFrames(
        SpriteAddressablesExtensions::LoadAsync(reference, "meadow", loggerFactory->CreateLogger("Sprites"), {}));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->ImageId().Id(), "meadow");
    EXPECT_EQ(sprite->ImageId().Url(), std::nullopt);
    ASSERT_NE(sprite->Sprite(), nullptr);
    EXPECT_EQ(sprite->Sprite()->Rect().width, 4);
    EXPECT_TRUE(assets->IsLoaded("Bg/Meadow"));

    // This test takes out a single reference to the key, so giving it back is enough to unload the
    // asset.
    sprite->Dispose();
    EXPECT_FALSE(assets->IsLoaded("Bg/Meadow"));
    try {
        (void)sprite->Sprite();
        ADD_FAILURE() << "no error after disposal";
    } catch (const ObjectDisposedException& error) {
        EXPECT_EQ(error.ObjectName(), "Addressable image meadow was destroyed.");
    }
    // A second Dispose has to do nothing: the log below must hold exactly one release message
    // after both calls.
    sprite->Dispose();
    EXPECT_EQ(logs->Messages(), (std::vector<std::string>{"Releasing sprite: meadow"}));
}

TEST_F(SpriteAddressablesTest, AFileThatIsNoPictureFailsTheLoad) {
    Engine::AssetReference reference("Bg/Broken");
    auto load = SpriteAddressablesExtensions::LoadAsync(reference, "broken", {});
    EXPECT_THROW(RunFrames(load), Exception);
    // A failed load must also give its reference back, or the key would stay loaded with no sprite
    // to dispose.
    EXPECT_FALSE(assets->IsLoaded("Bg/Broken"));
}

TEST_F(SpriteAddressablesTest, ACancelledWaitGivesTheLoadBackWhenItEnds) {
    Engine::AssetReference reference("Bg/Meadow");
    CancellationTokenSource cancel;
    auto load = SpriteAddressablesExtensions::LoadAsync(reference, "meadow", cancel.Token());
    // The cancel comes before this test has run a frame. The ten frames that follow let the load
    // finish and be given back, and completion is asserted before the result is read.
    cancel.Cancel();
    for (int i = 0; i < 10; ++i)
        Frame();
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_THROW(load.Result(), OperationCanceledException);
    EXPECT_FALSE(assets->IsLoaded("Bg/Meadow"));
}

} // namespace
} // namespace Corvella::Testing
