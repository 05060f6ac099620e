/*
 * Forwards both flags unchanged to the novel controller and finishes in the same call.
 */
#include "story/scene/commands/RemoveAllCharactersCommand.h"

#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

RemoveAllCharactersCommand::RemoveAllCharactersCommand(bool hideAll, bool hidePrinter)
    : BaseCommand("removeallc", false, false, false), hideAll_(hideAll), hidePrinter_(hidePrinter) {}

Engine::Routine RemoveAllCharactersCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    // Without a novel controller there is no stage to clear, so the command ends quietly and the
    // script is not held.
    if (INovelController* novel = env->Novel()) {
        novel->RemoveAllCharacters(hideAll_, hidePrinter_);
    }
    return {};
}

} // namespace Corvella::Story
