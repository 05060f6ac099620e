/*
 * Takes a won level from the LevelCompleted placement to what follows it. The listener stores the
 * result, ends the level and queues the action; InvokeAsync then either shows the celebration,
 * with OnPopupClosed carrying on after it, or goes straight on. Both ways meet in
 * ScheduleNextActionsAsync, which queues the level-completed popup or returns the player to the
 * lobby with the rewards presented there. The result sits in state shared between the actions and
 * is read by both branches, so it must be stored before the action runs.
 */
#include "wordgame/endlevel/EndLevelCelebrationPopupAction.h"

#include "wordgame/endlevel/ClosingPopupAction.h"
#include "wordgame/endlevel/EndLevelBridgeActions.h"
#include "wordgame/endlevel/LevelCompletedAction.h"
#include "wordgame/endlevel/LevelCompletedPopupSkippedMessage.h"
#include "wordgame/endlevel/LevelRewardPresentation.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "player/skus/SkuId.h"
#include "store/actions/VipDoubleRewardPopupAction.h"
#include "ui/popups/shared/NonBlockingRewardAction.h"

namespace Corvella::Tillora {

namespace {

constexpr const char* RollingBannersTrigger = "LevelCompletedPopup";

bool IsAbleToShowPuzzleTasks(const EndLevelServices& services) {
    return services.PuzzleAdventure && services.PuzzleAdventure->IsAbleToShowPuzzleTasks();
}

} // namespace

EndLevelCelebrationPopupAction::EndLevelCelebrationPopupAction(std::shared_ptr<Placement> placement, FunnelPtr funnel,
                                                               WordGameResult result,
                                                               std::shared_ptr<const EndLevelServices> services)
    : PopupAction(Popups::PopupID::end_level_celebration_popup,
                  std::make_shared<EndLevelCelebrationPopupInData>(std::move(result)), std::move(placement),
                  std::move(funnel), false),
      services_(std::move(services)) {
    EndLevelServices::Validate(services_);
}

void EndLevelCelebrationPopupAction::RegisterPlacements(PlacementCollection& placements,
                                                        std::shared_ptr<const EndLevelServices> services) {
    EndLevelServices::Validate(services);
    placements[LevelCompletedPlacement]->AddListener([services](IUiActionQueue& queue, PlacementArgs& args) {
        const auto result = args.ObjectParamAs<WordGameResult>();
        // Without a result nothing is stored, ended or queued, and result_ keeps what it held.
        if (!result) {
            if (services->Logger) {
                services->Logger->LogWarning("LevelCompleted without a level result: no end-of-level choice.");
            }
            return;
        }
        // No action object exists yet at this point, so the result goes to the shared result_,
        // where ScheduleLevelCompletedPopup and ReturnToLobby read it later; the next completed
        // level replaces it.
        result_ = result;
        services->Game->EndLevel();
        queue.Add(
            std::make_shared<EndLevelCelebrationPopupAction>(args.GetPlacement(), args.Funnel(), *result, services),
            Priority);
    });
}

// Both segment settings count: a player in the celebration segments sees the popup unless the
// short segments hold them too. In both, or in neither, the answer is no.
bool EndLevelCelebrationPopupAction::IsCelebrationShown(const EndLevelServices& services) {
    const EndLevelSettings settings = services.Settings();
    const bool celebrationOff = !services.IsPlayerIn(settings.celebrationSegments);
    const bool isShort = services.IsPlayerIn(settings.shortCelebrationSegments);
    return !celebrationOff && !isShort;
}

Task<> EndLevelCelebrationPopupAction::InvokeAsync(CancellationToken cancellationToken) {
    if (IsCelebrationShown(*services_)) {
        return ClosingPopupAction::HoldUntilClosed(std::static_pointer_cast<Popups::PopupAction>(shared_from_this()),
                                                   PopupAction::InvokeAsync(std::move(cancellationToken)));
    }
    const std::shared_ptr<Logging::ILogger> logger = services_->Logger;
    // No popup means no OnPopupClosed, so the routing starts here. It is not awaited: the returned
    // task is complete even while an interstitial is still running, and an error can reach only
    // the log.
    Forget(ScheduleNextActions(true), [logger](std::exception_ptr error) {
        if (logger) {
            logger->LogError(error, "The end of the level could not be scheduled.");
        }
    });
    return Task<>::CompletedTask();
}

void EndLevelCelebrationPopupAction::OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) {
    PopupAction::OnPopupClosed(cancelled, outData);
    const std::shared_ptr<Logging::ILogger> logger = services_->Logger;
    // The routing runs after a cancelled close too, as the flag is only passed to the base;
    // otherwise the player would be left in a level that has already ended.
    Forget(ScheduleNextActions(false), [logger](std::exception_ptr error) {
        if (logger) {
            logger->LogError(error, "The end of the level could not be scheduled.");
        }
    });
}

