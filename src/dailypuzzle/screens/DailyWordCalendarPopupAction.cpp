/*
 * Shows the calendar popup as a queued action and, once it closes, turns a chosen puzzle into the
 * next action through play_. RegisterPlacements ties this to the placement, where a fresh action
 * is built at each accepted invocation.
 */
#include "dailypuzzle/screens/DailyWordCalendarPopupAction.h"

#include "dailypuzzle/IDailyWordFeature.h"
#include "placements/PlacementCollection.h"

#include <utility>

namespace Corvella::Tillora::Presentation {

DailyWordCalendarPopupAction::DailyWordCalendarPopupAction(std::shared_ptr<Placement> placement, FunnelPtr funnel,
                                                           PuzzleActionMaker play)
    : DailyWordHeldPopupAction(Popups::PopupID::dailyword_calendar,
                               std::make_shared<DailyWordCalendarPopupInData>(funnel), std::move(placement), funnel,
                               false),
      play_(std::move(play)) {}

// The cast gives null both for absent out-data, as after the close button, and for another type.
// play_ is tested because calling an empty std::function throws; a maker that returns null
// schedules nothing.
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
    // The calendar is locked anew at each invocation, so one that is gone or switched off by then
    // queues nothing.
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
