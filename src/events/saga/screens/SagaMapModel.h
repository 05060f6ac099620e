#pragma once

// The saga map's layout and its slot pool, apart from the views that show them. Level index i (level number i + 1)
// stands at pattern point i mod P, raised by ⌊i / P⌋ pattern heights; the content is as tall as the last point plus
// the gap. The content's vertical position p puts a content point y at y + p in the viewport, which runs from 0 to
// the viewport's height; scrolling to y sets p to half the viewport less y.
//
// The pool is made once, at the first frame: the slots from level 0 on up to two past the first one off screen (the
// visible slots plus three). Every later frame recycles the slots that left the screen (checked one gap further in
// the direction of the scroll) into the idle queue and gives idle slots to the levels that came on screen, in level
// order; no slot is made after the first frame.
//
// After a first completion the map moves on by one level (AdvanceToNextLevel): the slot of the next level is looked
// up in the pool; when it is not there the map scrolls to it first, and when it is still missing (nothing on screen
// can show it) the map finishes without the slot's animation. Either way the level moves on, the input blocker is
// released and Initialized is raised once. Main thread only.

#include "framework/core/Event.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace Corvella::Tillora {

struct SagaMapPoint {
    float X = 0;
    float Y = 0;
};

enum class SagaSlotState : std::int32_t { Completed = 0, Current = 1, Incomplete = 2 };

// One pooled slot: the level index it shows (-1: idle).
struct SagaMapSlot {
    std::int32_t Level = -1;
};

enum class SagaMapScrollTarget : std::int32_t { None = 0, Top = 1, Bottom = 2, Slot = 3 };

// The opening scroll: a jump to a slot (none: no jump) and then an animated scroll to the target.
struct SagaOpeningScroll {
    std::optional<std::int32_t> JumpTo;
    SagaMapScrollTarget AnimateTo = SagaMapScrollTarget::None;
    std::int32_t Slot = -1;
};

enum class SagaMapAdvance : std::int32_t { Animated = 0, WithoutSlotAnimation = 1 };

class SagaMapModel {
public:
    static constexpr float Gap = 60.0F;

    // An empty pattern counts as one point at the origin.
    SagaMapModel(std::vector<SagaMapPoint> pattern, float patternHeight, float viewportHeight);

    // n levels, c the last completed one (level numbers, 0: none), whether the map moves on by one level first. With
    // the move on and c above 0 the map first shows level c as the current one; the move on is off for the track's
    // last level. Makes the pool at content position 0 and blocks the input.
    void Init(std::int32_t levelsCount, std::int32_t lastCompleted, bool updateAnimation);

    std::int32_t LevelsCount() const noexcept { return levelsCount_; }
    std::int32_t LastCompleted() const noexcept { return lastCompleted_; }
    bool UpdateAnimation() const noexcept { return updateAnimation_; }
    bool InputBlocked() const noexcept { return inputBlocked_; }
    const SagaMapPoint& Position(std::int32_t level) const { return positions_.at(static_cast<std::size_t>(level)); }
    float ContentHeight() const noexcept { return contentHeight_; }
    float ContentPosition() const noexcept { return contentPosition_; }
    SagaSlotState StateOf(std::int32_t level) const;

    SagaOpeningScroll PlanOpeningScroll() const;
    // The content position that shows the slot, the bottom or the top of the map in the middle of the viewport.
    float PositionOfSlot(std::int32_t level) const;
    float PositionOfBottom() const { return 0; }
    float PositionOfTop() const;

    // One frame at the content position: recycles and places the pool's slots.
    void Refresh(float contentPosition);
    const std::vector<SagaMapSlot>& Pool() const noexcept { return pool_; }
    std::int32_t SlotsMade() const noexcept { return static_cast<std::int32_t>(pool_.size()); }
    bool IsRendered(std::int32_t level) const;
    // The pooled slot showing the level, or -1.
    std::int32_t SlotOf(std::int32_t level) const;

    // The map without the move on is ready: the input is released and Initialized raised.
    void FinishWithoutUpdate();
    SagaMapAdvance AdvanceToNextLevel();

    Event<>& Initialized() { return initialized_; }

private:
    bool OnScreen(float y, bool scrollingUp) const;
    void MakeSlots();
    void Ready();

    std::vector<SagaMapPoint> pattern_;
    float patternHeight_;
    float viewportHeight_;
    std::int32_t levelsCount_ = -1;
    std::int32_t lastCompleted_ = -1;
    bool updateAnimation_ = false;
    bool inputBlocked_ = false;
    std::vector<SagaMapPoint> positions_;
    float contentHeight_ = 0;
    float contentPosition_ = 0;
    float previousPosition_ = 0;
    std::vector<SagaMapSlot> pool_;
    std::deque<std::int32_t> idle_;
    // Per level index: the pooled slot showing it, or -1.
    std::vector<std::int32_t> rendered_;
    Event<> initialized_;
};

} // namespace Corvella::Tillora
