#pragma once

// The product layer's shared messages: state changes that several screens, features and services react to.
// Each carries only the fields its receivers read; its text form is what the messenger's log writes (the
// class name unless said otherwise). A message built without a funnel makes a default one the first time a
// receiver reads it.

#include "player/record/PlayerSignInMode.h"
#include "player/skus/SkuId.h"

#include "backend/cloud/InboxMessage.h"
#include "framework/app/Message.h"
#include "platform/engine/NetworkReachability.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

using FunnelPtr = std::shared_ptr<const Corvella::Funnel>;

// "AvatarChangedMessage(AvatarIndex = <index>)".
class AvatarChangedMessage : public Message {
public:
    explicit AvatarChangedMessage(std::int32_t avatarIndex) : avatarIndex_(avatarIndex) {}
    std::int32_t AvatarIndex() const noexcept { return avatarIndex_; }
    std::string ToString() const override;

private:
    std::int32_t avatarIndex_;
};

// "BackToSeasonRoomMessage(RunInApps=True)".
class BackToSeasonRoomMessage : public Message {
public:
    BackToSeasonRoomMessage(bool runInApps, FunnelPtr funnel) : Message(std::move(funnel)), runInApps_(runInApps) {}
    bool RunInApps() const noexcept { return runInApps_; }
    std::string ToString() const override;

private:
    bool runInApps_;
};

// "BoosterUsedMessage(<SKU name>)".
class BoosterUsedMessage : public Message {
public:
    explicit BoosterUsedMessage(SkuId type) : type_(type) {}
    SkuId Type() const noexcept { return type_; }
    std::string ToString() const override;

private:
    SkuId type_;
};

// "ConnectionStatusChangedMessage(NetworkReachability=<name> RequestSuccessful=<flag>)".
class ConnectionStatusChangedMessage : public Message {
public:
    ConnectionStatusChangedMessage(Engine::NetworkReachability networkReachability, bool networkRequestSuccessful)
        : networkReachability_(networkReachability), networkRequestSuccessful_(networkRequestSuccessful) {}
    Engine::NetworkReachability NetworkReachability() const noexcept { return networkReachability_; }
    bool NetworkRequestSuccessful() const noexcept { return networkRequestSuccessful_; }
    // The device can reach the network and the connection check succeeded.
    bool HasConnection() const noexcept {
        return networkReachability_ != Engine::NetworkReachability::NotReachable && networkRequestSuccessful_;
    }
    std::string ToString() const override;

private:
    Engine::NetworkReachability networkReachability_;
    bool networkRequestSuccessful_;
};

// "DesignPointsBarCompletedMessage(DesignPointsBarCompletedMessage)".
class DesignPointsBarCompletedMessage : public Message {
public:
    std::string ToString() const override;
};

// "FarmOpenedMessage(FarmOpenedMessage=<farm id>)". The farm id may be set again.
class FarmOpenedMessage : public Message {
public:
    explicit FarmOpenedMessage(std::string farmId) : farmId_(std::move(farmId)) {}
    const std::string& FarmId() const noexcept { return farmId_; }
    void SetFarmId(std::string farmId) { farmId_ = std::move(farmId); }
    std::string ToString() const override;

private:
    std::string farmId_;
};

// A local notification the player opened, with the data it was scheduled with (a gift's description, say).
class NotificationReceivedMessage : public Message {
public:
    explicit NotificationReceivedMessage(std::string data) : data_(std::move(data)) {}
    const std::string& Data() const noexcept { return data_; }

private:
    std::string data_;
};

// A new daily-chase campaign has started: a daily-chase level saved in an earlier campaign is stale. Its text form
// names the campaign: "DailyChaseCampaignStartedMessage(Campaign=<campaign>)".
class DailyChaseCampaignStartedMessage : public Message {
public:
    explicit DailyChaseCampaignStartedMessage(std::string campaign = {}) : campaign_(std::move(campaign)) {}
    const std::string& Campaign() const noexcept { return campaign_; }
    std::string ToString() const override { return "DailyChaseCampaignStartedMessage(Campaign=" + campaign_ + ")"; }

private:
    std::string campaign_;
};

