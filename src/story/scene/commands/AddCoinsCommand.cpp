/*
 * Passes a coin amount fixed at construction to the shared AddToInventory, which decides whether
 * anything is added, and returns an empty routine.
 */
#include "story/scene/commands/AddCoinsCommand.h"

#include "player/skus/SkuId.h"
#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

AddCoinsCommand::AddCoinsCommand(std::int32_t val) : BaseCommand("addcoins", false, false, false), val_(val) {}

Engine::Routine AddCoinsCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    // RunningProgramName has no value once the program has finished; the sender is then an empty
    // string.
    AddToInventory(*env, Tillora::SkuId::Coins, val_, "Script", RunningProgramName(*env).value_or(std::string()));
    return {};
}

} // namespace Corvella::Story
