/*
 * Builds the record of what a move played and prints it. The constructors that take a plain string
 * id pass it through Share and delegate to those that take a shared id, so both forms end in the
 * same state. Readers get the word through Word(), which hides whether the text is owned or
 * borrowed.
 */
#include "puzzle/engine/WordPuzzleInput.h"

namespace Corvella::WordPuzzle {

// PlayerId() returns a reference, so the empty id needs a string that outlives the call.
const std::string& WordPuzzleInput::NoPlayerId() {
    static const std::string none;
    return none;
}

// An empty id becomes null and costs no allocation; PlayerId() turns null back into an empty
// string.
SharedPlayerId WordPuzzleInput::Share(std::string userId) {
    return userId.empty() ? nullptr : std::make_shared<const std::string>(std::move(userId));
}

WordPuzzleInput::WordPuzzleInput(std::string userId, std::string word, TriggerPtr trigger)
    : WordPuzzleInput(Share(std::move(userId)), std::move(word), std::move(trigger)) {}

WordPuzzleInput::WordPuzzleInput(SharedPlayerId userId, std::string word, TriggerPtr trigger)
    : inputType_(WordPuzzleInputType::Word), playerId_(std::move(userId)), word_(std::move(word)),
      trigger_(std::move(trigger)) {}

WordPuzzleInput::WordPuzzleInput(std::string userId, std::vector<IntVector2> cells, TriggerPtr trigger)
    : WordPuzzleInput(Share(std::move(userId)), std::move(cells), std::move(trigger)) {}

WordPuzzleInput::WordPuzzleInput(SharedPlayerId userId, std::vector<IntVector2> cells, TriggerPtr trigger)
    : inputType_(WordPuzzleInputType::Reveal), playerId_(std::move(userId)), cells_(std::move(cells)),
      trigger_(std::move(trigger)) {}

WordPuzzleInput::WordPuzzleInput(std::string userId, WordPuzzleInputType inputType, TriggerPtr trigger)
    : WordPuzzleInput(Share(std::move(userId)), inputType, std::move(trigger)) {}

WordPuzzleInput::WordPuzzleInput(SharedPlayerId userId, WordPuzzleInputType inputType, TriggerPtr trigger)
    : inputType_(inputType), playerId_(std::move(userId)), trigger_(std::move(trigger)) {}

// Keeps just the address of word. Returning the local moves it or builds it in place, so the
// pointer survives; the copy constructor would take the text instead.
WordPuzzleInput WordPuzzleInput::BorrowingWord(SharedPlayerId userId, const std::string& word, TriggerPtr trigger) {
    WordPuzzleInput input(std::move(userId), WordPuzzleInputType::Word, std::move(trigger));
    input.borrowedWord_ = &word;
    return input;
}

// Takes the text through Word() and leaves borrowedWord_ at its null default, so the copy does not
// depend on how long the lender lives.
WordPuzzleInput::WordPuzzleInput(const WordPuzzleInput& other)
    : inputType_(other.inputType_), playerId_(other.playerId_), word_(other.Word()), cells_(other.cells_),
      trigger_(other.trigger_) {}

std::string WordPuzzleInput::ToString() const {
    std::string text = "{";
    switch (inputType_) {
    case WordPuzzleInputType::Word:
        text += "'" + Word() + "'";
        break;
    case WordPuzzleInputType::Reveal:
        for (std::size_t i = 0; i < cells_.size(); ++i) {
            if (i > 0) {
                text += ", ";
            }
            text += "{x = " + std::to_string(cells_[i].X) + ", y = " + std::to_string(cells_[i].Y) + "}";
        }
        break;
    case WordPuzzleInputType::Win:
        text += "Win";
        break;
    case WordPuzzleInputType::Lose:
        text += "Lose";
        break;
    default:
        text += "None";
        break;
    }
    // The separator is written even without a trigger: a Win input with a null trigger gives
    // "{Win, }".
    text += ", ";
    if (trigger_) {
        text += trigger_->Id();
    }
    text += "}";
    return text;
}

} // namespace Corvella::WordPuzzle
