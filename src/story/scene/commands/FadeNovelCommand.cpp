/*
 * Maps show or hide to a target alpha of 1 or 0 for everything the novel controller draws; without
 * a controller the execution does nothing.
 */
#include "story/scene/commands/FadeNovelCommand.h"

#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

FadeNovelCommand::FadeNovelCommand(bool fadeIn, float duration)
    : BaseCommand(fadeIn ? "showall" : "hideall", false, false, false), alpha_(fadeIn ? 1.0f : 0.0f),
      duration_(duration) {
    // The delay must equal the fade time, or the script would go on before or after the fade ends.
    execDelay_ = duration;
}

Engine::Routine FadeNovelCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    if (INovelController* novel = env->Novel()) {
        novel->FadeAll(alpha_, duration_);
    }
    return {};
}

} // namespace Corvella::Story
