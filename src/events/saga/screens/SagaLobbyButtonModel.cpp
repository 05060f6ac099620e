/*
 * Decides what the saga's lobby button shows and what a press on it opens. UpdateState rebuilds
 * the look from the feature's campaign and the last won level, unless an unlock is pending, when
 * it hands back the frozen look. BlockStateUpdateForUnlockAnimation and ShowUnlockAnimation set
 * that pending state; Press and Disable end it through EndPendingUnlock, which also completes the
 * task the unlock's caller waits on.
 */
#include "events/saga/screens/SagaLobbyButtonModel.h"

#include "events/saga/actions/SagaPopupActions.h"
#include "placements/PlacementCollection.h"
#include "player/tools/AppTools.h"

#include <limits>

namespace Corvella::Tillora {

// The placements are held as a plain pointer and not owned, so they must outlive the model.
SagaLobbyButtonModel::SagaLobbyButtonModel(std::shared_ptr<SagaFeature> feature,
                                           std::function<std::int32_t()> lastWonLevel,
                                           std::shared_ptr<const Localization::ILocalizationProvider> localization,
                                           PlacementCollection* placements,
                                           std::shared_ptr<const IVipOfferActions> vipOffers)
    : feature_(std::move(feature)), lastWonLevel_(std::move(lastWonLevel)), localization_(std::move(localization)),
      placements_(placements), vipOffers_(std::move(vipOffers)) {}

const SagaLobbyButtonLook& SagaLobbyButtonModel::UpdateState() {
    if (pending_) {
        return look_;
    }
    look_ = {};
    const auto campaign = feature_ ? feature_->Campaign() : nullptr;
    if (!campaign) {
        return look_;
    }
    // Without a source for the last won level the player counts as having won none.
    const std::int32_t lastWon = lastWonLevel_ ? lastWonLevel_() : 0;
    const bool accessible = campaign->IsSagaLevelsAccessible();
    look_.Shown = true;
    // The unlock level itself is already open: with an unlock level of 20, a last win of 19 is
    // locked and 20 is not.
    look_.Locked = campaign->IsTrial() && lastWon < campaign->UnlockLevel();
    if (accessible) {
        std::string label;
        if (!localization_ || !localization_->TryGetString(LevelKey, label) || label.empty()) {
            label = LevelDefault;
        }
        look_.LevelVisible = true;
        // The feature counts from 0, so level 0 reads "Level 1"; the sum is done in 64 bits so the
        // largest level can't overflow.
        look_.LevelText = label + " " + std::to_string(static_cast<std::int64_t>(feature_->Level()) + 1);
    } else if (campaign->IsTrial() && !look_.Locked) {
        const auto left = campaign->TimeUntilTrialUnlock();
        look_.TimerVisible = true;
        // Clamped before the cast, because turning a huge count of seconds into SkuDuration could
        // overflow.
        look_.TimerText = AppTools::GetLocalizedTimerString(
            left >= std::chrono::duration_cast<std::chrono::seconds>(SkuDuration::max())
                ? SkuDuration::max()
                : std::chrono::duration_cast<SkuDuration>(left),
            localization_.get());
    }
    return look_;
}

void SagaLobbyButtonModel::BlockStateUpdateForUnlockAnimation() {
    pending_ = true;
    look_ = {};
    look_.Shown = true;
    look_.Locked = true;
}

Task<> SagaLobbyButtonModel::ShowUnlockAnimation(CancellationToken) {
    const auto campaign = feature_ ? feature_->Campaign() : nullptr;
    if (!campaign || !campaign->IsSagaLevelsAccessible()) {
        return Task<>::CompletedTask();
    }
    // An earlier waiter is cancelled before its source is replaced, or its task would never end.
    if (pressed_) {
        pressed_->TrySetCanceled();
    }
    pressed_.emplace();
    BlockStateUpdateForUnlockAnimation();
    return pressed_->Task();
}

void SagaLobbyButtonModel::EndPendingUnlock() {
    if (pending_) {
        // Cleared before the task completes, so code resumed by the result already finds the
        // unlock over.
        pending_ = false;
        if (pressed_) {
            pressed_->TrySetResult();
        }
    }
}

void SagaLobbyButtonModel::Disable() {
    EndPendingUnlock();
}

SagaLobbyPress SagaLobbyButtonModel::Press(bool queueBusy) {
    if (queueBusy && !pending_) {
        return SagaLobbyPress::Ignored;
    }
    EndPendingUnlock();
    if (!feature_) {
        return SagaLobbyPress::Ignored;
    }
    const auto funnel = feature_->CreateFunnel("SagaLobbyButtonController", "button_clicked");
    // Comes before the campaign is read, so the choice of popup rests on the campaign after this
    // call.
    feature_->StartNewCampaign();
    const auto campaign = feature_->Campaign();
    const bool accessible = campaign && campaign->IsSagaLevelsAccessible();
    if (placements_ != nullptr) {
        UiActionPtr action;
        if (accessible) {
            action = std::make_shared<SagaMainPopupAction>(std::make_shared<SagaMainPopupInData>(funnel), nullptr,
                                                           funnel, vipOffers_);
        } else {
            action = std::make_shared<SagaLockScreenPopupAction>(nullptr, funnel, vipOffers_);
        }
        placements_->Invoke(std::move(action), std::numeric_limits<std::int32_t>::max());
    }
    if (campaign && feature_->AnalyticsAdapter()) {
        feature_->AnalyticsAdapter()->SendIconClicked(*campaign, funnel);
    }
    UpdateState();
    return accessible ? SagaLobbyPress::MainPopup : SagaLobbyPress::LockScreen;
}

} // namespace Corvella::Tillora
