/*
 * Passes the group text stored at construction on to the player's SetDiffGroup exactly as it was
 * given; when the environment has no player, running the command changes nothing.
 */
#include "story/scene/commands/SetDiffGroupCommand.h"

#include "player/profile/Player.h"
#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

SetDiffGroupCommand::SetDiffGroupCommand(std::string group)
    : BaseCommand("setdiff", false, false, false), group_(std::move(group)) {}

Engine::Routine SetDiffGroupCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    if (Tillora::Player* player = env->Player()) {
        player->SetDiffGroup(group_);
    }
    return {};
}

} // namespace Corvella::Story
