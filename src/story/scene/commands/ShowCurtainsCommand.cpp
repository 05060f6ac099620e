/*
 * Drives the curtains through the novel controller, one flag choosing the direction, the command's
 * name and its last base-class argument; without a controller nothing moves.
 */
#include "story/scene/commands/ShowCurtainsCommand.h"

#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

ShowCurtainsCommand::ShowCurtainsCommand(bool on)
    : BaseCommand(on ? "showcurtains" : "hidecurtains", false, true, on), on_(on) {}

Engine::Routine ShowCurtainsCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    if (INovelController* novel = env->Novel()) {
        novel->SetCurtains(on_, nullptr);
    }
    return {};
}

} // namespace Corvella::Story
