/*
 * Carries a question to a two-button popup and the answer back to the player. OnExecute only opens
 * the popup; OnPopupShowing fills it, and PopupCloseCompleted stores and reports the answer before
 * completing the command. The variable's name travels through the popup and is read back from it
 * on close.
 */
#include "story/scene/commands/ShowUserChoicePopupCommand.h"

#include "analytics/IAnalyticsProvider.h"
#include "player/profile/Player.h"
#include "story/IUserInputPopup.h"
#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

ShowUserChoicePopupCommand::ShowUserChoicePopupCommand(std::string varx, std::string question, std::string btnOption1,
                                                       std::string btnOption1Text, std::string btnOption2,
                                                       std::string btnOption2Text)
    : BasePopupCommand("showchoice2", "two_choice", false, false), varx_(std::move(varx)),
      question_(std::move(question)), btnOption1_(std::move(btnOption1)), btnOption1Text_(std::move(btnOption1Text)),
      btnOption2_(std::move(btnOption2)), btnOption2Text_(std::move(btnOption2Text)) {}

void ShowUserChoicePopupCommand::OnPopupShowing(Popups::APopup* popup, IStoryPopupManager::PopupDataPtr) {
    std::shared_ptr<NLangEnv> env = PopupEnv();
    if (auto* input = dynamic_cast<IUserInputPopup*>(popup); input != nullptr && env) {
        // The variable name is passed as written, while the texts and both answer values go
        // through FormatString first.
        input->SetParamName(varx_);
        input->SetHeaderText(FormatString(*env, question_));
        input->SetButtonText(FormatString(*env, btnOption1Text_));
        input->SetButtonText2(FormatString(*env, btnOption2Text_));
        input->SetButtonParam(FormatString(*env, btnOption1_));
        input->SetButtonParam2(FormatString(*env, btnOption2_));
    }
    KeepPopup(popup);
}

void ShowUserChoicePopupCommand::PopupCloseCompleted(Popups::APopup* popup, bool, IStoryPopupManager::PopupDataPtr,
                                                     IStoryPopupManager::PopupDataPtr outData) {
    // These stay in place when the popup is of another type or closes without output data, so the
    // player then gets a variable named "error" with the value "error".
    std::string name = "error";
    std::string value = "error";
    if (const auto* input = dynamic_cast<const IUserInputPopup*>(popup); input != nullptr && outData) {
        name = input->ParamName();
        value = input->UserSelectedParamValue();
    }
    // Player, analytics and farm are each optional, and a missing one does not stop the others.
    if (std::shared_ptr<NLangEnv> env = PopupEnv()) {
        if (Tillora::Player* player = env->Player()) {
            player->SetVarSafe(name, value);
        }
        if (Analytics::IAnalyticsProvider* analytics = env->Context().Analytics()) {
            // The event name is a fixed key that must match what the receiving side expects; a
            // script without a name is sent as an empty string.
            analytics->LogEvent("user_choicend_level_next_facte_select",
                                {{"param_name", name},
                                 {"param_value", value},
                                 {"script_name", RunningProgramName(*env).value_or(std::string())}});
        }
        if (IFarmController* farm = env->Vistara()) {
            farm->UpdateAllFarminfo();
        }
    }
    // Comes last, so the variable is already stored when the script goes on and may branch on it.
    SetCompleted();
}

Engine::Routine ShowUserChoicePopupCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    ShowPopup(*env);
    return {};
}

} // namespace Corvella::Story
