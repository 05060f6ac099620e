#pragma once

// The daily word calendar's messenger messages: a week's row and a month were completed (sent by the calendar
// popup; the challenges count them).

#include "framework/app/Message.h"

#include <cstdint>
#include <string>

namespace Corvella::Tillora {

class DailyWordWeeklyRowCompletedMessage : public Message {
public:
    DailyWordWeeklyRowCompletedMessage() = default;
    explicit DailyWordWeeklyRowCompletedMessage(std::int32_t winnedRow) : winnedRow_(winnedRow) {}
    // The completed row.
    std::int32_t WinnedRow() const noexcept { return winnedRow_; }
    std::string ToString() const override {
        return "DailyWordWeeklyRowCompletedMessage(Completed DailyWord Week Row " + std::to_string(winnedRow_) + ")";
    }

private:
    std::int32_t winnedRow_ = 0;
};

class DailyWordMonthlyCompletedMessage : public Message {
public:
    std::string ToString() const override { return "DailyWordMonthlyCompletedMessage(Completed DailyWord Month)"; }
};

} // namespace Corvella::Tillora
