#include "player/tools/ProductMessages.h"

namespace Corvella::Tillora {

namespace {

const char* FlagText(bool value) {
    return value ? "True" : "False";
}

} // namespace

std::string AvatarChangedMessage::ToString() const {
    return "AvatarChangedMessage(AvatarIndex = " + std::to_string(avatarIndex_) + ")";
}

std::string BackToSeasonRoomMessage::ToString() const {
    return std::string("BackToSeasonRoomMessage(RunInApps=") + FlagText(runInApps_) + ")";
}

std::string BoosterUsedMessage::ToString() const {
    return "BoosterUsedMessage(" + Tillora::ToString(type_) + ")";
}

std::string ConnectionStatusChangedMessage::ToString() const {
    return "ConnectionStatusChangedMessage(NetworkReachability=" + Engine::ToString(networkReachability_) +
           " RequestSuccessful=" + FlagText(networkRequestSuccessful_) + ")";
}

std::string DesignPointsBarCompletedMessage::ToString() const {
    return "DesignPointsBarCompletedMessage(DesignPointsBarCompletedMessage)";
}

std::string FarmOpenedMessage::ToString() const {
    return "FarmOpenedMessage(FarmOpenedMessage=" + farmId_ + ")";
}

std::string InterstitialCompletedMessage::ToString() const {
    return "InterstitialCompletedMessage(" + placement_ + ")";
}

std::string LobbyUIVisibilityChangedMessage::ToString() const {
    return std::string("LobbyUIVisibilityChangedMessage Visible=") + FlagText(isVisible_);
}

std::string RewardedVideoCompletedMessage::ToString() const {
    return "RewardedVideoCompletedMessage(" + placement_ + ", ShouldReward=" + FlagText(shouldReward_) +
           ", Impressions=" + std::to_string(impressions_) + ")";
}

std::string VistaraChoiceMessageBase::Describe(const char* name) const {
    return std::string(name) + "(Task=" + task_ + " Choice=" + std::to_string(choiceId_) +
           " IsReChoice=" + FlagText(isReChoice_) + " OldCost=" + std::to_string(previousCoinCost_) +
           " NewCost=" + std::to_string(newCoinCost_) + ")";
}

std::string TileChangedMessage::ToString() const {
    return "TileChangedMessage(TileIndex = " + std::to_string(tileIndex_) + ")";
}

std::string UsernameChangedMessage::ToString() const {
    return "UsernameChangedMessage(Username = " + username_ + ")";
}

std::string WordDefinitionShowedMessage::ToString() const {
    return "WordDefinitionShowedMessage(Word Definitions Count = " + std::to_string(definitions_.size()) + ")";
}

} // namespace Corvella::Tillora
