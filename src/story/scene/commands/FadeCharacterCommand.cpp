/*
 * Starts a portrait fade through the character controller and returns at once; the wait comes from
 * the delay set at construction, not from a completion callback.
 */
#include "story/scene/commands/FadeCharacterCommand.h"

#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

FadeCharacterCommand::FadeCharacterCommand(std::string commandName, float alpha, float duration, std::string name)
    : BaseCommand(std::move(commandName), false, true, true), alpha_(alpha), duration_(duration),
      name_(std::move(name)) {
    // Matches the fade's length, so the next step does not start while the portrait is still
    // fading.
    execDelay_ = duration;
}

Engine::Routine FadeCharacterCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    if (INLCharacterController* characters = env->Characters()) {
        characters->FadeCharacter(name_, alpha_, duration_);
    }
    return {};
}

} // namespace Corvella::Story