Task<> EndLevelCelebrationPopupAction::ScheduleNextActions(bool popupSkipped) {
    return ScheduleNextActionsAsync(std::static_pointer_cast<EndLevelCelebrationPopupAction>(shared_from_this()),
                                    popupSkipped);
}

// Static with an owning self: the coroutine can be suspended in the interstitial after the queue
// has let go of the action, and the services reference below points into what that action holds.
Task<> EndLevelCelebrationPopupAction::ScheduleNextActionsAsync(std::shared_ptr<EndLevelCelebrationPopupAction> self,
                                                                bool popupSkipped) {
    const EndLevelServices& services = *self->services_;
    IEndLevelGame& game = *services.Game;
    const bool ctaAvailable =
        services.RollingBanners && services.RollingBanners->HasAvailableCtaOffer(RollingBannersTrigger);
    const bool tasksPossible = game.IsAbleToShowTasksInLevelCompletePopup() || IsAbleToShowPuzzleTasks(services);
    const std::int32_t lastWon = game.LastLevelWon();
    // The feature's count of levels back to the lobby is asked (and restarted) only from the first popup level.
    const bool popupBranch = lastWon >= FirstPopupLevel && !game.TrySkipLevelCompletePopup() &&
                             !(!tasksPossible && !ctaAvailable && game.ShouldGoBackToLobbyWhenOutOfTasks());
    if (services.Logger) {
        services.Logger->LogDebug(
            "End of level {Level}: tasks {Tasks}, offer {Offer}, back when out of tasks {Back}, popup {Popup}", lastWon,
            tasksPossible, ctaAvailable, game.ShouldGoBackToLobbyWhenOutOfTasks(), popupBranch);
    }
    // From FirstPopupLevel on, and unless the popup is to be skipped, it is chosen when a task or
    // an offer is there or when the feature does not send the player back. With no task but an
    // offer, for example, the inner condition is already false and the popup is chosen.
    if (popupBranch) {
        self->ScheduleLevelCompletedPopup(popupSkipped);
        co_return;
    }
    // ReturnToLobby dereferences the game manager and relies on this check.
    if (!services.GameManager) {
        co_return;
    }
    // A shown celebration has its own interstitial step before it hides, so only a skipped one
    // asks for it here. Awaiting it keeps the mode switch from happening under the ad.
    if (popupSkipped && lastWon >= FirstSkippedInterstitialLevel) {
        co_await ShowInterstitial(self->services_, true);
    }
    self->ReturnToLobby();
}

void EndLevelCelebrationPopupAction::ScheduleLevelCompletedPopup(bool popupSkipped) {
    if (popupSkipped) {
        // The pause takes the place of the celebration that did not play; without a Delay service
        // the wait action gets a finished task and holds nothing up.
        Task<> wait = services_->Delay ? services_->Delay(SkippedCelebrationWait) : Task<>::CompletedTask();
        ScheduleNextAction(std::make_shared<Popups::WaitAction>(std::move(wait), GetPlacement(), Funnel()));
    }
    const WordGameResult result = result_ ? *result_ : WordGameResult{};
    ScheduleNewTile(LevelRewardPresentation::BuildPresentedBundle(result, services_->Game->CoinBalance()),
                    LevelCompletedPriority);
    // The three-parted promotion shows before the level-completed popup, whose exit clears the queue.
    if (services_->ThreePartedPromotions) {
        if (UiActionPtr promotion =
                services_->ThreePartedPromotions->TryCreateLevelCompletedPromotion(GetPlacement(), Funnel())) {
            ScheduleAction(std::move(promotion), ThreePartedPromotionPriority);
        }
    }
    ScheduleAction(
        std::make_shared<LevelCompletedAction>(result, true, popupSkipped, GetPlacement(), Funnel(), services_),
        LevelCompletedPriority);
    services_->Game->HideGameHud();
}

