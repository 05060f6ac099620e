#pragma once

// One week row of the calendar's grid: seven day cells and the gift box at its end, which counts the week's
// completed days ("3/7"), opens through the shared animator when the week is complete (after any other
// animation), and shows a tick once the week's reward is claimed. Main thread only.

#include "dailypuzzle/screens/DailyWordCalendarDayContainer.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

#include <cstdint>
#include <vector>

namespace Corvella::Tillora::Presentation {

class DailyWordCalendarRowContainer final : public Engine::Behaviour {
public:
    // The fullness of a claimed week.
    static constexpr std::int32_t Claimed = 8;

    DailyWordCalendarRowContainer() = default;
    DailyWordCalendarRowContainer(const DailyWordCalendarRowContainer& other);

    // --- editor links
    std::vector<Engine::ObjectPtr<DailyWordCalendarDayContainer>> _dailyWordCalendarDays;
    Engine::ObjectPtr<Engine::GameObject> _giftContainer;
    Engine::ObjectPtr<Engine::UI::TextLabel> _giftContainerLabel;
    Engine::ObjectPtr<Engine::UI::Image> _giftContainerChecker;
    Engine::ObjectPtr<Engine::UI::Image> _closedGiftBox;
    Engine::ObjectPtr<Engine::UI::Image> _openedGiftBox;
    Engine::ObjectPtr<DailyWordCalendarSharedAnimator> _sharedAnimator;

    std::int32_t RowID = 0;
    DailyWordCalendarDayContainer* Day(std::size_t index) const;
    std::size_t DayCount() const noexcept { return _dailyWordCalendarDays.size(); }
    void SetSharedAnimator(DailyWordCalendarSharedAnimator* animator);

    // Below 7 the closed box and "{n}/7"; 7 the closed box, and the box opens when the shared animator is free;
    // above 7 the opened box and the tick.
    void AssignRowFullness(std::int32_t completedDays);
    bool IsUnpackRequested() const noexcept { return unpackBoxGift_; }
    std::int32_t Fullness() const noexcept { return fullness_; }
    // The per-frame step: the gift box's unpacking, when requested and the shared animator is free.
    void Step();

protected:
    void Awake() override;
    void Update() override { Step(); }
    void OnCloned(const Engine::CloneMap& map) override;

private:
    bool unpackBoxGift_ = false;
    bool animatorKnown_ = false;
    std::int32_t fullness_ = 0;
};

} // namespace Corvella::Tillora::Presentation
