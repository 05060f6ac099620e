#pragma once

// Takes an amount of a SKU away, never below a floor ("reducesku"): the balance is the held amount, or a timer's
// remaining whole minutes; at or below the floor, or for an amount below 1, nothing is taken, and an amount that would
// cross it is lowered to reach the floor exactly, the lowered amount replacing the command's for its later executions.

#include "player/skus/SkuId.h"
#include "story/BaseCommand.h"
#include <cstdint>

#include <memory>
#include <string>

namespace Corvella::Story {

class ReduceSKUCommand final : public BaseCommand {
public:
    ReduceSKUCommand(Tillora::SkuId sku, std::int64_t val, std::int64_t min, bool sendEvent);

    std::int64_t Amount() const noexcept { return val_; }

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    Tillora::SkuId sku_;
    std::int64_t val_;
    std::int64_t min_;
    bool sendEvent_;
};

} // namespace Corvella::Story
