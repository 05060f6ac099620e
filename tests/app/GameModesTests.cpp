// The game manager over the game's side of its switches once the game has gone (the manager may outlive the game
// by a frame: a level start or a farm reload still running): the level screen is refused, the start ends, the
// player is taken back to the farm and a later start is not blocked by the one that failed.

#include "app/GameModes.h"
#include "app/modes/GameManager.h"

#include "framework/app/StrongReferenceMessenger.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::App {
namespace {

using Tillora::GameMode;

class GameModesWithoutGameTest : public ::testing::Test {
protected:
    GameModesWithoutGameTest() {
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory();
        factory_ = factory;
        recorder_ = recorder;
        manager_ = std::make_shared<Modes::GameManager>(GameModeServicesOf(std::weak_ptr<PlayGame>(),
                                                                           std::make_shared<StrongReferenceMessenger>(),
                                                                           factory_->CreateLogger("GameManager")));
        manager_->Init();
        switched_ = Modes::GameManager::GameModSwitched().Subscribe(
            [this](GameMode from, GameMode to) { switches_.emplace_back(from, to); });
    }

    std::size_t MessagesContaining(const std::string& text) const {
        const auto messages = recorder_->Messages();
        return static_cast<std::size_t>(std::count_if(messages.begin(), messages.end(), [&text](const std::string& m) {
            return m.find(text) != std::string::npos;
        }));
    }

    std::shared_ptr<Logging::LoggerFactory> factory_;
    std::shared_ptr<Logging::RecordingLoggerTarget> recorder_;
    std::shared_ptr<Modes::GameManager> manager_;
    std::vector<std::pair<GameMode, GameMode>> switches_;
    EventSubscription switched_;
};

TEST_F(GameModesWithoutGameTest, ALevelScreenThatCannotBeMadeEndsTheStartAndTheNextPlayStartsAgain) {
    manager_->StartGameManager();

    for (int attempt = 0; attempt < 2; ++attempt) {
        manager_->GameModeTransition(GameMode::Word);
        EXPECT_TRUE(manager_->LevelStart().IsCompleted()) << attempt;
        EXPECT_FALSE(manager_->IsStartingLevel()) << attempt;
        EXPECT_EQ(manager_->CurrentGameMode(), GameMode::Vistara) << attempt;
        EXPECT_EQ(manager_->WordGame(), nullptr) << attempt;
    }
    EXPECT_EQ(MessagesContaining("could not be loaded"), 2u);
    EXPECT_EQ(MessagesContaining(Modes::GameManager::StartInProgressError), 0u);
    // No level was shown: each way back reloads the farm and raises the switch from the level to the farm.
    EXPECT_EQ(switches_, (std::vector<std::pair<GameMode, GameMode>>{{GameMode::None, GameMode::Vistara},
                                                                     {GameMode::Word, GameMode::Vistara},
                                                                     {GameMode::Word, GameMode::Vistara}}));
}

} // namespace
} // namespace Corvella::App
