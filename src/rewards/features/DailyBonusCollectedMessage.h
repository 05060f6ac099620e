#pragma once

// Sent on the messenger when the player collects a day of the daily bonus, with that day's index (0 first).
// "DailyBonusCollectedMessage(Day=<index>)".

#include "framework/app/Message.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace Corvella::Tillora {

class DailyBonusCollectedMessage : public Message {
public:
    explicit DailyBonusCollectedMessage(std::int32_t dayIndex, std::shared_ptr<const Corvella::Funnel> funnel = nullptr)
        : Message(std::move(funnel)), dayIndex_(dayIndex) {}
    std::int32_t DayIndex() const noexcept { return dayIndex_; }
    std::string ToString() const override {
        return "DailyBonusCollectedMessage(Day=" + std::to_string(dayIndex_) + ")";
    }

private:
    std::int32_t dayIndex_;
};

} // namespace Corvella::Tillora