class FirebaseTokenReceivedMessage : public Message {
public:
    explicit FirebaseTokenReceivedMessage(std::string token) : token_(std::move(token)) {}
    const std::string& Token() const noexcept { return token_; }

private:
    std::string token_;
};

// The inbox service sends one object per fetch and sets the inbox message before each send, so a receiver
// reads the field during its receive call.
class InboxMessagesReceivedMessage : public Message {
public:
    const std::shared_ptr<const Cloud::InboxMessage>& InboxMessage() const noexcept { return inboxMessage_; }
    void SetInboxMessage(std::shared_ptr<const Cloud::InboxMessage> inboxMessage) {
        inboxMessage_ = std::move(inboxMessage);
    }

private:
    std::shared_ptr<const Cloud::InboxMessage> inboxMessage_;
};

// "InterstitialCompletedMessage(<placement>)".
class InterstitialCompletedMessage : public Message {
public:
    InterstitialCompletedMessage(std::string placement, FunnelPtr funnel, std::int32_t impressions)
        : Message(std::move(funnel)), placement_(std::move(placement)), impressions_(impressions) {}
    const std::string& Placement() const noexcept { return placement_; }
    std::int32_t Impressions() const noexcept { return impressions_; }
    std::string ToString() const override;

private:
    std::string placement_;
    std::int32_t impressions_;
};

// "LobbyUIVisibilityChangedMessage Visible=<flag>".
class LobbyUIVisibilityChangedMessage : public Message {
public:
    LobbyUIVisibilityChangedMessage(bool isVisible, FunnelPtr funnel)
        : Message(std::move(funnel)), isVisible_(isVisible) {}
    bool IsVisible() const noexcept { return isVisible_; }
    std::string ToString() const override;

private:
    bool isVisible_;
};

// The stars may be set again.
class RateUsCompleteMessage : public Message {
public:
    explicit RateUsCompleteMessage(std::int32_t stars) : stars_(stars) {}
    std::int32_t Stars() const noexcept { return stars_; }
    void SetStars(std::int32_t stars) noexcept { stars_ = stars; }

private:
    std::int32_t stars_;
};

// "RewardedVideoCompletedMessage(<placement>, ShouldReward=<flag>, Impressions=<count>)".
class RewardedVideoCompletedMessage : public Message {
public:
    RewardedVideoCompletedMessage(std::string placement, bool shouldReward, std::int32_t impressions, FunnelPtr funnel)
        : Message(std::move(funnel)), shouldReward_(shouldReward), placement_(std::move(placement)),
          impressions_(impressions) {}
    bool ShouldReward() const noexcept { return shouldReward_; }
    const std::string& Placement() const noexcept { return placement_; }
    std::int32_t Impressions() const noexcept { return impressions_; }
    std::string ToString() const override;

private:
    bool shouldReward_;
    std::string placement_;
    std::int32_t impressions_;
};

// The fields of a committed task choice; the two choice messages below differ only in their names.
class VistaraChoiceMessageBase : public Message {
public:
    const std::string& Farm() const noexcept { return farm_; }
    const std::string& Location() const noexcept { return location_; }
    const std::string& Task() const noexcept { return task_; }
    std::int32_t ChoiceId() const noexcept { return choiceId_; }
    std::int32_t ChoiceOrdinal() const noexcept { return choiceOrdinal_; }
    bool IsReChoice() const noexcept { return isReChoice_; }
    std::int32_t PreviousCoinCost() const noexcept { return previousCoinCost_; }
    std::int32_t NewCoinCost() const noexcept { return newCoinCost_; }

protected:
    VistaraChoiceMessageBase(std::string farm, std::string location, std::string task, std::int32_t choiceId,
                             std::int32_t choiceOrdinal, bool isReChoice, std::int32_t previousCoinCost,
                             std::int32_t newCoinCost, FunnelPtr funnel)
        : Message(std::move(funnel)), farm_(std::move(farm)), location_(std::move(location)), task_(std::move(task)),
          choiceId_(choiceId), choiceOrdinal_(choiceOrdinal), isReChoice_(isReChoice),
          previousCoinCost_(previousCoinCost), newCoinCost_(newCoinCost) {}

