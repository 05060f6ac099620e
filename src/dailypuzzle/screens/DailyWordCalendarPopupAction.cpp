#include "dailypuzzle/screens/DailyWordCalendarPopupAction.h"

#include "dailypuzzle/IDailyWordFeature.h"
#include "placements/PlacementCollection.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

#include "framework/core/TaskCompletionSource.h"
#include "platform/engine/Debug.h"

#include <utility>

namespace Corvella::Tillora::Presentation {

DailyWordCalendarPopupAction::DailyWordCalendarPopupAction(std::shared_ptr<Placement> placement, FunnelPtr funnel,
                                                           PuzzleActionMaker play)
    : PopupAction(Popups::PopupID::dailyword_calendar, std::make_shared<DailyWordCalendarPopupInData>(funnel),
                  std::move(placement), funnel, false),
      play_(std::move(play)) {}

Task<> DailyWordCalendarPopupAction::InvokeAsync(CancellationToken cancellationToken) {
    (void)cancellationToken;
    if (auto* data = dynamic_cast<Popups::PopupData*>(PopupInData().get()); data != nullptr && !data->Funnel) {
        data->Funnel = Funnel();
    }
    TaskCompletionSource<> closed(TaskCreationOptions::RunContinuationsAsynchronously);
    // The popup's end holds the action until the chosen puzzle's action is scheduled.
    std::shared_ptr<DailyWordCalendarPopupAction> self =
        std::static_pointer_cast<DailyWordCalendarPopupAction>(shared_from_this());
    Popups::PopupCloseCompleted completed = [closed, self](Popups::APopup*, bool, Popups::PopupDataPtr,
                                                           Popups::PopupDataPtr outData) mutable {
        const std::shared_ptr<DailyWordCalendarPopupAction> action = std::move(self);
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

void DailyWordCalendarPopupAction::Closed(const Popups::PopupDataPtr& outData) {
    const auto* out = dynamic_cast<const DailyWordCalendarPopupOutData*>(outData.get());
    if (out == nullptr || !out->DailyWordToPlay || !play_) {
        return;
    }
    if (UiActionPtr next = play_(out->DailyWordToPlay, GetPlacement(), Funnel())) {
        ScheduleNextAction(std::move(next));
    }
}

void DailyWordCalendarPopupAction::RegisterPlacements(PlacementCollection& placements,
                                                      std::weak_ptr<IDailyWordCalendarFeature> calendar,
                                                      PuzzleActionMaker play) {
    placements[IDailyWordFeature::DailyWordCalendarPlacement]->AddListener([calendar, play](IUiActionQueue& queue,
                                                                                            PlacementArgs& args) {
        const auto held = calendar.lock();
        if (!held || !held->IsInitializedAndEnabled()) {
            return;
        }
        queue.Add(std::make_shared<DailyWordCalendarPopupAction>(args.GetPlacement(), args.Funnel(), play), Priority);
    });
}

} // namespace Corvella::Tillora::Presentation
