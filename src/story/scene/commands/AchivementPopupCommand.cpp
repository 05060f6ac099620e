/*
 * Shows the achievement popup and holds the script until it closes. The player's segment, the
 * popup manager and the popup entry are checked in turn, and each failed check completes the
 * command at once. After a successful show, the close callback completes it.
 */
#include "story/scene/commands/AchivementPopupCommand.h"

#include "story/IStoryPopupManager.h"
#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"
#include "ui/popups/PopupEventData.h"
#include "ui/popups/PopupID.h"
#include "ui/popups/framework/StoryItemFoundPopupInData.h"

namespace Corvella::Story {

AchivementPopupCommand::AchivementPopupCommand(std::string achivementId,
                                               std::shared_ptr<const StoryCommandServices> services)
    : BaseCommand("achievement", true, false, false), achivementId_(std::move(achivementId)),
      services_(std::move(services)) {}

// Each path returns an empty routine; the end of the command is signalled through completion, so a
// new early return has to complete the command or the script would stay waiting.
Engine::Routine AchivementPopupCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    // The remote configuration reader is optional and is tested before the call; without it the
    // segment list is empty.
    const std::string segments =
        services_->RemoteConfigText ? services_->RemoteConfigText("achievements_vistara_segments") : std::string();
    if (!IsInAnyListedSegment(*services_, segments)) {
        env->Context().Logger().LogInformation("Skipped achievement {0}, not in the segment", achivementId_);
        SetCompleted();
        return {};
    }
    auto inData = std::make_shared<Popups::StoryItemFoundPopupInData>(achivementId_);
    IStoryPopupManager* popups = env->Popups();
    if (popups == nullptr) {
        CompleteWithoutWaiting(*this, *env, "no popup manager");
        return {};
    }
    if (!popups->HasPopup(Popups::PopupID::achievement)) {
        env->Context().Logger().LogWarning("Achievement popup does not exist!");
        SetCompleted();
        return {};
    }
    auto eventData = std::make_shared<Popups::PopupEventData>();
    eventData->Name = "achievement";
    eventData->IsInapp = false;
    eventData->TriggerPlace = "BaseCommand::OnExecute";
    // The callback holds the command weakly, so a popup still open does not keep it alive, and
    // closing after the command is gone does nothing.
    std::weak_ptr<AchivementPopupCommand> weak = SharedCommand(*this);
    const bool shown = popups->Show(
        Popups::PopupID::achievement, inData,
        [weak](Popups::APopup*, bool, IStoryPopupManager::PopupDataPtr, IStoryPopupManager::PopupDataPtr) {
            if (std::shared_ptr<AchivementPopupCommand> self = weak.lock()) {
                self->SetCompleted();
            }
        },
        nullptr, nullptr, eventData, true);
    // For a refused show the command is completed here, without relying on the close callback.
    if (!shown) {
        CompleteWithoutWaiting(*this, *env, "the popup achievement was not shown");
    }
    return {};
}

} // namespace Corvella::Story
