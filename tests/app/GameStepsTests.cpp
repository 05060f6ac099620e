// The application root over the game's steps, as the executable boots it, on a fresh engine runtime.

#include "backend/http/LoopbackServer.h"
#include "platform/engine/EngineTestSupport.h"

#include "app/GameFarmScene.h"
#include "app/GameSteps.h"
#include "app/root/AM.h"
#include "backend/http/HttpClientExtensions.h"
#include "backend/http/HttpClientFactory.h"
#include "framework/app/ServiceProviderExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"

#include <gtest/gtest.h>

namespace Corvella::App {
namespace {

// The page is fetched over a real socket from a local server, so the check covers the client's
// whole path and not just the factory's presence.
TEST(GameSteps, TheRootsHttpClientFactoryIsRegistered_AndItsClientsReachTheNetwork) {
    ::Corvella::Testing::LoopbackServer server;
    server.Routes().Get(
        "/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    server.Start();

    Engine::Testing::TempFolder folder;
    auto log = std::make_shared<Engine::Testing::CapturingLogHandler>();
    Engine::LogHandlerScope logScope(log);
    Engine::EngineRuntimeOptions options;
    // With a hand-driven clock and a fixed seed, neither real time nor chance can change how the
    // root starts.
    options.clock = std::make_shared<ManualClock>();
    options.random = std::make_shared<SeededRandom>(3);
    // The root opens its log file during this test, so the data path must lie in the temporary
    // folder.
    options.persistentDataPath = folder.Path() / "data";
    options.temporaryCachePath = folder.Path() / "cache";
    options.streamingAssetsPath = folder.Path() / "shipped";
    auto runtime = std::make_unique<Engine::EngineRuntime>(options);

    auto state = std::make_shared<PlayState>();
    auto steps = std::make_shared<GameSteps>(state);
    auto* root = Engine::GameObject::Create("Application")->AddComponent<AM>(steps, AMSettings{}, nullptr);
    // The cast gives null both when the root has no factory and when it holds another type, so the
    // assertion must come before the first use.
    const auto factory = std::dynamic_pointer_cast<Http::IHttpClientFactory>(root->HttpClientFactory());
    ASSERT_NE(factory, nullptr) << "the root made no HTTP client factory";
    ASSERT_NE(root->Application(), nullptr);
    EXPECT_EQ(root->Application()->HttpClientFactory(), root->HttpClientFactory());
    EXPECT_EQ(ServiceProviderExtensions::GetService<Http::IHttpClientFactory>(*root), factory);
    EXPECT_NE(state->FileTarget, nullptr) << "the log file of the data folder was not opened";

    auto client = factory->CreateClient("Root");
    EXPECT_EQ(GetResult(Http::HttpClientExtensions::GetStringAsync(*client, server.Url("/hello"))), "hello");
    client->Dispose();
    // The runtime ends here while the steps, the state and the log handler are still alive; left
    // to scope exit, it would outlive the steps and the state, which are declared after it. The
    // raw root pointer must not be used past this point.
    runtime.reset();
}

TEST(GameStartSignal, WaitsEndOnceItIsSet_AndWaitsLeftOpenAreCancelledWhenItGoes) {
    // Declared outside the block so that the task outlives its signal and its final state can
    // still be read.
    Task<> late;
    {
        GameStartSignal signal;
        Task<> early = signal.WaitAsync();
        EXPECT_FALSE(early.IsCompleted());
        signal.Set();
        EXPECT_TRUE(early.IsCompleted());
        EXPECT_TRUE(signal.WaitAsync().IsCompleted()) << "a wait after the moment ends at once";

        // This signal is never set, so only its destruction at the end of the block can finish the
        // wait.
        GameStartSignal never;
        late = never.WaitAsync();
    }
    EXPECT_TRUE(late.IsCanceled());
}

TEST(GameFarmScene, TheFirstFarmLoadWaitsForTheGamesComposition_AndWithoutAFarmSceneItFails) {
    auto steps = std::make_shared<GameSteps>(std::make_shared<PlayState>());
    GameFarmScene scene(steps);
    EXPECT_FALSE(scene.HasSwitchController());
    auto load = scene.FarmLoader()->LoadAndInstantiateFarmAsync("Venice", scene.LoadingProgress(), {});
    EXPECT_FALSE(load.IsCompleted()) << "the load waits until the screens and the farm exist";
    scene.LoadingProgress()->Report(0.5f); // nothing to report to yet: harmless

    // Setting the signal resumes the waiting load within this call, so the next line can expect it
    // to be complete without running a frame.
    steps->Composed().Set();
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_THROW(GetResult(load), InvalidOperationException) << "no game, so no farm loader";
    // Unlike the load, whose exception is kept in its task until the result is read, this call
    // throws directly.
    EXPECT_THROW(scene.FarmLoader()->PreloadFarm("Venice", {}), InvalidOperationException);
    // The failed load must leave no trace: the loader is free again and records no result.
    EXPECT_FALSE(scene.FarmLoader()->IsBusy());
    EXPECT_EQ(scene.FarmLoader()->LastLoadResult(), nullptr);
}

TEST(GameSegments, AConfiguredListIsSplitAtItsCommasAndOnlyWholeNumbersCountAsSegments) {
    struct Case {
        const char* text;
        std::vector<std::string> items;
        std::vector<std::int32_t> ids;
    };
    // Blanks around a piece are trimmed and empty pieces dropped, so " , 5,," leaves just "5".
    // "8x" stays an item but gives no id, while -2 counts as a whole number. 99999999999 exceeds
    // the 32-bit maximum of 2147483647 and is left out, not wrapped or clamped.
    const Case cases[] = {
        {"", {}, {}},
        {"0", {"0"}, {0}},
        {"3, 14 ,27", {"3", "14", "27"}, {3, 14, 27}},
        {" , 5,,", {"5"}, {5}},
        {"7,new,8x,-2", {"7", "new", "8x", "-2"}, {7, -2}},
        {"99999999999", {"99999999999"}, {}},
    };
    for (const auto& c : cases) {
        const auto items = GameSegments::SplitList(c.text);
        EXPECT_EQ(items, c.items) << '"' << c.text << '"';
        // The ids are read from the split result, not from the expected items, so a wrong split
        // can fail both checks.
        EXPECT_EQ(GameSegments::SegmentIds(items), c.ids) << '"' << c.text << '"';
    }
}

} // namespace
} // namespace Corvella::App
