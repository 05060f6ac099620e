/*
 * Writes a level fixed at construction to the player, then calls the optional refresh callback;
 * with no player, neither step happens.
 */
#include "story/scene/commands/SetLevelCommand.h"

#include "player/profile/Player.h"
#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

SetLevelCommand::SetLevelCommand(std::int32_t level, std::shared_ptr<const StoryCommandServices> services)
    : BaseCommand("setLevel", false, false, false), level_(level), services_(std::move(services)) {}

Engine::Routine SetLevelCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    Tillora::Player* player = env->Player();
    if (player == nullptr) {
        return {};
    }
    // Set before the callback runs, so a refresh that reads the player finds the new level.
    player->SetLastLevelWon(level_);
    if (services_->RefreshPlayButton) {
        services_->RefreshPlayButton();
    }
    return {};
}

} // namespace Corvella::Story
