#pragma once

namespace Corvella::Tillora {

// A daily-chase bee on a cell (together with a HasItemComponent). A free bee, unlocked after a video,
// follows no word.
class DailyChaseItemComponent {
public:
    explicit DailyChaseItemComponent(bool isFree = false) : isFree_(isFree) {}

    bool IsFree() const { return isFree_; }
    void SetIsFree(bool isFree) { isFree_ = isFree; }

private:
    bool isFree_;
};

} // namespace Corvella::Tillora
