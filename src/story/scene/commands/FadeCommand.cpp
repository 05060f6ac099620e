/*
 * Fades the farm view in or out, with a separate path for skip mode; the wait is a delay set at
 * construction.
 */
#include "story/scene/commands/FadeCommand.h"

#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

FadeCommand::FadeCommand(float duration, bool isOut)
    : BaseCommand("fade", false, true, true), duration_(duration), isOut_(isOut) {
    // The delay applies even without a farm scene, since it is set before one is looked up.
    execDelay_ = duration;
}

Engine::Routine FadeCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    if (IFarmController* farm = env->Vistara()) {
        if (isOut_) {
            farm->FadeOut(duration_);
        } else {
            farm->FadeIn(duration_);
        }
    }
    return {};
}

Engine::Routine FadeCommand::OnExecuteSkipMode(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)env;
    (void)args;
    // Skip mode drops a fade-out but still runs a fade-in, so a view faded out earlier is brought
    // back.
    if (IFarmController* farm = env->Vistara(); farm != nullptr && !isOut_) {
        farm->FadeIn(duration_);
    }
    return {};
}

} // namespace Corvella::Story
