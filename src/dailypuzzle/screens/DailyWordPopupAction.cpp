#include "dailypuzzle/screens/DailyWordPopupAction.h"

#include "placements/PlacementCollection.h"
#include "store/actions/SkuBundleRewardAction.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

#include "framework/core/TaskCompletionSource.h"
#include "platform/engine/Debug.h"

#include <utility>

namespace Corvella::Tillora::Presentation {

DailyWordPopupAction::DailyWordPopupAction(std::shared_ptr<DailyWordItem> puzzle, std::shared_ptr<Placement> placement,
                                           FunnelPtr funnel, InterstitialMaker closeInterstitial,
                                           InterstitialMaker calendar)
    : PopupAction(Popups::PopupID::dailyword_popup, std::make_shared<DailyWordPopupInData>(funnel, std::move(puzzle)),
                  std::move(placement), funnel, false),
      closeInterstitial_(std::move(closeInterstitial)), calendar_(std::move(calendar)) {}

std::shared_ptr<DailyWordPopupAction>
DailyWordPopupAction::Create(const std::shared_ptr<IDailyWordFeature>& feature, bool noAdsActive,
                             std::shared_ptr<Placement> placement, FunnelPtr funnel,
                             InterstitialMaker closeInterstitial, InterstitialMaker calendar) {
    if (!feature || !feature->IsInitializedAndEnabled() || (feature->IsPaused() && !noAdsActive)) {
        return nullptr;
    }
    return std::make_shared<DailyWordPopupAction>(nullptr, std::move(placement), std::move(funnel),
                                                  std::move(closeInterstitial), std::move(calendar));
}

Task<> DailyWordPopupAction::InvokeAsync(CancellationToken cancellationToken) {
    (void)cancellationToken;
    if (auto* data = dynamic_cast<Popups::PopupData*>(PopupInData().get()); data != nullptr && !data->Funnel) {
        data->Funnel = Funnel();
    }
    TaskCompletionSource<> closed(TaskCreationOptions::RunContinuationsAsynchronously);
    // The popup's end holds the action until the reward is queued, whoever else let go of it meanwhile.
    std::shared_ptr<DailyWordPopupAction> self = std::static_pointer_cast<DailyWordPopupAction>(shared_from_this());
    Popups::PopupCloseCompleted completed = [closed, self](Popups::APopup*, bool, Popups::PopupDataPtr,
                                                           Popups::PopupDataPtr outData) mutable {
        const std::shared_ptr<DailyWordPopupAction> action = std::move(self);
        try {
            action->Closed(outData);
        } catch (...) {
            Engine::Debug::LogException(std::current_exception());
        }
        closed.TrySetResult();
    };
    Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
    if (manager == nullptr ||
        !manager->Show(PopupId(), PopupInData(), nullptr, std::move(completed), nullptr, nullptr, EventData())) {
        closed.TrySetCanceled();
    }
    return closed.Task();
}

void DailyWordPopupAction::Closed(const Popups::PopupDataPtr& outData) {
    const auto* out = dynamic_cast<const DailyWordPopupOutData*>(outData.get());
    if (out == nullptr) {
        return;
    }
    UiActionPtr interstitial = closeInterstitial_ ? closeInterstitial_(GetPlacement(), Funnel()) : nullptr;
    UiActionPtr reward;
    if (out->Reward && !out->Reward->IsEmpty()) {
        reward = std::make_shared<SkuBundleRewardAction>(*out->Reward, GetPlacement(), Funnel(), std::string(),
                                                         std::string(), true, 0.0f, 0.0f);
    }
    UiActionPtr calendar = out->GoToCalendar && calendar_ ? calendar_(GetPlacement(), Funnel()) : nullptr;
    // Each is put at the head of the queue: scheduled last to first, they run the reward, the interstitial, then
    // the calendar.
    for (UiActionPtr* next : {&calendar, &interstitial, &reward}) {
        if (*next) {
            ScheduleNextAction(std::move(*next));
        }
    }
}

void DailyWordPopupAction::RegisterPlacements(PlacementCollection& placements, std::weak_ptr<IDailyWordFeature> feature,
                                              InterstitialMaker closeInterstitial, InterstitialMaker calendar) {
    placements[IDailyWordFeature::DailyWordPlacement]->AddListener(
        [feature, closeInterstitial, calendar](IUiActionQueue& queue, PlacementArgs& args) {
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
