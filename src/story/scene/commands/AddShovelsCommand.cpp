/*
 * Works as the coin command does, with the shovel SKU: the stored amount goes to AddToInventory,
 * which holds the checks.
 */
#include "story/scene/commands/AddShovelsCommand.h"

#include "player/skus/SkuId.h"
#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

AddShovelsCommand::AddShovelsCommand(std::int32_t val) : BaseCommand("addshovels", false, false, false), val_(val) {}

Engine::Routine AddShovelsCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    // A finished program has no name to give, so the sender falls back to an empty string.
    AddToInventory(*env, Tillora::SkuId::Shovel, val_, "Script", RunningProgramName(*env).value_or(std::string()));
    return {};
}

} // namespace Corvella::Story
