// The game's features as it composes them on the root: booted in process on the built-in content, the root
// holds every composed feature and the lobby's view is in the root's holder. And the level's view of the
// connection: reachable unless the root's connection-status handler has found the backend unreachable or the
// device offline.

#include "app/root/AM.h"

#include "app/GameBoot.h"
#include "app/GameFeatures.h"
#include "app/features/CollectedFeature.h"
#include "features/framework/FeatureCollection.h"
#include "framework/states/StateFactory.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/ui/UISystem.h"
#include "puzzle/game/WordGameFeature.h"
#include "support/BuildPaths.h"
#include "tasks/lobby/LobbyView.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace Corvella::App::Testing {
namespace {

class FixedStatus final : public Http::IHttpConnectionStatusProvider {
public:
    explicit FixedStatus(Http::HttpConnectionStatus status) : status(status) {}
    Http::HttpConnectionStatus ConnectionStatus() const override { return status; }
    Http::HttpConnectionStatus status;
};

TEST(GameConnectionReachability, FollowsTheHandlersStatusAndCountsAnUnknownOneOrNoHandlerAsReachable) {
    using Status = Http::HttpConnectionStatus;
    const struct {
        Status status;
        bool reachable;
    } table[] = {
        {Status::Unknown, true}, {Status::Available, true}, {Status::NotAvailable, false}, {Status::NoNetwork, false}};
    for (const auto& c : table) {
        SCOPED_TRACE(static_cast<int>(c.status));
        auto status = std::make_shared<FixedStatus>(c.status);
        const GameConnectionReachability reachability([status] { return status; });
        EXPECT_EQ(reachability.IsInternetReachable(), c.reachable);
    }
    EXPECT_TRUE(GameConnectionReachability(nullptr).IsInternetReachable());
    EXPECT_TRUE(GameConnectionReachability([] {
                    return std::shared_ptr<Http::IHttpConnectionStatusProvider>();
                }).IsInternetReachable());
}

TEST(GameConnectionReachability, AsksTheHandlerEachTime) {
    auto status = std::make_shared<FixedStatus>(Http::HttpConnectionStatus::Available);
    const GameConnectionReachability reachability([status] { return status; });
    EXPECT_TRUE(reachability.IsInternetReachable());
    status->status = Http::HttpConnectionStatus::NoNetwork;
    EXPECT_FALSE(reachability.IsInternetReachable());
}

#ifdef TILLORA_SHIPPED_DIR

namespace fs = std::filesystem;

// The game booted as the executable boots it, run frame by frame until its lobby is up (or a minute passed).
class InProcessGame {
public:
    InProcessGame() : folder_(fs::temp_directory_path() / ("tillora_features_" + std::to_string(::getpid()))) {
        fs::remove_all(folder_);
        std::vector<std::string> arguments{"test",
                                           "--resources",
                                           TILLORA_RESOURCES_DIR,
                                           "--data-dir",
                                           (folder_ / "data").string(),
                                           "--cache-dir",
                                           (folder_ / "cache").string()};
        std::vector<char*> argv;
        for (auto& argument : arguments) {
            argv.push_back(argument.data());
        }
        runtime_ = std::make_unique<Engine::EngineRuntime>(
            Engine::EngineRuntimeOptions::ForMachine(static_cast<int>(argv.size()), argv.data()));
        context_ = GameBoot::InstallEngineServices(*runtime_, fs::path(TILLORA_RESOURCES_DIR) / "farms");
        state_ = std::make_shared<PlayState>();
        state_->ShippedPath = TILLORA_SHIPPED_DIR;
        GameBoot::RegisterMainScene(*runtime_, state_);
        runtime_->Boot("Main");
        ui_ = std::make_unique<Engine::UI::UISystem>(*runtime_);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!state_->InitializationEnded && std::chrono::steady_clock::now() < giveUp) {
            runtime_->RunFrame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    ~InProcessGame() {
        ui_.reset();
        runtime_->Shutdown();
        GameBoot::UninstallEngineServices();
        context_ = {};
        runtime_.reset();
        std::error_code error;
        fs::remove_all(folder_, error);
    }
    bool InLobby() const { return state_->InitializationEnded; }

private:
    fs::path folder_;
    std::unique_ptr<Engine::EngineRuntime> runtime_;
    EventSubscription context_;
    std::shared_ptr<PlayState> state_;
    std::unique_ptr<Engine::UI::UISystem> ui_;
};

TEST(GameFeatures, TheBootedGameHoldsTheComposedFeaturesOnItsRootAndItsLobbyViewInTheRootsHolder) {
    InProcessGame game;
    ASSERT_TRUE(game.InLobby());
    AM* root = AM::AliveInstance();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Features()->Count(), 68);
    // The game's word game is the composed one, over the level bank it built.
    const auto wordGame = root->GetService<CollectedFeature<Tillora::WordGameFeature>>();
    ASSERT_NE(wordGame, nullptr);
    EXPECT_NE(wordGame->Seam(), nullptr);
    // The lobby's states come from the root's state factory, and its view is in the root's holder.
    EXPECT_NE(root->GetService<States::IStateFactory>(), nullptr);
    const auto lobbyViews = root->GetService<Assets::SharedView<Tillora::LobbyView>>();
    ASSERT_NE(lobbyViews, nullptr);
    EXPECT_TRUE(lobbyViews->HasView());
}

#endif

} // namespace
} // namespace Corvella::App::Testing
