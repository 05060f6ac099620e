#pragma once

// Builds the commands of the player, economy and game family (rewards, SKUs, lives, level, difficulty
// group, the next level, the cloud save, the story-skip setting) for the compiler. A later issue registers
// the real one on the story context; until then every statement of the family compiles into a placeholder
// of the same name.

#include "story/ICommand.h"

#include "player/skus/SkuId.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Story {

class IEconomyCommandFactory {
public:
    virtual ~IEconomyCommandFactory() = default;

    virtual std::shared_ptr<ICommand> AddCoins(std::int32_t amount) = 0;
    virtual std::shared_ptr<ICommand> AddShovels(std::int32_t amount) = 0;
    virtual std::shared_ptr<ICommand> AddSku(Tillora::SkuId sku, std::int64_t amount) = 0;
    virtual std::shared_ptr<ICommand> ReduceSku(Tillora::SkuId sku, std::int64_t amount, std::int64_t minimum,
                                                bool sendEvent) = 0;
    virtual std::shared_ptr<ICommand> AddLives(std::int32_t amount, bool unlimited) = 0;
    virtual std::shared_ptr<ICommand> SetLevel(std::int32_t level) = 0;
    virtual std::shared_ptr<ICommand> SetDiffGroup(const std::string& group) = 0;
    virtual std::shared_ptr<ICommand> PlayGame(bool enableClosure) = 0;
    virtual std::shared_ptr<ICommand> SaveAndPushToCloud() = 0;
    virtual std::shared_ptr<ICommand> SetStoryActive(bool active) = 0;
};

} // namespace Corvella::Story
