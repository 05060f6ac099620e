/*
 * Drives the design points bar inside the choices popup, from the opening fill through tile
 * previews to the awards and their reward popups. Open starts a routine that fills the bar, places
 * the milestone markers after a delay, then animates points from offers and pays milestones still
 * owed. A commit goes through AddDesignPoints, which records the selection in the feature, shows
 * its bundle and hands over to UpdateProgress, where milestones and the final gift are paid. The
 * routines share designPointsCount_, claimedPercents_ and isFinalGiftClaimed_ and can overlap, so
 * claims are marked before a routine waits. Close stops them and resets that shared state.
 */
#include "tasks/choices/ChoicesPopupDesignPoints.h"

#include "framework/app/MessengerExtensions.h"
#include "player/tools/ProductMessages.h"

#include <algorithm>
#include <limits>

namespace Corvella::Tillora {

namespace {
// A maximum of zero or less gives an empty bar instead of a division by zero. The result is not
// clamped: 220 points of 200 give 1.1.
float Fraction(std::int32_t points, std::int32_t maxPoints) {
    return maxPoints > 0 ? static_cast<float>(points) / static_cast<float>(maxPoints) : 0.0f;
}

// Only Initial uses the first-time price. Every other mode, None included, falls to the change
// price.
std::int32_t PriceFor(const ChoiceInfo& choice, ChoiceSelectionMode mode) {
    return mode == ChoiceSelectionMode::Initial ? choice.initialCoinCost : choice.changeCoinCost;
}
} // namespace

// Copies only the view references and the services. The campaign, funnel, counts and claims keep
// their defaults, so a copy starts unopened. The view references still point at the source's views
// until OnCloned remaps them.
ChoicesPopupDesignPoints::ChoicesPopupDesignPoints(const ChoicesPopupDesignPoints& other)
    : Engine::Behaviour(other), _infoView(other._infoView), _timerView(other._timerView),
      _progressView(other._progressView), _pointer(other._pointer), _pointsGift(other._pointsGift),
      services_(other.services_) {}

// Fills only the references left empty, so views assigned beforehand on other objects are kept.
// The other methods test each view before use, so a bar with some views absent still runs.
void ChoicesPopupDesignPoints::Awake() {
    Engine::GameObject* go = GetGameObject();
    if (!_infoView) {
        _infoView.Reset(go->GetComponent<DesignPointsInfoView>());
    }
    if (!_timerView) {
        _timerView.Reset(go->GetComponent<DesignPointsTimerView>());
    }
    if (!_progressView) {
        _progressView.Reset(go->GetComponent<DesignPointsProgressView>());
    }
    if (!_pointer) {
        _pointer.Reset(go->GetComponent<DesignPointsPointer>());
    }
    if (!_pointsGift) {
        _pointsGift.Reset(go->GetComponent<DesignPointsGift>());
    }
}

Engine::Coroutine ChoicesPopupDesignPoints::Open(std::shared_ptr<const DesignPointsCampaign> inDataCampaign,
                                                 std::shared_ptr<const Funnel> funnel) {
    // Runs before the new campaign is stored and also when it is null, so a kept popup that had a
    // bar last time shows none now.
    Close();
    inDataCampaign_ = std::move(inDataCampaign);
    funnel_ = std::move(funnel);
    if (!inDataCampaign_) {
        return {};
    }
    return StartCoroutine(EnableDesignPointsViewRoutine());
}

// Stops the routines first, so none of them can resume and animate views that are being reset. The
// campaign and the funnel stay stored until the next Open replaces them.
void ChoicesPopupDesignPoints::Close() {
    StopAllCoroutines();
    if (_pointsGift) {
        _pointsGift->ResetGifts();
    }
    if (_timerView) {
        _timerView->StopTicking();
        _timerView->SetViewActive(false);
    }
    if (_progressView) {
        _progressView->SetProgress(0.0f);
        _progressView->HighlightProgress(0.0f);
        _progressView->SetViewActive(false);
    }
    if (_infoView) {
        _infoView->SetViewActive(false);
    }
    if (_pointer) {
        _pointer->SetupTarget(nullptr, nullptr);
        _pointer->SetActive(false);
    }
    designPointsCount_ = 0;
    isFinalGiftClaimed_ = false;
    claimedPercents_.clear();
}

// The order of the tests matters: the feature pointer is checked before it is used, and the
// campaign is asked for only once the feature is initialised.
bool ChoicesPopupDesignPoints::HasRunningCampaign() const {
    return services_.feature && services_.feature->IsInitialized() && services_.feature->CurrentCampaign();
}

// Runs at the opening and again when a completed bar has been emptied. The markers must be set up
// before the offer points are animated, because UpdateProgressRoutine looks them up to turn them
// to claimed.
Engine::Routine ChoicesPopupDesignPoints::EnableDesignPointsViewRoutine() {
    if (!HasRunningCampaign()) {
        co_return;
    }
    EnableDesignPointsView();
    Engine::WaitForSeconds fill{FillDelay};
    co_await fill;
    SetupDesignPointsGifts();
    Engine::WaitForRoutine offers{UpdateProgressFromOffers()};
    co_await offers;
    // Milestones reached but not paid (a kill between the points and the gift): paid now, once.
    if (!services_.feature->RewardsToGrant().empty()) {
        Engine::WaitForRoutine unpaid{UpdateProgress(services_.feature->DesignPointsCount())};
        co_await unpaid;
    }
}

void ChoicesPopupDesignPoints::EnableDesignPointsView() {
    // Tested again here because this method is public and can be called without the routine that
    // has already checked it.
    if (!HasRunningCampaign()) {
        return;
    }
    DesignPointsFeature& feature = *services_.feature;
    const auto campaign = feature.CurrentCampaign();
    const std::int32_t fromOffers = feature.DesignPointsFromOffers();
    const std::int32_t offers = fromOffers >= 1 ? fromOffers : 0;
    // Offer points are held back from the bar so that their arrival can be animated later, while
    // the label shows the full total at once. With 120 points, 20 of them from offers, and a
    // maximum of 200, the label reads 120 and the bar starts at 100 / 200 = 0.5.
    designPointsCount_ = feature.DesignPointsCount() - offers;
    if (_progressView) {
        _progressView->SetCurrentPoints(std::to_string(feature.DesignPointsCount()));
        _progressView->SetMaxPoints(campaign->MaxPoints);
        _progressView->SetProgress(Fraction(designPointsCount_, campaign->MaxPoints));
        _progressView->Show();
    }
    if (_infoView) {
        _infoView->SetViewActive(true);
    }
    if (_timerView) {
        _timerView->Show(feature.TimeLeft());
    }
    if (_progressView) {
        // The picture at the end of the bar comes from the last entry of Rewards, so the order of
        // that list matters. An empty URL leaves the view's picture untouched.
        if (!campaign->Rewards.empty() && !campaign->Rewards.back().RewardURL.empty()) {
            _progressView->SetRewardURL(campaign->Rewards.back().RewardURL);
        }
        if (!campaign->IconURL.empty()) {
            _progressView->SetSkuItemURL(campaign->IconURL);
        }
    }
    // The pointer and the bar's active state stay off until ApplyDesignPoints turns them on for a
    // choice with a price.
    if (_pointer) {
        _pointer->SetActiveState(false);
    }
    if (_progressView) {
        _progressView->SetActiveState(false);
    }
}

void ChoicesPopupDesignPoints::SetupDesignPointsGifts() {
    if (_pointsGift) {
        _pointsGift->ResetGifts();
    }
    // Claims from the previous period must go, or the same percentages would be skipped after the
    // bar has been emptied and set up again.
    claimedPercents_.clear();
    if (!inDataCampaign_) {
        return;
    }
    for (const DesignPointsReward& reward : inDataCampaign_->Rewards) {
        const std::int32_t needed = inDataCampaign_->PointsForPercents(reward.Percents);
        if (reward.Percents == 100) {
            // The 100 percent reward gets no marker, only this flag. True means the points were
            // still short of the final gift at setup, which is what lets UpdateProgressRoutine pay
            // it on completion. With 200 needed, 150 points give true and 200 give false.
            isFinalGiftClaimed_ = designPointsCount_ < needed;
        } else if (_pointsGift) {
            _pointsGift->Create(reward.Percents, needed, MarkerState(reward, needed));
        }
    }
    if (_pointsGift) {
        _pointsGift->SetGiftsActiveState(false);
    }
}

// Without a feature or without its record the answer is false, which here means "not known to be
// paid". MarkerState therefore tests for the record itself before relying on this.
bool ChoicesPopupDesignPoints::IsPaid(std::int32_t percents) const {
    const std::vector<std::int32_t>* granted = services_.feature ? services_.feature->GrantedRewardPercents() : nullptr;
    return granted != nullptr && std::find(granted->begin(), granted->end(), percents) != granted->end();
}

ProgressGiftState ChoicesPopupDesignPoints::MarkerState(const DesignPointsReward& reward, std::int32_t needed) const {
    if (services_.feature && services_.feature->GrantedRewardPercents() != nullptr) {
        // Claimed once paid: a milestone reached and not paid stays open until the grant pays it.
        return IsPaid(reward.Percents) ? ProgressGiftState::Claimed
                                       : GetGiftState(std::numeric_limits<std::int32_t>::max(), reward.GiftType);
    }
    return GetGiftState(needed, reward.GiftType);
}

// The points test comes before the type, so a reached threshold gives Claimed for every type. A
// Final gift that is not reached has no marker look and yields None.
ProgressGiftState ChoicesPopupDesignPoints::GetGiftState(std::int32_t pointsForGift,
                                                         DesignPointsRewardGiftType type) const {
    if (designPointsCount_ >= pointsForGift) {
        return ProgressGiftState::Claimed;
    }
    switch (type) {
    case DesignPointsRewardGiftType::Blue:
        return ProgressGiftState::Blue;
    case DesignPointsRewardGiftType::Red:
        return ProgressGiftState::Red;
    case DesignPointsRewardGiftType::Final:
        break;
    }
    return ProgressGiftState::None;
}

// The highlight and the gift are cleared first, so nothing from the previously tapped tile
// survives when the new one is free or its info is inactive. A price of zero also hides the
// pointer and the markers.
void ChoicesPopupDesignPoints::ApplyDesignPoints(const DesignPointsInfo& info, const ChoiceInfo& choice,
                                                 ChoiceSelectionMode mode) {
    if (_progressView) {
        _progressView->HighlightProgress(0.0f);
    }
    if (_infoView) {
        _infoView->SetGiftActive(false);
    }
    const bool earns = PriceFor(choice, mode) != 0;
    if (_pointer) {
        _pointer->SetActiveState(earns);
    }
    if (_progressView) {
        _progressView->SetActiveState(earns);
    }
    if (_pointsGift) {
        _pointsGift->SetGiftsActiveState(earns);
    }
    if (!earns || !info.IsActive) {
        return;
    }
    const std::int32_t maxPoints = inDataCampaign_ ? inDataCampaign_->MaxPoints : 0;
    if (_progressView) {
        // Previews the bar as it would stand after the commit, without changing the count: 100
        // points plus 10 from the choice, of 200, highlight up to 0.55.
        _progressView->HighlightProgress(Fraction(designPointsCount_ + info.Points, maxPoints));
    }
    if (_infoView && info.Bundle && !info.Bundle->IsEmpty()) {
        _infoView->SetGiftActive(true);
        _infoView->SetRewardGiftInfo(*info.Bundle);
    }
}

// An empty handle means there is nothing to award, and AddDesignPointsThen relies on that. The
// routine receives the choice's id and price as values, so the referenced choice need not outlive
// this call.
Engine::Coroutine ChoicesPopupDesignPoints::AddDesignPoints(std::shared_ptr<const DesignPointsInfo> info,
                                                            const ChoiceInfo& choice, ChoiceSelectionMode mode) {
    if (!info || !info->IsActive || !services_.feature) {
        return {};
    }
    return StartCoroutine(AddDesignPointsRoutine(std::move(info), choice.choiceID, PriceFor(choice, mode),
                                                 mode == ChoiceSelectionMode::Change));
}

void ChoicesPopupDesignPoints::AddDesignPointsThen(std::shared_ptr<const DesignPointsInfo> info,
                                                   const ChoiceInfo& choice, ChoiceSelectionMode mode,
                                                   std::function<void()> done) {
    Engine::Coroutine award = AddDesignPoints(std::move(info), choice, mode);
    // Covers both an empty handle and an award that has already ended, so the caller's next step
    // is not lost in either case.
    if (!award.IsRunning()) {
        if (done) {
            done();
        }
        return;
    }
    StartCoroutine([award, done = std::move(done)]() -> Engine::Routine {
        Engine::WaitForRoutine wait{award};
        co_await wait;
        if (done) {
            done();
        }
    });
}

// The selection is committed before the first wait, so closing the popup during the animations
// cuts short only what follows the commit. It needs a non-null info and a feature, both checked by
// AddDesignPoints.
Engine::Routine ChoicesPopupDesignPoints::AddDesignPointsRoutine(std::shared_ptr<const DesignPointsInfo> info,
                                                                 std::int32_t choiceId, std::int32_t cost,
                                                                 bool isRechoice) {
    std::shared_ptr<const SkuBundle> bundle =
        services_.feature->CommitSelection(info->Id, funnel_, choiceId, cost, isRechoice);
    // The inventory's award notice does the same; the bar does not depend on the popup forwarding it.
    designPointsCount_ = services_.feature->DesignPointsCount();
    if (_progressView) {
        _progressView->SetCurrentPoints(std::to_string(designPointsCount_));
    }
    // The info's own bundle decides whether a reward is shown at all. What is shown is the bundle
    // returned by the commit, with the info's bundle as the fallback when that one is empty.
    if (!SkuBundle::IsNullOrEmpty(info->Bundle.get())) {
        Engine::WaitForRoutine reward{
            WaitForRewardAction(SkuBundle::IsNullOrEmpty(bundle.get()) ? info->Bundle : bundle, funnel_)};
        co_await reward;
    }
    Engine::WaitForRoutine progress{UpdateProgress(services_.feature->DesignPointsCount())};
    co_await progress;
}

Engine::Coroutine ChoicesPopupDesignPoints::UpdateProgress(std::int32_t points) {
    if (!services_.feature) {
        return {};
    }
    return StartCoroutine(UpdateProgressRoutine(points));
}

void ChoicesPopupDesignPoints::RaiseMilestoneReached() {
    if (services_.placements) {
        services_.placements->Invoke(MilestoneReachedPlacement);
    }
}

// Walks the milestones in list order, one slide, claim and reward popup at a time, then slides to
// the feature's real progress and deals with a completed bar. It can run while another call is
// still waiting, so each milestone is checked against claims made by that run.
Engine::Routine ChoicesPopupDesignPoints::UpdateProgressRoutine(std::int32_t points) {
    // The campaign is kept for the whole run: a new period may open the bar again meanwhile.
    const std::shared_ptr<const DesignPointsCampaign> campaign = inDataCampaign_;
    if (campaign) {
        for (const DesignPointsReward& reward : campaign->Rewards) {
            // The 100 percent reward is left to the completion step at the end. The two claim
            // tests cover different moments: claimedPercents_ catches one whose animation is still
            // running, IsPaid one already in the feature's record.
            if (reward.Percents == 100 || !campaign->IsReached(points, reward.Percents) ||
                claimedPercents_.count(reward.Percents) != 0 || IsPaid(reward.Percents)) {
                continue;
            }
            DesignPointsGiftView* marker = nullptr;
            if (_pointsGift) {
                const auto found = _pointsGift->Gifts().find(reward.Percents);
                if (found != _pointsGift->Gifts().end()) {
                    marker = found->second.Get();
                }
            }
            // Matters when the feature keeps no record of payments: the marker's state from the
            // opening is then what shows that the milestone was reached earlier.
            if (marker != nullptr && marker->State() == ProgressGiftState::Claimed) {
                continue;
            }
            // Must come before the first wait. Otherwise a second run started during the slide
            // would find the milestone unclaimed and grant it again.
            claimedPercents_.insert(reward.Percents);
            if (_progressView) {
                // The bar stops at each milestone on its way: 40 percent slides it to 0.4 before
                // its gift is claimed.
                _progressView->SetProgressWithAnimation(static_cast<float>(reward.Percents) / 100.0f);
            }
            Engine::WaitForSeconds slide{DesignPointsProgressView::ANIMATION_TIME};
            co_await slide;
            if (_pointsGift) {
                // Looked up again instead of reusing the earlier pointer, because the markers may
                // have been reset or rebuilt during the slide.
                const auto found = _pointsGift->Gifts().find(reward.Percents);
                if (found != _pointsGift->Gifts().end() && found->second) {
                    found->second->SetClaimedState();
                }
            }
            RaiseMilestoneReached();
            Engine::WaitForSeconds claim{DesignPointsGiftView::CLAIM_ANIMATION_TIME};
            co_await claim;
            Engine::WaitForRoutine shown{
                WaitForRewardAction(services_.feature->GetReward(reward.Percents, funnel_), funnel_)};
            co_await shown;
        }
    }
    if (_progressView) {
        _progressView->SetProgressWithAnimation(services_.feature->Progress());
    }
    Engine::WaitForSeconds slide{DesignPointsProgressView::ANIMATION_TIME};
    co_await slide;
    if (services_.feature->IsCampaignCompleted() && isFinalGiftClaimed_) {
        // Once per completed bar: the new period's markers decide it again.
        isFinalGiftClaimed_ = false;
        RaiseMilestoneReached();
        if (services_.messenger) {
            MessengerExtensions::Send(*services_.messenger, DesignPointsBarCompletedMessage());
        }
        // Paid before the bar empties: a kill between the two finds the gift paid with its record (a restart
        // empties a full bar whose final gift was paid), never an empty bar without the gift.
        std::shared_ptr<const SkuBundle> finalGift = services_.feature->GetReward(100, funnel_);
        services_.feature->ResetCurrentOffer();
        if (campaign) {
            // Not awaited: the bar opens its new period while this routine goes on to show the
            // final gift.
            StartCoroutine(EnableDesignPointsViewRoutine());
        }
        Engine::WaitForRoutine shown{WaitForRewardAction(std::move(finalGift), funnel_)};
        co_await shown;
    }
}

Engine::Coroutine ChoicesPopupDesignPoints::UpdateProgressFromOffers() {
    return StartCoroutine(UpdateProgressFromOffersRoutine());
}

Engine::Routine ChoicesPopupDesignPoints::UpdateProgressFromOffersRoutine() {
    if (!HasRunningCampaign() || services_.feature->DesignPointsFromOffers() <= 0) {
        co_return;
    }
    Engine::WaitForRoutine progress{UpdateProgress(services_.feature->DesignPointsCount())};
    co_await progress;
    // At the opening the count was set without the offer points, so they join it only after the
    // bar has moved: 100 + 20 = 120. Clearing the feature's counter afterwards makes a later call
    // end at the first check.
    designPointsCount_ += services_.feature->DesignPointsFromOffers();
    services_.feature->SetDesignPointsFromOffers(0);
}

void ChoicesPopupDesignPoints::OnItemAwarded(SkuId sku) {
    if (sku != SkuId::DesignPoint || !services_.feature) {
        return;
    }
    UpdateProgressFromOffers();
    designPointsCount_ = services_.feature->DesignPointsCount();
    // The label takes the new total without waiting. Any slide of the bar is left to the routine.
    if (_progressView) {
        _progressView->SetCurrentPoints(std::to_string(designPointsCount_));
    }
}

Engine::Coroutine ChoicesPopupDesignPoints::WaitForRewardAction(std::shared_ptr<const SkuBundle> bundle,
                                                                std::shared_ptr<const Funnel> funnel) {
    return StartCoroutine(WaitForRewardRoutine(std::move(bundle), std::move(funnel)));
}

Engine::Routine ChoicesPopupDesignPoints::WaitForRewardRoutine(std::shared_ptr<const SkuBundle> bundle,
                                                               std::shared_ptr<const Funnel> funnel) {
    if (SkuBundle::IsNullOrEmpty(bundle.get()) || !services_.placements) {
        co_return;
    }
    // Shared between the callback and the wait, so the callback can still write to it if Close has
    // stopped this routine. The callback's argument is ignored: any outcome ends the wait.
    auto done = std::make_shared<bool>(false);
    auto action = std::make_shared<Presentation::SkuBundleRewardAction>(*bundle, nullptr, std::move(funnel),
                                                                        std::string(), std::string(), true, 0.0f, 0.0f);
    services_.placements->InvokeImmediate(action, [done](bool) { *done = true; });
    Engine::WaitUntil closed{[done] { return *done; }};
    co_await closed;
}

// Points the copied references at the clone's own views. Without it the cloned popup would drive
// the bar of the one it was made from.
void ChoicesPopupDesignPoints::OnCloned(const Engine::CloneMap& map) {
    _infoView.Reset(map.Remap(_infoView.Get()));
    _timerView.Reset(map.Remap(_timerView.Get()));
    _progressView.Reset(map.Remap(_progressView.Get()));
    _pointer.Reset(map.Remap(_pointer.Get()));
    _pointsGift.Reset(map.Remap(_pointsGift.Get()));
}

} // namespace Corvella::Tillora
