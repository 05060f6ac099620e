#include "story/scene/commands/AddSKUCommand.h"

#include "framework/common/Funnel.h"
#include "player/profile/Player.h"
#include "player/record/IPlayerInventory.h"
#include "player/skus/SkuItem.h"
#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

AddSKUCommand::AddSKUCommand(Tillora::SkuId sku, std::int64_t val)
    : BaseCommand("addSKU", false, false, false), sku_(sku), val_(val) {}

Engine::Routine AddSKUCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    Tillora::IPlayerInventory* inventory = env->Inventory();
    if (inventory == nullptr || sku_ == Tillora::SkuId::None || val_ < 1) {
        return {};
    }
    inventory->Add(Tillora::SkuItem(static_cast<std::uint16_t>(sku_), val_),
                   Tillora::SkuTransactionContext("Script", "Script", Funnel::CreateDefault()));
    return {};
}

} // namespace Corvella::Story
