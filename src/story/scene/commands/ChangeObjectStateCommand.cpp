/*
 * Starts a state change on a farm object and hands the command itself to the farm, which ends the
 * wait. The two constructors choose between a numbered and a named state.
 */
#include "story/scene/commands/ChangeObjectStateCommand.h"

#include "player/profile/Player.h"
#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

ChangeObjectStateCommand::ChangeObjectStateCommand(std::string obj, std::int32_t state, float duration)
    : BaseCommand("changestate", true, false, false), obj_(std::move(obj)), state_(state), duration_(duration) {}

// Unlike the numbered form, this one is skippable under both skips. It sets useStateName_, so
// state_ stays 0 and is not read.
ChangeObjectStateCommand::ChangeObjectStateCommand(std::string obj, std::string stateName, float duration)
    : BaseCommand("changestate", true, true, true), obj_(std::move(obj)), stateName_(std::move(stateName)),
      duration_(duration), useStateName_(true) {}

Engine::Routine ChangeObjectStateCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    IFarmController* farm = env->Vistara();
    if (farm == nullptr) {
        CompleteWithoutWaiting(*this, *env, "no farm scene");
        return {};
    }
    if (useStateName_) {
        farm->ChangeObjectState(obj_, stateName_, duration_, SharedCommand(*this));
    } else {
        farm->ChangeObjectState(obj_, state_, duration_, SharedCommand(*this), true);
    }
    // The record is marked as soon as the change has been requested, without waiting for
    // `duration_` to pass.
    if (Tillora::Player* player = env->Player()) {
        player->SetChanged();
    }
    return {};
}

} // namespace Corvella::Story
