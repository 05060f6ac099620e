#pragma once

// The daily word's messenger messages: a day's puzzle ended (completed or not, with its items guessed), a
// week's row of the calendar was completed, a month was completed.

#include "framework/app/Message.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace Corvella::Tillora {

// "DailyWordLevelCompletedMessage(Completed=<flag> Guessed=<n>)".
class DailyWordLevelCompletedMessage : public Message {
public:
    DailyWordLevelCompletedMessage(bool completed, std::int32_t guessedItems,
                                   std::shared_ptr<const Corvella::Funnel> funnel = nullptr)
        : Message(std::move(funnel)), completed_(completed), guessedItems_(guessedItems) {}
    bool IsCompleted() const noexcept { return completed_; }
    std::int32_t GuessedItems() const noexcept { return guessedItems_; }
    std::string ToString() const override {
        return std::string("DailyWordLevelCompletedMessage(Completed=") + (completed_ ? "True" : "False") +
               " Guessed=" + std::to_string(guessedItems_) + ")";
    }

private:
    bool completed_;
    std::int32_t guessedItems_;
};

class DailyWordWeeklyRowCompletedMessage : public Message {
public:
    using Message::Message;
};

class DailyWordMonthlyCompletedMessage : public Message {
public:
    using Message::Message;
};

} // namespace Corvella::Tillora
