/*
 * Passes the flag fixed at construction to the novel controller in one call and returns an empty
 * routine; without a controller the command does nothing.
 */
#include "story/scene/commands/TranBGOnOffCommand.h"

#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

TranBGOnOffCommand::TranBGOnOffCommand(bool show) : BaseCommand("tranbg", false, true, true), show_(show) {}

Engine::Routine TranBGOnOffCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    if (INovelController* novel = env->Novel()) {
        novel->TranBGOnOff(show_);
    }
    return {};
}

} // namespace Corvella::Story
