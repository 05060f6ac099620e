/*
 * Closes the active popup and asks the services to switch farms, refusing an empty name before
 * either step.
 */
#include "story/scene/commands/MoveToFarmCommand.h"

#include "player/profile/Player.h"
#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

MoveToFarmCommand::MoveToFarmCommand(std::string farmName, std::shared_ptr<const StoryCommandServices> services)
    : BaseCommand("move_to_farm", false, false, false), farmName_(std::move(farmName)), services_(std::move(services)) {
}

Engine::Routine MoveToFarmCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    if (farmName_.empty()) {
        env->Context().Logger().LogError("move_to_farm :: The farm type was not recognized  {0}", farmName_);
        return {};
    }
    // Happens even when the farm is already current and no switch follows.
    if (IStoryPopupManager* popups = env->Popups()) {
        popups->CloseActivePopup();
    }
    Tillora::Player* player = env->Player();
    // A missing player counts as being elsewhere, so the switch is still requested. SwitchFarms
    // may be unset, but services_ itself must not be null.
    if ((player == nullptr || player->CurrentFarm() != farmName_) && services_->SwitchFarms) {
        services_->SwitchFarms(farmName_);
    }
    return {};
}

} // namespace Corvella::Story
