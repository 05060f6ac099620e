/*
 * Carries the puzzles of one date and the one just completed as shared pointers. The getters
 * return references into the message itself, so a receiver that needs the items after the message
 * is gone has to copy the pointers.
 */
#pragma once

// The message sent when a daily word puzzle is completed, with the puzzles of its date.

#include "dailypuzzle/model/DailyWordItem.h"

#include "framework/app/Message.h"

#include <memory>
#include <vector>

namespace Corvella::Tillora {

class DailyWordLevelCompletedMessage final : public Message {
public:
    // Both arguments are moved in. Nothing checks that the completed puzzle is among the items.
    DailyWordLevelCompletedMessage(std::vector<std::shared_ptr<DailyWordItem>> items,
                                   std::shared_ptr<DailyWordItem> completed)
        : items_(std::move(items)), completed_(std::move(completed)) {}
    const std::vector<std::shared_ptr<DailyWordItem>>& DailyWordItems() const { return items_; }
    const std::shared_ptr<DailyWordItem>& CompletedDailyWord() const { return completed_; }
    std::string ToString() const override {
        // Without a completed puzzle the word is left empty, because there is no item to ask for
        // it.
        return "DailyWordLevelCompletedMessage(CompletedDailyWord " +
               (completed_ ? DailyWordToUtf8(completed_->Word()) : std::string()) + ")";
    }

private:
    std::vector<std::shared_ptr<DailyWordItem>> items_;
    std::shared_ptr<DailyWordItem> completed_;
};

} // namespace Corvella::Tillora
