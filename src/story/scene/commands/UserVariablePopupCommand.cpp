/*
 * Carries one variable through a popup: OnExecute shows it, OnPopupShowing fills it with the texts
 * and the player's stored value, and PopupCloseCompleted cleans the answer, stores it and
 * completes the command. Only the close handler calls SetCompleted, so the command stays open as
 * long as the popup does. Each popup callback fetches the environment anew and checks it for null.
 */
#include "story/scene/commands/UserVariablePopupCommand.h"

#include "analytics/IAnalyticsProvider.h"
#include "framework/globalization/Unicode.h"
#include "player/profile/Player.h"
#include "story/IUserInputPopup.h"
#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

UserVariablePopupCommand::UserVariablePopupCommand(std::string varName, std::string header, std::string buttonText,
                                                   std::shared_ptr<const StoryCommandServices> services)
    : BasePopupCommand("user-variable-popup", "choose_name", false, false), varName_(std::move(varName)),
      header_(std::move(header)), buttonText_(std::move(buttonText)), services_(std::move(services)) {}

void UserVariablePopupCommand::OnPopupShowing(Popups::APopup* popup, IStoryPopupManager::PopupDataPtr) {
    KeepPopup(popup);
    std::shared_ptr<NLangEnv> env = PopupEnv();
    // The cast gives null for a null popup and for one that is not an input popup; in both cases
    // no field is filled.
    auto* input = dynamic_cast<IUserInputPopup*>(popup);
    if (input == nullptr || !env) {
        return;
    }
    input->SetHeaderText(FormatString(*env, header_));
    input->SetButtonText(FormatString(*env, buttonText_));
    input->SetParamName(varName_);
    if (Tillora::Player* player = env->Player()) {
        const std::string current = player->GetVar(varName_);
        // An empty stored value is not passed on, so the popup keeps the value it already has.
        if (!current.empty()) {
            input->SetParamValue(current);
        }
    }
}

void UserVariablePopupCommand::PopupCloseCompleted(Popups::APopup*, bool, IStoryPopupManager::PopupDataPtr,
                                                   IStoryPopupManager::PopupDataPtr outData) {
    std::shared_ptr<NLangEnv> env = PopupEnv();
    std::string name = "error";
    std::string value = "error";
    // Null data and data of another type both make the cast null, and name and value then keep
    // their "error" texts.
    if (const auto* answer = dynamic_cast<const IUserInputOutData*>(outData.get())) {
        name = answer->AnswerParamName();
        value = answer->AnswerParamValue();
    }
    value = CleanValue(name, std::move(value));
    if (env) {
        env->Context().GlobalEnv()->AddVarSafe(name, value);
        if (Tillora::Player* player = env->Player()) {
            player->SetVarSafe(name, value);
        }
        if (Analytics::IAnalyticsProvider* analytics = env->Context().Analytics()) {
            analytics->LogEvent("param_entered", {{"param_name", name},
                                                  {"param_value", value},
                                                  {"script_name", RunningProgramName(*env).value_or(std::string())}});
        }
        if (IFarmController* farm = env->Vistara()) {
            farm->UpdateAllFarminfo();
        }
    }
    // Reached with or without an environment, so the command still completes when the environment
    // is gone.
    SetCompleted();
}

std::string UserVariablePopupCommand::CleanValue(std::string_view variable, std::string value) const {
    // Dollar signs at either end are ignored for the comparison, so "$name$" and "name" meet the
    // same rule. Only this local view shrinks; the caller stores the value under the name as it
    // was answered.
    while (!variable.empty() && variable.front() == '$') {
        variable.remove_prefix(1);
    }
    while (!variable.empty() && variable.back() == '$') {
        variable.remove_suffix(1);
    }
    if (variable == "name") {
        if (value.empty()) {
            return std::string(Tillora::Player::DefaultName);
        }
        std::size_t offset = 0;
        char32_t first = 0;
        // On success offset is the byte length of the first character. For "élan" it moves from 0
        // to 2, and the result is the upper-cased "É" followed by "lan". Text that does not begin
        // with valid UTF-8 is returned unchanged.
        if (!Globalization::Unicode::TryDecodeUtf8(value, offset, first)) {
            return value;
        }
        // Upper-casing can differ between cultures; the invariant one stands in when the services
        // or their culture are null.
        const std::shared_ptr<const Globalization::Culture>& culture =
            services_ && services_->Culture ? services_->Culture : Globalization::Culture::Invariant();
        return Globalization::Unicode::ToUtf8(culture->ToUpper(first)) + value.substr(offset);
    }
    if (variable == "farm" && value.empty()) {
        return std::string(Tillora::Player::DefaultFarmName);
    }
    if (variable == "mall" && value.empty()) {
        return std::string(Tillora::Player::DefaultMallName);
    }
    return value;
}

Engine::Routine UserVariablePopupCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    ShowPopup(*env);
    return {};
}

} // namespace Corvella::Story
