// The daily chase played by the game in a terminal over a copy of the shipped files whose chase runs for every
// player, with "--content-server" naming a loopback server: the running campaign's tutorial level "0" is fetched
// from the server under its hashed name in the player's language folder, and the lobby tutorial's button plays
// it.

#include "DailyChaseSession.h"
#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "SessionScreens.h"

#include "backend/http/LoopbackServer.h"
#include "support/BuildPaths.h"

#include "events/dailychase/DailyChaseLevelLoader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

// A tutorial level of other words than the built-in one.
constexpr const char* ServedTutorial =
    R"({"id":"served_0","letters":"tesa","rows":3,"cols":4,"mov":13,"dws":[],)"
    R"("ws":[{"w":"seat","v":false,"row":0,"col":0},{"w":"sea","v":true,"row":0,"col":0},)"
    R"({"w":"tea","v":true,"row":0,"col":3}]})";

class DailyChaseSessionTest : public FarmSession {
protected:
    DailyChaseSessionTest() : FarmSession("dailychase") {
        WriteShippedChaseForEveryPlayer(shipped_);
        server_.Routes().Get(R"(/DailyChase/([a-z]+)/([0-9a-f]+)\.json)",
                             [this](const httplib::Request& request, httplib::Response& response) {
                                 {
                                     std::lock_guard lock(mutex_);
                                     targets_.push_back(request.path);
                                 }
                                 response.set_content(ServedTutorial, "application/json");
                             });
        server_.Start();
    }
    ~DailyChaseSessionTest() override { server_.Stop(); }

    std::vector<std::string> Targets() {
        std::lock_guard lock(mutex_);
        return targets_;
    }
    // Waits (bounded by the sessions' patience) until the server was asked for `path`.
    bool WaitForRequest(const std::string& path) {
        const auto deadline = std::chrono::steady_clock::now() + GameProcess::Patience;
        while (std::chrono::steady_clock::now() < deadline) {
            for (const auto& target : Targets()) {
                if (target == path) {
                    return true;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // The game log's lines of the daily chase, for a failure's message.
    std::string ChaseLogLines() const { return DailyChaseLogLines(LogText()); }

    fs::path shipped_ = root_ / "shipped";
    Corvella::Testing::LoopbackServer server_;
    std::mutex mutex_;
    std::vector<std::string> targets_;
};

TEST_F(DailyChaseSessionTest, TheRunningChaseFetchesItsTutorialLevelFromTheContentServer) {
    auto game = Launch({"--shipped", shipped_.string(), "--content-server", server_.Url("/")});
    const std::string hashed = Tillora::DailyChaseLevelLoader::GetLevelNameHash("0", Tillora::DailyChaseBuildSalt());
    EXPECT_TRUE(WaitForRequest("/DailyChase/en/" + hashed + ".json"))
        << "asked for: " << ::testing::PrintToString(Targets()) << "\n"
        << ChaseLogLines();
    // The lobby tutorial points at the chase's button at the first start; its button plays the served level.
    std::string screen = WaitForTextSkippingStories(*game, "A new Daily Chase is here! Tap to play.");
    const std::string play = ButtonNumber(screen, "Play Daily Chase");
    ASSERT_FALSE(play.empty()) << screen;
    game->Type(play);
    screen = game->WaitForScreen("the served level", [](const std::string& s) { return !BoardOf(s).empty(); });
    EXPECT_TRUE(Contains(screen, "Letters: t e s a\n")) << screen;
    const auto targets = Targets();
    ASSERT_FALSE(targets.empty());
    EXPECT_EQ(targets.size(), 1u) << "one answer ends the download";
}

} // namespace
} // namespace Corvella::App::Testing

#endif
