/*
 * Formats the caption against the environment at execution time and gives it to the farm
 * controller; without a farm the text stays unformatted.
 */
#include "story/scene/commands/FadeTextCommand.h"

#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

FadeTextCommand::FadeTextCommand(std::string text)
    : BaseCommand("fadetext", false, true, true), text_(std::move(text)) {}

Engine::Routine FadeTextCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    if (IFarmController* farm = env->Vistara()) {
        // Overwrites the member, so a second execution formats the result of the first.
        text_ = FormatString(*env, text_);
        farm->SetFadeText(text_);
    }
    return {};
}

} // namespace Corvella::Story
