/*
 * Declares the factory that stands behind the economy command interface, so callers get commands
 * as ICommand pointers without including the concrete classes. Its only state is a set of
 * read-only services shared with some of the commands.
 */
#pragma once

// The player, economy and game commands as the compiler builds them.

#include "story/IEconomyCommandFactory.h"
#include "story/scene/commands/StoryCommandServices.h"

#include <memory>

namespace Corvella::Story {

class EconomyCommandFactory final : public IEconomyCommandFactory {
public:
    // Null is accepted and stands for default-constructed services.
    explicit EconomyCommandFactory(std::shared_ptr<const StoryCommandServices> services);

    std::shared_ptr<ICommand> AddCoins(std::int32_t amount) override;
    std::shared_ptr<ICommand> AddShovels(std::int32_t amount) override;
    // The amount is 64 bits wide here, while coins, shovels and lives take 32 bits.
    std::shared_ptr<ICommand> AddSku(Tillora::SkuId sku, std::int64_t amount) override;
    std::shared_ptr<ICommand> ReduceSku(Tillora::SkuId sku, std::int64_t amount, std::int64_t minimum,
                                        bool sendEvent) override;
    std::shared_ptr<ICommand> AddLives(std::int32_t amount, bool unlimited) override;
    std::shared_ptr<ICommand> SetLevel(std::int32_t level) override;
    std::shared_ptr<ICommand> SetDiffGroup(const std::string& group) override;
    std::shared_ptr<ICommand> PlayGame(bool enableClosure) override;
    std::shared_ptr<ICommand> SaveAndPushToCloud() override;
    std::shared_ptr<ICommand> SetStoryActive(bool active) override;

private:
    // Not null after construction, and no method replaces it, so commands built by one factory
    // receive the same services.
    std::shared_ptr<const StoryCommandServices> services_;
};

} // namespace Corvella::Story