    // "<name>(Task=<task> Choice=<id> IsReChoice=<flag> OldCost=<cost> NewCost=<cost>)".
    std::string Describe(const char* name) const;

private:
    std::string farm_;
    std::string location_;
    std::string task_;
    std::int32_t choiceId_;
    std::int32_t choiceOrdinal_;
    bool isReChoice_;
    std::int32_t previousCoinCost_;
    std::int32_t newCoinCost_;
};

class VistaraChoiceSelectedMessage : public VistaraChoiceMessageBase {
public:
    VistaraChoiceSelectedMessage(std::string farm, std::string location, std::string task, std::int32_t choiceId,
                                 std::int32_t choiceOrdinal, bool isReChoice, std::int32_t previousCoinCost,
                                 std::int32_t newCoinCost, FunnelPtr funnel)
        : VistaraChoiceMessageBase(std::move(farm), std::move(location), std::move(task), choiceId, choiceOrdinal,
                                   isReChoice, previousCoinCost, newCoinCost, std::move(funnel)) {}
    std::string ToString() const override { return Describe("VistaraChoiceSelectedMessage"); }
};

class VistaraRechoiceMessage : public VistaraChoiceMessageBase {
public:
    VistaraRechoiceMessage(std::string farm, std::string location, std::string task, std::int32_t choiceId,
                           std::int32_t choiceOrdinal, bool isReChoice, std::int32_t previousCoinCost,
                           std::int32_t newCoinCost, FunnelPtr funnel)
        : VistaraChoiceMessageBase(std::move(farm), std::move(location), std::move(task), choiceId, choiceOrdinal,
                                   isReChoice, previousCoinCost, newCoinCost, std::move(funnel)) {}
    std::string ToString() const override { return Describe("VistaraRechoiceMessage"); }
};

class VistaraLocationCompleteSequenceEndedMessage : public Message {
public:
    explicit VistaraLocationCompleteSequenceEndedMessage(FunnelPtr funnel) : Message(std::move(funnel)) {}
};

class ShareEmailMessage : public Message {};
class ShareMessengerMessage : public Message {};
class ShareSmsMessage : public Message {};
class ShareTwitterMessage : public Message {};
class ShareWhatsAppMessage : public Message {};

class SignInCompletedMessage : public Message {
public:
    explicit SignInCompletedMessage(PlayerSignInMode signInMode) : signInMode_(signInMode) {}
    PlayerSignInMode SignInMode() const noexcept { return signInMode_; }

private:
    PlayerSignInMode signInMode_;
};

// "TileChangedMessage(TileIndex = <index>)".
class TileChangedMessage : public Message {
public:
    explicit TileChangedMessage(std::int32_t tileIndex) : tileIndex_(tileIndex) {}
    std::int32_t TileIndex() const noexcept { return tileIndex_; }
    std::string ToString() const override;

private:
    std::int32_t tileIndex_;
};

// "UsernameChangedMessage(Username = <name>)".
class UsernameChangedMessage : public Message {
public:
    explicit UsernameChangedMessage(std::string username) : username_(std::move(username)) {}
    const std::string& Username() const noexcept { return username_; }
    std::string ToString() const override;

private:
    std::string username_;
};

// "WordDefinitionShowedMessage(Word Definitions Count = <number of definition lists>)".
class WordDefinitionShowedMessage : public Message {
public:
    using DefinitionList = std::vector<std::vector<std::string>>;
    explicit WordDefinitionShowedMessage(DefinitionList definitions) : definitions_(std::move(definitions)) {}
    const DefinitionList& Definitions() const noexcept { return definitions_; }
    std::string ToString() const override;

private:
    DefinitionList definitions_;
};

// The seasonal quest's progress: done when CurrentLevel reaches TotalLevels.
class SeasonalQuestUpdatedMessage : public Message {
public:
    SeasonalQuestUpdatedMessage(std::int32_t currentLevel, std::int32_t totalLevels)
        : currentLevel_(currentLevel), totalLevels_(totalLevels) {}
    std::int32_t CurrentLevel() const noexcept { return currentLevel_; }
    std::int32_t TotalLevels() const noexcept { return totalLevels_; }

private:
    std::int32_t currentLevel_;
    std::int32_t totalLevels_;
};

} // namespace Corvella::Tillora
