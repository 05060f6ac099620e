/*
 * One class serves two script commands: the flag given at construction picks both the command's
 * name and the player method that receives the amount.
 */
#include "story/scene/commands/AddLivesCommand.h"

#include "player/profile/Player.h"
#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

AddLivesCommand::AddLivesCommand(std::int32_t val, bool unlimited)
    : BaseCommand(unlimited ? "addunlimitedlives" : "addlives", false, false, false), val_(val), unlimited_(unlimited) {
}

Engine::Routine AddLivesCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    Tillora::Player* player = env->Player();
    // Lives go straight to the player and not through AddToInventory, so without a player the step
    // does nothing.
    if (player == nullptr) {
        return {};
    }
    if (unlimited_) {
        player->AddUnlimitedLives(val_);
    } else {
        player->AddLives(val_);
    }
    return {};
}

} // namespace Corvella::Story
