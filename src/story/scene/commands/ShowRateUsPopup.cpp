/*
 * Decides whether the rating popup is needed, then opens it and completes either at once or on
 * close. OnExecute settles the cases with nothing to show first, so the script does not wait for a
 * popup that never opens.
 */
#include "story/scene/commands/ShowRateUsPopup.h"

#include "player/profile/Player.h"
#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/ChoiceAnalytics.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

ShowRateUsPopup::ShowRateUsPopup(bool force, bool skippable)
    : BasePopupCommand("showPopup", "rate_us", skippable, skippable), force_(force) {}

void ShowRateUsPopup::PopupCloseCompleted(Popups::APopup* popup, bool, IStoryPopupManager::PopupDataPtr,
                                          IStoryPopupManager::PopupDataPtr) {
    SetCompleted();
    if (std::shared_ptr<NLangEnv> env = PopupEnv()) {
        SendChoiceConfirmed(*env, popup);
    }
}

Engine::Routine ShowRateUsPopup::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    Tillora::Player* player = env->Player();
    if (player == nullptr || env->Popups() == nullptr) {
        // When both are missing, the reason given is "no player".
        CompleteWithoutWaiting(*this, *env, player == nullptr ? "no player" : "no popup manager");
        return {};
    }
    // Any star count other than 0 counts as rated: with 4 stars the command completes without a
    // popup, unless force_ is set.
    if (!force_ && player->RateUsStars() != 0) {
        SetCompleted();
        return {};
    }
    // Null is passed for a skippable command, which completes below instead of on close.
    if (!ShowPopup(*env, Skippable() ? nullptr : SharedCommand(*this))) {
        return {};
    }
    if (Skippable()) {
        SetCompleted();
    }
    return {};
}

} // namespace Corvella::Story
