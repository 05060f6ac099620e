#pragma once

// The calendar popup ("dailyword_calendar") as a placement action (no connection needed). When the popup has
// closed with a chosen puzzle (DailyWordToPlay), the puzzle's action (made by the action's puzzle maker: the
// daily puzzle popup for that puzzle) runs next; otherwise nothing follows. The popup's close callback holds the
// action until it has run. Main thread only.

#include "dailypuzzle/IDailyWordCalendarFeature.h"
#include "dailypuzzle/model/DailyWordItem.h"
#include "dailypuzzle/screens/DailyWordCalendarPopup.h"

#include "dailypuzzle/screens/DailyWordHeldPopupAction.h"

#include <functional>
#include <memory>

namespace Corvella::Tillora::Presentation {

class DailyWordCalendarPopupAction final : public DailyWordHeldPopupAction {
public:
    // The priority its placement listener queues it with.
    static constexpr std::int32_t Priority = 1000;

    // The action that plays a chosen puzzle, for the action's placement and funnel.
    using PuzzleActionMaker =
        std::function<UiActionPtr(std::shared_ptr<DailyWordItem>, std::shared_ptr<Placement>, FunnelPtr)>;

    DailyWordCalendarPopupAction(std::shared_ptr<Placement> placement, FunnelPtr funnel, PuzzleActionMaker play = {});

    // While the calendar is initialised and enabled, "DailyWordCalendar" queues the action with the invoked
    // placement and the arguments' funnel. The calendar is held weakly.
    static void RegisterPlacements(PlacementCollection& placements, std::weak_ptr<IDailyWordCalendarFeature> calendar,
                                   PuzzleActionMaker play = {});

private:
    void Closed(const Popups::PopupDataPtr& outData) override;

    PuzzleActionMaker play_;
};

} // namespace Corvella::Tillora::Presentation
