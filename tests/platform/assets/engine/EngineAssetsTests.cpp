/*
 * Checks that installing the assets on a runtime ties their updates to its frames. The test never
 * calls Update itself: RunFrame completes the pending load. The same shipped file is then read
 * directly through the resource store.
 */
#include "platform/assets/engine/EngineAssets.h"

#include "platform/tween/engine/EngineRuntimeFixture.h"

#include <fstream>

namespace Corvella::Engine {
namespace {

class EngineAssetsTest : public Testing::EngineRuntimeFixture {
protected:
    // The installed assets are reached through static calls and would outlast the test body, so
    // they are taken down after each test.
    void TearDown() override { EngineAssets::Uninstall(); }
};

TEST_F(EngineAssetsTest, FramesCompleteAddressableLoadsFromTheShippedFiles) {
    const auto shipped = runtime->Options().streamingAssetsPath;
    // The unnamed stream closes at the end of the statement, so the whole file is on disk before
    // the load.
    std::ofstream(shipped / "words.txt") << "apple\npear\n";
    AddressableAssets& assets = EngineAssets::Install(*runtime, folder / "remote");
    assets.AddCatalog(R"({"entries": [{"key": "words", "path": "words.txt", "type": "text"}]})");
    auto words = assets.LoadAssetAsync<TextAsset>("words");
    EXPECT_FALSE(words.IsDone());
    runtime->RunFrame(0.1f);
    ASSERT_EQ(words.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(words.Result()->Text(), "apple\npear\n");
    EXPECT_EQ(EngineAssets::Resources().LoadText("words")->Text(), "apple\npear\n");
}

} // namespace
} // namespace Corvella::Engine
