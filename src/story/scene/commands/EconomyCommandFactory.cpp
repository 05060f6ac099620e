/*
 * Turns each economy or game request into a new command object. Building a command has no effect
 * on the player; the work happens when the script runs it. The level, play and cloud-save commands
 * also receive the factory's shared services, while the others are built from their arguments
 * alone.
 */
#include "story/scene/commands/EconomyCommandFactory.h"

#include "story/scene/commands/AddCoinsCommand.h"
#include "story/scene/commands/AddLivesCommand.h"
#include "story/scene/commands/AddSKUCommand.h"
#include "story/scene/commands/AddShovelsCommand.h"
#include "story/scene/commands/PlayGameCommand.h"
#include "story/scene/commands/ReduceSKUCommand.h"
#include "story/scene/commands/SaveAndPushToCloudCommand.h"
#include "story/scene/commands/SetDiffGroupCommand.h"
#include "story/scene/commands/SetLevelCommand.h"
#include "story/scene/commands/SetStoryActiveCommand.h"

namespace Corvella::Story {

// A null argument is replaced by default-constructed services, so the commands built here are not
// handed a null pointer. The test is evaluated before the move, so it still sees the caller's
// pointer.
EconomyCommandFactory::EconomyCommandFactory(std::shared_ptr<const StoryCommandServices> services)
    : services_(services ? std::move(services) : std::make_shared<const StoryCommandServices>()) {}

std::shared_ptr<ICommand> EconomyCommandFactory::AddCoins(std::int32_t amount) {
    return std::make_shared<AddCoinsCommand>(amount);
}

std::shared_ptr<ICommand> EconomyCommandFactory::AddShovels(std::int32_t amount) {
    return std::make_shared<AddShovelsCommand>(amount);
}

// No check is made here: SkuId::None or an amount of 0 still gives a command, which then grants
// nothing when it runs.
std::shared_ptr<ICommand> EconomyCommandFactory::AddSku(Tillora::SkuId sku, std::int64_t amount) {
    return std::make_shared<AddSKUCommand>(sku, amount);
}

std::shared_ptr<ICommand> EconomyCommandFactory::ReduceSku(Tillora::SkuId sku, std::int64_t amount,
                                                           std::int64_t minimum, bool sendEvent) {
    return std::make_shared<ReduceSKUCommand>(sku, amount, minimum, sendEvent);
}

// Both kinds of lives share one class; `unlimited` makes it "addunlimitedlives" instead of
// "addlives".
std::shared_ptr<ICommand> EconomyCommandFactory::AddLives(std::int32_t amount, bool unlimited) {
    return std::make_shared<AddLivesCommand>(amount, unlimited);
}

// The services are passed as a shared pointer, so a command that keeps it does not depend on the
// factory's lifetime.
std::shared_ptr<ICommand> EconomyCommandFactory::SetLevel(std::int32_t level) {
    return std::make_shared<SetLevelCommand>(level, services_);
}

std::shared_ptr<ICommand> EconomyCommandFactory::SetDiffGroup(const std::string& group) {
    return std::make_shared<SetDiffGroupCommand>(group);
}

std::shared_ptr<ICommand> EconomyCommandFactory::PlayGame(bool enableClosure) {
    return std::make_shared<PlayGameCommand>(enableClosure, services_);
}

std::shared_ptr<ICommand> EconomyCommandFactory::SaveAndPushToCloud() {
    return std::make_shared<SaveAndPushToCloudCommand>(services_);
}

std::shared_ptr<ICommand> EconomyCommandFactory::SetStoryActive(bool active) {
    return std::make_shared<SetStoryActiveCommand>(active);
}

} // namespace Corvella::Story
