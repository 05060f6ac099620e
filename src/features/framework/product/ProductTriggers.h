#pragma once

// The game's campaign triggers and the factory that maps the seven trigger ids of the configuration to them
// ("login", "level_started", "level_completed", "back_to_lobby", "task_completed", "location_completed",
// "farm_completed", compared exactly). Any other id gives no trigger.

#include "features/framework/FeatureTrigger.h"
#include "features/framework/product/FlowMessages.h"

#include "framework/core/AsciiText.h"
#include "player/record/IPlayer.h"

#include <memory>
#include <string>

namespace Corvella::Tillora {

// Counts a message while the player's level L is in [xi, yi]; yi below 1 means no upper bound.
template <typename TMessage> class MinMaxLevelTrigger : public Features::FeatureTriggerOf<TMessage> {
public:
    MinMaxLevelTrigger(const Features::FeatureTriggerDto& record, std::shared_ptr<IPlayer> player,
                       std::shared_ptr<const ITimeProvider> timeProvider = nullptr)
        : Features::FeatureTriggerOf<TMessage>(record, std::move(timeProvider)), player_(std::move(player)),
          minLevel_(record.xi), maxLevel_(record.yi) {}

protected:
    bool OnMessage(TMessage&) override {
        const std::int32_t level = player_->Level();
        if (level < minLevel_) {
            return false;
        }
        return maxLevel_ < 1 || level <= maxLevel_;
    }

private:
    std::shared_ptr<IPlayer> player_;
    std::int32_t minLevel_;
    std::int32_t maxLevel_;
};

using LoginTrigger = MinMaxLevelTrigger<LoginMessage>;
using LevelStartedTrigger = MinMaxLevelTrigger<LevelStartedMessage>;
using LevelCompletedTrigger = MinMaxLevelTrigger<LevelCompletedMessage>;
using BackToLobbyTrigger = MinMaxLevelTrigger<BackToLobbyMessage>;

// Counts a message whose farm, location or task (picked by Select) equals the record's xs ignoring case; an
// empty xs counts every message.
template <typename TMessage, const std::string& (TMessage::*Select)() const>
class NamedVistaraTrigger final : public Features::FeatureTriggerOf<TMessage> {
public:
    explicit NamedVistaraTrigger(const Features::FeatureTriggerDto& record,
                                 std::shared_ptr<const ITimeProvider> timeProvider = nullptr)
        : Features::FeatureTriggerOf<TMessage>(record, std::move(timeProvider)), name_(record.xs.value_or("")) {}

protected:
    bool OnMessage(TMessage& message) override {
        return name_.empty() || AsciiText::EqualsIgnoreCase(name_, (message.*Select)());
    }

private:
    std::string name_;
};

using VistaraFarmCompletedTrigger =
    NamedVistaraTrigger<VistaraFarmCompletedMessage, &VistaraFarmCompletedMessage::Farm>;
using VistaraLocationCompletedTrigger =
    NamedVistaraTrigger<VistaraLocationCompletedMessage, &VistaraLocationCompletedMessage::Location>;
using VistaraTaskCompletedTrigger =
    NamedVistaraTrigger<VistaraTaskCompletedMessage, &VistaraTaskCompletedMessage::Task>;

// The application's trigger factory, registered as the service of IFeatureTriggerFactory.
class DefaultTriggerFactory final : public Features::IFeatureTriggerFactory {
public:
    // ArgumentNullException "player".
    explicit DefaultTriggerFactory(std::shared_ptr<IPlayer> player,
                                   std::shared_ptr<const ITimeProvider> timeProvider = nullptr);
    std::shared_ptr<Features::FeatureTrigger> CreateTrigger(const Features::FeatureTriggerDto& record) override;

private:
    std::shared_ptr<IPlayer> player_;
    std::shared_ptr<const ITimeProvider> timeProvider_;
};

} // namespace Corvella::Tillora
