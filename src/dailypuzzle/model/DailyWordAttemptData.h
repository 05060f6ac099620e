#pragma once

// One guess row of a daily word puzzle and its cells. A cell holds one UTF-16 code unit; the space means the
// cell is empty. Typing, erasing and revealing replace a cell; only its state is changed in place.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Tillora {

enum class DailyWordPlayState : std::int32_t { InitialState = 0, GuessedState = 1, LostState = 2 };

enum class DailyWordCharState : std::int32_t {
    InitialState = 0,        // empty or not yet judged
    OnProcessState = 1,      // typed, row not submitted
    NonExist = 2,            // grey
    ExistNotInThisPlace = 3, // yellow
    ExistInThisPlace = 4,    // green
};

struct DailyWordCharData {
    static constexpr char16_t Empty = u' ';

    char16_t Symbol = Empty;
    DailyWordCharState State = DailyWordCharState::InitialState;
    bool IsLocked = false;

    bool IsEmpty() const noexcept { return Symbol == Empty; }
    bool operator==(const DailyWordCharData&) const = default;
};

class DailyWordAttemptData {
public:
    DailyWordAttemptData(std::size_t length, std::int32_t attemptIndex)
        : DailyWordChars(length), AttemptIndex(attemptIndex) {}

    std::vector<DailyWordCharData> DailyWordChars;
    std::int32_t AttemptIndex = 0;
    bool IsWord = false;
    bool IsWordComplete = false;
    bool IsWordCorrect = false;
    bool IsValidated = false;

    std::size_t Length() const noexcept { return DailyWordChars.size(); }
    // False when the row is complete; otherwise the first empty cell takes the symbol, typed and unlocked.
    bool TryAddKey(char16_t symbol);
    // From the last cell towards the first, skipping empty and locked cells, empties the first other cell.
    bool TryRemoveKey();
    bool CheckDailyWordAttemptComplete() const noexcept;
    // The cells' code units in order, empty cells as spaces.
    std::u16string GetWord16() const;
    // The same as UTF-8 (a lone surrogate is written as U+FFFD).
    std::string GetWord() const;
    // How many cells are in the state.
    std::int32_t CountCells(DailyWordCharState state) const noexcept;
};

// UTF-8 to UTF-16 and back without throwing: ill-formed input gives U+FFFD for the bad bytes or units.
std::u16string DailyWordToUtf16(std::string_view text);
std::string DailyWordToUtf8(std::u16string_view text);

// A keyboard key keeps the best mark its letter has had in checked rows (grey, then yellow, then green): a state
// above the key's replaces it, the initial state resets it, a lower one leaves it. Typing is recorded without
// changing the key's look. True when the key's look changes.
inline bool RaiseDailyWordKeyMark(DailyWordCharState& key, DailyWordCharState state) noexcept {
    if (state == DailyWordCharState::InitialState) {
        const bool changed = key != state;
        key = state;
        return changed;
    }
    if (static_cast<std::int32_t>(state) <= static_cast<std::int32_t>(key)) {
        return false;
    }
    key = state;
    return state != DailyWordCharState::OnProcessState;
}

} // namespace Corvella::Tillora
