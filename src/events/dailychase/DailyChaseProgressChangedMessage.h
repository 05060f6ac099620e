#pragma once

// Sent on the messenger when the daily chase's progress grew, with the progress added.
// "DailyChaseProgressChangedMessage(AddedProgress=<n>)".

#include "framework/app/Message.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace Corvella::Tillora {

class DailyChaseProgressChangedMessage : public Message {
public:
    explicit DailyChaseProgressChangedMessage(std::int32_t addedProgress,
                                              std::shared_ptr<const Corvella::Funnel> funnel = nullptr)
        : Message(std::move(funnel)), addedProgress_(addedProgress) {}
    std::int32_t AddedProgress() const noexcept { return addedProgress_; }
    std::string ToString() const override {
        return "DailyChaseProgressChangedMessage(AddedProgress=" + std::to_string(addedProgress_) + ")";
    }

private:
    std::int32_t addedProgress_;
};

} // namespace Corvella::Tillora
