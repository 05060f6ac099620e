/*
 * Decides which levels hold one of a limited pool of slots as the map scrolls, and where the
 * content stands for a given level. Levels count from 0 here, and lastCompleted_ is the index of
 * the current level, so the levels below it are the completed ones. Init lays out the levels and
 * fills the pool, Refresh follows the scrolling, and FinishWithoutUpdate or AdvanceToNextLevel
 * ends the opening by unblocking input. pool_ (slot to level) and rendered_ (level to slot) must
 * mirror each other, with -1 for none; idle_ queues the free slots.
 */
#include "events/saga/screens/SagaMapModel.h"

#include <algorithm>
#include <cmath>

namespace Corvella::Tillora {

SagaMapModel::SagaMapModel(std::vector<SagaMapPoint> pattern, float patternHeight, float viewportHeight)
    : pattern_(std::move(pattern)), patternHeight_(patternHeight), viewportHeight_(viewportHeight) {
    // Init and Refresh divide by the pattern's size, so it must hold at least one point.
    if (pattern_.empty()) {
        pattern_.push_back({});
    }
}

void SagaMapModel::Init(std::int32_t levelsCount, std::int32_t lastCompleted, bool updateAnimation) {
    levelsCount_ = std::max(0, levelsCount);
    lastCompleted_ = std::max(0, lastCompleted);
    updateAnimation_ = updateAnimation && lastCompleted_ < levelsCount_;
    inputBlocked_ = true;
    // Steps back so that AdvanceToNextLevel can replay the move: 5 becomes 4 here and 5 again
    // there. At 0 there is no earlier level to start from.
    if (updateAnimation_ && lastCompleted_ != 0) {
        lastCompleted_ -= 1;
    } else {
        updateAnimation_ = false;
    }
    const auto patternSize = static_cast<std::int32_t>(pattern_.size());
    positions_.resize(static_cast<std::size_t>(levelsCount_));
    for (std::int32_t i = 0; i < levelsCount_; ++i) {
        // The pattern repeats upwards: with 4 points and a height of 800, level 6 takes point 2
        // raised by 800.
        const SagaMapPoint& point = pattern_[static_cast<std::size_t>(i % patternSize)];
        positions_[static_cast<std::size_t>(i)] = {point.X,
                                                   point.Y + static_cast<float>(i / patternSize) * patternHeight_};
    }
    contentHeight_ = levelsCount_ > 0 ? positions_.back().Y + Gap : 0;
    contentPosition_ = 0;
    previousPosition_ = 0;
    pool_.clear();
    idle_.clear();
    rendered_.assign(static_cast<std::size_t>(levelsCount_), -1);
    MakeSlots();
}

SagaSlotState SagaMapModel::StateOf(std::int32_t level) const {
    if (level < lastCompleted_) {
        return SagaSlotState::Completed;
    }
    return level == lastCompleted_ ? SagaSlotState::Current : SagaSlotState::Incomplete;
}

// The gap shifts the tested range by direction: true accepts heights in the viewport from Gap to
// viewportHeight_ + Gap, false from -Gap to viewportHeight_ - Gap. Refresh releases with one
// direction and fills with the opposite one.
bool SagaMapModel::OnScreen(float y, bool scrollingUp) const {
    const float shown = y + contentPosition_ + (scrollingUp ? -Gap : Gap);
    return shown >= 0 && shown <= viewportHeight_;
}

void SagaMapModel::MakeSlots() {
    std::int32_t firstHidden = -1;
    for (std::int32_t i = 0; i < levelsCount_; ++i) {
        const auto slot = static_cast<std::int32_t>(pool_.size());
        pool_.push_back({i});
        rendered_[static_cast<std::size_t>(i)] = slot;
        if (firstHidden < 0 && !OnScreen(positions_[static_cast<std::size_t>(i)].Y, true)) {
            firstHidden = i;
        }
        // Two spare slots follow the first level that fails the test: if that is level 9, levels 0
        // to 11 get 12 slots. Refresh only moves these between levels.
        if (firstHidden >= 0 && i >= firstHidden + 2) {
            break;
        }
    }
}

void SagaMapModel::Refresh(float contentPosition) {
    const bool up = previousPosition_ < contentPosition;
    previousPosition_ = contentPosition;
    contentPosition_ = contentPosition;
    for (std::size_t slot = 0; slot < pool_.size(); ++slot) {
        SagaMapSlot& pooled = pool_[slot];
        // Releasing comes before filling, so a slot freed here can serve another level in the same
        // call. Both maps are cleared together, or the level would still count as rendered.
        if (pooled.Level >= 0 && !OnScreen(positions_[static_cast<std::size_t>(pooled.Level)].Y, up)) {
            rendered_[static_cast<std::size_t>(pooled.Level)] = -1;
            pooled.Level = -1;
            idle_.push_back(static_cast<std::int32_t>(slot));
        }
    }
    if (idle_.empty()) {
        return;
    }
    // Only the levels that can be on screen are looked at: the content's window, one gap wider on each side, in
    // level order (the pattern's points may go down within a pattern, so the whole patterns around it are taken).
    const float low = -contentPosition_ - 2 * Gap;
    const float high = viewportHeight_ - contentPosition_ + 2 * Gap;
    const auto patternSize = static_cast<std::int32_t>(pattern_.size());
    // One more whole pattern is taken on each side. With a height of 800 and 10 points, a window
    // from 1000 to 2400 gives patterns 0 to 4, levels 0 to 49. Without a height, all levels are
    // looked at.
    const std::int32_t firstPattern =
        patternHeight_ > 0 ? std::max(0, static_cast<std::int32_t>(std::floor(low / patternHeight_)) - 1) : 0;
    const std::int32_t lastPattern = patternHeight_ > 0
                                         ? static_cast<std::int32_t>(std::ceil(high / patternHeight_)) + 1
                                         : levelsCount_ / patternSize;
    const std::int32_t from = std::min(levelsCount_, firstPattern * patternSize);
    const auto to = static_cast<std::int32_t>(
        std::min<std::int64_t>(levelsCount_, (static_cast<std::int64_t>(lastPattern) + 1) * patternSize));
    for (std::int32_t level = from; level < to && !idle_.empty(); ++level) {
        const auto index = static_cast<std::size_t>(level);
        // A level that already has a slot is skipped, so it never holds two.
        if (rendered_[index] >= 0 || !OnScreen(positions_[index].Y, !up)) {
            continue;
        }
        const std::int32_t slot = idle_.front();
        idle_.pop_front();
        pool_[static_cast<std::size_t>(slot)].Level = level;
        rendered_[index] = slot;
    }
}

bool SagaMapModel::IsRendered(std::int32_t level) const {
    return SlotOf(level) >= 0;
}

std::int32_t SagaMapModel::SlotOf(std::int32_t level) const {
    if (level < 0 || level >= levelsCount_) {
        return -1;
    }
    return rendered_[static_cast<std::size_t>(level)];
}

// Centres the level: in a viewport of 1000, a level at 1700 gives -1200. An unknown level gives
// the current position, which means no movement.
float SagaMapModel::PositionOfSlot(std::int32_t level) const {
    if (level < 0 || level >= levelsCount_) {
        return contentPosition_;
    }
    return viewportHeight_ * 0.5F - positions_[static_cast<std::size_t>(level)].Y;
}

// Comes to the viewport's height less the content's: 1000 and 5000 give -4000, where their top
// edges meet.
float SagaMapModel::PositionOfTop() const {
    return viewportHeight_ * 0.5F - (contentHeight_ - viewportHeight_ * 0.5F);
}

SagaOpeningScroll SagaMapModel::PlanOpeningScroll() const {
    const std::int32_t n = levelsCount_;
    const std::int32_t s = lastCompleted_;
    SagaOpeningScroll plan;
    // The opening starts 15 levels below the current one, or 15 above if that is not strictly
    // inside the map. With 60 levels, 30 jumps to 15 and animates to slot 30, while 5 jumps to 20
    // and animates to the bottom. If neither fits, as with 10 levels, it jumps straight to the
    // current level.
    std::int32_t g = s - 15;
    if (!(g > 0 && g < n - 1)) {
        g = s + 15;
    }
    if (g > 0 && g < n - 1) {
        plan.JumpTo = g;
        if (s > n - 8) {
            plan.AnimateTo = SagaMapScrollTarget::Top;
        } else if (s <= 7) {
            plan.AnimateTo = SagaMapScrollTarget::Bottom;
        } else {
            plan.AnimateTo = SagaMapScrollTarget::Slot;
            plan.Slot = s;
        }
        return plan;
    }
    plan.JumpTo = s;
    return plan;
}

void SagaMapModel::Ready() {
    // Both flags are cleared before the event, so its subscribers find the map already open to
    // input.
    inputBlocked_ = false;
    updateAnimation_ = false;
    initialized_.Raise();
}

void SagaMapModel::FinishWithoutUpdate() {
    Ready();
}

SagaMapAdvance SagaMapModel::AdvanceToNextLevel() {
    const std::int32_t next = lastCompleted_ + 1;
    if (!IsRendered(next) && next < levelsCount_) {
        // Scrolled in first: its slot comes from the pool like any other.
        Refresh(PositionOfSlot(next));
    }
    // Read before Ready, whose subscribers may scroll the map. On the last level next is out of
    // range, so lastCompleted_ stays put and no slot animation is reported.
    const bool shown = IsRendered(next);
    lastCompleted_ = std::min(next, std::max(0, levelsCount_ - 1));
    Ready();
    return shown ? SagaMapAdvance::Animated : SagaMapAdvance::WithoutSlotAnimation;
}

} // namespace Corvella::Tillora
