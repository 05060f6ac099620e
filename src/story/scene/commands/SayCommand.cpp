/*
 * Formats the line, decides whether it needs a tap, and leaves typing and completion to the
 * character controller.
 */
#include "story/scene/commands/SayCommand.h"

#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"
#include "story/scene/commands/ShowConfirmationPopupCommand.h"

namespace Corvella::Story {

SayCommand::SayCommand(std::string name, std::string text)
    : BaseCommand("say", true, true, true), name_(std::move(name)), text_(std::move(text)) {}

Engine::Routine SayCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    INLCharacterController* characters = env->Characters();
    if (characters == nullptr) {
        CompleteWithoutWaiting(*this, *env, "no character controller");
        return {};
    }
    std::string line = FormatString(*env, text_);
    // When no command follows, the cast gives null, so the last line of a script still waits for
    // the tap.
    const bool confirmationFollows = dynamic_cast<const ShowConfirmationPopupCommand*>(NextCommand()) != nullptr;
    // Tests the formatted line, so a text that formats to nothing does not wait either.
    const bool waitForUserClick = !line.empty() && !confirmationFollows;
    characters->Say(name_, line, waitForUserClick, SharedCommand(*this));
    return {};
}

} // namespace Corvella::Story
