/*
 * Checks the network first, then takes one of two paths: offline it opens a message popup, online
 * it starts the in-app message. Both paths hand their work over and do not wait for its end, so
 * the command completes in the same run. A missing popup manager or in-app service just means
 * nothing is shown.
 */
#include "story/scene/commands/ShowInAppCommand.h"

#include "framework/common/Funnel.h"
#include "story/IStoryPopupManager.h"
#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"
#include "ui/popups/IPopupData.h"
#include "ui/popups/PopupEventData.h"
#include "ui/popups/PopupID.h"
#include "ui/popups/framework/MessagePopup.h"
#include <string_view>

namespace Corvella::Story {

ShowInAppCommand::ShowInAppCommand(std::int32_t inAppId, bool skippable, bool alowClosure,
                                   std::shared_ptr<const StoryCommandServices> services)
    : BaseCommand("inapp", true, skippable, skippable), inAppId_(inAppId), alowClosure_(alowClosure),
      services_(std::move(services)) {}

Engine::Routine ShowInAppCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    // A missing check counts as reachable, and the order of the test keeps an empty function from
    // being called.
    const bool reachable = !services_->IsNetworkReachable || services_->IsNetworkReachable();
    if (!reachable) {
        if (IStoryPopupManager* popups = env->Popups()) {
            auto eventData = std::make_shared<Popups::PopupEventData>();
            eventData->Name = "message";
            eventData->IsInapp = false;
            eventData->TriggerPlace = "ShowInAppCommand::OnExecute";
            // A local copy of the shared pointer lets the lambdas keep the services alive without
            // capturing the command, which may be gone when the popup shows.
            std::shared_ptr<const StoryCommandServices> services = services_;
            auto localize = [services](std::string_view key, std::string_view fallback) {
                // With no localiser the English fallback is used; it is copied into a string
                // because the view does not own its text.
                return services->Localize ? services->Localize(key, fallback) : std::string(fallback);
            };
            popups->Show(
                Popups::PopupID::message, std::make_shared<Popups::DummyPopupData>(), nullptr,
                [localize](Popups::APopup* popup, IStoryPopupManager::PopupDataPtr) {
                    // The texts can be set only once the popup exists, and only on one of the
                    // message type; another type is left untouched.
                    if (auto* message = dynamic_cast<Popups::MessagePopup*>(popup)) {
                        message->SetHeaderText(localize("message.popup_bad.internet.title", "No Internet connection"));
                        message->SetMessageText(localize("message.popup.connect_to_see_challanges",
                                                         "In order to see challenges connect to the Internet"));
                        message->SetCoinsToAward(0);
                        message->SetButtonText("Ok");
                    }
                },
                nullptr, eventData, true);
        }
    } else if (services_->InAppMessages) {
        services_->InAppMessages->CreateAndRun(inAppId_, Funnel::CreateDefault(), alowClosure_);
    }
    // Reached on every path, so the script is not held up even when nothing could be shown.
    SetCompleted();
    return {};
}

} // namespace Corvella::Story
