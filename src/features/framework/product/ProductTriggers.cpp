/*
 * Turns a configuration record into its trigger by comparing the record's id with fixed strings,
 * then passes on the shared player and time provider it was built with. Triggers bound to the
 * player's level receive both; the ones that match a name receive the time provider alone.
 */
#include "features/framework/product/ProductTriggers.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Tillora {

DefaultTriggerFactory::DefaultTriggerFactory(std::shared_ptr<IPlayer> player,
                                             std::shared_ptr<const ITimeProvider> timeProvider)
    : player_(std::move(player)), timeProvider_(std::move(timeProvider)) {
    // Refused here because MinMaxLevelTrigger::OnMessage dereferences the player on each message
    // without a test. A null time provider is accepted and handed on as it is.
    if (!player_) {
        throw ArgumentNullException("player");
    }
}

std::shared_ptr<Features::FeatureTrigger>
DefaultTriggerFactory::CreateTrigger(const Features::FeatureTriggerDto& record) {
    // A missing id becomes an empty one, which matches no case below and ends in the null result.
    const std::string id = record.id.value_or("");
    if (id == "login") {
        return std::make_shared<LoginTrigger>(record, player_, timeProvider_);
    }
    if (id == "level_started") {
        return std::make_shared<LevelStartedTrigger>(record, player_, timeProvider_);
    }
    if (id == "level_completed") {
        return std::make_shared<LevelCompletedTrigger>(record, player_, timeProvider_);
    }
    if (id == "back_to_lobby") {
        return std::make_shared<BackToLobbyTrigger>(record, player_, timeProvider_);
    }
    if (id == "task_completed") {
        return std::make_shared<VistaraTaskCompletedTrigger>(record, timeProvider_);
    }
    if (id == "location_completed") {
        return std::make_shared<VistaraLocationCompletedTrigger>(record, timeProvider_);
    }
    if (id == "farm_completed") {
        return std::make_shared<VistaraFarmCompletedTrigger>(record, timeProvider_);
    }
    return nullptr;
}

} // namespace Corvella::Tillora
