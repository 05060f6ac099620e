/*
 * Reads the player's story-skip flag and writes back its opposite, so a second run restores the
 * first state; without a player nothing changes.
 */
#include "story/scene/commands/SetStoryActiveCommand.h"

#include "player/profile/Player.h"
#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

SetStoryActiveCommand::SetStoryActiveCommand(bool active)
    : BaseCommand("setstoryactive", false, false, false), active_(active) {}

Engine::Routine SetStoryActiveCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    if (Tillora::Player* player = env->Player()) {
        // With the flag at false this stores true, and the other way round.
        player->SetShouldSkipStory(!player->ShouldSkipStory());
    }
    return {};
}

} // namespace Corvella::Story