void EndLevelCelebrationPopupAction::ReturnToLobby() {
    const EndLevelServices& services = *services_;
    IEndLevelGame& game = *services.Game;
    if (services.Messenger) {
        MessengerExtensions::Send(*services.Messenger, LevelCompletedPopupSkippedMessage(Funnel()));
    }
    const std::int32_t brilliance = services.Brilliance ? services.Brilliance->GetChangedBrillianceBalance() : 0;
    VipCampaignBenefits campaign;
    const bool vip = services.Vip && services.Vip->TryGetActiveCampaign(campaign);
    // A multiplier of 1 changes nothing, so it does not count as a VIP reward. Brilliance also
    // needs a change above 0: with both multipliers at 2 and a change of 0, only vipWords is true.
    const bool vipWords = vip && campaign.wordGameRewardMultiplier > 1;
    const bool vipBrilliance = vip && brilliance > 0 && campaign.brilliancePointsMultiplier > 1;
    if (vipWords && vipBrilliance && services.Brilliance) {
        // The VIP popup scheduled below gets the brilliance in its bundle, so the award animation
        // is told to skip.
        services.Brilliance->SetSkipAwardAnimation(true);
    }

    // The stop stands before the scheduling below: after it, the stop would also hit the reward
    // and promotion actions just added.
    StopActionQueue();
    services.GameManager->SwitchGameMode(EndLevelBridgeActions::LobbyMode(*services.GameManager), GameModeSwitch{});

    const WordGameResult result = result_ ? *result_ : WordGameResult{};
    SkuBundle bundle = LevelRewardPresentation::BuildPresentedBundle(result, game.CoinBalance());
    if (vipWords) {
        if (vipBrilliance) {
            bundle.Add(SkuItem(static_cast<std::uint16_t>(SkuId::Brilliance), brilliance));
        }
        ScheduleAction(std::make_shared<VipDoubleRewardPopupAction>(bundle, campaign.wordGameRewardMultiplier, nullptr,
                                                                    Funnel(), true),
                       RewardPriority);
        // The VIP presentation takes no follow-up of its own: the tile's comes right behind it.
        ScheduleNewTile(bundle, RewardPriority);
    } else {
        // This action is given NewTileAction itself, so ScheduleNewTile is not called on this
        // branch; with both, the tile could be presented twice.
        ScheduleAction(std::make_shared<NonBlockingRewardAction>(bundle, GetPlacement(), Funnel(), true,
                                                                 services_->NewTileAction, LevelRewardSender),
                       RewardPriority);
    }
    // The balance already holds the reward, so the text goes back to the amount before it: 57
    // shovels with 7 in the bundle shows 50 while the reward is still to be presented.
    game.SetShovelsText(game.ShovelBalance() - bundle.GetSkuAmount(static_cast<std::uint16_t>(SkuId::Shovel)));

    bool promoted = false;
    if (services.MultiplePromotions) {
        if (UiActionPtr promotion =
                services.MultiplePromotions->TryCreateTriggeredPromotion(GetPlacement(), Funnel())) {
            ScheduleAction(std::move(promotion), LevelCompletedPriority);
            promoted = true;
        }
    }
    // One promotion on the way back to the farm: the three-parted promotion is asked (and the completed level counted
    // for it) only when the multiple promotion opens none, so that two promotions never come one after the other
    // over the farm (the second one's opening held the queue past the first one's close, and took the player's next
    // press of the farm).
    if (!promoted && services.ThreePartedPromotions) {
        if (UiActionPtr promotion =
                services.ThreePartedPromotions->TryCreateLevelCompletedPromotion(GetPlacement(), Funnel())) {
            ScheduleAction(std::move(promotion), LevelCompletedPriority);
        }
    }
}

void EndLevelCelebrationPopupAction::ScheduleNewTile(const SkuBundle& bundle, std::int32_t priority) {
    const std::int64_t tile = bundle.GetSkuAmount(static_cast<std::uint16_t>(SkuId::Tile));
    if (tile <= 0 || !services_->NewTileAction) {
        return;
    }
    if (UiActionPtr action = services_->NewTileAction(static_cast<std::int32_t>(tile), GetPlacement(), Funnel())) {
        ScheduleAction(std::move(action), priority);
    }
}

Task<> EndLevelCelebrationPopupAction::ShowInterstitial(std::shared_ptr<const EndLevelServices> services,
                                                        bool markPromotion) {
    if (!services->Ads || !services->Ads->HasAdsData(LevelCompletedPlacement)) {
        co_return;
    }
    if (markPromotion && services->MultiplePromotions) {
        // The mark is set only when there is ad data, before the ad starts, and it stays set if
        // the ad fails.
        services->MultiplePromotions->SetScheduledAfterLevelCompleted(true);
    }
    try {
        // A failure, cancellation included, goes no further than the log, so the awaiting caller
        // still reaches ReturnToLobby.
        co_await services->Ads->ShowInterstitialAsync(LevelCompletedPlacement);
    } catch (...) {
        if (services->Logger) {
            services->Logger->LogError(std::current_exception(), "The LevelCompleted interstitial failed.");
        }
    }
}

} // namespace Corvella::Tillora
