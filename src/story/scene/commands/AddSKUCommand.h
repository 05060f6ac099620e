#pragma once

// Grants any SKU ("addsku"), from the source and sender "Script"; no SKU or an amount below 1 grants nothing.

#include "player/skus/SkuId.h"
#include "story/BaseCommand.h"
#include <cstdint>

#include <memory>
#include <string>

namespace Corvella::Story {

class AddSKUCommand final : public BaseCommand {
public:
    AddSKUCommand(Tillora::SkuId sku, std::int64_t val);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    Tillora::SkuId sku_;
    std::int64_t val_;
};

} // namespace Corvella::Story
