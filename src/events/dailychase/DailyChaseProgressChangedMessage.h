/*
 * Carries four counts that are set at construction and only read afterwards; the short constructor
 * forwards to the full one, which hands the funnel to the base class. Nothing is recomputed here,
 * so the sender has to pass a current count that equals previous plus added.
 */
#pragma once

// Sent on the messenger for every chase item collected, with the count before and after it and the level's
// number of items. "DailyChaseProgressChangedMessage(PreviousProgress=<p>, AddedProgress=<n>,
// CurrentProgress=<c>, MaxProgress=<m>)".

#include "framework/app/Message.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace Corvella::Tillora {

// The short form for 2 items yields previous 0, added 2, current 2 and maximum 0, so a receiver
// cannot tell its zeros from real counts.
class DailyChaseProgressChangedMessage : public Message {
public:
    // Only the progress added (the earlier count unknown).
    explicit DailyChaseProgressChangedMessage(std::int32_t addedProgress,
                                              std::shared_ptr<const Corvella::Funnel> funnel = nullptr)
        : DailyChaseProgressChangedMessage(0, addedProgress, addedProgress, 0, std::move(funnel)) {}
    // All four counts share one type, so swapped arguments still compile; the order is previous,
    // added, current, maximum.
    DailyChaseProgressChangedMessage(std::int32_t previousProgress, std::int32_t addedProgress,
                                     std::int32_t currentProgress, std::int32_t maxProgress,
                                     std::shared_ptr<const Corvella::Funnel> funnel = nullptr)
        : Message(std::move(funnel)), previousProgress_(previousProgress), addedProgress_(addedProgress),
          currentProgress_(currentProgress), maxProgress_(maxProgress) {}
    std::int32_t PreviousProgress() const noexcept { return previousProgress_; }
    std::int32_t AddedProgress() const noexcept { return addedProgress_; }
    std::int32_t CurrentProgress() const noexcept { return currentProgress_; }
    // Zero after the short constructor, so check it before dividing by it.
    std::int32_t MaxProgress() const noexcept { return maxProgress_; }
    std::string ToString() const override {
        return "DailyChaseProgressChangedMessage(PreviousProgress=" + std::to_string(previousProgress_) +
               ", AddedProgress=" + std::to_string(addedProgress_) +
               ", CurrentProgress=" + std::to_string(currentProgress_) +
               ", MaxProgress=" + std::to_string(maxProgress_) + ")";
    }

private:
    std::int32_t previousProgress_;
    std::int32_t addedProgress_;
    std::int32_t currentProgress_;
    std::int32_t maxProgress_;
};

} // namespace Corvella::Tillora
