/*
 * Runs one low-eCPM offer and reports its outcome through the closed step. InvokeAsync picks the
 * path: RunOffer walks the campaign itself when the feature exposes its offers, and RunSeam hands
 * the work to the feature's Present and turns its two callbacks into a task. In RunOffer the order
 * carries the meaning: message, campaign advance, rewards, save, then popups. Both paths empty
 * closedStep_ when they take it, which is what keeps it to a single run.
 */
#include "ads/actions/LowEcpmRVAction.h"

#include "ads/rules/LowEcpmRVFeature.h"
#include "store/actions/SkuBundleRewardAction.h"

#include "player/record/SkuTransactionContext.h"

#include "framework/core/TaskCompletionSource.h"
#include "framework/states/screens/IInAppMessagesFeature.h"

#include <utility>

namespace Corvella::Tillora {

LowEcpmRVAction::LowEcpmRVAction(std::shared_ptr<LowEcpmRVFeature> feature, std::string placementType,
                                 std::string sender, std::shared_ptr<Placement> placement, double ecpm,
                                 FunnelPtr funnel, std::function<void()> rewardStep, std::function<void()> skipStep,
                                 std::function<void(bool rewarded)> closedStep)
    : PlacementAction(std::move(placement), std::move(funnel)), feature_(std::move(feature)),
      placementType_(std::move(placementType)), sender_(std::move(sender)), ecpm_(ecpm),
      rewardStep_(std::move(rewardStep)), skipStep_(std::move(skipStep)), closedStep_(std::move(closedStep)) {}

// Leaves the reward, skip and closed steps empty, so RunOffer takes its bundle branch and pays
// reward_ itself.
LowEcpmRVAction::LowEcpmRVAction(std::shared_ptr<LowEcpmRVFeature> feature, std::string placementType,
                                 std::string sender, std::shared_ptr<Placement> placement, double ecpm,
                                 FunnelPtr funnel, SkuBundle reward, std::shared_ptr<IPlayer> player)
    : PlacementAction(std::move(placement), std::move(funnel)), feature_(std::move(feature)),
      placementType_(std::move(placementType)), sender_(std::move(sender)), ecpm_(ecpm), reward_(std::move(reward)),
      player_(std::move(player)) {}

// The campaign's eCPM is an inclusive ceiling: a campaign at 5.0 takes a video of 5.0 or 4.0, but
// not one of 5.5. A null feature takes nothing. The items are not looked at here, so an offer that
// passes can still end in RunOffer without showing a message.
bool LowEcpmRVAction::CampaignTakes(const LowEcpmRVFeature* feature, double ecpm) {
    std::shared_ptr<const LowEcpmRVCampaign> campaign;
    return feature != nullptr && feature->TryGetCampaign(campaign) && campaign != nullptr && campaign->ecpm() >= ecpm &&
           campaign->IsReadyToPresent();
}

// The step is moved out before it is called, so a second call does nothing. RunOffer relies on
// this: if the step itself throws inside the try block, the catch there calls Closed again.
void LowEcpmRVAction::Closed(bool rewarded) {
    if (const auto closed = std::exchange(closedStep_, nullptr)) {
        closed(rewarded);
    }
}

Task<> LowEcpmRVAction::InvokeAsync(CancellationToken cancellationToken) {
    (void)cancellationToken;
    if (feature_) {
        if (LowEcpmRV::LowEcpmRVFeature* offers = feature_->Offers()) {
            // RunOffer is a static coroutine that takes the action as a shared pointer, so its
            // frame keeps the action alive while the message is awaited. The action must therefore
            // already be owned by a shared_ptr.
            return RunOffer(shared_from_this(), offers);
        }
    }
    return RunSeam();
}

Task<> LowEcpmRVAction::RunOffer(std::shared_ptr<LowEcpmRVAction> self, LowEcpmRV::LowEcpmRVFeature* offers) {
    // The feature lives as long as the seam the action holds.
    using namespace LowEcpmRV;
    // Declared outside the try block so that the catch can report whether the reward had already
    // been saved when the error came.
    bool rewarded = false;
    try {
        // 1. The running campaign, ready to present.
        std::shared_ptr<LowEcpmRV::LowEcpmRVCampaign> campaign;
        // The campaign is checked again here, as it may have changed since the caller asked
        // CampaignTakes. The ends before a message is shown run the closed step alone; skipStep_
        // is kept for an offer that was shown and not taken.
        if (!offers->TryGetCampaign(campaign) || !campaign || !campaign->IsReadyToPresent()) {
            self->Closed(false);
            co_return;
        }
        // 2. The item to show: not installed, or a generic link.
        std::shared_ptr<LowEcpmRVItem> item;
        // Looks at the current item at most once per item in the campaign, so the loop ends even
        // when every app is installed. A rejected item is advanced past, while a match breaks out
        // before the advance and stays current during its message. With 3 items and a match on the
        // second look, one advance happens here and one after the message.
        for (std::int32_t tries = 0; tries < campaign->LowEcpmItemsCount(); ++tries) {
            std::shared_ptr<LowEcpmRVItem> current;
            if (campaign->TryGetCurrentLowEcpmItem(current) &&
                (!offers->IsApplicationInstalled(current->AndroidPackageName(), current->IOSAppScheme()) ||
                 current->IsGenericLink())) {
                item = std::move(current);
                break;
            }
            campaign->UpdateLastPresentedLowEcpmRVItem();
        }
        if (!item) {
            self->Closed(false);
            co_return;
        }
        // 3. Its message.
        const std::shared_ptr<const Corvella::Funnel> messageFunnel = Corvella::Funnel::CreateDefault();
        const auto& messages = offers->Services().InAppMessages;
        std::shared_ptr<States::IInAppMessageAction> message =
            messages && messages->HasInAppMessage(item->InappIdToPresent())
                ? messages->CreateInAppMessageAction(item->InappIdToPresent(), messageFunnel)
                : nullptr;
        if (!message) {
            offers->Logger()->LogWarning("No in-app message {Id} for the offer of '{Package}'",
                                         item->InappIdToPresent(), item->AndroidPackageName());
            self->Closed(false);
            co_return;
        }
        if (const auto& analytics = offers->AnalyticsAdapter()) {
            analytics->SendInstallInappShown(*offers, *campaign, *item, self->placementType_, self->ecpm_,
                                             self->Funnel());
        }
        // The feature knows the item and its funnel only while the message runs. Both the failing
        // and the normal way out clear them, so no stale item is left as presenting.
        offers->SetPresenting(item, messageFunnel);
        try {
            co_await message->RunAsync(CancellationToken::None());
        } catch (...) {
            offers->SetPresenting(nullptr, nullptr);
            throw;
        }
        offers->SetPresenting(nullptr, nullptr);

        // 4. The campaign moves on; an offer was shown.
        campaign->UpdateLastPresentedLowEcpmRVItem();
        offers->SetAlreadyShown(true);

        // 5. Not taken: the skip. A generic link is taken only by following it: its app may have been installed
        // all along, and closing its message must not pay.
        const bool taken =
            item->IsLinkClicked() || (!item->IsGenericLink() &&
                                      offers->IsApplicationInstalled(item->AndroidPackageName(), item->IOSAppScheme()));
        // A followed link counts for either kind of item. Without one, an ordinary item counts if
        // its app is installed now, and as it was picked for not being installed, the app arrived
        // in the meantime.
        if (!taken) {
            // Saved for an unpaid offer too, so that the advance and the shown flag are kept, and
            // before the caller's skip step runs.
            offers->SaveRecordNow();
            if (self->skipStep_) {
                self->skipStep_();
            }
            self->Closed(false);
            co_return;
        }

        // 6. Taken: the item's reward, then (7) the caller's, all in the one change of the record.
        if (const auto& analytics = offers->AnalyticsAdapter()) {
            analytics->SendInstallInappInstalled(*campaign, *item, self->placementType_, self->Funnel());
        }
        std::optional<SkuBundle> itemReward;
        const bool collected = campaign->TryCollectLowEcpmItemReward(*item, self->Funnel(), itemReward);
        bool callerAccepted = false;
        // A reward step takes precedence over a bundle. It leaves callerAccepted false, so no
        // caller popup is built here for what the step grants.
        if (self->rewardStep_) {
            self->rewardStep_();
        } else if (self->reward_ && !self->reward_->IsEmpty()) {
            const std::shared_ptr<IPlayer> player = self->player_ ? self->player_ : offers->Player();
            callerAccepted =
                player && player->Inventory().Add(*self->reward_,
                                                  SkuTransactionContext(CallerBonusType, self->sender_, self->Funnel(),
                                                                        SkuTransactionFlags::None));
        }
        offers->SaveRecordNow();
        // Set only after the save. An error while granting or saving closes the action as not
        // rewarded, while an error in building the popups below still closes it as rewarded.
        rewarded = true;

        // The popups, once the record holds what they show.
        UiActionPtr itemPopup;
        // A popup is built only for a reward that was really collected and holds something, and
        // callerAccepted plays the same part for the bundle below.
        if (collected && itemReward && !itemReward->IsEmpty()) {
            itemPopup = std::make_shared<Presentation::SkuBundleRewardAction>(
                *itemReward, self->GetPlacement(), self->Funnel(), std::string(), std::string(), true, 0.0f, 0.0f);
        }
        UiActionPtr callerPopup;
        if (callerAccepted) {
            callerPopup = std::make_shared<Presentation::SkuBundleRewardAction>(
                *self->reward_, self->GetPlacement(), self->Funnel(), std::string(), std::string(), true, 0.0f, 0.0f);
        }
        // With both popups the item's reward comes first and the caller's second; with one, that
        // one follows alone.
        if (itemPopup && callerPopup) {
            self->ScheduleNextActions(std::move(itemPopup), std::move(callerPopup));
        } else if (itemPopup || callerPopup) {
            self->ScheduleNextAction(itemPopup ? std::move(itemPopup) : std::move(callerPopup));
        }
    } catch (...) {
        // The closed step runs before the error goes on to fail the task, so a caller waiting on
        // it is told in either case.
        self->Closed(rewarded);
        throw;
    }
    self->Closed(rewarded);
}

Task<> LowEcpmRVAction::RunSeam() {
    // Code awaiting the task is not resumed inside TrySetResult, so it does not run within the
    // feature's callback.
    TaskCompletionSource<> ended(TaskCreationOptions::RunContinuationsAsynchronously);
    // Shared because `end` is copied into both callbacks: the copies must see one flag, so that
    // whichever callback comes first wins and later ones are ignored.
    auto finished = std::make_shared<bool>(false);
    auto end = [ended, finished, closedStep = std::exchange(closedStep_, nullptr)](const std::function<void()>& step,
                                                                                   bool rewarded) {
        if (std::exchange(*finished, true)) {
            return;
        }
        // The reward or skip step runs first, then the closed step, and the task completes last,
        // so an awaiting caller finds both done.
        if (step) {
            step();
        }
        if (closedStep) {
            closedStep(rewarded);
        }
        ended.TrySetResult();
    };
    // Without a feature the offer counts as not taken, and the returned task is already complete.
    if (!feature_) {
        end(skipStep_, false);
        return ended.Task();
    }
    // The callbacks hold copies of the steps and not `this`, so they do not depend on the action's
    // lifetime.
    feature_->Present(
        placementType_, sender_, ecpm_, Funnel(), [end, step = rewardStep_] { end(step, true); },
        [end, step = skipStep_] { end(step, false); });
    return ended.Task();
}

} // namespace Corvella::Tillora
