#include "story/scene/commands/AddCoinsCommand.h"

#include "framework/common/Funnel.h"
#include "player/profile/Player.h"
#include "player/record/IPlayerInventory.h"
#include "player/skus/SkuId.h"
#include "player/skus/SkuItem.h"
#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

AddCoinsCommand::AddCoinsCommand(std::int32_t val) : BaseCommand("addcoins", false, false, false), val_(val) {}

Engine::Routine AddCoinsCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    Tillora::IPlayerInventory* inventory = env->Inventory();
    if (inventory == nullptr || val_ < 1) {
        return {};
    }
    inventory->Add(Tillora::SkuItem(static_cast<std::uint16_t>(Tillora::SkuId::Coins), val_),
                   Tillora::SkuTransactionContext("Script", RunningProgramName(*env).value_or(std::string()),
                                                  Funnel::CreateDefault()));
    return {};
}

} // namespace Corvella::Story
