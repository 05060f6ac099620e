/*
 * Turns the show or hide choice into a target alpha of 1 or 0 and passes it to the novel
 * controller with the duration; without a controller nothing fades.
 */
#include "story/scene/commands/FadeDialogCommand.h"

#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

FadeDialogCommand::FadeDialogCommand(bool fadeIn, float duration)
    : BaseCommand(fadeIn ? "showdialog" : "hidedialog", false, false, false), alpha_(fadeIn ? 1.0f : 0.0f),
      duration_(duration) {
    // Set at construction, so the wait applies even when there is no controller to fade.
    execDelay_ = duration;
}

Engine::Routine FadeDialogCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    if (INovelController* novel = env->Novel()) {
        novel->FadeDialog(alpha_, duration_);
    }
    return {};
}

} // namespace Corvella::Story
