/*
 * Opens the word puzzle popup as a queued action and turns the data it closes with into the
 * actions that follow. The constructor packs the puzzle into the popup's in-data; on closing, the
 * two makers and the reward in the out-data decide what is scheduled next. The placement listeners
 * build the same action from a placement's arguments, with copies of the makers.
 */
#include "dailypuzzle/screens/DailyWordPopupAction.h"

#include "placements/PlacementCollection.h"
#include "store/actions/SkuBundleRewardAction.h"

#include <utility>

namespace Corvella::Tillora::Presentation {

// The funnel goes into the in-data and to the base as copies. The two arguments are evaluated in
// no fixed order, so moving it into one could leave the other null.
DailyWordPopupAction::DailyWordPopupAction(std::shared_ptr<DailyWordItem> puzzle, std::shared_ptr<Placement> placement,
                                           FunnelPtr funnel, InterstitialMaker closeInterstitial,
                                           InterstitialMaker calendar)
    : DailyWordHeldPopupAction(Popups::PopupID::dailyword_popup,
                               std::make_shared<DailyWordPopupInData>(funnel, std::move(puzzle)), std::move(placement),
                               funnel, false),
      closeInterstitial_(std::move(closeInterstitial)), calendar_(std::move(calendar)) {}

std::shared_ptr<DailyWordPopupAction>
DailyWordPopupAction::Create(const std::shared_ptr<IDailyWordFeature>& feature, bool noAdsActive,
                             std::shared_ptr<Placement> placement, FunnelPtr funnel,
                             InterstitialMaker closeInterstitial, InterstitialMaker calendar) {
    // The null test must stand first, as the later ones call the feature. A paused feature still
    // gives an action when no-ads is active.
    if (!feature || !feature->IsInitializedAndEnabled() || (feature->IsPaused() && !noAdsActive)) {
        return nullptr;
    }
    return std::make_shared<DailyWordPopupAction>(nullptr, std::move(placement), std::move(funnel),
                                                  std::move(closeInterstitial), std::move(calendar));
}

void DailyWordPopupAction::Closed(const Popups::PopupDataPtr& outData) {
    // The cast of a null pointer gives null, so closing without out-data and closing with another
    // type both end here with nothing scheduled.
    const auto* out = dynamic_cast<const DailyWordPopupOutData*>(outData.get());
    if (out == nullptr) {
        return;
    }
    UiActionPtr interstitial = closeInterstitial_ ? closeInterstitial_(GetPlacement(), Funnel()) : nullptr;
    UiActionPtr reward;
    // An empty bundle counts as no reward, so no reward popup opens with nothing in it.
    if (out->Reward && !out->Reward->IsEmpty()) {
        reward = std::make_shared<SkuBundleRewardAction>(*out->Reward, GetPlacement(), Funnel(), std::string(),
                                                         std::string(), true, 0.0f, 0.0f);
    }
    UiActionPtr calendar = out->GoToCalendar && calendar_ ? calendar_(GetPlacement(), Funnel()) : nullptr;
    // Each is put at the head of the queue: scheduled last to first, they run the reward, the interstitial, then
    // the calendar.
    for (UiActionPtr* next : {&calendar, &interstitial, &reward}) {
        // A missing action is skipped without disturbing the order: with a reward and a calendar
        // but no interstitial, the calendar is scheduled first and the reward second, so the
        // reward runs first.
        if (*next) {
            ScheduleNextAction(std::move(*next));
        }
    }
}

void DailyWordPopupAction::RegisterPlacements(PlacementCollection& placements, std::weak_ptr<IDailyWordFeature> feature,
                                              InterstitialMaker closeInterstitial, InterstitialMaker calendar) {
    placements[IDailyWordFeature::DailyWordPlacement]->AddListener(
        [feature, closeInterstitial, calendar](IUiActionQueue& queue, PlacementArgs& args) {
            // The lock is taken anew on each call, so a feature destroyed after registration makes
            // the listener do nothing.
            const auto held = feature.lock();
            if (!held || !held->IsInitializedAndEnabled()) {
                return;
            }
            queue.Add(std::make_shared<DailyWordPopupAction>(args.ObjectParamAs<DailyWordItem>(), args.GetPlacement(),
                                                             args.Funnel(), closeInterstitial, calendar),
                      Priority);
        });
    // What the way back to the lobby is to do with the puzzle is not settled: it looks the puzzle up only.
    placements["BackToLobby"]->AddListener([feature](IUiActionQueue&, PlacementArgs&) {
        const auto held = feature.lock();
        if (!held || !held->IsInitializedAndEnabled()) {
            return;
        }
        std::shared_ptr<const DailyWordItem> current;
        (void)held->TryGetCurrentItem(current);
    });
}

} // namespace Corvella::Tillora::Presentation
