/*
 * Grants an amount of the SKU chosen at construction through AddToInventory, with 64-bit amounts.
 */
#include "story/scene/commands/AddSKUCommand.h"

#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

AddSKUCommand::AddSKUCommand(Tillora::SkuId sku, std::int64_t val)
    : BaseCommand("addSKU", false, false, false), sku_(sku), val_(val) {}

Engine::Routine AddSKUCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    // The sender is the fixed text "Script", not the running program's name as for coins and
    // shovels.
    AddToInventory(*env, sku_, val_, "Script", "Script");
    return {};
}

} // namespace Corvella::Story
