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
                                           FunnelPtr funnel)
    : PopupAction(Popups::PopupID::dailyword_popup, std::make_shared<DailyWordPopupInData>(funnel, std::move(puzzle)),
                  std::move(placement), funnel, false) {}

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
    if (out == nullptr || !out->Reward || out->Reward->IsEmpty()) {
        return;
    }
    ScheduleNextAction(std::make_shared<SkuBundleRewardAction>(*out->Reward, GetPlacement(), Funnel(), std::string(),
                                                               std::string(), true, 0.0f, 0.0f));
}

void DailyWordPopupAction::RegisterPlacements(PlacementCollection& placements,
                                              std::weak_ptr<IDailyWordFeature> feature) {
    placements[IDailyWordFeature::DailyWordPlacement]->AddListener(
        [feature](IUiActionQueue& queue, PlacementArgs& args) {
            const auto held = feature.lock();
            if (!held || !held->IsInitializedAndEnabled()) {
                return;
            }
            queue.Add(std::make_shared<DailyWordPopupAction>(args.ObjectParamAs<DailyWordItem>(), args.GetPlacement(),
                                                             args.Funnel()),
                      Priority);
        });
}

} // namespace Corvella::Tillora::Presentation
