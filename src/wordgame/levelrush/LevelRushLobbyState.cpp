/*
 * Gathers the rush's score and last reward from messages until SetProgressViewed clears them, so
 * that they can be shown later; it listens from Register until Unregister or its destruction.
 */
#include "wordgame/levelrush/LevelRushLobbyState.h"

#include "framework/app/MessengerExtensions.h"

namespace Corvella::Tillora::Presentation {

LevelRushLobbyState::~LevelRushLobbyState() {
    Unregister();
}

void LevelRushLobbyState::Register(std::shared_ptr<IMessenger> messenger) {
    // Leaving the old messenger first prevents double registration; a null messenger just ends the
    // listening.
    Unregister();
    messenger_ = std::move(messenger);
    if (!messenger_) {
        return;
    }
    MessengerExtensions::Register<LevelRushProgressChangedMessage>(*messenger_, *this);
    MessengerExtensions::Register<LevelRushRewardReceivedMessage>(*messenger_, *this);
    MessengerExtensions::Register<LevelRushStageUnlockMessage>(*messenger_, *this);
}

void LevelRushLobbyState::Unregister() {
    if (messenger_) {
        MessengerExtensions::UnregisterAll(*messenger_, *this);
        messenger_.reset();
    }
}

void LevelRushLobbyState::SetProgressViewed() {
    unseenProgress_ = 0;
    unseenReward_.reset();
}

// Scores add up, 2 and then 3 giving 5, while a message with 0 added resets the sum; the reward
// stays.
void LevelRushLobbyState::Receive(LevelRushProgressChangedMessage& message) {
    if (message.ScoreAdded() != 0) {
        unseenProgress_ += message.ScoreAdded();
    } else {
        unseenProgress_ = 0;
    }
}

void LevelRushLobbyState::Receive(LevelRushRewardReceivedMessage& message) {
    unseenReward_ = message.Reward();
}

void LevelRushLobbyState::Receive(LevelRushStageUnlockMessage&) {
    stageUnlocked_ = true;
}

} // namespace Corvella::Tillora::Presentation
