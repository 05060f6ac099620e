// The lobby's state machine as the game builds it: idle, then waiting while placement actions run, and back.

#include "app/LobbyStates.h"

#include "platform/engine/EngineTestSupport.h"

#include "framework/logging/RecordingLoggerTarget.h"

#include <gmock/gmock.h>

namespace Corvella::App::Testing {
namespace {

using ::testing::ElementsAre;

class BusyFlag final : public States::IPlacementCollection {
public:
    bool busy = false;
    bool IsBusy() const override { return busy; }
};

class LobbyStatesTest : public Engine::Testing::EngineTest {
protected:
    std::vector<std::string> Root() const {
        std::vector<std::string> lines;
        for (const auto& entry : logs->Entries()) {
            if (entry.Category == "LobbyRoot") {
                lines.push_back(entry.Message);
            }
        }
        return lines;
    }

    std::shared_ptr<Logging::LoggerFactory> loggers;
    std::shared_ptr<Logging::RecordingLoggerTarget> logs;
    std::shared_ptr<BusyFlag> placements = std::make_shared<BusyFlag>();
};

TEST_F(LobbyStatesTest, TheLobbyWaitsWhilePlacementActionsRunAndStopsWithItsObject) {
    auto made = Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Trace, clock);
    loggers = made.first;
    logs = made.second;
    Engine::GameObject* lobby = Engine::GameObject::Create("Lobby");
    LobbyStatesHost::Build(lobby, loggers, placements, clock);
    Frames(10);
    placements->busy = true;
    Frames(10);
    placements->busy = false;
    Frames(10);
    EXPECT_THAT(Root(), ElementsAre("Current command: GoTo(LobbyIdle)",
                                    "Replaced `GoTo(LobbyIdle)` with `GoTo(WaitPlacementsIdle)`.",
                                    "Current command: GoTo(WaitPlacementsIdle)", "Removed `GoTo(WaitPlacementsIdle)`.",
                                    "Current command: GoTo(LobbyIdle)"));
    EXPECT_EQ(log->Count(Engine::LogType::Exception), 0u);

    // Hidden with the lobby, the machine stops; shown again, it starts anew.
    lobby->SetActive(false);
    Frames(10);
    placements->busy = true;
    Frames(10);
    EXPECT_EQ(Root().size(), 5u);
    lobby->SetActive(true);
    Frames(10);
    EXPECT_EQ(Root().back(), "Current command: GoTo(WaitPlacementsIdle)");
}

} // namespace
} // namespace Corvella::App::Testing
