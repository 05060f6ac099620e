/*
 * Hands a character's new look, its flips and the fade time to the character controller; without
 * one the execution does nothing.
 */
#include "story/scene/commands/ImpressionCharCommand.h"

#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

// Sets no execution delay, unlike MoveCharCommand, so the duration only shapes the fade.
ImpressionCharCommand::ImpressionCharCommand(std::string name, std::string impression, float duration, bool flipx,
                                             bool flipy)
    : BaseCommand("impression", false, true, true), name_(std::move(name)), impression_(std::move(impression)),
      duration_(duration), flipx_(flipx), flipy_(flipy) {}

Engine::Routine ImpressionCharCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    if (INLCharacterController* characters = env->Characters()) {
        // The flips come before the duration here, the reverse of the constructor order.
        characters->ChangeImpression(name_, impression_, flipx_, flipy_, duration_);
    }
    return {};
}

} // namespace Corvella::Story
