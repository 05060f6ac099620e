/*
 * Serves two forms of one command, told apart by isShort_, which the constructor used sets. Both
 * constructors settle the slide time and the delay up front. The normal and the skip run then
 * share Show, differing only in the duration they pass.
 */
#include "story/scene/commands/ShowCharacterCommand.h"

#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"
#include <cmath>

namespace Corvella::Story {

namespace {

// NaN needs its own test because a comparison with it is false. So NaN and -1 both become 0.8,
// while 0 is kept as an instant placement.
float SlideSeconds(float duration) {
    return std::isnan(duration) || duration < 0.0f ? ShowCharacterCommand::DefaultDuration : duration;
}

} // namespace

ShowCharacterCommand::ShowCharacterCommand(std::string name, std::string impression, float x, float y, float scale,
                                           float duration, bool flipx, bool flipy)
    : BaseCommand("show", false, true, true), name_(std::move(name)), impression_(std::move(impression)), x_(x), y_(y),
      scale_(scale), duration_(SlideSeconds(duration)), flipx_(flipx), flipy_(flipy) {
    execDelay_ = duration_;
}

ShowCharacterCommand::ShowCharacterCommand(std::string name, std::string impression, float duration, bool right)
    : BaseCommand("show", false, true, true), name_(std::move(name)), impression_(std::move(impression)),
      duration_(SlideSeconds(duration)), right_(right), isShort_(true) {
    // Tests the raw argument, since duration_ no longer holds NaN. With none written the slide
    // takes 0.8 seconds and the delay is 0; with 2 written both are 2.
    execDelay_ = std::isnan(duration) ? 0.0f : duration_;
}

void ShowCharacterCommand::Show(NLangEnv& env, float duration) const {
    INLCharacterController* characters = env.Characters();
    if (characters == nullptr) {
        return;
    }
    if (isShort_) {
        characters->ShowCharacter(name_, impression_, duration, right_);
    } else {
        characters->ShowCharacter(name_, impression_, x_, y_, scale_, duration, flipx_, flipy_);
    }
}

Engine::Routine ShowCharacterCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    Show(*env, duration_);
    return {};
}

Engine::Routine ShowCharacterCommand::OnExecuteSkipMode(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)env;
    (void)args;
    Show(*env, 0.0f);
    return {};
}

} // namespace Corvella::Story
