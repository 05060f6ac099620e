/*
 * Shows a message popup and fills it in once the popup manager reports it as showing: OnExecute
 * only requests it, and OnPopupShowing does the rest.
 */
#include "story/scene/commands/MessageCommand.h"

#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"
#include "ui/popups/framework/MessagePopup.h"

namespace Corvella::Story {

MessageCommand::MessageCommand(std::string header, std::string message, std::string buttonText, std::int32_t coins)
    : BasePopupCommand("message", "message", false, false), header_(std::move(header)), message_(std::move(message)),
      buttonText_(std::move(buttonText)), coins_(coins) {}

void MessageCommand::OnPopupShowing(Popups::APopup* popup, IStoryPopupManager::PopupDataPtr) {
    std::shared_ptr<NLangEnv> env = PopupEnv();
    // A popup of another type, or a missing environment, gets no texts and pays no coins.
    if (auto* message = dynamic_cast<Popups::MessagePopup*>(popup); message != nullptr && env) {
        message->SetHeaderText(FormatString(*env, header_));
        message->SetButtonText(FormatString(*env, buttonText_));
        AddToInventory(*env, Tillora::SkuId::Coins, coins_, "ScriptPopUp", Name());
        message->SetCoinsToAward(coins_);
        std::string text = message_;
        const std::string placeholder = "{coins}";
        const std::string amount = std::to_string(coins_);
        // The search resumes after the inserted number. With 50 coins, "{coins}{coins}" becomes
        // "50{coins}" and goes on at index 2, giving "5050".
        for (std::size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + amount.size())) {
            text.replace(at, placeholder.size(), amount);
        }
        message->SetMessageText(FormatString(*env, text));
        message->UpdateUI();
    }
    // Runs for whatever popup was shown, even if it was not filled in above.
    KeepPopup(popup);
}

Engine::Routine MessageCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    ShowPopup(*env);
    return {};
}

} // namespace Corvella::Story
